#include "snf/ClipScanner.h"

#include "rtl/Interrupt.h"

#include <algorithm>
#include <cstring>

namespace snf {

namespace {

// The size a header needs to be a clip's: "WAVE" itself takes 4 of it.
constexpr std::uint32_t LeastRiffSize = 4;

} // namespace

TClipScanner::TClipScanner(rtl::TFileStream& Archive)
    : FArchive(Archive), FBuffer(static_cast<std::size_t>(BufferSize)), FEnd(Archive.Size()) {}

void TClipScanner::Hold(std::int64_t From, std::int64_t Want) {
    Want = std::min(Want, BufferSize);
    const std::int64_t BufEnd = FBufStart + FBufLength;
    if (From >= FBufStart && From <= BufEnd) {
        if (From + Want <= BufEnd)
            return;
        // The bytes already there move to the front: a header across two reads is found whole.
        const std::int64_t Kept = BufEnd - From;
        std::memmove(FBuffer.data(), FBuffer.data() + (From - FBufStart),
                     static_cast<std::size_t>(Kept));
        FBufLength = Kept;
    } else {
        FBufLength = 0;
    }
    FBufStart = From;
    const std::int64_t Count = std::min(Want, FEnd - FBufStart) - FBufLength;
    if (Count <= 0)
        return;
    rtl::CheckInterrupt();
    FArchive.Seek(FBufStart + FBufLength);
    const std::int64_t Got = FArchive.Read(FBuffer.data() + FBufLength, Count);
    FBufLength += Got;
    if (Got < Count) // the file shrank since the scan began: its end is where the bytes end
        FEnd = FBufStart + FBufLength;
}

bool TClipScanner::HeaderAt(std::int64_t Offset) const {
    if (Offset < FBufStart || Offset + HeaderSize > FBufStart + FBufLength)
        return false;
    const char* Header = FBuffer.data() + (Offset - FBufStart);
    return IsRiffWaveHeader(Header) && Le32(Header + 4) >= LeastRiffSize;
}

TFoundSpan TClipScanner::ClipAt(std::int64_t Offset) {
    TFoundSpan Clip;
    Clip.Clip = true;
    Clip.Start = Offset;
    Clip.Claimed = 8 + std::int64_t{Le32(FBuffer.data() + (Offset - FBufStart) + 4)};
    const std::int64_t End = Offset + Clip.Claimed;
    // An odd size's pad byte, unless the next clip begins right there: a writer that left the
    // pad out put the next clip in its place.
    bool Pad = false;
    if (Clip.Claimed % 2 != 0 && End < FEnd) {
        Hold(End, HeaderSize);
        Pad = End < FEnd && !HeaderAt(End);
    }
    Clip.Length = std::min(Clip.Claimed, FEnd - Offset) + (Pad ? 1 : 0);
    return Clip;
}

std::optional<TFoundSpan> TClipScanner::Next() {
    if (FNextClip) {
        const TFoundSpan Clip = *FNextClip;
        FNextClip.reset();
        return Clip;
    }
    const std::int64_t GapStart = FPos;
    std::int64_t At = FPos; // no header begins before it
    while (At < FEnd) {
        // A small read first: where clips lie back to back, it holds the next one's header.
        Hold(At, HeaderSize);
        const std::int64_t Last = FBufStart + FBufLength - HeaderSize; // the last start held
        for (std::int64_t P = At; P <= Last;) {
            const void* R = std::memchr(FBuffer.data() + (P - FBufStart), 'R',
                                        static_cast<std::size_t>(Last - P + 1));
            if (R == nullptr)
                break;
            P = FBufStart + (static_cast<const char*>(R) - FBuffer.data());
            if (!HeaderAt(P)) {
                ++P;
                continue;
            }
            const TFoundSpan Clip = ClipAt(P);
            FPos = Clip.End();
            if (P == GapStart)
                return Clip;
            FNextClip = Clip;
            return TFoundSpan{false, GapStart, P - GapStart, P - GapStart};
        }
        if (FBufStart + FBufLength >= FEnd)
            break; // what is left is too short for a header
        At = std::max(At, Last + 1);
        Hold(At, BufferSize);
    }
    FPos = FEnd;
    if (GapStart >= FEnd)
        return std::nullopt;
    return TFoundSpan{false, GapStart, FEnd - GapStart, FEnd - GapStart};
}

} // namespace snf
