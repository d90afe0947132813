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

std::int64_t TClipScanner::HeaderAt(std::int64_t Offset,
                                    std::optional<std::int64_t>* Claimed) const {
    const std::int64_t Held = FBufStart + FBufLength - Offset;
    if (Offset < FBufStart || Held < LeastHeaderSize)
        return 0;
    const char* Header = FBuffer.data() + (Offset - FBufStart);
    // Sizes up to 2^62: far past any file, and no overflow when added to.
    const auto Capped = [](std::uint64_t Size) {
        return static_cast<std::int64_t>(std::min(Size, std::uint64_t{1} << 62));
    };
    std::uint64_t Size = 0;
    std::int64_t Length = 0;
    if (IsRiffWaveHeader(Header)) {
        Size = Le32(Header + 4);
        if (Size != 0 && Size < LeastRiffSize)
            return 0;
        Length = LeastHeaderSize;
        *Claimed = 8 + Capped(Size);
    } else if (Held >= static_cast<std::int64_t>(Rf64HeaderSize) && IsRf64Header(Header)) {
        Size = Le64(Header + 20);
        if (Size != 0 && Size < LeastRiffSize)
            return 0;
        Length = Rf64HeaderSize;
        *Claimed = 8 + Capped(Size);
    } else if (Held >= HeaderSize && IsWave64Header(Header)) {
        Size = Le64(Header + 16);
        if (Size != 0 && Size < static_cast<std::uint64_t>(HeaderSize))
            return 0;
        Length = HeaderSize;
        *Claimed = Capped(Size);
    } else {
        return 0;
    }
    if (IsStreamSize(Size))
        Claimed->reset();
    return Length;
}

std::int64_t TClipScanner::FindHeader(std::int64_t From) {
    std::optional<std::int64_t> Claimed;
    std::int64_t At = From; // no header begins before it
    while (At < FEnd) {
        // A small read first: where clips lie back to back, it holds the next one's header.
        Hold(At, HeaderSize);
        const std::int64_t BufEnd = FBufStart + FBufLength;
        // The last start whose longest header the buffer holds, or whose shortest the file
        // does, at its end.
        const std::int64_t Last = BufEnd - (BufEnd >= FEnd ? LeastHeaderSize : HeaderSize);
        // Every header begins with "R" (RIFF, RF64) or "r" (Wave64's GUID): each sought on
        // its own, so that neither is looked for again past the other.
        const auto Seek = [&](char C, std::int64_t Start) {
            if (Start > Last)
                return Last + 1;
            const void* Found = std::memchr(FBuffer.data() + (Start - FBufStart), C,
                                            static_cast<std::size_t>(Last - Start + 1));
            return Found ? FBufStart + (static_cast<const char*>(Found) - FBuffer.data())
                         : Last + 1;
        };
        std::int64_t Upper = Seek('R', At), Lower = Seek('r', At);
        for (std::int64_t P = std::min(Upper, Lower); P <= Last; P = std::min(Upper, Lower)) {
            if (HeaderAt(P, &Claimed) != 0)
                return P;
            if (P == Upper)
                Upper = Seek('R', P + 1);
            else
                Lower = Seek('r', P + 1);
        }
        if (BufEnd >= FEnd)
            break; // what is left is too short for a header
        At = std::max(At, Last + 1);
        Hold(At, BufferSize);
    }
    return FEnd;
}

TFoundSpan TClipScanner::ClipAt(std::int64_t Offset) {
    std::optional<std::int64_t> Claimed;
    const std::int64_t Header = HeaderAt(Offset, &Claimed);
    TFoundSpan Clip;
    Clip.Clip = true;
    Clip.Start = Offset;
    if (!Claimed) {
        // Its bytes are searched, as no size says where they end.
        Clip.SizeUnknown = true;
        Clip.Length = FindHeader(Offset + Header) - Offset;
        Clip.Claimed = Clip.Length;
        return Clip;
    }
    Clip.Claimed = *Claimed;
    const std::int64_t End = Offset + Clip.Claimed;
    // An odd size's pad byte, unless the next clip begins right there: a writer that left the
    // pad out put the next clip in its place. Wave64 counts its padding in its size.
    bool Pad = false;
    if (Header != HeaderSize && Clip.Claimed % 2 != 0 && End < FEnd) {
        Hold(End, HeaderSize);
        Pad = End < FEnd && HeaderAt(End, &Claimed) == 0;
    }
    Clip.Length = std::min(Clip.Claimed, FEnd - Offset) + (Pad ? 1 : 0);
    return Clip;
}

std::optional<TFoundSpan> TClipScanner::Next() {
    if (FPos >= FEnd)
        return std::nullopt;
    const std::int64_t Found = FindHeader(FPos);
    if (Found > FPos) {
        // The gap first; the clip after it is found again, its header still held.
        const TFoundSpan Gap{false, FPos, Found - FPos, Found - FPos};
        FPos = Found;
        return Gap;
    }
    const TFoundSpan Clip = ClipAt(FPos);
    FPos = Clip.End();
    return Clip;
}

} // namespace snf
