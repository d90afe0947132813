#include "snf/EntryWorkers.h"

#include "rtl/Exception.h"
#include "rtl/Interrupt.h"
#include "rtl/SysUtils.h"
#include "snf/ReadAhead.h"
#include "snf/WriteEntryFile.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>

namespace snf {

namespace {

// How far the workers may run ahead of the first entry not done: a bound on what is held for
// entries done out of order, whatever one large entry holds up.
constexpr std::uint64_t MaxAhead = 4096;
// What one worker takes at a time: enough small entries for one read ahead, so that workers
// do not read the same stretch of the archive; a large entry alone.
constexpr std::uint64_t TakeEntries = 256;
constexpr std::int64_t TakeBytes = 256 << 10;
// How often a worker waiting for its turn looks for a stop, which nobody announces.
constexpr std::chrono::milliseconds StopLook{20};

int Shown(std::uint64_t Done) {
    return static_cast<int>(std::min<std::uint64_t>(Done, INT_MAX));
}

std::string EntryName(std::uint32_t Entry) {
    return std::to_string(Entry) + ".wav";
}

} // namespace

TEntryWorkers::TEntryWorkers(rtl::TFileStream& Archive, const TArchiveHead& Head,
                             const rtl::TFolder& Folder, bool FolderIsNew,
                             const TUnpackOptions& Options)
    : FArchive(Archive), FHead(Head), FFolder(Folder), FFolderIsNew(FolderIsNew), FOptions(Options),
      FRanges(Options.Entries) {
    if (FRanges.empty() && Head.EntryCount > 0)
        FRanges.push_back({1, Head.EntryCount});
    for (const TEntryRange& Range : FRanges)
        FCount += std::uint64_t{Range.Last} - Range.First + 1;
    if (!FRanges.empty())
        FRangeNext = FRanges.front().First;
}

bool TEntryWorkers::Allowed(const TUnpackOptions& Options) {
    if (!Options.OnCutEntryRemoved || Options.WriteOut)
        return false;
    std::vector<TEntryRange> Sorted = Options.Entries;
    std::sort(Sorted.begin(), Sorted.end(),
              [](const TEntryRange& A, const TEntryRange& B) { return A.First < B.First; });
    for (std::size_t I = 1; I < Sorted.size(); ++I)
        if (Sorted[I].First <= Sorted[I - 1].Last)
            return false;
    return true;
}

bool TEntryWorkers::Ending(std::uint64_t I) const {
    return FFault || I > FFailed || rtl::InterruptRequested();
}

bool TEntryWorkers::Take(std::uint64_t& First, std::uint64_t& End) {
    std::unique_lock<std::mutex> Lock(FLock);
    // Nobody announces a stop: it is looked for now and then.
    while (FNext - FBase >= MaxAhead && !Ending(FNext))
        FChanged.wait_for(Lock, StopLook);
    if (FNext >= FCount || Ending(FNext))
        return false;
    First = FNext;
    // Fewer as the end nears, so that every worker has some while there are any.
    const std::uint64_t Most =
        std::clamp<std::uint64_t>((FCount - FNext) / (2 * std::uint64_t{FJobs}), 1, TakeEntries);
    std::int64_t Bytes = 0;
    while (FNext < FCount && FNext - First < Most && Bytes < TakeBytes &&
           FNext - FBase < MaxAhead) {
        const std::uint32_t Entry = FRangeNext;
        const std::int64_t Length = FHead.EntryLength(Entry);
        // A large entry goes alone: the workers' copies then overlap.
        if (FNext > First && Length >= rtl::TFileStream::MaxBufSize)
            break;
        TSlot& Taken = FSlots.emplace_back();
        Taken.Entry = Entry;
        Taken.State = TState::Running;
        ++FNext;
        Bytes += std::max<std::int64_t>(Length, 0);
        if (FRangeNext < FRanges[FRange].Last)
            ++FRangeNext;
        else if (++FRange < FRanges.size())
            FRangeNext = FRanges[FRange].First;
    }
    End = FNext;
    return true;
}

bool TEntryWorkers::WriteOne(std::uint64_t I, const TUnpackOptions& Options,
                             const std::string& CutEntry, TReadAhead& ReadAhead) {
    std::uint32_t Entry = 0;
    {
        std::lock_guard<std::mutex> Lock(FLock);
        if (Ending(I))
            return false;
        Entry = Slot(I).Entry;
    }
    const std::string Name = EntryName(Entry);
    // A file there already is replaced only where one worker would have come to it: after
    // every entry before it is done, so that a failure before it leaves it as it was.
    if (!FFolderIsNew && !Options.KeepOldFiles && rtl::NameTaken(FFolder, Name)) {
        std::unique_lock<std::mutex> Lock(FLock);
        while (FBase != I && !Ending(I))
            FChanged.wait_for(Lock, StopLook);
        if (FBase != I)
            return false;
    }
    const std::int64_t Start = FHead.EntryStart(Entry), Length = FHead.EntryLength(Entry);
    bool Written = false;
    std::exception_ptr Why;
    try {
        Written = WriteEntryFile(FArchive, Start, Length, FFolder, Name, Options,
                                 ReadAhead.Bytes(Start, Length));
    } catch (rtl::Exception& E) {
        NameEntryFailure(E, "entry " + std::to_string(Entry), FHead.WhyUnreadable(Entry));
        Why = std::current_exception();
    } catch (...) {
        Why = std::current_exception();
    }
    {
        std::lock_guard<std::mutex> Lock(FLock);
        TSlot& Done = Slot(I);
        Done.Written = Written;
        if (Why) {
            Done.State = TState::Failed;
            Done.Why = Why;
            Done.CutEntry = CutEntry;
            FFailed = std::min(FFailed, I);
        } else {
            Done.State = TState::Done;
        }
    }
    FChanged.notify_all();
    return !Why;
}

void TEntryWorkers::Work() {
    try {
        // A worker's own names and cut entry; the names are told on the calling thread.
        std::string CutEntry;
        TUnpackOptions Options = FOptions;
        Options.OnWritten = nullptr;
        Options.OnCutEntryRemoved = [&CutEntry](const std::string& Name) { CutEntry = Name; };
        TReadAhead ReadAhead(FArchive, TakeBytes);
        std::uint64_t First = 0, End = 0;
        while (Take(First, End))
            for (std::uint64_t I = First; I < End; ++I) {
                CutEntry.clear();
                if (!WriteOne(I, Options, CutEntry, ReadAhead)) {
                    // What this worker took past here is left for nobody: not written.
                    std::lock_guard<std::mutex> Lock(FLock);
                    for (std::uint64_t J = I; J < End; ++J)
                        if (Slot(J).State == TState::Running)
                            Slot(J).State = TState::Waiting;
                    break;
                }
            }
    } catch (...) {
        std::lock_guard<std::mutex> Lock(FLock);
        if (!FFault)
            FFault = std::current_exception();
    }
    {
        std::lock_guard<std::mutex> Lock(FLock);
        --FRunning;
    }
    FChanged.notify_all();
}

void TEntryWorkers::Run(unsigned Jobs, rtl::IProgressDisplay& Progress) {
    std::vector<std::thread> Workers;
    {
        std::lock_guard<std::mutex> Lock(FLock);
        FRunning = FJobs = Jobs;
    }
    try {
        for (unsigned J = 0; J < Jobs; ++J)
            Workers.emplace_back([this] { Work(); });
    } catch (...) {
        std::lock_guard<std::mutex> Lock(FLock);
        FRunning -= Jobs - static_cast<unsigned>(Workers.size());
        FFault = std::current_exception();
    }
    std::unique_lock<std::mutex> Lock(FLock);
    for (;;) {
        // The entries done from the first on are told in order, one step each, as one worker
        // tells them; the lock is let go meanwhile, so that the workers go on.
        std::vector<std::pair<std::uint32_t, bool>> Told;
        while (!FSlots.empty() && FSlots.front().State == TState::Done && !FFault) {
            Told.emplace_back(FSlots.front().Entry, FSlots.front().Written);
            FSlots.pop_front();
            ++FBase;
        }
        if (!Told.empty()) {
            FChanged.notify_all();
            const std::uint64_t From = FBase - Told.size();
            Lock.unlock();
            std::size_t T = 0;
            try {
                for (; T < Told.size(); ++T) {
                    if (Told[T].second && FOptions.OnWritten)
                        FOptions.OnWritten(FFolder.FullName(EntryName(Told[T].first)));
                    Progress.SetPosition(Shown(From + T + 1));
                }
            } catch (...) {
                // One worker would have stopped right there: the entries done after it go.
                while (++T < Told.size())
                    if (Told[T].second)
                        (void)rtl::RemoveFile(FFolder, EntryName(Told[T].first));
                Lock.lock();
                FFault = std::current_exception();
                FChanged.notify_all();
                continue;
            }
            Lock.lock();
            continue;
        }
        if (FRunning == 0)
            break;
        FChanged.wait(Lock);
    }
    Lock.unlock();
    for (std::thread& Worker : Workers)
        Worker.join();
    if (FBase < FCount || FFault)
        EndAtBase();
}

void TEntryWorkers::EndAtBase() {
    // Nothing past the entry the run ended at stays, as with one worker: the files of ours
    // written past it go again (a file kept under -k was never ours). That entry itself was
    // not written, unless a fault outside the entries ended the run first.
    for (const TSlot& Past : FSlots)
        if (Past.Written)
            (void)rtl::RemoveFile(FFolder, EntryName(Past.Entry));
    if (FFault)
        std::rethrow_exception(FFault);
    // The entry the run ended at failed, or was never begun (maybe never taken: then no slot
    // is left at all) because the workers stopped before it.
    if (!FSlots.empty() && FSlots.front().State == TState::Failed) {
        const TSlot& At = FSlots.front();
        if (!At.CutEntry.empty())
            FOptions.OnCutEntryRemoved(At.CutEntry);
        std::rethrow_exception(At.Why);
    }
    throw rtl::EInterrupted();
}

} // namespace snf
