#include "unpack/ArchiveWriter.h"

#include "rtl/Exception.h"

namespace unpack {

TArchiveWriter::TArchiveWriter(rtl::TFileStream& Archive, const std::string& Head)
    : FArchive(Archive) {
    FBatch.reserve(static_cast<std::size_t>(BatchSize));
    FBatch.assign(Head.begin(), Head.end());
}

void TArchiveWriter::Append(const std::string& Name, std::int64_t Size) {
    rtl::TFileStream Input(Name, rtl::TFileMode::fmOpenReadExclusive);
    try {
        if (Input.Size() != Size)
            throw rtl::EReadError();
        if (Size >= rtl::TFileStream::MaxBufSize) {
            Flush();
            FArchive.CopyFrom(Input, Size);
            return;
        }
        const std::size_t At = FBatch.size();
        FBatch.resize(At + static_cast<std::size_t>(Size));
        Input.ReadBuffer(FBatch.data() + At, Size);
    } catch (const rtl::EReadError&) {
        throw rtl::EFileError("Cannot read file", Name);
    }
    if (static_cast<std::int64_t>(FBatch.size()) >= BatchSize)
        Flush();
}

void TArchiveWriter::Flush() {
    FArchive.WriteBuffer(FBatch.data(), static_cast<std::int64_t>(FBatch.size()));
    FBatch.clear();
}

} // namespace unpack
