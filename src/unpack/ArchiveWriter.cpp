/*
 * Writes the head at once, then gathers small files in a batch and copies large ones directly, in
 * the order of the Append calls. Each write is counted by Written, which from time to time starts
 * a flush to disk.
 */
#include "unpack/ArchiveWriter.h"

#include "rtl/Exception.h"

namespace unpack {

TArchiveWriter::TArchiveWriter(rtl::TFileStream& Archive, std::string Head) : FArchive(Archive) {
    FArchive.WriteBuffer(Head.data(), static_cast<std::int64_t>(Head.size()));
    Written(static_cast<std::int64_t>(Head.size()));
    FBatch.reserve(static_cast<std::size_t>(BatchSize));
}

void TArchiveWriter::Append(const std::string& Name, std::int64_t Size) {
    rtl::TFileStream Input(Name, rtl::TFileMode::fmOpenReadMeasured);
    try {
        if (Input.OpenedSize() != Size)
            throw rtl::EReadError();
        if (Size >= rtl::TFileStream::MaxBufSize) {
            // Earlier entries still in the batch must go out first, or this one would land ahead
            // of them and miss its offset.
            Flush();
            FArchive.CopyFrom(Input, Size);
            Written(Size);
            return;
        }
        // Sent first rather than grown past: the batch never outgrows what it reserved.
        if (static_cast<std::int64_t>(FBatch.size()) + Size > BatchSize)
            Flush();
        // With 1,000,000 bytes gathered, a file of 60,000 would pass 1,048,576, so the batch was
        // flushed and At is 0.
        const std::size_t At = FBatch.size();
        FBatch.resize(At + static_cast<std::size_t>(Size));
        Input.ReadBuffer(FBatch.data() + At, Size);
    } catch (const rtl::EReadError& E) {
        // No reason from the system: the file is not what was measured, as tar says it.
        throw rtl::EFileError("Cannot read file", Name,
                              E.Reason().empty() ? "file changed as we read it" : E.Reason());
    }
}

void TArchiveWriter::Flush() {
    if (FBatch.empty())
        return;
    FArchive.WriteBuffer(FBatch.data(), static_cast<std::int64_t>(FBatch.size()));
    Written(static_cast<std::int64_t>(FBatch.size()));
    FBatch.clear();
}

// A large copy counts as one lump, so it starts at most one flush.
void TArchiveWriter::Written(std::int64_t Count) {
    FNotFlushed += Count;
    if (FNotFlushed < FlushStep)
        return;
    FArchive.StartFlushToDisk();
    FNotFlushed = 0;
}

} // namespace unpack
