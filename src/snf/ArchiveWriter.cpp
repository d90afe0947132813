#include "snf/ArchiveWriter.h"

#include "rtl/Exception.h"
#include "snf/InputError.h"

#include <algorithm>

namespace snf {

TArchiveWriter::TArchiveWriter(rtl::TFileStream& Archive, std::string Head) : FArchive(Archive) {
    FArchive.WriteBuffer(Head.data(), static_cast<std::int64_t>(Head.size()));
    Written(static_cast<std::int64_t>(Head.size()));
    FBatch.reserve(static_cast<std::size_t>(BatchSize));
}

void TArchiveWriter::Append(const rtl::TFolder& In, const std::string& Name, std::int64_t Size,
                            bool FollowLink) {
    rtl::TFileStream Input(
        In, Name, FollowLink ? rtl::TFileMode::OpenReadMeasured : rtl::TFileMode::OpenReadNoLink);
    try {
        if (Input.OpenedSize() != Size)
            throw rtl::EReadError();
        if (Size >= rtl::TFileStream::MaxBufSize) {
            Flush();
            CopyLarge(Input, Size);
        } else {
            // Sent first rather than grown past: the batch never outgrows what it reserved.
            if (static_cast<std::int64_t>(FBatch.size()) + Size > BatchSize)
                Flush();
            const std::size_t At = FBatch.size();
            FBatch.resize(At + static_cast<std::size_t>(Size));
            Input.ReadBuffer(FBatch.data() + At, Size);
        }
    } catch (const rtl::EReadError& E) {
        // Cut short under us: said as such, rather than as a failing disk.
        if (Input.Stamp() != Input.OpenedStamp())
            throw EInputError(Input.FileName(), ChangedWhy);
        // No reason from the system: the file is not what was measured, as tar says it.
        throw rtl::EFileError("Cannot read file", Input.FileName(),
                              E.Reason().empty() ? ChangedWhy : E.Reason());
    }
    // A write of the same size in place leaves no short read behind, only its times.
    if (Input.Stamp() != Input.OpenedStamp())
        throw EInputError(Input.FileName(), ChangedWhy);
}

void TArchiveWriter::CopyLarge(rtl::TFileStream& Input, std::int64_t Size) {
    for (std::int64_t Copied = 0; Copied < Size;) {
        if (Copied > 0 && BetweenSteps != nullptr)
            BetweenSteps(Input.FileName(), Copied);
        const std::int64_t Step = std::min(Size - Copied, CopyStep);
        FArchive.CopyFrom(Input, Copied, Step);
        Written(Step);
        Copied += Step;
    }
}

void TArchiveWriter::Flush() {
    if (FBatch.empty())
        return;
    FArchive.WriteBuffer(FBatch.data(), static_cast<std::int64_t>(FBatch.size()));
    Written(static_cast<std::int64_t>(FBatch.size()));
    FBatch.clear();
}

void TArchiveWriter::Written(std::int64_t Count) {
    FNotFlushed += Count;
    if (FNotFlushed < FlushStep)
        return;
    FArchive.StartFlushToDisk();
    FNotFlushed = 0;
}

} // namespace snf
