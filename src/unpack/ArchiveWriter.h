// The bytes of an archive being joined, written in order: small entries gather in memory and
// go out a batch at a time, as tens of thousands of 1 KiB clips would otherwise cost a write
// call each; larger ones are copied straight across, in the kernel where it can.
#pragma once

#include "rtl/FileStream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace unpack {

class TArchiveWriter {
public:
    // Head goes first; it is written with the first batch.
    TArchiveWriter(rtl::TFileStream& Archive, const std::string& Head);

    // Appends the file Name whole. One whose size is no longer Size (as measured when the
    // offsets were made) would not match its offset: it fails with EFileError "Cannot read
    // file" naming it, as does any read that comes up short. EFOpenError where it cannot be
    // opened without sharing, EWriteError where the archive takes no more.
    void Append(const std::string& Name, std::int64_t Size);
    // Writes what has gathered; call once after the last entry.
    void Flush();

private:
    static constexpr std::int64_t BatchSize = 1 << 20;

    rtl::TFileStream& FArchive;
    std::vector<char> FBatch;
};

} // namespace unpack
