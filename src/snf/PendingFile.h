// A file written under a temporary name in its final folder: it either gets its final name
// whole, synced to the disk, or it is gone. Never a half file under the final name.
#pragma once

#include "rtl/FileNames.h"
#include "rtl/FileStream.h"
#include "rtl/Folder.h"

#include <memory>
#include <optional>
#include <string>

namespace snf {

class TPendingFile {
public:
    // Finds where the file goes, writing nothing yet. A regular file at FinalName is replaced
    // only when Replace, and hands its permissions (and owner, where the process may set it)
    // on to the new one; a symbolic link there is followed, and the file it leads to is
    // replaced in its own folder, the link staying as it was. Throws rtl::Exception with
    // ExistsMessage when anything is at FinalName and Replace was not given, and with
    // NotRegularMessage when what is there (or at the link's end) is no regular file: a
    // folder, a device, a FIFO, a socket, a link that leads nowhere.
    TPendingFile(std::string FinalName, bool Replace);
    // Without Commit, closes and removes the temporary file. Never throws.
    ~TPendingFile();
    TPendingFile(const TPendingFile&) = delete;
    TPendingFile& operator=(const TPendingFile&) = delete;

    // The file that Commit will replace, if any: nothing may be read from it meanwhile.
    std::optional<rtl::TFileId> ReplacedId() const;

    // Creates the empty temporary file under a short name of its own beside the final file,
    // so that any final name the folder takes will do; throws EFCreateError naming FinalName
    // when the folder takes no new file.
    void Begin();
    rtl::TFileStream& Stream() { return *FStream; }

    // Syncs, closes and renames the file to its final name. Throws EWriteError when the data
    // did not reach the disk, an Exception with ExistsMessage when the name was taken
    // meanwhile and Replace was not given, EFCreateError naming FinalName otherwise; the
    // temporary file is removed all the same, by the destructor.
    void Commit();

private:
    std::string FGivenName; // as the user gave it: what messages name
    std::string FFinalName; // where the bytes go: FGivenName, or the end of the link there
    bool FReplace;
    std::optional<rtl::TFileFacts> FReplaced;
    // Where both names live, held from Begin on: the temporary file is made there and renamed
    // there, whatever becomes of the folder's name meanwhile.
    std::unique_ptr<rtl::TFolder> FFolder;
    std::string FFinalLeaf; // FFinalName's name inside FFolder
    std::string FTempLeaf;
    std::unique_ptr<rtl::TFileStream> FStream;
    bool FCommitted = false;
};

// Messages of a target that is there already and may not be replaced, and of one that is no
// file to replace.
inline constexpr const char* ExistsMessage = "exists (use -f to replace it)";
inline constexpr const char* NotRegularMessage = "not a regular file";

} // namespace snf
