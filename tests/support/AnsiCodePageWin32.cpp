/*
 * Tells whether a UTF-8 text converts to the system's ANSI code page without any character being
 * replaced by the default one.
 */
#include "support/AnsiCodePage.h"

#include "rtl/WideText.h"

#include <windows.h>

namespace snftest {

bool FitsAnsiCodePage(const std::string& Text) {
    const std::wstring Wide = rtl::Utf8ToWide(Text);
    BOOL Lost = FALSE;
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, Wide.data(), static_cast<int>(Wide.size()),
                          nullptr, 0, nullptr, &Lost);
    return !Lost;
}

} // namespace snftest
