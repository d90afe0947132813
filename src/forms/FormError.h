// The error a stored layout raises when it names something the layer does not know.
#pragma once

#include "rtl/Exception.h"

#include <string>
#include <string_view>

namespace forms {

class EFormError : public rtl::Exception {
public:
    // Line 0 means the layout as a whole.
    EFormError(std::string_view Source, int Line, std::string_view What);
};

} // namespace forms
