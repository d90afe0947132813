// The byte order of the archive and of its sounds in one place: little-endian numbers read and
// written, and the "RIFF" size "WAVE" header that begins every RIFF WAVE file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace snf {

inline std::uint16_t Le16(const void* Bytes) {
    const auto* B = static_cast<const unsigned char*>(Bytes);
    return static_cast<std::uint16_t>(B[0] | B[1] << 8);
}

inline std::uint32_t Le32(const void* Bytes) {
    const auto* B = static_cast<const unsigned char*>(Bytes);
    return std::uint32_t{B[0]} | std::uint32_t{B[1]} << 8 | std::uint32_t{B[2]} << 16 |
           std::uint32_t{B[3]} << 24;
}

inline void AppendLe16(std::string& Out, std::uint16_t Value) {
    Out += static_cast<char>(Value & 0xFF);
    Out += static_cast<char>(Value >> 8);
}

inline void AppendLe32(std::string& Out, std::uint32_t Value) {
    for (int Shift = 0; Shift < 32; Shift += 8)
        Out += static_cast<char>((Value >> Shift) & 0xFF);
}

// "RIFF", the size of what follows it, "WAVE".
inline constexpr std::size_t RiffHeaderSize = 12;

// Whether the RiffHeaderSize bytes at Bytes are a RIFF WAVE file's header; its size is
// Le32(Bytes + 4).
inline bool IsRiffWaveHeader(const char* Bytes) {
    return std::memcmp(Bytes, "RIFF", 4) == 0 && std::memcmp(Bytes + 8, "WAVE", 4) == 0;
}

} // namespace snf
