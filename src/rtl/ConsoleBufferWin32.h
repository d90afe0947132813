// Windows only: a stream buffer that writes UTF-8 text to a console as wide characters
// (WriteConsoleW), each piece whole, so that it shows right at any code page. Not for a file or a
// pipe: those take the UTF-8 bytes as they are.
#pragma once

#include <streambuf>
#include <string>

namespace rtl {

class TConsoleBuffer : public std::streambuf {
public:
    // Console: a HANDLE that GetConsoleMode accepts (void* here, so that only the Win32 files
    // see the Windows API). It stays open for as long as this is used.
    explicit TConsoleBuffer(void* Console) : FConsole(Console) {}
    TConsoleBuffer(const TConsoleBuffer&) = delete;
    TConsoleBuffer& operator=(const TConsoleBuffer&) = delete;

protected:
    int_type overflow(int_type Char) override;
    std::streamsize xsputn(const char* Text, std::streamsize Count) override;
    int sync() override;

private:
    // Writes what is held up to the last whole character; a character cut by the end of what
    // came so far waits for its other bytes.
    bool WriteWhole();

    void* FConsole;
    std::string FHeld;
};

} // namespace rtl
