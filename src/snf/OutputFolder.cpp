#include "snf/OutputFolder.h"

#include "rtl/Exception.h"
#include "rtl/SysUtils.h"
#include "rtl/SystemError.h"
#include "snf/UnpackArchive.h"

namespace snf {

namespace {

// The name the archive has in its folder; on Windows "C:a.snf" and "dir/a.snf" count too.
std::string BaseName(const std::string& Path) {
#ifdef _WIN32
    const std::size_t Slash = Path.find_last_of("/\\:");
#else
    const std::size_t Slash = Path.find_last_of('/');
#endif
    return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

} // namespace

std::string UnpackFolder(const std::string& ArchivePath, const std::string& Directory) {
    if (Directory.empty())
        return UnpackFolder(ArchivePath);
    std::string Folder = Directory;
    if (Folder.back() != '/' && Folder.back() != rtl::PathDelim)
        Folder += rtl::PathDelim;
    return Folder + UnpackFolder(BaseName(ArchivePath));
}

TOutputFolder::TOutputFolder(const std::string& ArchivePath, const std::string& Directory)
    : FDirectory(Directory),
      FName(Directory.empty() ? UnpackFolder(ArchivePath) : UnpackFolder(BaseName(ArchivePath))),
      FPath(UnpackFolder(ArchivePath, Directory)) {}

void TOutputFolder::Make() {
    try {
        FParent = FDirectory.empty() ? std::make_unique<rtl::TFolder>()
                                     : std::make_unique<rtl::TFolder>(FDirectory, true);
    } catch (const rtl::EFOpenError& E) {
        FMakeWhy = E.Reason();
        return;
    }
    FMade = rtl::CreateDir(*FParent, FName);
    if (!FMade)
        FMakeWhy = rtl::SystemReason(rtl::LastSystemError());
}

const rtl::TFolder& TOutputFolder::Held(const std::string& FirstFile) {
    if (FFolder)
        return *FFolder;
    if (!FParent)
        throw rtl::EFCreateError(FPath + rtl::PathDelim + FirstFile, FMakeWhy);
    try {
        FFolder = std::make_unique<rtl::TFolder>(*FParent, FName, false);
    } catch (const rtl::EFOpenError& E) {
        // Not there after a failed make: the make's reason (permission denied, a read-only
        // disk) says what went wrong; the open's would only say that nothing is there.
        const bool Missing = !FMakeWhy.empty() && !rtl::NameTaken(*FParent, FName);
        throw rtl::EFCreateError(FPath + rtl::PathDelim + FirstFile,
                                 Missing ? FMakeWhy : E.Reason());
    }
    return *FFolder;
}

} // namespace snf
