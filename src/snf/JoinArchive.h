// Builds an SNF archive from files, the inverse of UnpackArchive: the count, the offsets, then
// the entries back to back right after the table, so that unpacking and joining again gives
// back a canonical archive byte for byte. Knows nothing of windows or the command line.
#pragma once

#include "rtl/ProgressDisplay.h"
#include "snf/EntryFiles.h"

#include <cstdint>
#include <string>
#include <vector>

namespace snf {

// What the layout can hold: a 16-bit count and signed 32-bit offsets (other readers of the
// format stop there too).
inline constexpr std::size_t MaxEntryCount = 65535;
inline constexpr std::int64_t MaxArchiveSize = 2147483647;

// The canonical offsets of entries of these sizes. Throws rtl::Exception, before anything is
// written, when there are more than MaxEntryCount entries or the archive would be larger
// than MaxArchiveSize bytes.
std::vector<std::int32_t> CanonicalOffsets(const std::vector<std::int64_t>& EntrySizes);

// Writes ArchivePath from EntryFiles in order, setting Progress's range to 0..count and its
// position to k after entry k. An existing ArchivePath is replaced only when Replace and only
// when it is a regular file, or a symbolic link to one (the file is replaced, the link kept);
// see TPendingFile (snf/PendingFile.h) for the messages. Every input is checked before the
// archive is begun: measured, so the limits fail before anything is written, and found to be a
// readable regular file (EFOpenError otherwise), no link when the files come from a folder
// (EInputError LinkInFolderWhy), and not the archive being replaced (EInputError
// IsTheArchiveWhy). Each is then opened without sharing; one written to during its copy
// fails with EInputError ChangedWhy (snf/InputError.h).
// Throws rtl::Exception on any failure, rtl::EInterrupted on a stop request; either way no
// temporary file is left and an existing archive is as it was.
void JoinArchive(const std::string& ArchivePath, const TEntryFiles& EntryFiles, bool Replace,
                 rtl::IProgressDisplay& Progress);

} // namespace snf
