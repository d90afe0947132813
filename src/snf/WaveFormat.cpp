#include "snf/WaveFormat.h"

#include "snf/Bytes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace snf {

namespace {

constexpr std::uint16_t TagPcm = 0x0001;
constexpr std::uint16_t TagMsAdpcm = 0x0002;
constexpr std::uint16_t TagFloat = 0x0003;
constexpr std::uint16_t TagALaw = 0x0006;
constexpr std::uint16_t TagMuLaw = 0x0007;
constexpr std::uint16_t TagImaAdpcm = 0x0011;
constexpr std::uint16_t TagGsm = 0x0031;
constexpr std::uint16_t TagExtensible = 0xFFFE;

// Formats that give every frame the same block: their data chunk's size counts the frames.
bool FramesFromSize(std::uint16_t Tag) {
    return Tag == TagPcm || Tag == TagFloat || Tag == TagALaw || Tag == TagMuLaw;
}

// Formats coded in blocks of a fixed size and frame count, a partial block allowed at the end.
bool FramesFromBlocks(std::uint16_t Tag) {
    return Tag == TagImaAdpcm || Tag == TagMsAdpcm || Tag == TagGsm;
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
    case 0x0014:
        return "G.723 ADPCM";
    case 0x0020:
        return "Yamaha ADPCM";
    case 0x0031:
        return "GSM 6.10";
    case 0x0040:
        return "G.721 ADPCM";
    case 0x0042:
        return "G.723.1";
    case 0x0045:
    case 0x0064:
        return "G.726 ADPCM";
    case 0x0050:
        return "MPEG Layer 1/2";
    case 0x0055:
        return "MPEG Layer 3";
    case 0x0065:
    case 0x028F:
        return "G.722 ADPCM";
    case 0x00FF:
        return "AAC";
    case 0x0160:
        return "WMA v1";
    case 0x0161:
        return "WMA";
    case 0x0162:
        return "WMA Pro";
    case 0x0163:
        return "WMA Lossless";
    case 0x2000:
        return "AC-3";
    case 0xF1AC:
        return "FLAC";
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

// Frames in each block of a block format: the format chunk's own count where it gives one, else
// what the block's layout holds; 0 where the block holds none.
std::int64_t FramesEachBlock(std::uint16_t Tag, std::uint16_t Channels, std::uint16_t BlockAlign,
                             std::uint16_t Given) {
    if (Given != 0)
        return Given;
    const std::int64_t PerChannel = BlockAlign / Channels;
    switch (Tag) {
    case TagImaAdpcm: // a 4-byte header of one frame, then 8 frames in each 4 bytes
        return PerChannel < 4 ? 0 : (PerChannel - 4) * 2 + 1;
    case TagMsAdpcm: // a 7-byte header of two frames, then 2 frames a byte
        return PerChannel < 7 ? 0 : (PerChannel - 7) * 2 + 2;
    default: // GSM 6.10 as WAV keeps it: 320 frames in 65 bytes
        return std::int64_t{BlockAlign} / 65 * 320;
    }
}

// Frames the last block holds where the data ends Bytes into it.
std::int64_t FramesOfPartialBlock(std::uint16_t Tag, std::uint16_t Channels,
                                  std::uint16_t BlockAlign, std::int64_t Each, std::int64_t Bytes) {
    const std::int64_t Wide = Channels;
    std::int64_t Frames = 0;
    if (Tag == TagImaAdpcm)
        Frames = Bytes < 4 * Wide ? 0 : 1 + (Bytes - 4 * Wide) / (4 * Wide) * 8;
    else if (Tag == TagMsAdpcm)
        Frames = Bytes < 7 * Wide ? 0 : 2 + (Bytes - 7 * Wide) * 2 / Wide;
    else
        Frames = Bytes * Each / BlockAlign;
    return std::min(Frames, Each);
}

// How one layout's chunk headers read: RIFF and RF64 a four-letter id and a 32-bit size of the
// body, padded to even; Wave64 a GUID and a 64-bit size of the whole chunk, padded to 8 bytes.
struct TChunkHeader {
    std::string_view Id; // four letters; "" for a Wave64 GUID of no known chunk
    std::uint64_t Size = 0;
    std::int64_t Body = 0; // where the body begins
    std::int64_t Next = 0; // where the next chunk begins; past the file when the size says so
};

std::optional<TChunkHeader> ChunkAt(TWindow& Window, TWaveKind Kind, std::int64_t At) {
    // Far enough past any file that adding to it cannot overflow.
    constexpr std::uint64_t Beyond = std::uint64_t{1} << 62;
    TChunkHeader Chunk;
    if (Kind != TWaveKind::Wave64) {
        const char* Header = Window.At(At, 8);
        if (!Header)
            return std::nullopt;
        Chunk.Id = std::string_view(Header, 4);
        Chunk.Size = Le32(Header + 4);
        Chunk.Body = At + 8;
        Chunk.Next = Chunk.Body + static_cast<std::int64_t>(Chunk.Size + (Chunk.Size & 1));
        return Chunk;
    }
    const char* Header = Window.At(At, 24);
    if (!Header)
        return std::nullopt;
    // A size that does not count its own header (a stream's 0) is of a body of none, and
    // leads nowhere after it.
    const std::uint64_t Whole = std::clamp(Le64(Header + 16), std::uint64_t{24}, Beyond);
    if (std::memcmp(Header + 4, Wave64ChunkTail, 12) == 0)
        Chunk.Id = std::string_view(Header, 4);
    Chunk.Size = Whole - 24;
    Chunk.Body = At + 24;
    Chunk.Next = Le64(Header + 16) < 24 ? At + static_cast<std::int64_t>(Beyond)
                                        : At + static_cast<std::int64_t>((Whole + 7) & ~7ULL);
    return Chunk;
}

} // namespace

const char* WaveKindName(TWaveKind Kind) {
    switch (Kind) {
    case TWaveKind::Riff:
        return "RIFF";
    case TWaveKind::Rf64:
        return "RF64";
    case TWaveKind::Wave64:
        return "Wave64";
    }
    return "RIFF";
}

std::optional<TWaveFormat> TWaveFormat::Read(const TReadAt& ReadAt, std::int64_t Size) {
    std::optional<TWaveHead> Head = ReadWaveHead(ReadAt, Size);
    return Head ? Head->Format : std::nullopt;
}

std::optional<TWaveHead> ReadWaveHead(const TWaveFormat::TReadAt& ReadAt, std::int64_t Size) {
    TWindow Window(ReadAt, Size);
    TWaveHead Head;
    std::int64_t At = 0;        // the first chunk
    std::uint64_t Rf64Data = 0; // the data chunk's size, where RF64 keeps it
    if (const char* Riff = Window.At(0, RiffHeaderSize); Riff && IsRiffWaveHeader(Riff)) {
        Head.RiffSize = Le32(Riff + 4);
        Head.Claimed = 8 + static_cast<std::int64_t>(Head.RiffSize);
        At = 12;
    } else if (const char* Rf64 = Window.At(0, Rf64HeaderSize + 8); Rf64 && IsRf64Header(Rf64)) {
        Head.Kind = TWaveKind::Rf64;
        Head.RiffSize = std::min<std::uint64_t>(Le64(Rf64 + 20), std::uint64_t{1} << 62);
        Head.Claimed = 8 + static_cast<std::int64_t>(Head.RiffSize);
        Rf64Data = Le64(Rf64 + 28);
        At = 20 + Le32(Rf64 + 16);
        At += At & 1;
    } else if (const char* W64 = Window.At(0, Wave64HeaderSize); W64 && IsWave64Header(W64)) {
        Head.Kind = TWaveKind::Wave64;
        Head.RiffSize = std::min<std::uint64_t>(Le64(W64 + 16), std::uint64_t{1} << 62);
        Head.Claimed = static_cast<std::int64_t>(Head.RiffSize);
        At = Wave64HeaderSize;
    } else {
        return std::nullopt;
    }
    // A size no finished file has: none over chunks, or a huge one past the end.
    Head.RiffSizeUnknown =
        Head.RiffSize == 0 ? Size > At : Head.Claimed > Size && IsStreamSize(Head.RiffSize);

    TWaveFormat Format;
    bool HasFormat = false;
    std::uint32_t ByteRate = 0;
    std::uint16_t BlockAlign = 0;
    std::uint16_t GivenFramesEachBlock = 0;
    std::optional<std::uint32_t> FactSamples;
    std::optional<std::int64_t> DataBytes; // what the file holds of the data chunk
    // Chunks follow one another, each as its layout has it. Whatever the sizes say, the walk
    // stays inside the file and ends after MaxChunks.
    for (int Count = 0; Count < TWaveFormat::MaxChunks; ++Count) {
        const std::optional<TChunkHeader> Chunk = ChunkAt(Window, Head.Kind, At);
        if (!Chunk)
            break;
        const std::string_view Id = Chunk->Id;
        const std::uint64_t ChunkSize = Chunk->Size;
        const std::int64_t Body = Chunk->Body;
        const auto There = static_cast<std::uint64_t>(Size - Body);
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
            const auto Want = static_cast<std::int64_t>(std::min<std::uint64_t>(ChunkSize, 26));
            const char* Fmt = Window.At(Body, Want);
            if (!Fmt)
                break;
            Format.FFormatTag = Le16(Fmt);
            Format.FChannels = Le16(Fmt + 2);
            Format.FSampleRate = Le32(Fmt + 4);
            ByteRate = Le32(Fmt + 8);
            BlockAlign = Le16(Fmt + 12);
            Format.FBitsPerSample = Le16(Fmt + 14);
            // Block formats give their frames a block after the extension's size; the
            // extensible form has the same field there, and names its real format in the
            // first bytes of a GUID.
            if (Want >= 20 && Le16(Fmt + 16) >= 2)
                GivenFramesEachBlock = Le16(Fmt + 18);
            if (Format.FFormatTag == TagExtensible && Want >= 26)
                Format.FFormatTag = Le16(Fmt + 24);
            HasFormat = true;
        } else if (Id == "fact" && !FactSamples && ChunkSize >= 4 && ChunkSize <= There) {
            const char* Fact = Window.At(Body, 4);
            if (!Fact)
                break;
            FactSamples = Le32(Fact);
        } else if (Id == "data" && !DataBytes) {
            std::uint64_t Claimed = ChunkSize;
            if (Head.Kind == TWaveKind::Rf64 && ChunkSize == 0xFFFFFFFF)
                Claimed = std::min<std::uint64_t>(Rf64Data, std::uint64_t{1} << 62);
            // A stream's data runs to the end: a huge size, or none beside a RIFF size
            // that was not filled in either.
            Head.DataSizeUnknown = Claimed > There && IsStreamSize(Claimed);
            if (Claimed == 0 && Head.RiffSizeUnknown && There > 0)
                Head.DataSizeUnknown = true;
            // A head may claim more than the file holds; only what is there plays.
            Head.DataClaimed = static_cast<std::int64_t>(Claimed);
            Head.DataThere = static_cast<std::int64_t>(There);
            DataBytes = Head.DataSizeUnknown ? Head.DataThere
                                             : static_cast<std::int64_t>(std::min(Claimed, There));
            if (Head.DataSizeUnknown)
                break; // what follows is samples, not chunks
        }
        // Where the data chunk's size says it all, the chunks after it need not be seen.
        if (HasFormat && DataBytes &&
            (FactSamples || (FramesFromSize(Format.FFormatTag) && BlockAlign != 0)))
            break;
        At = Chunk->Next;
    }
    Head.BlockAlign = BlockAlign;
    Head.FixedBlocks = HasFormat && FramesFromSize(Format.FFormatTag);
    if (HasFormat && Head.FormatFault.empty())
        Head.FormatFault = FormatFault(Format.FFormatTag, Format.FChannels, Format.FSampleRate,
                                       Format.FBitsPerSample, BlockAlign);
    // A stream writer's fact count is as unknown as its sizes: written before the samples.
    if (FactSamples && !Head.DataSizeUnknown && !Head.RiffSizeUnknown)
        Head.FactFrames = *FactSamples;
    if (!HasFormat || Format.FChannels == 0 || Format.FSampleRate == 0)
        return Head;
    Head.Format = Format;
    if (!DataBytes)
        return Head;

