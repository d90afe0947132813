// Fuzzes the clip finder of snfsplit --salvage: the input after its first byte is the file,
// moved by that byte to just before the edge of the scanner's buffer (behind filler of 'R's or
// zeros), so that short inputs reach the edge too; headers of all three kinds (RIFF, RF64,
// Wave64) and sizes left unknown. What the scanner finds must be what a plain
// model finds looking at every offset of the whole file in memory.
#include "FuzzCheck.h"

#include "snf/ClipScanner.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using fuzz::Check;
using snf::TClipScanner;
using snf::TFoundSpan;

std::uint64_t LeAt(const std::string& File, std::size_t At, int Bytes) {
    std::uint64_t Value = 0;
    for (int I = Bytes - 1; I >= 0; --I)
        Value = Value << 8 | static_cast<unsigned char>(File[At + static_cast<std::size_t>(I)]);
    return Value;
}

bool Holds(const std::string& File, std::size_t At, std::size_t Offset, std::string_view Bytes) {
    return At + Offset + Bytes.size() <= File.size() &&
           File.compare(At + Offset, Bytes.size(), Bytes) == 0;
}

// The header at At: its length (0 for none) and the length its size gives the clip, nothing
// when that size is one a stream leaves: 0, or 0x7FFF0000 and up.
std::size_t HeaderAt(const std::string& File, std::size_t At,
                     std::optional<std::int64_t>& Claimed) {
    using namespace std::string_view_literals;
    std::uint64_t Size = 0, Least = 4, Extra = 8;
    std::size_t Length = 0;
    if (Holds(File, At, 0, "RIFF") && Holds(File, At, 8, "WAVE")) {
        Length = 12;
        Size = LeAt(File, At + 4, 4);
    } else if (Holds(File, At, 0, "RF64") && Holds(File, At, 8, "WAVEds64") &&
               At + 28 <= File.size() && LeAt(File, At + 16, 4) >= 24) {
        Length = 28;
        Size = LeAt(File, At + 20, 8);
    } else if (Holds(File, At, 0, "riff\x2E\x91\xCF\x11\xA5\xD6\x28\xDB\x04\xC1\x00\x00"sv) &&
               Holds(File, At, 24, "wave\xF3\xAC\xD3\x11\x8C\xD1\x00\xC0\x4F\x8E\xDB\x8A"sv)) {
        Length = 40;
        Size = LeAt(File, At + 16, 8);
        Least = 40;
        Extra = 0;
    } else {
        return 0;
    }
    if (Size != 0 && Size < Least)
        return 0;
    if (Size == 0 || Size >= 0x7FFF0000)
        Claimed.reset();
    else
        Claimed = static_cast<std::int64_t>(Size + Extra);
    return Length;
}

bool HeaderAt(const std::string& File, std::int64_t At) {
    std::optional<std::int64_t> Claimed;
    return HeaderAt(File, static_cast<std::size_t>(At), Claimed) != 0;
}

// The rules spelt out the slow, obvious way: the first header from where the last clip ended,
// the clip as long as its size says or the file goes, its pad byte (RIFF and RF64) where the
// file has one and no header begins there; a clip of no size up to the next header after its
// own; the bytes in between are gaps.
std::vector<TFoundSpan> Model(const std::string& File) {
    std::vector<TFoundSpan> Spans;
    const auto Size = static_cast<std::int64_t>(File.size());
    std::int64_t GapStart = 0;
    for (std::int64_t At = 0; At < Size;) {
        std::optional<std::int64_t> Claimed;
        const std::size_t Header = HeaderAt(File, static_cast<std::size_t>(At), Claimed);
        if (Header == 0) {
            ++At;
            continue;
        }
        if (At > GapStart)
            Spans.push_back({false, GapStart, At - GapStart, At - GapStart});
        if (!Claimed) {
            std::int64_t End = At + static_cast<std::int64_t>(Header);
            while (End < Size && !HeaderAt(File, End))
                ++End;
            Spans.push_back({true, At, End - At, End - At, true});
            At = End;
        } else {
            std::int64_t Length = std::min(*Claimed, Size - At);
            if (Header != 40 && *Claimed % 2 != 0 && At + *Claimed < Size &&
                !HeaderAt(File, At + *Claimed))
                ++Length;
            Spans.push_back({true, At, Length, *Claimed});
            At += Length;
        }
        GapStart = At;
    }
    if (GapStart < Size)
        Spans.push_back({false, GapStart, Size - GapStart, Size - GapStart});
    return Spans;
}

std::string Shown(const std::vector<TFoundSpan>& Spans) {
    std::string Text;
    for (const TFoundSpan& S : Spans)
        Text += (S.Clip ? " clip " : " gap ") + std::to_string(S.Start) + "+" +
                std::to_string(S.Length) + "/" + std::to_string(S.Claimed) +
                (S.SizeUnknown ? "?" : "");
    return Text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size == 0)
        return 0;
    // Bits 0-5: how far before the edge the input starts; bit 6: 'R's or zeros before it; bit
    // 7: the input at the file's start, with no filler.
    const std::size_t Lead =
        (Data[0] & 0x80) != 0
            ? 0
            : static_cast<std::size_t>(TClipScanner::BufferSize) - (Data[0] & 0x3F);
    std::string File(Lead, (Data[0] & 0x40) != 0 ? 'R' : '\0');
    File.append(reinterpret_cast<const char*>(Data) + 1, Size - 1);

    const fs::path Dir = fuzz::MakeFolder();
    const std::string Path = (Dir / "a.snf").string();
    {
        std::ofstream Out(Path, std::ios::binary);
        Out.write(File.data(), static_cast<std::streamsize>(File.size()));
        Check(static_cast<bool>(Out.flush()), "cannot write the file");
    }
    std::vector<TFoundSpan> Found;
    {
        rtl::TFileStream Stream(Path, rtl::TFileMode::OpenReadShared);
        TClipScanner Scanner(Stream);
        while (const std::optional<TFoundSpan> Span = Scanner.Next())
            Found.push_back(*Span);
    }
    std::error_code Ignored;
    fs::remove_all(Dir, Ignored);

    const std::vector<TFoundSpan> Expected = Model(File);
    Check(Found == Expected, "found" + Shown(Found) + "; the model finds" + Shown(Expected));
    return 0;
}
