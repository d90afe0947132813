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
    const auto* From = static_cast<const char*>(Buffer);
    std::int64_t Done = 0;
    while (Done < Count) {
        std::int64_t Put = 0;
        int Code = 0;
        if (!WriteSome(From + Done, Count - Done, Put, Code)) {
            // A full disk may take part of a buffer before it refuses; give that part back so
            // the file ends where the last whole write ended.
            if (Done + Put > 0)
                RollBackAppend(Position() - Done - Put);
            throw EWriteError(SystemReason(Code));
        }
        Done += Put;
    }
}

void TFileStream::CopyThroughBuffer(TFileStream& Source, std::int64_t Count) {
    if (Count <= 0)
        return;
    const std::int64_t BufSize = std::min(Count, MaxBufSize);
    const auto Buffer = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(BufSize));
    for (std::int64_t Left = Count; Left > 0;) {
        CheckInterrupt(); // a piece takes milliseconds; a stop waits for no more than one
        const std::int64_t Piece = std::min(Left, BufSize);
        Source.ReadBuffer(Buffer.get(), Piece);
        WriteBuffer(Buffer.get(), Piece);
        Left -= Piece;
    }
}

} // namespace rtl
