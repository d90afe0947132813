/*
 * Serves small reads of an archive from one block kept between calls, going to the file only when
 * that block lacks part of the range.
 */
#include "snf/HeadReader.h"

#include <algorithm>
#include <cstring>

namespace snf {

THeadReader::THeadReader(rtl::TFileStream& Archive)
    : FArchive(Archive), FBlock(static_cast<std::size_t>(BlockSize)) {}

std::int64_t THeadReader::Read(std::int64_t Offset, char* Buffer, std::int64_t Count,
                               bool ReadAhead) {
    Count = std::clamp<std::int64_t>(Count, 0, BlockSize);
    // Subtracted rather than added, so a huge Offset cannot overflow: with FStart 0, FGot 65536
    // and Count 44, the last Offset held is 65492.
    const bool Held = Offset >= FStart && Offset - FStart <= FGot - Count;
    if (!Held) {
        if (Offset < 0 || FArchive.Seek(Offset) < 0)
            return 0;
        if (!ReadAhead)
            return FArchive.Read(Buffer, Count);
        FStart = Offset;
        FGot = 0; // should the read throw
        FGot = FArchive.Read(FBlock.data(), BlockSize);
    }
    const std::int64_t Got = std::clamp<std::int64_t>(FStart + FGot - Offset, 0, Count);
    std::memcpy(Buffer, FBlock.data() + (Offset - FStart), static_cast<std::size_t>(Got));
    return Got;
}

} // namespace snf
