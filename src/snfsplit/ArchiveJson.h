// An archive as one line of JSON (JSON Lines), for scripts: `snfsplit --list --json`,
// `--test --json` and `--list --salvage --json`. The fields are those of "schema": 1, documented in
// snfsplit(1): a field may be added under that number, none changes its meaning or goes away.
#pragma once

#include "cli/ProgramShell.h"
#include "snf/ArchiveCheck.h"
#include "snfsplit/SalvageTable.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace cli {

inline constexpr int JsonSchema = 1;

// The archive, its size and entry count, and each entry with where it lies, whether it can be
// read and its sound. Throws rtl::Exception where the archive cannot be opened or read; the
// line is whole or not made at all.
std::string ListJson(const std::string& ArchivePath);

// The same with what the check found: the counts of sounds and the problems, Check's too.
std::string TestJson(const std::string& ArchivePath, snf::TArchiveCheck& Check);

// An archive that could not be read: its name and the failure's message.
std::string FailedJson(const std::string& ArchivePath, const std::string& Message);

// Prints MakeLine's line on stdout, or where it throws, the archive's FailedJson line once
// Shell has said the failure on stderr: a script gets a line for every archive it named, and
// nothing else there. Says whether the archive was read.
bool PrintJsonLine(const TProgramShell& Shell, const std::string& ArchivePath,
                   const std::function<std::string()>& MakeLine);

// --list --salvage --json: the clips and gaps that --salvage finds, in place of the entries:
// each clip with where it lies, the size its RIFF header claims, whether the file ends first,
// and its sound; each gap with where it lies. Written to Out as it is made, so that its memory
// stays flat however many clips the file holds, and still as PrintJsonLine writes a line: the
// archive is read through once first, making the same reads and writing nothing, so that one
// that cannot be opened or read gets its FailedJson line alone. Where only the second reading
// fails (the file changed in between, or a read failed that had just worked), the line so far
// is closed where it failed, with the message as "error". Where the file holds more clips
// than an archive can, the line ends its clips there and gives where the first left out
// begins, "stopped_at", as Listed.StoppedAt too; Listed.Clips counts the clips. Says whether the
// archive was read.
bool PrintSalvageJson(const TProgramShell& Shell, const std::string& ArchivePath, std::ostream& Out,
                      TSalvageListed& Listed);

} // namespace cli
