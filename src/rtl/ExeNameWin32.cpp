#include "rtl/ExeName.h"

#include "rtl/WideText.h"

#include <windows.h>

namespace rtl {

// The buffer grows until the whole path fits: a path beyond MAX_PATH is cut short otherwise.
std::string ExeName() {
    std::wstring Buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD Length =
            ::GetModuleFileNameW(nullptr, Buffer.data(), static_cast<DWORD>(Buffer.size()));
        if (Length == 0)
            return {};
        if (Length < Buffer.size()) {
            Buffer.resize(Length);
            return WideToUtf8(Buffer);
        }
        Buffer.resize(Buffer.size() * 2);
    }
}

} // namespace rtl
