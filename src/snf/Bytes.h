// The byte order of the archive and of its sounds in one place: little-endian numbers read and
// written, and the headers that begin a sound file: RIFF WAVE, RF64 and Wave64.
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

inline std::uint64_t Le64(const void* Bytes) {
    const auto* B = static_cast<const unsigned char*>(Bytes);
    return std::uint64_t{Le32(B)} | std::uint64_t{Le32(B + 4)} << 32;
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

// "RF64", a 32-bit size left at 0xFFFFFFFF, "WAVE", then the "ds64" chunk's id and size and
// the first of its 64-bit sizes: the whole file's, as the RIFF size counts it.
inline constexpr std::size_t Rf64HeaderSize = 28;

// Whether the Rf64HeaderSize bytes at Bytes begin an RF64 file; its size is Le64(Bytes + 20).
inline bool IsRf64Header(const char* Bytes) {
    return std::memcmp(Bytes, "RF64", 4) == 0 && std::memcmp(Bytes + 8, "WAVE", 4) == 0 &&
           std::memcmp(Bytes + 12, "ds64", 4) == 0 && Le32(Bytes + 16) >= 24;
}

// Wave64: the "riff" GUID, the whole file's size in 64 bits (this header counted), the "wave"
// GUID. Its chunks have GUIDs too, the chunk's four letters then Wave64ChunkTail.
inline constexpr std::size_t Wave64HeaderSize = 40;
inline constexpr char Wave64Riff[] = "riff\x2E\x91\xCF\x11\xA5\xD6\x28\xDB\x04\xC1\x00\x00";
inline constexpr char Wave64ChunkTail[] = "\xF3\xAC\xD3\x11\x8C\xD1\x00\xC0\x4F\x8E\xDB\x8A";

// Whether the Wave64HeaderSize bytes at Bytes begin a Wave64 file; its size is Le64(Bytes + 16).
inline bool IsWave64Header(const char* Bytes) {
    return std::memcmp(Bytes, Wave64Riff, 16) == 0 && std::memcmp(Bytes + 24, "wave", 4) == 0 &&
           std::memcmp(Bytes + 28, Wave64ChunkTail, 12) == 0;
}

// Sizes a writer leaves where it cannot go back to fill them in, as when it writes to a pipe:
// 0, 0xFFFFFFFF, or a value just under 2 GiB that no file it wrote can reach (one writer puts
// 0x7FFFF000 there, less a part of a block for block formats: 0x7FFF0000 and up).
inline constexpr std::uint64_t StreamSizeFloor = 0x7FFF0000;
inline bool IsStreamSize(std::uint64_t Size) {
    return Size == 0 || Size >= StreamSizeFloor;
}

} // namespace snf
