// RIFF WAVE files put together from chunks in the test itself, damaged where a test wants.
#pragma once

#include "support/TestFiles.h"

#include <cstdint>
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

inline std::string Samples(std::size_t Bytes) {
    return std::string(Bytes, '\x01');
}

} // namespace snftest
