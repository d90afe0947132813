// What `snfsplit --test` finds wrong with an archive: its container and each entry that is a
// sound, as problems with stable codes (for scripts) and words (for people).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace snf {

struct TEntrySeen;
class TEntryWalk;

// The kinds of problem. Their codes never change meaning: scripts may test for them.
enum class TProblemKind {
    ShortTable,        // the file ends inside the entry count or the offset table
    Over2GiB,          // larger than 32-bit offsets reach
    GapAfterTable,     // bytes between the table and the first entry
    OffsetInTable,     // an entry starts inside the count or the table
    NegativeStart,     // an offset that reads as negative
    NegativeLength,    // an offset before the one that comes before it
    PastEnd,           // an entry whose end lies past the end of the file
    RiffSizeShort,     // the RIFF size claims more than the entry holds
    RiffTrailingBytes, // the entry holds bytes after what its RIFF size claims
    NoFmt,             // a sound without a format chunk
    BadFmt,            // a format chunk cut short or with fields no player can use
    NoData,            // a sound without a data chunk
    DataPastEntry,     // a data chunk claims more than the entry holds
    PartialBlock,      // a data chunk that ends inside a frame's block
    SizeUnknown,       // sizes a stream writer left unknown: the data runs to the entry's end
    FactMismatch,      // a fact count that the data's blocks do not hold
};

// "past-end", "riff-size-short", ...
const char* ProblemCode(TProblemKind Kind);

struct TProblem {
    std::size_t Entry = 0; // from 1; 0 for the archive as a whole
    TProblemKind Kind{};
    std::string Words; // "its end lies 4 bytes past the end of the archive"
};

struct TArchiveCheck {
    std::int64_t ArchiveSize = 0;
    std::size_t EntryCount = 0;
    std::size_t Sounds = 0;         // entries that begin like a WAV file (RIFF, RF64, Wave64)
    std::size_t NotSounds = 0;      // entries that can be read and do not: opaque bytes, no fault
    std::vector<TProblem> Problems; // the archive's first, then by entry
    std::string NotArchive;         // NotArchiveWhy: why it is plainly no archive, or ""
};

struct TArchiveHead;

// Why Head is plainly no archive's, for "not an SNF archive: ...": the file is smaller than
// its own offset table, or most of two or more entries start before the table ends or past the
// end of the file, as in a file of some other kind read as one. "" where it may be an archive,
// damaged or not.
std::string NotArchiveWhy(const TArchiveHead& Head);

// Reads the archive as unpacking would, its head and then each entry's head (TEntryWalk), and
// writes nothing. Reads no samples: only the chunk headers that the checks need. Throws
// rtl::Exception where the archive cannot be opened or read.
TArchiveCheck CheckArchive(const std::string& ArchivePath);
// The same over an archive already open, each entry also handed to OnEntry once it is checked.
TArchiveCheck CheckArchive(TEntryWalk& Walk, const std::function<void(const TEntrySeen&)>& OnEntry);

} // namespace snf
