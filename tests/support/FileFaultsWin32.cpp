/*
 * Holds files the Windows way: the share mode of an open handle decides which other opens succeed,
 * and closing the handle releases the file.
 */
#include "support/FileFaults.h"

#include "rtl/WideText.h"

#include <stdexcept>

#include <windows.h>

namespace snftest {

namespace {

// Fails when an earlier handle's access or sharing clashes with this request, which is what
// CanLockExclusive relies on.
HANDLE OpenUnshared(const std::string& Path, DWORD Disposition, DWORD Share = 0) {
    return ::CreateFileW(rtl::WideFileName(Path).c_str(), GENERIC_READ, Share, nullptr, Disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

THeldLock::THeldLock(const std::string& Path, bool Shared)
    : FHandle(OpenUnshared(Path, OPEN_ALWAYS, Shared ? FILE_SHARE_READ : 0)) {
    if (FHandle == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot hold " + Path);
}

THeldLock::~THeldLock() {
    ::CloseHandle(FHandle);
}

bool CanLockExclusive(const std::string& Path) {
    // OPEN_EXISTING keeps the probe from creating the file; a missing one gives false.
    const HANDLE Handle = OpenUnshared(Path, OPEN_EXISTING);
    if (Handle == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(Handle);
    return true;
}

} // namespace snftest
