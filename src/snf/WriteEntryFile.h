// One entry file written from a stretch of an archive, as every unpacking run writes it: made
// exclusively, removed when a stop cuts it short. Shared by UnpackArchive and SalvageArchive.
#pragma once

#include "rtl/Exception.h"
#include "rtl/FileStream.h"
#include "rtl/Folder.h"
#include "snf/UnpackOptions.h"

#include <cstdint>
#include <string>

namespace snf {

// Copies Length bytes of Archive from Start into a new file EntryName in Folder (whose full
// name the messages and Options' callbacks are given) and returns whether it
// was written: with Options.KeepOldFiles, a name already taken is left alone and gives false.
// A negative Start or Length fails with rtl::EReadError once the file is made, as a copy that
// finds no bytes does. A stop request (rtl/Interrupt.h) removes the file and passes on; any
// other failure removes it only where Options.OnCutEntryRemoved is set, and tells it the name.
// Where the caller holds the stretch in memory already (TReadAhead), Bytes points at it and
// the archive is not read again; otherwise it is nullptr.
bool WriteEntryFile(rtl::TFileStream& Archive, std::int64_t Start, std::int64_t Length,
                    const rtl::TFolder& Folder, const std::string& EntryName,
                    const TUnpackOptions& Options, const char* Bytes = nullptr);

// Says where a stream error met while writing an entry file happened, as it names no file:
// the place ("entry 3", "clip 3") and, for a read that found no bytes without a reason of its
// own, why: WhyNoBytes, or where that is empty, that the file changed as it was read. Other
// failures are left as they are. The window shows the message alone; this is for the command
// line.
void NameEntryFailure(rtl::Exception& E, const std::string& Place,
                      const std::string& WhyNoBytes = {});

} // namespace snf
