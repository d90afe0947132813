// Entry files written by several workers at once, with exactly the results of one worker: the
// same files with the same bytes, and after a failure or a stop nothing past the entry it
// struck. For the command line only: the window writes its entries one after another.
#pragma once

#include "rtl/FileStream.h"
#include "rtl/Folder.h"
#include "rtl/ProgressDisplay.h"
#include "snf/ArchiveHead.h"
#include "snf/UnpackOptions.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

namespace snf {

class TReadAhead;

class TEntryWorkers {
public:
    // The chosen entries, in order (Options.Entries, or all of them), of the archive Archive
    // whose head is Head, into Folder. FolderIsNew: the run made the folder, so no name in it is
    // taken; in a folder that was there, an entry whose name is taken is replaced only once
    // every entry before it is done, as one worker would have come to it.
    TEntryWorkers(rtl::TFileStream& Archive, const TArchiveHead& Head, const rtl::TFolder& Folder,
                  bool FolderIsNew, const TUnpackOptions& Options);

    // Whether a run with Options may have several workers: each entry number chosen once (two
    // workers on one name could not end as one does), and a cut entry removed (the stored rule
    // keeps it, and only one worker can keep just that one).
    static bool Allowed(const TUnpackOptions& Options);

    // Writes the entries with Jobs workers. Progress moves, and Options.OnWritten is told, on
    // this thread and in entry order, step by step as one worker moves them; Progress's range
    // is the caller's to set. The lowest entry that fails ends the run with its failure (and
    // Options.OnCutEntryRemoved told of it), a stop with rtl::EInterrupted, once every entry
    // file written past it is removed again.
    void Run(unsigned Jobs, rtl::IProgressDisplay& Progress);

private:
    enum class TState : std::uint8_t { Waiting, Running, Done, Failed };
    struct TSlot {
        std::uint32_t Entry = 0;
        TState State = TState::Waiting;
        bool Written = false;   // a file of ours is there: not kept under -k
        std::string CutEntry;   // the cut entry file its failure removed, if any
        std::exception_ptr Why; // the failure, for State Failed
    };

    // One worker: takes entries and writes them until none are left or the run ends.
    void Work();
    // Takes the next few entries for one worker, as the indexes First .. End - 1; false when
    // none are left to take, or the run is ending.
    bool Take(std::uint64_t& First, std::uint64_t& End);
    // Writes the I-th entry taken with Options (CutEntry is where they put a cut entry's
    // name); false when it failed, or was left alone because the run is ending.
    bool WriteOne(std::uint64_t I, const TUnpackOptions& Options, const std::string& CutEntry,
                  TReadAhead& ReadAhead);
    // The I-th entry taken, while FLock is held.
    TSlot& Slot(std::uint64_t I) { return FSlots[static_cast<std::size_t>(I - FBase)]; }
    // Whether the run is ending for entry I, while FLock is held: a stop request, a failure of
    // an entry before it, or a fault outside the entries.
    bool Ending(std::uint64_t I) const;
    // Removes the entry files written past the entry the run ended at, and tells its failure.
    [[noreturn]] void EndAtBase();

    rtl::TFileStream& FArchive;
    const TArchiveHead& FHead;
    const rtl::TFolder& FFolder;
    const bool FFolderIsNew;
    const TUnpackOptions& FOptions;
    std::vector<TEntryRange> FRanges;
    std::uint64_t FCount = 0;

    std::mutex FLock;
    std::condition_variable FChanged;
    std::deque<TSlot> FSlots;                  // from FBase, the first entry not done, to FNext
    std::uint64_t FBase = 0;                   // entries before it are done, and told
    std::uint64_t FNext = 0;                   // the next entry to take
    std::uint64_t FFailed = ~std::uint64_t{0}; // the lowest entry that failed
    std::size_t FRange = 0;                    // where FNext stands in FRanges
    std::uint32_t FRangeNext = 0;
    unsigned FJobs = 1;
    unsigned FRunning = 0;     // workers not yet ended
    std::exception_ptr FFault; // what broke outside any entry (memory, a callback): ends all
};

} // namespace snf
