// A folder of its own for one test, removed with everything in it when the test ends.
#pragma once

#include <string>

namespace snftest {

class TTempDir {
public:
    // Made under $TMPDIR (or /tmp), on Windows under the user's temporary folder; throws
    // std::runtime_error when it cannot be.
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::string& Path() const { return FPath; }
    // Path() + "/" + Name, with the system's separator there and for every "/" in Name, so
    // that it reads as the unpacker's own names do.
    std::string Path(const std::string& Name) const;

private:
    std::string FPath;
};

} // namespace snftest
