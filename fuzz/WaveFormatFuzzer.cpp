// Fuzzes the WAV head reader of snfsplit --list: the first 4 bytes are the file's size (an
// entry's length, never negative: --list reads no entry that cannot be read), the rest its head.
// Whatever it reads must come out as plain words on one line, and the sound's length, where told,
// as a number of seconds the file can hold.
#include "FuzzCheck.h"

#include "cli/WaveFormat.h"

#include <cmath>
#include <cstring>

namespace {

using fuzz::Check;

bool PlainAscii(const std::string& Text) {
    for (const char C : Text)
        if (C < 0x20 || C > 0x7E)
            return false;
    return !Text.empty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size < 4)
        return 0;
    std::uint32_t Length = 0;
    std::memcpy(&Length, Data, sizeof Length);
    const std::int64_t FileSize = Length;
    std::string_view Head(reinterpret_cast<const char*>(Data) + 4, Size - 4);
    if (Head.size() > static_cast<std::size_t>(TWaveFormat::HeadSize))
        Head = Head.substr(0, static_cast<std::size_t>(TWaveFormat::HeadSize));
    // The list reads at most the file: a head is never longer than its file.
    if (Head.size() > static_cast<std::uint64_t>(FileSize))
        Head = Head.substr(0, static_cast<std::size_t>(FileSize));

    const std::optional<TWaveFormat> Format = TWaveFormat::Parse(Head, FileSize);
    if (!Format)
        return 0;
    Check(Head.substr(0, 4) == "RIFF" && Head.substr(8, 4) == "WAVE",
          "a format read from no RIFF WAVE head");
    const std::string Words = Format->Words();
    Check(PlainAscii(Words), "words that are no plain line: " + Words);
    const double Seconds = Format->Seconds();
    Check(Seconds < 0 || (std::isfinite(Seconds) && Seconds <= static_cast<double>(FileSize)),
          "a length no file of this size holds: " + std::to_string(Seconds));
    if (Seconds >= 0)
        Check(PlainAscii(SecondsText(Seconds)), "seconds that are no plain number");
    return 0;
}
