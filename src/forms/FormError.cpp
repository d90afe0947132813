#include "forms/FormError.h"

namespace forms {

namespace {

std::string Compose(std::string_view Source, int Line, std::string_view What) {
    std::string Text(Source);
    if (Line > 0)
        Text += ", line " + std::to_string(Line);
    Text += ": ";
    Text += What;
    return Text;
}

} // namespace

EFormError::EFormError(std::string_view Source, int Line, std::string_view What)
    : rtl::Exception(Compose(Source, Line, What)) {}

} // namespace forms
