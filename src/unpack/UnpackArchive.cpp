#include "unpack/UnpackArchive.h"

#include "rtl/Exception.h"
#include "rtl/FileStream.h"
#include "rtl/Interrupt.h"
#include "rtl/SysUtils.h"
#include "unpack/ArchiveHead.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace unpack {

std::string UnpackFolder(const std::string& ArchivePath) {
    return ArchivePath + "__";
}

namespace {

// The name the archive has in its folder; on Windows "C:a.snf" and "dir/a.snf" count too.
std::string BaseName(const std::string& Path) {
#ifdef _WIN32
    const std::size_t Slash = Path.find_last_of("/\\:");
#else
    const std::size_t Slash = Path.find_last_of('/');
#endif
    return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

// The chosen entry numbers in order, every one checked against the archive first, so that a
// wrong one stops the run before it writes anything.
std::vector<std::uint32_t> ChosenEntries(const std::vector<TEntryRange>& Ranges,
                                         std::uint32_t EntryCount) {
    std::vector<std::uint32_t> Chosen;
    if (Ranges.empty()) {
        for (std::uint32_t K = 1; K <= EntryCount; ++K)
            Chosen.push_back(K);
        return Chosen;
    }
    for (const TEntryRange& Range : Ranges)
        if (Range.Last > EntryCount || Range.First > EntryCount)
            throw rtl::Exception("no entry " + std::to_string(std::max(Range.First, Range.Last)) +
                                 " (it holds " + std::to_string(EntryCount) + ")");
    for (const TEntryRange& Range : Ranges)
        for (std::uint32_t K = Range.First; K <= Range.Last; ++K)
            Chosen.push_back(K);
    return Chosen;
}

// Entry K as a file, exactly as UnpackArchive writes it. Returns whether it was written.
bool WriteEntryFile(rtl::TFileStream& Archive, const TArchiveHead& Head, std::uint32_t K,
                    const std::string& EntryName, bool KeepOldFiles) {
    if (KeepOldFiles && rtl::NameTaken(EntryName))
        return false;
    try {
        // A file that appears after the look above fails the run rather than being emptied.
        rtl::TFileStream Entry(EntryName, KeepOldFiles ? rtl::TFileMode::fmCreateNew
                                                       : rtl::TFileMode::fmCreateExclusive);
        // Also here, for the entries too short for the copy to look.
        rtl::CheckInterrupt();
        // No seek reaches a start that reads as negative; copying from wherever the archive
        // happens to stand would write another entry's bytes under this one's name. An entry
        // that runs past the end is copied as far as whole pieces go: CopyFrom fails there.
        if (Head.EntryExtentNegative(K))
            throw rtl::EReadError();
        Archive.Seek(Head.EntryStart(K));
        Entry.CopyFrom(Archive, Head.EntryLength(K));
        // Closed before it counts as written: a write lost on the way shows only here.
        Entry.Close();
    } catch (const rtl::EInterrupted&) {
        // A stopped entry is incomplete yet would look whole; the stream is closed by now.
        rtl::RemoveFile(EntryName);
        throw;
    }
    return true;
}

// Entry K's bytes to Out; an entry that cannot be read whole gives none of its bytes.
void WriteEntryOut(rtl::TFileStream& Archive, const TArchiveHead& Head, std::uint32_t K,
                   const std::function<void(const char*, std::size_t)>& Out) {
    rtl::CheckInterrupt();
    if (Head.EntryUnreadable(K))
        throw rtl::EReadError();
    Archive.Seek(Head.EntryStart(K));
    std::vector<char> Buffer(static_cast<std::size_t>(rtl::TFileStream::MaxBufSize));
    for (std::int64_t Left = Head.EntryLength(K); Left > 0;) {
        const std::int64_t Piece = std::min(Left, rtl::TFileStream::MaxBufSize);
        Archive.ReadBuffer(Buffer.data(), Piece);
        Out(Buffer.data(), static_cast<std::size_t>(Piece));
        Left -= Piece;
        rtl::CheckInterrupt();
    }
}

// A stream error names no file: it is told which entry it met and, for a read that found no
// bytes, why there were none. The window shows the message alone; this is for the command line.
void NameEntry(rtl::Exception& E, const TArchiveHead& Head, std::uint32_t K) {
    const bool Read = dynamic_cast<const rtl::EReadError*>(&E) != nullptr;
    if (!Read && dynamic_cast<const rtl::EWriteError*>(&E) == nullptr)
        return;
    E.SetPlace("entry " + std::to_string(K));
    if (Read && E.Reason().empty()) {
        const std::string Why = Head.WhyUnreadable(K);
        // Readable by the head yet short: the file shrank under us.
        E.SetReason(Why.empty() ? "file changed as we read it" : Why);
    }
}

} // namespace

void UnpackArchive(const std::string& ArchivePath, IProgressDisplay& Progress) {
    std::string FolderPrefix = UnpackFolder(ArchivePath);
    rtl::CreateDir(FolderPrefix); // an existing folder is reused; a missing one fails later
    FolderPrefix += rtl::PathDelim;

    rtl::TFileStream Archive(ArchivePath, rtl::TFileMode::fmOpenReadExclusive);
    const TArchiveHead Head = ReadArchiveHead(Archive);
    Progress.SetMin(0);
    Progress.SetMax(Head.EntryCount);

    // A wider counter than the count, so that the loop ends at 65,535 entries.
    for (std::uint32_t K = 1; K <= Head.EntryCount; ++K) {
        WriteEntryFile(Archive, Head, K, FolderPrefix + std::to_string(K) + ".wav", false);
        Progress.SetPosition(static_cast<int>(K));
    }
}

std::string UnpackFolder(const std::string& ArchivePath, const std::string& Directory) {
    if (Directory.empty())
        return UnpackFolder(ArchivePath);
    std::string Folder = Directory;
    if (Folder.back() != '/' && Folder.back() != rtl::PathDelim)
        Folder += rtl::PathDelim;
    return Folder + UnpackFolder(BaseName(ArchivePath));
}

void UnpackArchive(const std::string& ArchivePath, const TUnpackOptions& Options,
                   IProgressDisplay& Progress) {
    const bool ToFiles = !Options.WriteOut;
    std::string FolderPrefix = UnpackFolder(ArchivePath, Options.Directory);
    // As UnpackArchive does when all entries are taken; chosen ones are checked first.
    if (ToFiles && Options.Entries.empty())
        rtl::CreateDir(FolderPrefix);

    rtl::TFileStream Archive(ArchivePath, rtl::TFileMode::fmOpenReadExclusive);
    const TArchiveHead Head = ReadArchiveHead(Archive);
    const std::vector<std::uint32_t> Chosen = ChosenEntries(Options.Entries, Head.EntryCount);
    if (ToFiles && !Options.Entries.empty())
        rtl::CreateDir(FolderPrefix);
    FolderPrefix += rtl::PathDelim;
    Progress.SetMin(0);
    Progress.SetMax(static_cast<int>(Chosen.size()));

    for (std::size_t I = 0; I < Chosen.size(); ++I) {
        const std::uint32_t K = Chosen[I];
        try {
            if (!ToFiles) {
                WriteEntryOut(Archive, Head, K, Options.WriteOut);
            } else {
                const std::string EntryName = FolderPrefix + std::to_string(K) + ".wav";
                if (WriteEntryFile(Archive, Head, K, EntryName, Options.KeepOldFiles) &&
                    Options.OnWritten)
                    Options.OnWritten(EntryName);
            }
        } catch (rtl::Exception& E) {
            NameEntry(E, Head, K);
            throw;
        }
        Progress.SetPosition(static_cast<int>(I + 1));
    }
}

} // namespace unpack
