// What the command line may choose about an unpacking run: which entries, where they go, and
// whether existing files are kept. The window program never fills one: it unpacks everything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace snf {

// Entries First..Last, counted from 1; First == Last for a single one.
struct TEntryRange {
    std::uint32_t First = 0;
    std::uint32_t Last = 0;
};

struct TUnpackOptions {
    // The folder in which the archive's folder is made; "" for beside the archive.
    std::string Directory;
    // An entry file already there (whatever it is, a link too) is skipped, never opened.
    bool KeepOldFiles = false;
    // The entries to take, in this order; empty for all of them.
    std::vector<TEntryRange> Entries;
    // When set, each chosen entry's bytes go here, one entry after another, and no folder or
    // file is made. It throws to stop the run.
    std::function<void(const char* Bytes, std::size_t Count)> WriteOut;
    // Told each entry file's name once it is written and closed.
    std::function<void(const std::string& EntryName)> OnWritten;
    // When set, an entry file that a failure cut short is removed, as a stop removes it, and its
    // name told here: a short file would otherwise pass for a whole entry (and -k keep it for
    // good). The window keeps what was copied.
    std::function<void(const std::string& EntryName)> OnCutEntryRemoved;
    // How many workers write the entry files at once (snf/EntryWorkers.h); the results are
    // those of one. Only where that can hold: with a cut entry removed, each entry chosen once.
    unsigned Jobs = 1;
};

} // namespace snf
