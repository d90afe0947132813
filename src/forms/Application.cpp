#include "forms/Application.h"

#include <exception>

namespace forms {

void TApplication::HandleException(TObject* Sender) noexcept {
    const auto Report = [&](const rtl::Exception& E) {
        if (FOnException)
            FOnException(Sender, E);
        else
            ShowException(E);
    };
    try {
        throw;
    } catch (const rtl::Exception& E) {
        Report(E);
    } catch (const std::exception& E) {
        Report(rtl::Exception(E.what()));
    } catch (...) {
        Report(rtl::Exception("Unknown error"));
    }
}

} // namespace forms
