#include "unpack/JoinArchive.h"

#include "rtl/Exception.h"
#include "rtl/FileNames.h"
#include "rtl/FileStream.h"
#include "rtl/Interrupt.h"
#include "rtl/SysUtils.h"
#include "rtl/SystemError.h"
#include "unpack/ArchiveHead.h"
#include "unpack/ArchiveWriter.h"
#include "unpack/PendingFile.h"

#include <utility>

namespace unpack {

namespace {

constexpr std::int64_t OffsetSize = 4;

// The count and the table, little-endian, as ReadArchiveHead reads them.
std::string HeadBytes(const std::vector<std::int32_t>& Offsets) {
    std::string Head;
    Head.reserve(static_cast<std::size_t>(EntryCountSize + OffsetSize * std::ssize(Offsets)));
    const auto Count = static_cast<std::uint16_t>(Offsets.size());
    Head += static_cast<char>(Count & 0xFF);
    Head += static_cast<char>(Count >> 8);
    for (const std::int32_t Offset : Offsets) {
        const auto Bits = static_cast<std::uint32_t>(Offset);
        for (int Shift = 0; Shift < 32; Shift += 8)
            Head += static_cast<char>((Bits >> Shift) & 0xFF);
    }
    return Head;
}

// Measured by name alone, one call each: the limits are known before the archive is begun,
// and a name that holds no file (missing, a folder, a FIFO) fails the run just as early.
std::vector<std::int64_t> MeasureInputs(const TEntryFiles& EntryFiles) {
    std::vector<std::int64_t> Sizes;
    Sizes.reserve(EntryFiles.Count());
    for (std::size_t K = 0; K < EntryFiles.Count(); ++K) {
        rtl::CheckInterrupt();
        const std::string Name = EntryFiles.Name(K);
        std::string Why;
        Sizes.push_back(rtl::RegularFileSize(Name, &Why));
        if (Sizes.back() < 0)
            throw rtl::EFOpenError(Name, Why);
    }
    return Sizes;
}

} // namespace

std::vector<std::int32_t> CanonicalOffsets(const std::vector<std::int64_t>& EntrySizes) {
    if (EntrySizes.size() > MaxEntryCount)
        throw rtl::Exception(
            "Too many entries for an archive: " + std::to_string(EntrySizes.size()) + " (at most " +
            std::to_string(MaxEntryCount) + ")");
    const std::int64_t HeadSize =
        EntryCountSize + OffsetSize * static_cast<std::int64_t>(EntrySizes.size());
    // In 64 bits: 65,535 files of any size a file system holds cannot wrap it.
    std::int64_t Total = HeadSize;
    for (const std::int64_t Size : EntrySizes)
        Total += Size;
    if (Total > MaxArchiveSize)
        throw rtl::Exception("Too big for an archive: " + std::to_string(Total) +
                             " bytes (at most " + std::to_string(MaxArchiveSize) + ")");
    std::vector<std::int32_t> Offsets;
    Offsets.reserve(EntrySizes.size());
    std::int64_t At = HeadSize;
    for (const std::int64_t Size : EntrySizes) {
        Offsets.push_back(static_cast<std::int32_t>(At));
        At += Size;
    }
    return Offsets;
}

void JoinArchive(const std::string& ArchivePath, const TEntryFiles& EntryFiles, bool Replace,
                 IProgressDisplay& Progress) {
    if (!Replace && rtl::NameTaken(ArchivePath))
        throw rtl::Exception(ExistsMessage);
    // Found out now rather than by the rename, once every byte has been copied.
    if (rtl::DirectoryExists(ArchivePath))
        throw rtl::EFCreateError(ArchivePath, rtl::IsAFolder);
    const std::vector<std::int64_t> Sizes = MeasureInputs(EntryFiles);
    std::string Head = HeadBytes(CanonicalOffsets(Sizes));

    TPendingFile Archive(ArchivePath);
    Progress.SetMin(0);
    Progress.SetMax(static_cast<int>(EntryFiles.Count()));
    TArchiveWriter Writer(Archive.Stream(), std::move(Head));
    for (std::size_t K = 0; K < EntryFiles.Count(); ++K) {
        // Also here, for the entries too short for the copy to look.
        rtl::CheckInterrupt();
        Writer.Append(EntryFiles.Name(K), Sizes[K]);
        Progress.SetPosition(static_cast<int>(K + 1));
    }
    Writer.Flush();
    rtl::CheckInterrupt();
    Archive.Commit(Replace);
}

} // namespace unpack
