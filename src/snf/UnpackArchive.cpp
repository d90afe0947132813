#include "snf/UnpackArchive.h"

#include "rtl/Exception.h"
#include "rtl/FileStream.h"
#include "rtl/Interrupt.h"
#include "snf/ArchiveHead.h"
#include "snf/ChosenEntries.h"
#include "snf/EntryWorkers.h"
#include "snf/OutputFolder.h"
#include "snf/ReadAhead.h"
#include "snf/WriteEntryFile.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace snf {

std::string UnpackFolder(const std::string& ArchivePath) {
    return ArchivePath + "__";
}

namespace {

// Entry K's bytes to Out through Buffer; an entry that cannot be read whole gives none of
// its bytes.
void WriteEntryOut(rtl::TFileStream& Archive, const TArchiveHead& Head, std::uint32_t K,
                   std::vector<char>& Buffer,
                   const std::function<void(const char*, std::size_t)>& Out) {
    rtl::CheckInterrupt();
    if (Head.EntryUnreadable(K))
        throw rtl::EReadError();
    Archive.Seek(Head.EntryStart(K));
    for (std::int64_t Left = Head.EntryLength(K); Left > 0;) {
        const std::int64_t Piece = std::min(Left, rtl::TFileStream::MaxBufSize);
        Archive.ReadBuffer(Buffer.data(), Piece);
        Out(Buffer.data(), static_cast<std::size_t>(Piece));
        Left -= Piece;
        rtl::CheckInterrupt();
    }
}

// FolderFirst for the window's stored order: the folder made first, whatever becomes of the
// archive. Otherwise it is made once the archive has opened and the chosen entries are there.
void Unpack(const std::string& ArchivePath, const TUnpackOptions& Options, bool FolderFirst,
            rtl::IProgressDisplay& Progress) {
    const bool ToFiles = !Options.WriteOut;
    TOutputFolder Folder(ArchivePath, Options.Directory);
    if (ToFiles && FolderFirst)
        Folder.Make(); // an existing folder is reused; a missing one fails with its first file

    // Readers share the archive with each other; one that writes its entries to files holds
    // it alone, as the stored rule has it.
    rtl::TFileStream Archive(ArchivePath, ToFiles ? rtl::TFileMode::OpenReadExclusive
                                                  : rtl::TFileMode::OpenReadShared);
    const TArchiveHead Head = ReadArchiveHead(Archive);
    const TChosenEntries Chosen(Options.Entries, Head.EntryCount);
    if (ToFiles && !FolderFirst)
        Folder.Make();
    // A list longer than the display counts shows as full from there on.
    constexpr std::uint64_t MaxShown = std::numeric_limits<int>::max();
    Progress.SetMin(0);
    Progress.SetMax(static_cast<int>(std::min(Chosen.Count(), MaxShown)));

    // Workers where they are asked for and can end as one would; the window always has one.
    if (ToFiles && Options.Jobs > 1 && Chosen.Count() > 1 && TEntryWorkers::Allowed(Options)) {
        const std::uint32_t First = Options.Entries.empty() ? 1 : Options.Entries.front().First;
        const rtl::TFolder& In = Folder.Held(std::to_string(First) + ".wav");
        TEntryWorkers(Archive, Head, In, Folder.Made(), Options)
            .Run(static_cast<unsigned>(std::min<std::uint64_t>(Options.Jobs, Chosen.Count())),
                 Progress);
        return;
    }
    TReadAhead ReadAhead(Archive);
    std::vector<char> Buffer;
    if (!ToFiles)
        Buffer.resize(static_cast<std::size_t>(rtl::TFileStream::MaxBufSize));
    Chosen.ForEach([&](std::uint32_t K, std::uint64_t I) {
        try {
            if (!ToFiles) {
                WriteEntryOut(Archive, Head, K, Buffer, Options.WriteOut);
            } else {
                const std::string EntryName = std::to_string(K) + ".wav";
                const rtl::TFolder& In = Folder.Held(EntryName);
                const std::int64_t Start = Head.EntryStart(K), Length = Head.EntryLength(K);
                if (WriteEntryFile(Archive, Start, Length, In, EntryName, Options,
                                   ReadAhead.Bytes(Start, Length)) &&
                    Options.OnWritten)
                    Options.OnWritten(In.FullName(EntryName));
            }
        } catch (rtl::Exception& E) {
            // Readable by the head yet short: the file shrank under us.
            NameEntryFailure(E, "entry " + std::to_string(K), Head.WhyUnreadable(K));
            throw;
        }
        Progress.SetPosition(static_cast<int>(std::min(I + 1, MaxShown)));
    });
}

} // namespace

void UnpackArchive(const std::string& ArchivePath, rtl::IProgressDisplay& Progress) {
    Unpack(ArchivePath, TUnpackOptions{}, true, Progress);
}

void UnpackArchive(const std::string& ArchivePath, const TUnpackOptions& Options,
                   rtl::IProgressDisplay& Progress) {
    Unpack(ArchivePath, Options, false, Progress);
}

} // namespace snf
