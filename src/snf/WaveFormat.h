// What a WAV file (RIFF WAVE, RF64 or Wave64) says about its sound, in plain words or as fields,
// for `snfsplit --list`, and what its head says of the file itself, for `snfsplit --test`. Not
// a decoder: it walks the chunk headers for the format, the sample count and the data chunk's
// size, and reads nothing of the samples.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace snf {

struct TWaveHead;

class TWaveFormat {
public:
    // Reads up to Count bytes at Offset from the file's start into Buffer and returns how many
    // it got: fewer only where the file cannot give more. Read never asks past the size it was
    // given, nor for more than WindowSize bytes at once; whatever it throws passes through.
    using TReadAt =
        std::function<std::int64_t(std::int64_t Offset, char* Buffer, std::int64_t Count)>;

    // Bytes read at a time: the usual heads fit in one such read, longer ones are skipped
    // through by their chunk sizes, never read.
    static constexpr std::int64_t WindowSize = 1024;
    // Chunk headers looked at before giving up: more than any real head has, and a bound on
    // the work a hostile file can make (each header costs at most two reads).
    static constexpr int MaxChunks = 64;

    // Reads a file of Size bytes through ReadAt. Nothing when it is no WAV file with a usable
    // format chunk.
    static std::optional<TWaveFormat> Read(const TReadAt& ReadAt, std::int64_t Size);
    // The same over a whole file in memory.
    static std::optional<TWaveFormat> Parse(std::string_view Bytes);

    // "PCM 22050 Hz 16-bit mono 1.52 s"; the seconds only where the length is known.
    std::string Words() const;
    // The sound's length, or a negative number when the file does not tell it.
    double Seconds() const { return FSeconds; }
    // Its sample frames, or -1 when the file does not tell them (only a byte rate).
    std::int64_t Frames() const { return FFrames; }

    // "PCM", "IMA ADPCM", "GSM 6.10", "format 0x1234": the format tag in words.
    std::string FormatName() const;
    // The format tag, the extensible form's real one in its place.
    std::uint16_t FormatTag() const { return FFormatTag; }
    std::uint16_t Channels() const { return FChannels; }
    std::uint32_t SampleRate() const { return FSampleRate; }
    // 0 where the format leaves it out.
    std::uint16_t BitsPerSample() const { return FBitsPerSample; }

private:
    friend std::optional<TWaveHead> ReadWaveHead(const TReadAt& ReadAt, std::int64_t Size);

    std::uint16_t FFormatTag = 0;
    std::uint16_t FChannels = 0;
    std::uint32_t FSampleRate = 0;
    std::uint16_t FBitsPerSample = 0;
    double FSeconds = -1;
    std::int64_t FFrames = -1;
};

// How the file's chunks are laid out: RIFF's 32-bit sizes, RF64's 64-bit ones in its ds64
// chunk, or Wave64's GUIDs and 64-bit sizes.
enum class TWaveKind { Riff, Rf64, Wave64 };

// The sizes a WAV file's chunks claim, as far as the walk that finds its format went: what
// tells a whole file from a damaged one without reading its samples.
struct TWaveHead {
    TWaveKind Kind = TWaveKind::Riff;
    std::uint64_t RiffSize = 0;              // the RIFF size field (RF64: ds64's; Wave64: its own)
    std::int64_t Claimed = 0;                // the file's length as that size gives it
    bool RiffSizeUnknown = false;            // left as a stream writes it: 0 or huge
    bool FormatSeen = false;                 // a "fmt " chunk, usable or not
    std::string FormatFault;                 // what is wrong with the format; "" when nothing is
    std::optional<TWaveFormat> Format;       // what TWaveFormat::Read gives
    std::uint16_t BlockAlign = 0;            // the format's block size
    bool FixedBlocks = false;                // every frame takes one block: data is whole blocks
    std::optional<std::int64_t> DataClaimed; // the data chunk's size (RF64: ds64's), where there
                                             // is one
    bool DataSizeUnknown = false;            // left as a stream writes it; the data runs to the end
    std::int64_t DataThere = 0;              // the bytes of the file after the data chunk's header
    std::int64_t FactFrames = -1;            // the fact chunk's count, where there is one
    std::int64_t BlockFrames = -1;           // what the data's blocks hold, for block formats
    std::int64_t BlockFramesEach = 0;        // frames in each whole block, for block formats
    // The fact count is off by more than a block's frames from the blocks': the blocks count.
    bool FactMismatch() const {
        return FactFrames >= 0 && BlockFrames >= 0 &&
               (FactFrames > BlockFrames + BlockFramesEach ||
                FactFrames < BlockFrames - BlockFramesEach);
    }
};

// "RIFF", "RF64", "Wave64": the kind as its header spells it.
const char* WaveKindName(TWaveKind Kind);

// Walks the head of a file of Size bytes as TWaveFormat::Read does. Nothing when the file does
// not begin like a WAV file.
std::optional<TWaveHead> ReadWaveHead(const TWaveFormat::TReadAt& ReadAt, std::int64_t Size);

// Seconds as the list shows them: two decimals, a point whatever the locale.
std::string SecondsText(double Seconds);

} // namespace snf
