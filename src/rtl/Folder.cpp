// The parts of TFolder that are the same on every system: what a folder is called.
#include "rtl/Folder.h"

namespace rtl {

TFolder::TFolder(const std::string& Path, bool FollowLink) : FPath(Path) {
    Open(Path, FollowLink, nullptr);
}

TFolder::TFolder(const TFolder& In, const std::string& Name, bool FollowLink)
    : FPath(In.FullName(Name)) {
    Open(Name, FollowLink, &In);
}

} // namespace rtl
