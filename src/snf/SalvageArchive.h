// Writes the clips of an archive whose head or offsets are damaged, found by their own RIFF
// headers (TClipScanner), as numbered .wav files in the archive's usual folder: what
// `snfsplit --salvage` does. Knows nothing of windows or terminals.
#pragma once

#include "rtl/ProgressDisplay.h"
#include "snf/ClipScanner.h"
#include "snf/UnpackOptions.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace snf {

// What a salvage run has done so far: read by the caller once it ends, however it ends.
struct TSalvageRun {
    std::size_t Clips = 0;      // clips met, the one being written when it ended too
    std::int64_t ClipStart = 0; // where the last of them starts
    bool Writing = false;       // it ended while the last of them was being written
    std::int64_t Done = 0;      // the bytes of the archive gone through, from its start
    std::int64_t FileSize = 0;  // the archive's size, once it is open
    // The clip that runs past the end of the file, written as far as the file goes: there
    // can only be one, the last.
    std::optional<TFoundSpan> CutShort;
    // Where the clip past the most an archive holds (MaxEntryCount) begins, for a file that
    // has more: the run ends there, the rest unwritten.
    std::optional<std::int64_t> StoppedAt;
};

// Progress counts kibibytes of the archive: the number of clips is not known ahead.
inline constexpr std::int64_t SalvageProgressUnit = 1024;

// Writes clip k as UnpackFolder(ArchivePath, Options.Directory)/k.wav, in file order, with
// the command line's rules: the folder is made once the archive is open and a clip is found,
// an entry file that a failure cuts short is removed (Options.OnCutEntryRemoved), -k leaves
// existing files alone. It stops after MaxEntryCount
// clips, the most an archive holds (Run.StoppedAt says where). Options.Entries and
// Options.WriteOut are not for this run and must be empty. Progress runs over the archive's
// size in SalvageProgressUnit. Throws rtl::Exception "no RIFF WAVE clip found" for a file
// with none, and whatever reading or writing throws, with the clip named (the place
// "clip 3"); a stop request ends it with rtl::EInterrupted, the clip being written removed.
void SalvageArchive(const std::string& ArchivePath, const TUnpackOptions& Options,
                    rtl::IProgressDisplay& Progress, TSalvageRun& Run);

// The message of a file in which no clip is found.
inline constexpr const char* NoClipMessage = "no RIFF WAVE clip found";

} // namespace snf
