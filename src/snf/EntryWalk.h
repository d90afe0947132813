// The entries of an archive as the unpacker will see them, each with what its head says: what
// `snfsplit --list` and `--test` both go through. Reads the entries' heads only, never their
// samples, the heads of small entries many to a read (THeadReader).
#pragma once

#include "rtl/FileStream.h"
#include "snf/ArchiveHead.h"
#include "snf/HeadReader.h"
#include "snf/WaveFormat.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace snf {

struct TEntrySeen {
    std::size_t Number = 0; // from 1
    std::int32_t Start = 0; // as stored
    std::int64_t Length = 0;
    bool Readable = false;     // copying it would get all its bytes
    std::string WhyUnreadable; // where it is not: "negative length", ...
    // What its chunks claim, where it is readable and begins like a RIFF WAVE file.
    std::optional<TWaveHead> Wave;

    // The sound it holds, where its head gives a usable format; nullptr otherwise.
    const TWaveFormat* Sound() const { return Wave && Wave->Format ? &*Wave->Format : nullptr; }
};

class TEntryWalk {
public:
    // Opens the archive as the unpacker opens it, shared with other readers (never with an
    // unpacking run), and reads its head: the entries are the ones unpacking would write.
    // Throws rtl::Exception where it cannot be opened or read.
    explicit TEntryWalk(const std::string& ArchivePath);

    const snf::TArchiveHead& Head() const { return FHead; }

    // Each entry in turn, its head read just before. Throws what reading throws.
    void ForEach(const std::function<void(const TEntrySeen&)>& OnEntry);

private:
    rtl::TFileStream FArchive;
    snf::TArchiveHead FHead;
};

} // namespace snf
