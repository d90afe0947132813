// Running the unpacker the way the window does, for tests: the failure's message, or ""
// when the run succeeded. Any exception that is not one of ours fails the test.
#pragma once

#include "rtl/Exception.h"
#include "snf/UnpackArchive.h"

#include <string>

namespace snftest {

inline std::string UnpackError(const std::string& ArchivePath, rtl::IProgressDisplay& Progress) {
    try {
        snf::UnpackArchive(ArchivePath, Progress);
    } catch (const rtl::Exception& E) {
        return E.Message();
    }
    return "";
}

// The same through the command line's call, with its choices.
inline std::string UnpackError(const std::string& ArchivePath, const snf::TUnpackOptions& Options,
                               rtl::IProgressDisplay& Progress) {
    try {
        snf::UnpackArchive(ArchivePath, Options, Progress);
    } catch (const rtl::Exception& E) {
        return E.Message();
    }
    return "";
}

} // namespace snftest
