// Copying between streams: whether the kernel moves the pieces or they pass through a buffer,
// the result must be the same byte for byte, failures included.
#include "KernelCopyFake.h"
#include "rtl/Exception.h"
#include "rtl/FileStream.h"
#include "support/ExpectThrowMsg.h"
#include "support/FileFaults.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace snftest {
namespace {

using rtl::TFileMode;
using rtl::TFileStream;

constexpr std::int64_t Piece = TFileStream::MaxBufSize;
// A block of every common file system: offsets that are multiples of it go through the kernel.
constexpr std::int64_t Block = 4096;

std::string Pattern(std::size_t Size) {
    std::string Bytes(Size, '\0');
    for (std::size_t I = 0; I < Size; ++I)
        Bytes[I] = static_cast<char>((I * 7 + I / 509) & 0xFF);
    return Bytes;
}

struct TCopyCase {
    std::string Name;
    std::int64_t SourceSize;
    std::int64_t From;  // where in the source the copy starts
    std::int64_t Count; // asked for
    std::int64_t Kept;  // bytes the target holds afterwards
    bool ReadFails;
};

const TCopyCase CopyCases[] = {
    {"Nothing", 100, 0, 0, 0, false},
    {"NegativeCount", 100, 0, -5, 0, false},
    {"OneByte", 100, 7, 1, 1, false},
    {"JustUnderAPiece", Piece + 10, 3, Piece - 1, Piece - 1, false},
    {"OnePiece", Piece, 0, Piece, Piece, false},
    {"JustOverAPiece", Piece + 1, 0, Piece + 1, Piece + 1, false},
    {"ManyPieces", 4 * Piece, 100, 3 * Piece + 5, 3 * Piece + 5, false},
    // The source ends inside the third piece: the two before it are kept, nothing of it.
    {"SourceEndsInThirdPiece", 2 * Piece + 7, 0, 3 * Piece + 5, 2 * Piece, true},
    {"SourceEndsInFirstPiece", 50, 10, 41, 0, true},
    {"SourceEndsOnAPieceEdge", 2 * Piece, 0, 2 * Piece + 1, 2 * Piece, true},
    {"SourcePositionPastTheEnd", 100, 200, 10, 0, true},
    // The kernel takes many pieces per call: failures inside a later call must still leave
    // whole pieces only.
    {"ManyKernelCalls", 70 * Piece, Block, 66 * Piece + 5, 66 * Piece + 5, false},
    {"SourceEndsInALaterKernelCall", 40 * Piece + 7, 0, 41 * Piece + 5, 40 * Piece, true},
    // From an offset off the block the buffer takes many pieces at a time, the same way.
    {"ManyBuffers", 70 * Piece, 9, 66 * Piece + 5, 66 * Piece + 5, false},
    {"SourceEndsInALaterBuffer", 40 * Piece + 7, 9, 41 * Piece, 39 * Piece, true},
    {"SourceEndsInABufferOnAPieceEdge", 40 * Piece + 9, 9, 41 * Piece, 40 * Piece, true},
};

struct TKernel {
    std::string Name;
    TKernelCopyMode Mode;
    int FailAt;
};

#ifdef _WIN32
// Windows copies through the buffer alone; there is no kernel copy to refuse or break.
const TKernel Kernels[] = {
    {"Buffer", TKernelCopyMode::Refuse, 0},
};
#else
const TKernel Kernels[] = {
    {"Kernel", TKernelCopyMode::Real, 0},
    {"Buffer", TKernelCopyMode::Refuse, 0},
    {"KernelFailsSecondCall", TKernelCopyMode::FailCall, 2},
    {"KernelBreaksPartWay", TKernelCopyMode::BreakPartWay, 2},
};
#endif

void PrintTo(const TCopyCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}
void PrintTo(const TKernel& Kernel, std::ostream* Out) {
    *Out << Kernel.Name;
}

class CopyFrom : public ::testing::TestWithParam<std::tuple<TCopyCase, TKernel>> {
protected:
    void TearDown() override { TKernelCopyFake::Reset(); }
};

TEST_P(CopyFrom, KeepsExactlyTheWholePiecesCopied) {
    const auto& [Case, Kernel] = GetParam();
    TTempDir Dir;
    const std::string Data = Pattern(static_cast<std::size_t>(Case.SourceSize));
    WriteFile(Dir.Path("source"), Data);
    TKernelCopyFake::Reset(Kernel.Mode, Kernel.FailAt);
    {
        TFileStream Source(Dir.Path("source"), TFileMode::OpenReadExclusive);
        TFileStream Target(Dir.Path("target"), TFileMode::CreateExclusive);
        if (Case.ReadFails)
            EXPECT_THROW_MSG(Target.CopyFrom(Source, Case.From, Case.Count), rtl::EReadError,
                             "Stream read error");
        else
            Target.CopyFrom(Source, Case.From, Case.Count);
        EXPECT_EQ(Target.Position(), Case.Kept);
    }
    const std::string Expected = Case.Kept ? Data.substr(static_cast<std::size_t>(Case.From),
                                                         static_cast<std::size_t>(Case.Kept))
                                           : "";
    EXPECT_EQ(ReadFile(Dir.Path("target")), Expected);
    if (Kernel.Mode == TKernelCopyMode::Real && !Case.ReadFails) {
        // A copy shorter than one piece is cheaper through the buffer, and so is one from an
        // offset the kernel would have to shift every block for.
        if (Case.Count >= rtl::TFileStream::MaxBufSize && Case.From % Block == 0)
            EXPECT_GT(TKernelCopyFake::Calls, 0) << "whole blocks go through the kernel";
        else
            EXPECT_EQ(TKernelCopyFake::Calls, 0) << "this copy stays in the buffer";
    }
    if (Kernel.Mode == TKernelCopyMode::Refuse) {
        EXPECT_LE(TKernelCopyFake::Calls, 1) << "a refusal is not asked again for every piece";
    }
}

INSTANTIATE_TEST_SUITE_P(FileStream, CopyFrom,
                         ::testing::Combine(::testing::ValuesIn(CopyCases),
                                            ::testing::ValuesIn(Kernels)),
                         [](const auto& Info) {
                             return std::get<0>(Info.param).Name + "_" +
                                    std::get<1>(Info.param).Name;
                         });

#ifndef _WIN32 // no file-size limit to fill the disk with (support/FileFaults.h)
// A full disk in the middle of a copy: the target keeps what it held before and the whole
// pieces that fit, the same whether the kernel or the buffer was copying. The target's head
// is off the block (the buffer copies) or a whole block (the kernel may).
class CopyIntoFullDisk
    : public ::testing::TestWithParam<std::tuple<std::int64_t, std::size_t, TKernel>> {
protected:
    void TearDown() override { TKernelCopyFake::Reset(); }
};

TEST_P(CopyIntoFullDisk, KeepsThePiecesThatFit) {
    const auto& [Room, HeadSize, Kernel] = GetParam();
    TTempDir Dir;
    const std::string Data = Pattern(200000);
    const std::string Head(HeadSize, 'h');
    WriteFile(Dir.Path("source"), Data);
    TKernelCopyFake::Reset(Kernel.Mode, Kernel.FailAt);
    {
        TFileStream Source(Dir.Path("source"), TFileMode::OpenReadExclusive);
        TFileStream Target(Dir.Path("target"), TFileMode::CreateExclusive);
        Target.WriteBuffer(Head.data(), static_cast<std::int64_t>(Head.size()));
        TFileSizeLimit Full(static_cast<std::int64_t>(Head.size()) + Room);
        EXPECT_THROW_MSG(Target.CopyFrom(Source, 0, 200000), rtl::EWriteError,
                         "Stream write error");
    }
    const std::int64_t Pieces = Room / Piece;
    EXPECT_EQ(ReadFile(Dir.Path("target")),
              Head + Data.substr(0, static_cast<std::size_t>(Pieces * Piece)));
}

INSTANTIATE_TEST_SUITE_P(FileStream, CopyIntoFullDisk,
                         ::testing::Combine(::testing::Values(0, 1, Piece - 1, Piece, Piece + 4996,
                                                              2 * Piece, 199995),
                                            ::testing::Values(std::size_t{4}, std::size_t{Block}),
                                            ::testing::ValuesIn(Kernels)),
                         [](const auto& Info) {
                             return std::to_string(std::get<0>(Info.param)) + "_Head" +
                                    std::to_string(std::get<1>(Info.param)) + "_" +
                                    std::get<2>(Info.param).Name;
                         });
#endif

} // namespace
} // namespace snftest
