// What a RIFF WAVE file says about its sound, in plain words or as fields, for `snfsplit --list`,
// and what
// its head says of the file itself, for `snfsplit --test`. Not a decoder: it walks the chunk
// headers for the format, the sample count and the data chunk's size, and reads nothing of the
// samples.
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

    // Reads a file of Size bytes through ReadAt. Nothing when it is no RIFF WAVE file with a
    // usable format chunk.
    static std::optional<TWaveFormat> Read(const TReadAt& ReadAt, std::int64_t Size);
    // The same over a whole file in memory.
    static std::optional<TWaveFormat> Parse(std::string_view Bytes);

    // "PCM 22050 Hz 16-bit mono 1.52 s"; the seconds only where the length is known.
    std::string Words() const;
    // The sound's length, or a negative number when the file does not tell it.
    double Seconds() const { return FSeconds; }
    // Its sample frames, or -1 when the file does not tell them (only a byte rate).
    std::int64_t Frames() const { return FFrames; }

    // "PCM", "IMA ADPCM", "format 0x1234": the format tag in words.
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

// The sizes a RIFF WAVE file's chunks claim, as far as the walk that finds its format went:
// what tells a whole file from a damaged one without reading its samples.
struct TWaveHead {
    std::uint32_t RiffSize = 0;              // the RIFF chunk's size field
    bool FormatSeen = false;                 // a "fmt " chunk, usable or not
    std::string FormatFault;                 // what is wrong with the format; "" when nothing is
    std::optional<TWaveFormat> Format;       // what TWaveFormat::Read gives
    std::uint16_t BlockAlign = 0;            // the format's block size
    bool FixedBlocks = false;                // every frame takes one block: data is whole blocks
    std::optional<std::int64_t> DataClaimed; // the data chunk's size field, where there is one
    std::int64_t DataThere = 0;              // the bytes of the file after the data chunk's header
};

// Walks the head of a file of Size bytes as TWaveFormat::Read does. Nothing when the file does
// not begin like a RIFF WAVE file.
std::optional<TWaveHead> ReadWaveHead(const TWaveFormat::TReadAt& ReadAt, std::int64_t Size);

// Seconds as the list shows them: two decimals, a point whatever the locale.
std::string SecondsText(double Seconds);

} // namespace snf