    // The length from the frames wherever they can be counted: the byte rate is a field that
    // writers get wrong and players ignore.
    const double Rate = Format.FSampleRate;
    const std::uint16_t Tag = Format.FFormatTag;
    const std::int64_t Each =
        FramesFromBlocks(Tag) && BlockAlign != 0
            ? FramesEachBlock(Tag, Format.FChannels, BlockAlign, GivenFramesEachBlock)
            : 0;
    const auto BlockFrames = [&](std::int64_t Bytes) {
        return Bytes / BlockAlign * Each +
               FramesOfPartialBlock(Tag, Format.FChannels, BlockAlign, Each, Bytes % BlockAlign);
    };
    if (FramesFromSize(Tag) && BlockAlign != 0) {
        Format.FFrames = *DataBytes / BlockAlign;
        Format.FSeconds = static_cast<double>(Format.FFrames) / Rate;
    } else if (Each > 0) {
        // The blocks hold the frames; the fact count tells how many of the last block's play,
        // unless it is a count of something else (a writer's slip: half of them, or none).
        Head.BlockFramesEach = Each;
        Head.BlockFrames = BlockFrames(Head.DataSizeUnknown ? *DataBytes : *Head.DataClaimed);
        Format.FFrames = BlockFrames(*DataBytes);
        if (Head.FactFrames >= 0 && !Head.FactMismatch())
            Format.FFrames = std::min(Format.FFrames, Head.FactFrames);
        Format.FSeconds = static_cast<double>(Format.FFrames) / Rate;
    } else if (Head.FactFrames >= 0 && !Head.DataSizeUnknown &&
               (Head.FactFrames != 0 || *DataBytes == 0)) {
        // The count is the whole data chunk's; a chunk cut short plays its share of it. A zero
        // count over bytes is a writer that never came back to fill it in.
        const double Share = *Head.DataClaimed > 0 ? static_cast<double>(*DataBytes) /
                                                         static_cast<double>(*Head.DataClaimed)
                                                   : 0;
        const auto Fact = static_cast<double>(Head.FactFrames);
        Format.FFrames = static_cast<std::int64_t>(Fact * Share);
        Format.FSeconds = Fact / Rate * Share;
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
    // Appended piece by piece: GCC 12 warns of a bogus overflow in `" " + std::string` at -O2.
    if (FBitsPerSample != 0)
        Text.append(" ").append(std::to_string(FBitsPerSample)).append("-bit");
    if (FChannels == 1 || FChannels == 2)
        Text += FChannels == 1 ? " mono" : " stereo";
    else
        Text.append(" ").append(std::to_string(FChannels)).append(" channels");
    if (FSeconds >= 0)
        Text.append(" ").append(SecondsText(FSeconds)).append(" s");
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
