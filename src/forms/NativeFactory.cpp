#include "forms/NativeFactory.h"

#include <cstdio>
#include <cstdlib>

namespace forms {

namespace {

INativeFactory* Installed = nullptr;

} // namespace

void InstallNativeFactory(INativeFactory& Factory) {
    Installed = &Factory;
}

// A program built without a backend is a build mistake, not a run-time condition.
INativeFactory& NativeFactory() {
    if (!Installed) {
        std::fputs("forms: no toolkit backend is linked in\n", stderr);
        std::abort();
    }
    return *Installed;
}

} // namespace forms
