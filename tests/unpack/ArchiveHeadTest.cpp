/*
 * Entries count from 1: the first is 20 - 10 bytes long, the last 100 - 20.
 */
#include "unpack/ArchiveHead.h"

#include <gtest/gtest.h>

namespace {

TEST(EntryLength, LastEntryRunsToTheEndOfTheFile) {
    const std::vector<std::int32_t> Offsets{10, 20};
    EXPECT_EQ(unpack::EntryLength(Offsets, 1, 100), 10);
    EXPECT_EQ(unpack::EntryLength(Offsets, 2, 100), 80);
}

} // namespace
