// A file opened for the life of the object, read and written in whole buffers that fail with
// one clear message. Not a general I/O library: only what splitting an archive needs.
#pragma once

#include "rtl/FileNames.h"
#include "rtl/Folder.h"

#include <cstdint>
#include <string>

namespace rtl {

// What tells that a file was written to, without reading it: its size, when its bytes last
// changed and when its record last changed (which a write that restores the old time sets).
struct TFileStamp {
    std::int64_t Size = -1;
    std::int64_t Modified = 0; // nanoseconds (POSIX) or 100 ns (Windows) since the system's epoch
    std::int64_t Changed = 0;
    bool operator==(const TFileStamp&) const = default;
};

enum class TFileMode {
    OpenReadExclusive, // an existing file, read only, nobody else may hold it meanwhile
    OpenReadShared,    // as OpenReadExclusive, but other readers may hold it too; a writer
                       // or an exclusive reader may not
    OpenReadMeasured,  // as OpenReadExclusive, for a name FileFacts has just found
                       // regular: not asked again before the open; what opens is still checked
    OpenReadNoLink,    // as OpenReadMeasured, but a symbolic link at the name fails the open
    CreateExclusive,   // read and write, nobody else may hold it; an existing file is emptied
    CreateNew,         // as CreateExclusive, but anything already there fails the open
};

class TFileStream {
public:
    // Pieces a copy moves at a time; also the largest buffer a copy allocates.
    static constexpr std::int64_t MaxBufSize = 61440;
    // The largest buffer a copy allocates: whole pieces, just under 1 MiB, so that an entry
    // costs one read and one write per megabyte rather than seventeen of each.
    static constexpr std::int64_t CopyBufSize = 17 * MaxBufSize;

    // Throws EFOpenError or EFCreateError naming the file. Only a regular file opens; one to
    // create is never reached through a link nor shared with another name (a hard link).
    TFileStream(const std::string& FileName, TFileMode Mode);
    // The file Name inside the folder In, opened there whatever has become of the folder's name;
    // FileName() and the messages give In's full name for it.
    TFileStream(const TFolder& In, const std::string& Name, TFileMode Mode);
    // Closes silently; a writer that must know its data arrived calls Close first.
    ~TFileStream();
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    const std::string& FileName() const { return FFileName; }
    // The size the file had when it was opened (0 for one created): no system call, unlike Size.
    std::int64_t OpenedSize() const { return FOpened.Size; }
    // The stamp the file had when it was opened (read modes only): no system call.
    const TFileStamp& OpenedStamp() const { return FOpened; }
    // The stamp the file has now; Size -1 when the system cannot tell.
    TFileStamp Stamp() const;
    // Gives the file the access of the file it is to replace: the owner and group where the
    // process may set them (a failure there is no error), then the permission bits (POSIX);
    // the attributes (Windows). Returns whether the permissions or attributes were set.
    bool TakeAccess(const TFileAccess& Access);
    // Gives the file what else the file Name inside In carries, as cp --preserve=all keeps it:
    // its extended attributes, the access control list among them (POSIX); its security
    // descriptor's access list (Windows). Only while Name is still the file Id; best effort, as
    // with the owner: an attribute this file system or user may not set is left out.
    void TakeExtendedAttributes(const TFolder& In, const std::string& Name, const TFileId& Id);

    // Reads up to Count bytes and returns how many it got: short only at the end of the file
    // (or on a device error, which then reads as the end; ReadBuffer tells it). A read that a
    // stop request breaks off throws EInterrupted, here and in the calls below, never a read or
    // write error.
    std::int64_t Read(void* Buffer, std::int64_t Count);
    // Reads exactly Count bytes or throws EReadError: with the system's reason, or none where
    // the file simply ended first.
    void ReadBuffer(void* Buffer, std::int64_t Count);
    // Writes exactly Count bytes or throws EWriteError; a failed write appended nothing.
    void WriteBuffer(const void* Buffer, std::int64_t Count);
    // Reads up to Count bytes from offset From, as Read does but without a seek first: how
    // many it got, short only at the end of the file or on an error. Several threads may read
    // one stream so at once. The position is left unspecified: Windows moves it, POSIX does not.
    std::int64_t ReadAt(void* Buffer, std::int64_t From, std::int64_t Count) const {
        int Code = 0;
        return ReadAt(Buffer, From, Count, Code);
    }
    // Copies Count bytes of Source from its offset From to this file's position, in the pieces
    // of MaxBufSize the failures are measured in; Source's position is left unspecified, as
    // with ReadAt. A piece the source cannot fill fails with EReadError before any of it is
    // written; a piece the file cannot take fails with EWriteError. Either way this file keeps
    // the whole pieces copied before the failing one and nothing of it. Count <= 0 copies
    // nothing. Where the offsets allow, the kernel copies (POSIX: whole blocks, which a file
    // system may share rather than copy); otherwise up to CopyBufSize bytes pass at a time.
    // A stop requested meanwhile (rtl/Interrupt.h) ends it with EInterrupted before the next
    // kernel call or buffer, this file then holding an unknown part: the caller discards it.
    void CopyFrom(TFileStream& Source, std::int64_t From, std::int64_t Count);

    // Moves to Offset from the start; returns the new position, or -1 where it cannot go
    // (a negative Offset), the position then unchanged.
    std::int64_t Seek(std::int64_t Offset);
    std::int64_t Position() const;
    std::int64_t Size() const;

    // Waits until what was written is on the disk itself, not only in the system's cache, so
    // that a file renamed into place afterwards cannot come back empty after a power cut.
    // Throws EWriteError when the system reports the data lost.
    void FlushToDisk();
    // Asks the system to start writing to the disk what has been written since the last call,
    // and returns at once: the disk works while we go on, and FlushToDisk has less to wait for.
    // Only a head start: it reports nothing, and where the system has no such call it does
    // nothing.
    void StartFlushToDisk();

    // Closes the file now; throws EWriteError when the system reports at closing that written
    // data was lost. Nothing may be done with the stream afterwards but destroying it.
    void Close();

private:
    // ReadAt, with the system's reason for a read that broke off in Code (0 at the end).
    std::int64_t ReadAt(void* Buffer, std::int64_t From, std::int64_t Count, int& Code) const;
    void CopyThroughBuffer(TFileStream& Source, std::int64_t From, std::int64_t Count);
    // WriteBuffer for a copy: a failure keeps the whole pieces this call wrote before it.
    void WritePieces(const char* From, std::int64_t Count);
    // Writes Count bytes; a failure cuts what this call appended back to a multiple of Unit.
    void WriteWhole(const char* From, std::int64_t Count, std::int64_t Unit);
    // One system call writing at most Count bytes: what it took in Put, and false where it
    // failed or took nothing, Code then the system's reason (0 for none). Put may be more than
    // 0 even then: some systems take part of a buffer and still report the failure.
    bool WriteSome(const char* From, std::int64_t Count, std::int64_t& Put, int& Code);
    void RollBackAppend(std::int64_t From);

    std::string FFileName;
    TFileStamp FOpened{0, 0, 0};
    int FReadError = 0; // the system's code for why the last Read broke off; 0 at the end
#ifdef _WIN32
    void* FHandle; // a HANDLE; <windows.h> stays out of every file that uses streams
#else
    bool CopyInKernel(TFileStream& Source, std::int64_t From, std::int64_t Count,
                      std::int64_t SourceSize);

    int FHandle = -1;
    bool FKernelCopy = true;          // cleared once the kernel refuses to copy between these files
    std::int64_t FFlushStartedTo = 0; // what StartFlushToDisk has handed to the disk so far
#endif
};

} // namespace rtl
