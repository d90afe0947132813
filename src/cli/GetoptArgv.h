// The arguments as getopt_long takes them: writable C strings it may reorder, owned here for
// as long as the scan runs. On Windows "/?", the system's own way to ask for help, reads as
// "--help".
#pragma once

#include <string>
#include <vector>

namespace cli {

class TGetoptArgv {
public:
    explicit TGetoptArgv(std::vector<std::string> Arguments);
    TGetoptArgv(const TGetoptArgv&) = delete;
    TGetoptArgv& operator=(const TGetoptArgv&) = delete;

    int Argc() const { return static_cast<int>(FArguments.size()); }
    char** Argv() { return FPointers.data(); }
    // Argument I as getopt has left it (reordered).
    const char* operator[](int I) const { return FPointers[static_cast<std::size_t>(I)]; }

private:
    std::vector<std::string> FArguments;
    std::vector<char*> FPointers; // into FArguments, then a null pointer
};

} // namespace cli
