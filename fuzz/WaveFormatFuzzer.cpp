// Fuzzes the WAV reader of snfsplit --list: the input after its first byte is the file. The
// reader must keep to its reads' contract (inside the size it was given, a window at a time,
// a bounded number of them), and whatever it reads must come out as plain words on one line
// and a finite length. The first byte's lowest bit makes the file shorter than its size says,
// as one cut short while it is read: some reads then come back short.
#include "FuzzCheck.h"

#include "snf/Bytes.h"
#include "snf/WaveFormat.h"

#include <cmath>
#include <cstring>

using snf::SecondsText;
using snf::TWaveFormat;

namespace {

using fuzz::Check;

bool PlainAscii(const std::string& Text) {
    for (const char C : Text)
        if (C < 0x20 || C > 0x7E)
            return false;
    return !Text.empty();
}

// The three heads a sound may begin with: RIFF or RF64 of WAVE, or Wave64's riff and wave GUIDs.
bool WaveHead(std::string_view File) {
    const std::string_view Tag = File.substr(0, 4);
    if ((Tag == "RIFF" || Tag == "RF64") && File.substr(8, 4) == "WAVE")
        return true;
    return File.substr(0, 16) == std::string_view(snf::Wave64Riff, 16) &&
           File.substr(24, 4) == "wave";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size == 0)
        return 0;
    const std::string_view File(reinterpret_cast<const char*>(Data) + 1, Size - 1);
    const auto FileSize = static_cast<std::int64_t>(File.size());
    // What the reads can still get: the whole file, or the part of it a cut left.
    const std::string_view There =
        (Data[0] & 1) != 0 ? File.substr(0, File.size() * (Data[0] >> 1) / 128) : File;

    int Reads = 0;
    const auto ReadAt = [&](std::int64_t Offset, char* Buffer, std::int64_t Count) {
        ++Reads;
        Check(Offset >= 0 && Count > 0 && Offset + Count <= FileSize,
              "a read outside the file: " + std::to_string(Offset) + "+" + std::to_string(Count));
        Check(Count <= snf::TWaveFormat::WindowSize, "a read wider than the window");
        if (static_cast<std::size_t>(Offset) >= There.size())
            return std::int64_t{0};
        return static_cast<std::int64_t>(
            There.copy(Buffer, static_cast<std::size_t>(Count), static_cast<std::size_t>(Offset)));
    };
    const std::optional<snf::TWaveFormat> Format = snf::TWaveFormat::Read(ReadAt, FileSize);
    Check(Reads <= 2 * snf::TWaveFormat::MaxChunks + 2, std::to_string(Reads) + " reads");
    if (!Format)
        return 0;
    Check(WaveHead(There), "a format read from no WAV file");
    const std::string Words = Format->Words();
    Check(PlainAscii(Words), "words that are no plain line: " + Words);
    // At most a 32-bit count of frames or bytes at one a second.
    const double Seconds = Format->Seconds();
    Check(Seconds < 0 || (std::isfinite(Seconds) && Seconds <= 4294967296.0),
          "a length no file holds: " + std::to_string(Seconds));
    if (Seconds >= 0)
        Check(PlainAscii(snf::SecondsText(Seconds)), "seconds that are no plain number");
    return 0;
}
