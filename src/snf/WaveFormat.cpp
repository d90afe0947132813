#include "snf/WaveFormat.h"

#include "snf/Bytes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace snf {

namespace {

constexpr std::uint16_t TagPcm = 0x0001;
constexpr std::uint16_t TagFloat = 0x0003;
constexpr std::uint16_t TagALaw = 0x0006;
constexpr std::uint16_t TagMuLaw = 0x0007;
constexpr std::uint16_t TagExtensible = 0xFFFE;

// Formats that give every frame the same block: their data chunk's size counts the frames.
bool FramesFromSize(std::uint16_t Tag) {
    return Tag == TagPcm || Tag == TagFloat || Tag == TagALaw || Tag == TagMuLaw;
}

// The bytes last read from the file, read again elsewhere when a chunk lies beyond them.
class TWindow {
public:
    TWindow(const TWaveFormat::TReadAt& ReadAt, std::int64_t Size) : FReadAt(ReadAt), FSize(Size) {}

    // Count bytes (at most WindowSize) at Offset, or nullptr where the file does not give
    // them all.
    const char* At(std::int64_t Offset, std::int64_t Count) {
        if (Offset < 0 || Offset > FSize || Count > FSize - Offset)
            return nullptr;
        if (Offset < FStart || Offset - FStart > FGot - Count) {
            const std::int64_t Want = std::min(TWaveFormat::WindowSize, FSize - Offset);
            FStart = Offset;
            FGot = 0; // should ReadAt throw
            // A reader that claims more than it was asked for is not believed.
            FGot = std::clamp<std::int64_t>(FReadAt(Offset, FBytes.data(), Want), 0, Want);
            if (FGot < Count)
                return nullptr;
        }
        return FBytes.data() + (Offset - FStart);
    }

private:
    const TWaveFormat::TReadAt& FReadAt;
    const std::int64_t FSize;
    std::int64_t FStart = 0;
    std::int64_t FGot = 0;
    std::array<char, TWaveFormat::WindowSize> FBytes{};
};

std::string NameOfTag(std::uint16_t Tag) {
    switch (Tag) {
    case 0x0001:
        return "PCM";
    case 0x0002:
        return "MS ADPCM";
    case 0x0003:
        return "IEEE float";
    case 0x0006:
        return "A-law";
    case 0x0007:
        return "mu-law";
    case 0x0011:
        return "IMA ADPCM";
    case 0x0055:
        return "MPEG Layer 3";
    default: {
        std::array<char, 8> Hex{};
        const auto End = std::to_chars(Hex.data(), Hex.data() + Hex.size(), Tag, 16).ptr;
        return "format 0x" + std::string(Hex.data(), End);
    }
    }
}

// What makes a format chunk's fields unusable, or a frame's block not the one they describe;
// "" when they make sense.
std::string FormatFault(std::uint16_t Tag, std::uint16_t Channels, std::uint32_t Rate,
                        std::uint16_t Bits, std::uint16_t BlockAlign) {
    if (Channels == 0)
        return "fmt chunk gives 0 channels";
    if (Rate == 0)
        return "fmt chunk gives a rate of 0 Hz";
    if (BlockAlign == 0)
        return "fmt chunk gives a block of 0 bytes";
    const unsigned Frame = Channels * ((Bits + 7u) / 8u);
    if (FramesFromSize(Tag) && BlockAlign != Frame)
        return "fmt chunk gives a block of " + std::to_string(BlockAlign) + " bytes, not the " +
               std::to_string(Frame) + " of its channels and bits";
    return {};
}

} // namespace

std::optional<TWaveFormat> TWaveFormat::Read(const TReadAt& ReadAt, std::int64_t Size) {
    std::optional<TWaveHead> Head = ReadWaveHead(ReadAt, Size);
    return Head ? Head->Format : std::nullopt;
}

