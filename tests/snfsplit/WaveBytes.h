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

inline std::string Samples(std::size_t Bytes) {
    return std::string(Bytes, '\x01');
}

} // namespace snftest
