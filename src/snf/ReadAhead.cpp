#include "snf/ReadAhead.h"

namespace snf {

TReadAhead::TReadAhead(rtl::TFileStream& Archive, std::int64_t Window)
    : FArchive(Archive), FWindowSize(Window) {}

const char* TReadAhead::Bytes(std::int64_t Start, std::int64_t Length) {
    if (Start < 0 || Length <= 0 || Length >= rtl::TFileStream::MaxBufSize)
        return nullptr;
    if (Start >= FStart && Start + Length <= FStart + FHeld)
        return FWindow.get() + (Start - FStart);
    if (!FWindow)
        FWindow = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(FWindowSize));
    // Entries in the archive's order go on from where the window ends, or start it: a whole
    // window serves the ones after. One anywhere else is read alone, so that entries in a
    // scrambled order cost one small read each, as without the window, and never a megabyte.
    const bool InOrder = FHeld < 0 || (Start >= FStart && Start <= FStart + FHeld);
    FStart = Start;
    FHeld = FArchive.ReadAt(FWindow.get(), Start, InOrder ? FWindowSize : Length);
    return Length <= FHeld ? FWindow.get() : nullptr;
}

} // namespace snf
