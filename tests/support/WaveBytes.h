// WAV files (RIFF WAVE, RF64, Wave64) put together from chunks in the test itself, damaged
// where a test wants, or with the sizes a writer to a pipe leaves.
#pragma once

#include "support/TestFiles.h"

#include <cstdint>
#include <optional>
#include <string>

namespace snftest {

// Id, size and body, with the pad byte an odd size needs.
inline std::string Chunk(const std::string& Id, const std::string& Body) {
    return Id + Le32(static_cast<std::int32_t>(Body.size())) + Body +
           (Body.size() % 2 ? std::string(1, '\0') : "");
}

// A format chunk. ByteRate and Align, when left at -1, are what a careful writer puts;
// Extra follows the 16 common bytes (the extension's size first, where there is one).
inline std::string Fmt(std::uint16_t Tag = 1, std::uint16_t Channels = 1, std::int32_t Rate = 8000,
                       std::uint16_t Bits = 8, std::int32_t ByteRate = -1, int Align = -1,
                       const std::string& Extra = "") {
    if (Align < 0)
        Align = Channels * Bits / 8;
    if (ByteRate < 0)
        ByteRate = Rate * Align;
    return Chunk("fmt ", Le16(Tag) + Le16(Channels) + Le32(Rate) + Le32(ByteRate) +
                             Le16(static_cast<std::uint16_t>(Align)) + Le16(Bits) + Extra);
}

inline std::string Riff(const std::string& Chunks) {
    return "RIFF" + Le32(static_cast<std::int32_t>(4 + Chunks.size())) + "WAVE" + Chunks;
}

// A RIFF size that leaves out the pad byte after its last chunk, as some writers count it;
// Chunks must end with that pad byte.
inline std::string RiffPadUncounted(const std::string& Chunks) {
    return "RIFF" + Le32(static_cast<std::int32_t>(4 + Chunks.size() - 1)) + "WAVE" + Chunks;
}

// What follows the 16 common bytes of an extensible format chunk: the extension's size, the
// valid bits, the speakers' mask and the GUID whose first two bytes are the real format's tag.
inline std::string ExtensibleTail(std::uint16_t ValidBits, std::int32_t ChannelMask,
                                  std::uint16_t Tag) {
    return Le16(22) + Le16(ValidBits) + Le32(ChannelMask) + Le16(Tag) +
           std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
}

inline std::string Le64(std::uint64_t Value) {
    return Le32(static_cast<std::int32_t>(Value & 0xFFFFFFFF)) +
           Le32(static_cast<std::int32_t>(Value >> 32));
}

// A head as a stream writer leaves it: RiffSize in the RIFF header, DataSize in the data
// chunk's, the chunks before the data and the data itself after them.
inline std::string StreamedRiff(std::uint32_t RiffSize, const std::string& Chunks,
                                std::uint32_t DataSize, const std::string& Data) {
    return "RIFF" + Le32(static_cast<std::int32_t>(RiffSize)) + "WAVE" + Chunks + "data" +
           Le32(static_cast<std::int32_t>(DataSize)) + Data;
}

// RF64: the 32-bit sizes at 0xFFFFFFFF, the real ones in the ds64 chunk. Sizes of -1 are what a
// careful writer puts; a writer to a pipe leaves 0.
inline std::string Rf64(const std::string& Chunks, const std::string& Data,
                        std::int64_t RiffSize = -1, std::int64_t DataSize = -1) {
    const std::string Ds64Body =
        Le64(RiffSize >= 0 ? static_cast<std::uint64_t>(RiffSize)
                           : 4 + 36 + Chunks.size() + 8 + Data.size()) +
        Le64(DataSize >= 0 ? static_cast<std::uint64_t>(DataSize) : Data.size()) + Le64(0) +
        Le32(0);
    return "RF64" + Le32(-1) + "WAVE" + Chunk("ds64", Ds64Body) + Chunks + "data" + Le32(-1) + Data;
}

// A Wave64 chunk: the GUID its four letters begin, its size counting the 24 bytes of this
// header, the body padded to 8 bytes.
inline std::string W64Chunk(const std::string& Id, const std::string& Body) {
    return Id + std::string("\xF3\xAC\xD3\x11\x8C\xD1\x00\xC0\x4F\x8E\xDB\x8A", 12) +
           Le64(24 + Body.size()) + Body + std::string((8 - Body.size() % 8) % 8, '\0');
}

// A Wave64 file of Chunks (W64Chunk's); Size in its header, when given, in place of theirs.
inline std::string Wave64(const std::string& Chunks, std::optional<std::uint64_t> Size = {}) {
    return "riff" + std::string("\x2E\x91\xCF\x11\xA5\xD6\x28\xDB\x04\xC1\x00\x00", 12) +
           Le64(Size ? *Size : 40 + Chunks.size()) + "wave" +
           std::string("\xF3\xAC\xD3\x11\x8C\xD1\x00\xC0\x4F\x8E\xDB\x8A", 12) + Chunks;
}

// The body of a format chunk (Fmt without its id and size), for Wave64.
inline std::string FmtBody(std::uint16_t Tag = 1, std::uint16_t Channels = 1,
                           std::int32_t Rate = 8000, std::uint16_t Bits = 8) {
    return Fmt(Tag, Channels, Rate, Bits).substr(8);
}

inline std::string Samples(std::size_t Bytes) {
    return std::string(Bytes, '\x01');
}

} // namespace snftest
