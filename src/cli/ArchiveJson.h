// An archive as one line of JSON (JSON Lines), for scripts: `snfsplit --list --json`,
// `--test --json` and `--list --salvage --json`. The fields are those of "schema": 1, documented in
// snfsplit(1): a field may be added under that number, none changes its meaning or goes away.
#pragma once

#include "cli/ArchiveCheck.h"
#include "cli/ProgramShell.h"

#include <functional>
#include <string>

namespace cli {

inline constexpr int JsonSchema = 1;

// The archive, its size and entry count, and each entry with where it lies, whether it can be
// read and its sound. Throws rtl::Exception where the archive cannot be opened or read; the
// line is whole or not made at all.
std::string ListJson(const std::string& ArchivePath);

// The same with what the check found: the counts of sounds and the problems, Check's too.
std::string TestJson(const std::string& ArchivePath, TArchiveCheck& Check);

// The clips and gaps that --salvage finds, in place of the entries: each clip with where it
// lies, the size its RIFF header claims, whether the file ends first, and its sound; each gap
// with where it lies. Throws as ListJson does.
std::string SalvageJson(const std::string& ArchivePath);

// An archive that could not be read: its name and the failure's message.
std::string FailedJson(const std::string& ArchivePath, const std::string& Message);

// Prints MakeLine's line on stdout, or where it throws, the archive's FailedJson line once
// Shell has said the failure on stderr: a script gets a line for every archive it named, and
// nothing else there. Says whether the archive was read.
bool PrintJsonLine(const TProgramShell& Shell, const std::string& ArchivePath,
                   const std::function<std::string()>& MakeLine);

} // namespace cli
