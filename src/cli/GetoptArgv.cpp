/*
 * Turns owned strings into a null-terminated pointer array, taking each address only after its
 * string has its final text.
 */
#include "cli/GetoptArgv.h"

namespace cli {

TGetoptArgv::TGetoptArgv(std::vector<std::string> Arguments) : FArguments(std::move(Arguments)) {
    for (std::string& Argument : FArguments) {
#ifdef _WIN32
        if (Argument == "/?")
            Argument = "--help";
#endif
        FPointers.push_back(Argument.data());
    }
    FPointers.push_back(nullptr);
}

} // namespace cli
