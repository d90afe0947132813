// The entry table of an archive as the unpacker will see it, for `snfsplit --list`.
#pragma once

#include <ostream>
#include <string>

// Prints one line per entry: number, start offset, length, and "Stream read error" where
// copying that entry would fail. Throws rtl::Exception where the archive cannot be opened.
void PrintEntryTable(const std::string& ArchivePath, std::ostream& Out);
