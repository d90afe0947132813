// A file written under a temporary name in its final folder: it either gets its final name
// whole, synced to the disk, or it is gone. Never a half file under the final name.
#pragma once

#include "rtl/FileStream.h"

#include <memory>
#include <string>

namespace unpack {

class TPendingFile {
public:
    // Creates an empty file under a free name made from FinalName; throws EFCreateError
    // naming FinalName when the folder takes no new file.
    explicit TPendingFile(std::string FinalName);
    // Without Commit, closes and removes the temporary file. Never throws.
    ~TPendingFile();
    TPendingFile(const TPendingFile&) = delete;
    TPendingFile& operator=(const TPendingFile&) = delete;

    rtl::TFileStream& Stream() { return *FStream; }

    // Syncs, closes and renames the file to its final name, replacing a file of that name
    // only when Replace. Throws EWriteError when the data did not reach the disk, an
    // Exception with ExistsMessage when the name was taken (meanwhile) and Replace was not
    // given, EFCreateError naming FinalName otherwise; the temporary file is removed all
    // the same, by the destructor.
    void Commit(bool Replace);

private:
    std::string FFinalName;
    std::string FTempName;
    std::unique_ptr<rtl::TFileStream> FStream;
    bool FCommitted = false;
};

// Message of a target that is there already and may not be replaced.
inline constexpr const char* ExistsMessage = "exists (use -f to replace it)";

} // namespace unpack
