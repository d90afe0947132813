// The archive as `snfsplit --list` reads its entries' heads, one entry after another: where
// the entries are small, one read brings in the heads of many, where each alone would cost a
// seek and a read. Not for copying entries: it only ever holds one block.
#pragma once

#include "rtl/FileStream.h"

#include <cstdint>
#include <vector>

namespace snf {

class THeadReader {
public:
    // Bytes one read ahead brings in.
    static constexpr std::int64_t BlockSize = 65536;
    // Entries up to this length are read a block at a time: a block then holds at least four
    // of their heads, and never wastes more than it saves.
    static constexpr std::int64_t SmallEntry = BlockSize / 4;

    explicit THeadReader(rtl::TFileStream& Archive);

    // Reads up to Count bytes (at most BlockSize) at Offset of the archive into Buffer and
    // returns how many it got: fewer only at the end of the file. What the last block holds
    // is served from it; otherwise ReadAhead asks for a whole block from Offset on, and
    // without it just the bytes asked for are read. Throws what TFileStream::Read throws.
    std::int64_t Read(std::int64_t Offset, char* Buffer, std::int64_t Count, bool ReadAhead);

private:
    rtl::TFileStream& FArchive;
    std::vector<char> FBlock;
    std::int64_t FStart = 0; // where the block starts in the archive
    std::int64_t FGot = 0;   // how many bytes of it the file gave
};

} // namespace snf
