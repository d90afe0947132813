// Finds the WAV clips in a file whose SNF head cannot be trusted, by their own headers ("RIFF", a
// 32-bit little-endian size, "WAVE"; RF64 with its ds64 size; Wave64's GUIDs and 64-bit size),
// for `snfsplit --salvage`. One forward pass through one fixed buffer, whatever the file's
// size; not a WAV reader: only a clip's header is looked at, its other bytes are skipped, never
// searched, unless the header leaves its size unknown.
#pragma once

#include "rtl/FileStream.h"
#include "snf/Bytes.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace snf {

// A run of the file's bytes: a clip, or a gap of bytes that belong to no clip.
struct TFoundSpan {
    bool Clip = false;
    std::int64_t Start = 0;  // where it begins in the file
    std::int64_t Length = 0; // bytes of it the file holds (a clip's pad byte included)
    // A clip's extent as its RIFF size says: 8 + that size, the pad byte of an odd size left
    // out (a file may end without it). The length for a gap, and for a clip of unknown size.
    std::int64_t Claimed = 0;
    // A clip whose header gives a size a stream writer leaves (0 or huge): it ends where the
    // next clip's header begins, or with the file.
    bool SizeUnknown = false;

    // A clip that runs past the end of the file.
    bool CutShort() const { return Length < Claimed; }
    std::int64_t End() const { return Start + Length; }
    bool operator==(const TFoundSpan&) const = default;
};

class TClipScanner {
public:
    // Bytes read at a time, and all the memory a scan holds.
    static constexpr std::int64_t BufferSize = 65536;
    // The longest header, Wave64's, and the shortest, RIFF's.
    static constexpr std::int64_t HeaderSize = Wave64HeaderSize;
    static constexpr std::int64_t LeastHeaderSize = RiffHeaderSize;

    // Scans Archive from its first byte to the end it has now. The stream is only read through
    // seeks of the scanner's own, so the caller may read it (copy a clip) between two Next().
    explicit TClipScanner(rtl::TFileStream& Archive);
    TClipScanner(const TClipScanner&) = delete;
    TClipScanner& operator=(const TClipScanner&) = delete;

    // The next clip or gap in file order, back to back from offset 0 to the end; nothing
    // after the last. A clip starts at any offset where a header lies whose size counts at
    // least the header's own "WAVE" (a smaller one is no clip: the search goes on one byte
    // later) and spans as far as its size says, or the file goes; its pad byte is taken where
    // the file has it and no clip begins there. A size a stream leaves (IsStreamSize) is no
    // size: the clip spans to the next header found after its own, or to the end. Throws what
    // TFileStream::Read throws, and rtl::EInterrupted on a stop request before each read.
    std::optional<TFoundSpan> Next();

    // The end of the file as the scan knows it.
    std::int64_t FileSize() const { return FEnd; }

private:
    // Makes the buffer hold the file from From on, at least Want bytes (at most BufferSize)
    // where the file has them; what it holds from From on already is kept, not read again.
    void Hold(std::int64_t From, std::int64_t Want);
    // The length of the clip's header that begins at Offset, 0 for none; Hold must have
    // brought in its bytes. Claimed is then what its size gives, or nothing for unknown.
    std::int64_t HeaderAt(std::int64_t Offset, std::optional<std::int64_t>* Claimed) const;
    // Where the first header at From or after it begins; the end of the file where none does.
    std::int64_t FindHeader(std::int64_t From);
    // The clip whose header begins at Offset; Hold must have brought in its bytes.
    TFoundSpan ClipAt(std::int64_t Offset);

    rtl::TFileStream& FArchive;
    std::vector<char> FBuffer;
    std::int64_t FEnd;          // the file's size; less where a read found it shorter
    std::int64_t FBufStart = 0; // where the buffer's first byte lies in the file
    std::int64_t FBufLength = 0;
    std::int64_t FPos = 0; // the first byte not yet given out
};

} // namespace snf
