// Running the joiner for tests: the failure's message, or "" when the join succeeded.
#pragma once

#include "rtl/Exception.h"
#include "snf/JoinArchive.h"

#include <string>
#include <vector>

namespace snftest {

inline std::string JoinError(const std::string& Archive, const std::vector<std::string>& Inputs,
                             bool Replace, rtl::IProgressDisplay& Progress) {
    try {
        snf::JoinArchive(Archive, Inputs, Replace, Progress);
        return "";
    } catch (const rtl::Exception& E) {
        return E.what();
    }
}

} // namespace snftest
