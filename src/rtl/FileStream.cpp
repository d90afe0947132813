// The parts of TFileStream that are the same on every system: whole-buffer reads and writes,
// and the piece-by-piece copy that every failure is measured against.
#include "rtl/FileStream.h"

#include "rtl/Exception.h"
#include "rtl/Interrupt.h"
#include "rtl/SystemError.h"

#include <algorithm>
#include <memory>

namespace rtl {

TFileStream::TFileStream(const std::string& FileName, TFileMode Mode)
    : TFileStream(TFolder(), FileName, Mode) {}

void TFileStream::ReadBuffer(void* Buffer, std::int64_t Count) {
    if (Count != 0 && Read(Buffer, Count) != Count)
        throw EReadError(SystemReason(FReadError));
}

void TFileStream::WriteBuffer(const void* Buffer, std::int64_t Count) {
    // A failed write appended nothing: the unit is the whole buffer.
    WriteWhole(static_cast<const char*>(Buffer), Count, std::max<std::int64_t>(Count, 1));
}

void TFileStream::WritePieces(const char* From, std::int64_t Count) {
    WriteWhole(From, Count, MaxBufSize);
}

void TFileStream::WriteWhole(const char* From, std::int64_t Count, std::int64_t Unit) {
    std::int64_t Done = 0;
    while (Done < Count) {
        std::int64_t Put = 0;
        int Code = 0;
        if (!WriteSome(From + Done, Count - Done, Put, Code)) {
            // A full disk may take part of a buffer before it refuses; give back what goes
            // past the last whole unit, so the file ends where a whole write of it ended.
            const std::int64_t Taken = Done + Put;
            if (Taken % Unit != 0)
                RollBackAppend(Position() - Taken % Unit);
            throw EWriteError(SystemReason(Code));
        }
        Done += Put;
    }
}

void TFileStream::CopyThroughBuffer(TFileStream& Source, std::int64_t From, std::int64_t Count) {
    if (Count <= 0)
        return;
    const std::int64_t BufSize = std::min(Count, CopyBufSize);
    const auto Buffer = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(BufSize));
    for (std::int64_t Done = 0; Done < Count;) {
        CheckInterrupt(); // a buffer takes a millisecond or so; a stop waits for no more
        // Every buffer but the last is whole pieces, so the pieces are those of the entry.
        const std::int64_t Want = std::min(Count - Done, BufSize);
        int Code = 0;
        const std::int64_t Got = Source.ReadAt(Buffer.get(), From + Done, Want, Code);
        if (Got != Want) {
            // The pieces the source did fill are written; the one it could not, not at all.
            WritePieces(Buffer.get(), Got - Got % MaxBufSize);
            throw EReadError(SystemReason(Code));
        }
        WritePieces(Buffer.get(), Want);
        Done += Want;
    }
}

} // namespace rtl
