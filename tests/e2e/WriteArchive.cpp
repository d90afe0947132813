// Packs files into an SNF archive, one entry per file in the order given, for the scripts that
// drive the real program.
//   write-archive ARCHIVE [FILE...]
#include "support/TestFiles.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: write-archive ARCHIVE [FILE...]\n");
        return 2;
    }
    try {
        std::vector<std::string> Entries;
        for (int I = 2; I < argc; ++I)
            Entries.push_back(snftest::ReadFile(argv[I]));
        snftest::WriteRawArchive(argv[1], snftest::PackedArchive(Entries));
    } catch (const std::exception& E) {
        std::fprintf(stderr, "write-archive: %s\n", E.what());
        return 1;
    }
    return 0;
}
