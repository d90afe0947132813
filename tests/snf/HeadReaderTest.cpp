// The heads' read-ahead: whatever mix of reads inside, across and past its block, it gives
// exactly the file's bytes.
#include "snf/HeadReader.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

using snf::THeadReader;

namespace snftest {
namespace {

struct TRead {
    std::int64_t Offset;
    std::int64_t Count;
    bool ReadAhead;
};

TEST(Cli, HeadReaderGivesTheFilesBytes) {
    const TTempDir Dir;
    const std::string Path = Dir.Path("a.snf");
    constexpr std::int64_t Block = snf::THeadReader::BlockSize;
    constexpr std::int64_t Size = 3 * Block + 100;
    // No two nearby offsets hold the same byte, so a read from the wrong place shows.
    std::string Bytes(static_cast<std::size_t>(Size), '\0');
    for (std::size_t I = 0; I < Bytes.size(); ++I)
        Bytes[I] = static_cast<char>(I * 7 + I / 251);
    WriteFile(Path, Bytes);
    rtl::TFileStream Archive(Path, rtl::TFileMode::OpenReadExclusive);
    snf::THeadReader Heads(Archive);

    // In order: each may be served from the block the reads before it left.
    const TRead Reads[] = {
        {0, 1024, true},             // a block from 0
        {Block - 8, 8, true},        // its last bytes
        {Block - 4, 8, true},        // across its end: a block from there
        {Block + 1000, 1024, false}, // inside that block, though no read ahead is asked
        {10, 100, true},             // before the block
        {2 * Block, 1024, false},    // past it, read alone
        {20, 100, true},             // the block from 10 is still there
        {Size - 50, 100, true},      // cut short by the end of the file
        {Size - 50, 100, false},     // the same, read alone
        {Size, 10, true},            // at the end
        {Size + 10, 10, false},      // past it
        {5, 0, true},                // nothing
    };
    for (const TRead& Read : Reads) {
        std::string Got(static_cast<std::size_t>(Read.Count), '?');
        const std::int64_t N = Heads.Read(Read.Offset, Got.data(), Read.Count, Read.ReadAhead);
        const std::int64_t There = std::clamp<std::int64_t>(Size - Read.Offset, 0, Read.Count);
        const std::string Expected = There > 0 ? Bytes.substr(static_cast<std::size_t>(Read.Offset),
                                                              static_cast<std::size_t>(There))
                                               : "";
        EXPECT_EQ(Got.substr(0, static_cast<std::size_t>(std::max<std::int64_t>(N, 0))), Expected)
            << Read.Count << " bytes at " << Read.Offset;
    }
}

} // namespace
} // namespace snftest
