// The bytes of an archive being joined, written in order: small entries gather in memory and
// go out a batch at a time, as tens of thousands of 1 KiB clips would otherwise cost a write
// call each; larger ones are copied straight across, in the kernel where it can. The disk is
// kept busy meanwhile, so that the archive's flush at the end has little left to wait for.
#pragma once

#include "rtl/FileStream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace snf {

class TArchiveWriter {
public:
    // Writes Head at once; taken whole, so that it is not held beside the batch.
    TArchiveWriter(rtl::TFileStream& Archive, std::string Head);

    // Appends the file Name in the folder In whole, Size being what rtl::FileFacts has just found
    // it to hold (so the name is not asked again before the open); a link at Name is followed only
    // when FollowLink. One whose size is no longer Size would not match its offset: it fails with
    // EFileError "Cannot read file" naming it, as does any read that comes up short. One
    // written to between its open and the end of its copy (its size or either time changed)
    // fails with EInputError ChangedWhy: the entry might hold half old, half new bytes.
    // EFOpenError where it cannot be opened without sharing, EWriteError where the archive
    // takes no more.
    void Append(const rtl::TFolder& In, const std::string& Name, std::int64_t Size,
                bool FollowLink);
    // Writes what has gathered; call once after the last entry.
    void Flush();

    // For tests: called between two steps of a large entry's copy, with the input's name and
    // the bytes of it copied so far, so that a test can write to the input meanwhile.
    static inline void (*BetweenSteps)(const std::string& Name, std::int64_t Copied) = nullptr;

private:
    // A write per quarter megabyte costs nothing beside the bytes; more would only hold memory.
    static constexpr std::int64_t BatchSize = 256 << 10;
    // How much is written between two nudges to the disk: large enough that the calls cost
    // nothing, small enough that the disk never waits long for work.
    static constexpr std::int64_t FlushStep = 8 << 20;
    // How much of a large entry is copied in one call: whole pieces, enough that the calls
    // cost nothing beside the bytes.
    static constexpr std::int64_t CopyStep = 32 * rtl::TFileStream::MaxBufSize;

    void CopyLarge(rtl::TFileStream& Input, std::int64_t Size);

    // Counts Count bytes written, handing them to the disk once there are FlushStep of them.
    void Written(std::int64_t Count);

    rtl::TFileStream& FArchive;
    std::vector<char> FBatch;
    std::int64_t FNotFlushed = 0;
};

} // namespace snf
