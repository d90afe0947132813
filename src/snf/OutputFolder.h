// The folder a run writes its entry files into: made when the run says, then held open from its
// first file on (rtl/Folder.h), so that a folder renamed or swapped for a link while the run
// works changes nothing that is written: the run may fail, never write elsewhere.
#pragma once

#include "rtl/Folder.h"

#include <memory>
#include <string>

namespace snf {

class TOutputFolder {
public:
    // The folder for ArchivePath: beside it, or inside Directory when that is not "" (see
    // UnpackFolder). Nothing is made or opened yet.
    TOutputFolder(const std::string& ArchivePath, const std::string& Directory);

    // Makes the folder; one already there is reused. Directory is held from here on, a link
    // there followed (the user named it); a failure is kept, to be told with the first file.
    void Make();
    // The folder, opened on the first call: a link in its place, or anything but a folder,
    // is refused. Throws rtl::EFCreateError naming FirstFile inside it when it cannot be held,
    // with the reason it could not be made for where it is not there, else why it did not open.
    const rtl::TFolder& Held(const std::string& FirstFile);

    const std::string& Path() const { return FPath; }
    // Whether Make made the folder, rather than finding one there or failing.
    bool Made() const { return FMade; }

private:
    std::string FDirectory;
    std::string FName; // the folder's name inside FDirectory, or as it stands
    std::string FPath;
    std::unique_ptr<rtl::TFolder> FParent; // Directory once made, or names as they stand
    std::string FMakeWhy;                  // why the folder could not be made; "" when it was
    bool FMade = false;
    std::unique_ptr<rtl::TFolder> FFolder;
};

} // namespace snf
