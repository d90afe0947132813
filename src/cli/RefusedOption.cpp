#include "cli/RefusedOption.h"

#include "cli/QuoteName.h"

#include <string_view>
#include <vector>

namespace cli {

namespace {

const option* Find(int Code, const option* Options) {
    for (const option* Option = Options; Option->name != nullptr; ++Option)
        if (Option->val == Code)
            return Option;
    return nullptr;
}

// The option as the user wrote it: "--name" without its "=value", or "-c".
std::string WrittenName(std::string_view Last, int Code) {
    if (Last.starts_with("--"))
        return std::string(Last.substr(0, Last.find('=')));
    return std::string{'-', static_cast<char>(Code)};
}

std::string Quoted(std::string_view Text) {
    return QuoteName(Text, true);
}

// Both unknown and ambiguous long options leave optopt 0; only the table tells them apart.
// getopt_long takes a prefix of one name, or of several that mean the same: where it
// refused one of several, they differ.
std::string UnknownLongOption(std::string_view Last, const option* Options) {
    if (!Last.starts_with("--"))
        return "unknown option " + Quoted(Last);
    const std::string Written = WrittenName(Last, 0);
    const std::string_view Prefix = std::string_view(Written).substr(2);
    std::vector<std::string> Possible;
    for (const option* Option = Options; !Prefix.empty() && Option->name != nullptr; ++Option)
        if (std::string_view(Option->name).starts_with(Prefix))
            Possible.push_back(Quoted(std::string("--") + Option->name));
    if (Possible.size() < 2)
        return "unknown option " + Quoted(Prefix.empty() ? Last : Written);
    std::string Why = "option " + Quoted(Written) + " is ambiguous; possibilities:";
    for (const std::string& Name : Possible)
        Why += ' ' + Name;
    return Why;
}

} // namespace

std::string RefusedOption(int Code, int Optopt, const char* Last, const option* Options) {
    const std::string_view Argument = Last != nullptr ? Last : "";
    const option* Known = Optopt != 0 ? Find(Optopt, Options) : nullptr;
    if (Code == ':') {
        // mingw-w64's getopt_long also says ':' for a value given to an option without one.
        if (Known != nullptr && Known->has_arg == no_argument)
            return "option " + Quoted(WrittenName(Argument, Optopt)) + " takes no value";
        return "option " + Quoted(WrittenName(Argument, Optopt)) + " needs a value";
    }
    if (Optopt == 0)
        return UnknownLongOption(Argument, Options);
    // A known option refused is a long one given a value it takes none of.
    if (Known != nullptr && Argument.starts_with("--"))
        return "option " + Quoted(WrittenName(Argument, Optopt)) + " takes no value";
    return "unknown option " + Quoted(std::string{'-', static_cast<char>(Optopt)});
}

} // namespace cli
