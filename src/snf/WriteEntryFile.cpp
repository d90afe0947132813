#include "snf/WriteEntryFile.h"

#include "rtl/Exception.h"
#include "rtl/Interrupt.h"
#include "rtl/SysUtils.h"
#include "snf/InputError.h"

namespace snf {

namespace {

// Closes and removes an entry file of ours; the stream is closed either way. Windows removes
// no file that is open.
void RemoveEntryFile(rtl::TFileStream& Entry, const rtl::TFolder& Folder,
                     const std::string& EntryName) {
    try {
        Entry.Close();
    } catch (const rtl::Exception&) {
        // lost data is what we are removing
    }
    rtl::RemoveFile(Folder, EntryName);
}

} // namespace

bool WriteEntryFile(rtl::TFileStream& Archive, std::int64_t Start, std::int64_t Length,
                    const rtl::TFolder& Folder, const std::string& EntryName,
                    const TUnpackOptions& Options, const char* Bytes) {
    if (Options.KeepOldFiles && rtl::NameTaken(Folder, EntryName))
        return false;
    // A file that appears after the look above fails the run rather than being emptied.
    rtl::TFileStream Entry(Folder, EntryName,
                           Options.KeepOldFiles ? rtl::TFileMode::CreateNew
                                                : rtl::TFileMode::CreateExclusive);
    try {
        // Also here, for the entries too short for the copy to look.
        rtl::CheckInterrupt();
        // No seek reaches a start that reads as negative; copying from wherever the archive
        // happens to stand would write another entry's bytes under this one's name. An entry
        // that runs past the end is copied as far as whole pieces go: CopyFrom fails there.
        if (Start < 0 || Length < 0)
            throw rtl::EReadError();
        if (Bytes != nullptr)
            Entry.WriteBuffer(Bytes, Length); // less than a piece: all of it or nothing
        else
            Entry.CopyFrom(Archive, Start, Length);
        // Closed before it counts as written: a write lost on the way shows only here.
        Entry.Close();
    } catch (const rtl::EInterrupted&) {
        // A stopped entry is incomplete yet would look whole.
        RemoveEntryFile(Entry, Folder, EntryName);
        throw;
    } catch (const rtl::Exception&) {
        // The stored rule keeps what was copied; the command line removes it as a stop does.
        if (Options.OnCutEntryRemoved) {
            RemoveEntryFile(Entry, Folder, EntryName);
            Options.OnCutEntryRemoved(Entry.FileName());
        }
        throw;
    }
    return true;
}

void NameEntryFailure(rtl::Exception& E, const std::string& Place, const std::string& WhyNoBytes) {
    const bool Read = dynamic_cast<const rtl::EReadError*>(&E) != nullptr;
    if (!Read && dynamic_cast<const rtl::EWriteError*>(&E) == nullptr)
        return;
    E.SetPlace(Place);
    if (Read && E.Reason().empty())
        E.SetReason(WhyNoBytes.empty() ? ChangedWhy : WhyNoBytes);
}

} // namespace snf
