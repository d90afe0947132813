// Small entries read from the archive many at a time: one read per megabyte of them rather
// than one per entry. Not for large entries, which the copy moves in the kernel or its own
// buffer.
#pragma once

#include "rtl/FileStream.h"

#include <cstdint>
#include <memory>

namespace snf {

class TReadAhead {
public:
    // The window it reads into by default; memory stays at this whatever the archive holds.
    static constexpr std::int64_t WindowSize = 1 << 20;

    explicit TReadAhead(rtl::TFileStream& Archive, std::int64_t Window = WindowSize);

    // The bytes Start .. Start + Length of the archive for an entry shorter than one piece of
    // the copy, valid until the next call; nullptr where the archive does not hold them all or
    // cannot be read there, or for an empty or larger entry: the caller then copies it as
    // usual and meets any failure the way the copy meets it.
    const char* Bytes(std::int64_t Start, std::int64_t Length);

private:
    rtl::TFileStream& FArchive;
    std::int64_t FWindowSize;
    std::unique_ptr<char[]> FWindow; // made on the first small entry
    std::int64_t FStart = 0;         // where in the archive the window's bytes start
    std::int64_t FHeld = -1;         // how many it holds; -1 before the first read
};

} // namespace snf
