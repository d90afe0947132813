// What every snfsplit test file shares: the program under test, run as a child process, and
// the test files' helpers.
#pragma once

#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace snftest {

inline TProgramRun Snfsplit(const std::vector<std::string>& Args) {
    return RunProgram(SNFSPLIT_PATH, Args);
}

} // namespace snftest
