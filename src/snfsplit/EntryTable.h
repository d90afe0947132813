// The entry table of an archive as the unpacker will see it, for `snfsplit --list`.
#pragma once

#include <functional>
#include <ostream>
#include <string>

namespace cli {

// Prints a line naming the archive, a line of column names, one line per entry (number, start
// offset, length, and the sound's format where the entry is a RIFF WAVE file; "*" and why
// where it is no sound or copying it would fail), then the totals: entries, bytes of the
// entries that can be copied, seconds of sound, and how many sounds have no known length
// where some have none. Reads the entries' heads only, never their samples, the heads of
// small entries many to a read (THeadReader). Throws rtl::Exception where the archive cannot
// be opened, before printing anything. A file that is plainly no archive (snf::NotArchiveWhy) is
// told to NotArchive, with why, before the table, whose rows of unreadable entries and of
// entries that are no sound then show the first few of each kind and count the rest.
void PrintEntryTable(const std::string& ArchivePath, std::ostream& Out,
                     const std::function<void(const std::string& Why)>& NotArchive);

} // namespace cli
