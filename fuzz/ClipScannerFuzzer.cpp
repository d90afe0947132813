// Fuzzes the clip finder of snfsplit --salvage: the input after its first byte is the file,
// moved by that byte to just before the edge of the scanner's buffer (behind filler of 'R's or
// zeros), so that short inputs reach the edge too. What the scanner finds must be what a plain
// model finds looking at every offset of the whole file in memory.
#include "FuzzCheck.h"

#include "snf/ClipScanner.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using fuzz::Check;
using snf::TClipScanner;
using snf::TFoundSpan;

std::uint32_t SizeAt(const std::string& File, std::size_t At) {
    std::uint32_t Size = 0;
    for (int I = 3; I >= 0; --I)
        Size = Size << 8 | static_cast<unsigned char>(File[At + 4 + static_cast<std::size_t>(I)]);
    return Size;
}

bool HeaderAt(const std::string& File, std::size_t At) {
    return At + 12 <= File.size() && File.compare(At, 4, "RIFF") == 0 &&
           File.compare(At + 8, 4, "WAVE") == 0 && SizeAt(File, At) >= 4;
}

// The rules spelt out the slow, obvious way: the first header from where the last clip ended,
// the clip as long as its size says or the file goes, its pad byte where the file has one and
// no header begins there; the bytes in between are gaps.
std::vector<TFoundSpan> Model(const std::string& File) {
    std::vector<TFoundSpan> Spans;
    const auto Size = static_cast<std::int64_t>(File.size());
    std::int64_t GapStart = 0;
    for (std::int64_t At = 0; At < Size;) {
        if (!HeaderAt(File, static_cast<std::size_t>(At))) {
            ++At;
            continue;
        }
        if (At > GapStart)
            Spans.push_back({false, GapStart, At - GapStart, At - GapStart});
        const std::int64_t Claimed = 8 + std::int64_t{SizeAt(File, static_cast<std::size_t>(At))};
        std::int64_t Length = std::min(Claimed, Size - At);
        if (Claimed % 2 != 0 && At + Claimed < Size &&
            !HeaderAt(File, static_cast<std::size_t>(At + Claimed)))
            ++Length;
        Spans.push_back({true, At, Length, Claimed});
        At += Length;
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
                std::to_string(S.Length) + "/" + std::to_string(S.Claimed);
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
