#include "unpack/PendingFile.h"

#include "rtl/Exception.h"
#include "rtl/FileNames.h"
#include "rtl/SysUtils.h"
#include "rtl/SystemError.h"

#include <cstdio>
#include <random>

namespace unpack {

namespace {

// Beside the final name, so the rename stays within one folder (one file system), and
// random, so that two runs writing into the same folder never meet.
std::string TempNameFor(const std::string& FinalName) {
    std::random_device Source;
    char Suffix[32];
    std::snprintf(Suffix, sizeof Suffix, ".%08x%08x.tmp", Source(), Source());
    return FinalName + Suffix;
}

} // namespace

TPendingFile::TPendingFile(std::string FinalName) : FFinalName(std::move(FinalName)) {
    std::string Why;
    for (int Try = 0; Try < 10 && !FStream; ++Try) {
        FTempName = TempNameFor(FFinalName);
        // Only a new file: one already there under that name is someone else's.
        try {
            FStream = std::make_unique<rtl::TFileStream>(FTempName, rtl::TFileMode::fmCreateNew);
        } catch (const rtl::EFCreateError& E) {
            Why = E.Reason();
            if (!rtl::NameTaken(FTempName))
                break; // the folder takes no file; the user knows the final name, not ours
        }
    }
    if (!FStream)
        throw rtl::EFCreateError(FFinalName, Why);
}

TPendingFile::~TPendingFile() {
    if (FCommitted)
        return;
    FStream.reset(); // Windows removes no file that is open
    rtl::RemoveFile(FTempName);
}

void TPendingFile::Commit(bool Replace) {
    FStream->FlushToDisk();
    FStream->Close();
    if (!rtl::RenameFile(FTempName, FFinalName, Replace)) {
        const int Code = rtl::LastSystemError();
        if (!Replace && rtl::NameTaken(FFinalName))
            throw rtl::Exception(ExistsMessage);
        throw rtl::EFCreateError(FFinalName, rtl::SystemReason(Code));
    }
    FCommitted = true;
}

} // namespace unpack
