#include "snf/PendingFile.h"

#include "rtl/Exception.h"
#include "rtl/SysUtils.h"
#include "rtl/SystemError.h"

#include <cstdio>
#include <random>

namespace snf {

namespace {

// In the final file's folder, so the rename stays within one file system; random, so that two
// runs writing into the same folder never meet; of one short length, so that it fits wherever
// the final name does, however long that is.
std::string TempName() {
    std::random_device Source;
    char Name[32];
    std::snprintf(Name, sizeof Name, ".snf%08x%08x.tmp", Source(), Source());
    return Name;
}

} // namespace

TPendingFile::TPendingFile(std::string FinalName, bool Replace)
    : FGivenName(std::move(FinalName)), FFinalName(FGivenName), FReplace(Replace) {
    rtl::TFileFacts Facts = rtl::FileFacts(FFinalName, false);
    if (Facts.Kind == rtl::TFileKind::Missing)
        return;
    if (!Replace)
        throw rtl::Exception(ExistsMessage);
    // Written through, as tar and cp do: the link is the user's way of naming the file.
    if (Facts.Kind == rtl::TFileKind::Link) {
        FFinalName = rtl::LinkedFile(FFinalName);
        if (FFinalName.empty())
            throw rtl::Exception(NotRegularMessage);
        Facts = rtl::FileFacts(FFinalName, false);
    }
    // Never a device, a FIFO or a folder turned into a file, whoever may write to it.
    if (Facts.Kind != rtl::TFileKind::Regular)
        throw rtl::Exception(NotRegularMessage);
    FReplaced = Facts;
}

TPendingFile::~TPendingFile() {
    if (FCommitted || !FStream)
        return;
    FStream.reset(); // Windows removes no file that is open
    rtl::RemoveFile(*FFolder, FTempLeaf);
}

std::optional<rtl::TFileId> TPendingFile::ReplacedId() const {
    if (!FReplaced)
        return std::nullopt;
    return FReplaced->Id;
}

void TPendingFile::Begin() {
    const std::string FolderPart = rtl::ExtractFilePath(FFinalName);
    FFinalLeaf = FFinalName.substr(FolderPart.size());
    try {
        FFolder = std::make_unique<rtl::TFolder>(FolderPart.empty() ? "." : FolderPart, true);
    } catch (const rtl::EFOpenError& E) {
        throw rtl::EFCreateError(FGivenName, E.Reason());
    }
    std::string Why;
    for (int Try = 0; Try < 10 && !FStream; ++Try) {
        FTempLeaf = TempName();
        // Only a new file: one already there under that name is someone else's.
        try {
            FStream =
                std::make_unique<rtl::TFileStream>(*FFolder, FTempLeaf, rtl::TFileMode::CreateNew);
        } catch (const rtl::EFCreateError& E) {
            Why = E.Reason();
            if (!rtl::NameTaken(*FFolder, FTempLeaf))
                break; // the folder takes no file; the user knows the final name, not ours
        }
    }
    if (!FStream)
        throw rtl::EFCreateError(FGivenName, Why);
}

void TPendingFile::Commit() {
    // A new file has 0666 less the umask from its creation; a replaced one keeps its own.
    if (FReplaced && !FStream->TakeAccess(FReplaced->Access))
        throw rtl::EFCreateError(FGivenName);
    // After the bits: an access list sets the group's bits again, to what they were.
    if (FReplaced)
        FStream->TakeExtendedAttributes(*FFolder, FFinalLeaf, FReplaced->Id);
    FStream->FlushToDisk();
    FStream->Close();
    if (!rtl::RenameFile(*FFolder, FTempLeaf, FFinalLeaf, FReplace)) {
        const int Code = rtl::LastSystemError();
        if (!FReplace && rtl::NameTaken(*FFolder, FFinalLeaf))
            throw rtl::Exception(ExistsMessage);
        throw rtl::EFCreateError(FGivenName, rtl::SystemReason(Code));
    }
    FCommitted = true;
}

} // namespace snf