std::optional<TWaveHead> ReadWaveHead(const TWaveFormat::TReadAt& ReadAt, std::int64_t Size) {
    TWindow Window(ReadAt, Size);
    const char* Riff = Window.At(0, RiffHeaderSize);
    if (!Riff || !IsRiffWaveHeader(Riff))
        return std::nullopt;

    TWaveHead Head;
    Head.RiffSize = Le32(Riff + 4);
    TWaveFormat Format;
    bool HasFormat = false;
    std::uint32_t ByteRate = 0;
    std::uint16_t BlockAlign = 0;
    std::optional<std::uint32_t> FactSamples;
    std::optional<std::int64_t> DataBytes; // what the file holds of the data chunk
    std::int64_t DataClaimed = 0;          // what its header says
    // Chunks follow one another: an id, a 32-bit size, the body and a pad byte after an odd
    // size. Whatever the sizes say, the walk stays inside the file and ends after MaxChunks.
    std::int64_t At = 12;
    for (int Chunk = 0; Chunk < TWaveFormat::MaxChunks; ++Chunk) {
        const char* Header = Window.At(At, 8);
        if (!Header)
            break;
        const std::string_view Id(Header, 4);
        const std::uint32_t ChunkSize = Le32(Header + 4);
        const std::int64_t Body = At + 8;
        const std::int64_t There = Size - Body;
        // A format or fact chunk that runs past the file is damaged, whatever its first bytes
        // say; the first of each counts, as players take it.
        if (Id == "fmt " && !Head.FormatSeen) {
            Head.FormatSeen = true;
            if (ChunkSize < 16)
                Head.FormatFault = "fmt chunk of " + std::to_string(ChunkSize) +
                                   " bytes, fewer than the 16 every format needs";
            else if (ChunkSize > There)
                Head.FormatFault = "fmt chunk runs past the end";
        }
        if (Id == "fmt " && !HasFormat && ChunkSize >= 16 && ChunkSize <= There) {
            const std::int64_t Want = std::min<std::int64_t>(ChunkSize, 26);
            const char* Fmt = Window.At(Body, Want);
            if (!Fmt)
                break;
            Format.FFormatTag = Le16(Fmt);
            Format.FChannels = Le16(Fmt + 2);
            Format.FSampleRate = Le32(Fmt + 4);
            ByteRate = Le32(Fmt + 8);
            BlockAlign = Le16(Fmt + 12);
            Format.FBitsPerSample = Le16(Fmt + 14);
            // The extensible form names its real format in the first bytes of a GUID.
            if (Format.FFormatTag == TagExtensible && Want >= 26)
                Format.FFormatTag = Le16(Fmt + 24);
            HasFormat = true;
        } else if (Id == "fact" && !FactSamples && ChunkSize >= 4 && ChunkSize <= There) {
            const char* Fact = Window.At(Body, 4);
            if (!Fact)
                break;
            FactSamples = Le32(Fact);
        } else if (Id == "data" && !DataBytes) {
            // A head may claim more than the file holds; only what is there plays.
            DataClaimed = ChunkSize;
            DataBytes = std::min<std::int64_t>(ChunkSize, There);
            Head.DataClaimed = DataClaimed;
            Head.DataThere = There;
        }
        // Where the data chunk's size says it all, the chunks after it need not be seen.
        if (HasFormat && DataBytes &&
            (FactSamples || (FramesFromSize(Format.FFormatTag) && BlockAlign != 0)))
            break;
        At = Body + ChunkSize + (ChunkSize & 1);
    }
    Head.BlockAlign = BlockAlign;
    Head.FixedBlocks = HasFormat && FramesFromSize(Format.FFormatTag);
    if (HasFormat && Head.FormatFault.empty())
        Head.FormatFault = FormatFault(Format.FFormatTag, Format.FChannels, Format.FSampleRate,
                                       Format.FBitsPerSample, BlockAlign);
    if (!HasFormat || Format.FChannels == 0 || Format.FSampleRate == 0)
        return Head;
    Head.Format = Format;
    if (!DataBytes)
        return Head;

    // The length from the frames wherever they can be counted: the byte rate is a field that
    // writers get wrong and players ignore.
    const double Rate = Format.FSampleRate;
    if (FramesFromSize(Format.FFormatTag) && BlockAlign != 0) {
        Format.FFrames = *DataBytes / BlockAlign;
        Format.FSeconds = static_cast<double>(Format.FFrames) / Rate;
    } else if (FactSamples && (*FactSamples != 0 || *DataBytes == 0)) {
        // The count is the whole data chunk's; a chunk cut short plays its share of it. A zero
        // count over bytes is a writer that never came back to fill it in.
        const double Share =
            DataClaimed > 0 ? static_cast<double>(*DataBytes) / static_cast<double>(DataClaimed)
                            : 0;
        Format.FFrames = static_cast<std::int64_t>(*FactSamples * Share);
        Format.FSeconds = *FactSamples / Rate * Share;
    } else if (ByteRate != 0) {
        Format.FSeconds = static_cast<double>(*DataBytes) / ByteRate;
    }
    Head.Format = Format;
    return Head;
}

std::optional<TWaveFormat> TWaveFormat::Parse(std::string_view Bytes) {
    return Read(
        [Bytes](std::int64_t Offset, char* Buffer, std::int64_t Count) {
            return static_cast<std::int64_t>(Bytes.copy(Buffer, static_cast<std::size_t>(Count),
                                                        static_cast<std::size_t>(Offset)));
        },
        static_cast<std::int64_t>(Bytes.size()));
}

std::string TWaveFormat::FormatName() const {
    return NameOfTag(FFormatTag);
}

std::string TWaveFormat::Words() const {
    std::string Text = FormatName() + " " + std::to_string(FSampleRate) + " Hz";
    if (FBitsPerSample != 0)
        Text += " " + std::to_string(FBitsPerSample) + "-bit";
    Text += FChannels == 1   ? " mono"
            : FChannels == 2 ? " stereo"
                             : " " + std::to_string(FChannels) + " channels";
    if (FSeconds >= 0)
        Text += " " + SecondsText(FSeconds) + " s";
    return Text;
}

std::string SecondsText(double Seconds) {
    std::array<char, 32> Text{};
    const auto End =
        std::to_chars(Text.data(), Text.data() + Text.size(), Seconds, std::chars_format::fixed, 2)
            .ptr;
    return std::string(Text.data(), End);
}

} // namespace snf
