// The window program's help against its reader: the help names exactly the options that the
// command line takes, so that neither can change without the other.
#include "window/WindowArguments.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace window;

TEST(WindowArguments, HelpNamesTheOptionsTaken) {
    TWindowArguments Asked;
    Asked.Action = TWindowAction::Help;
    const std::optional<TWindowAnswer> Help = AnswerTo(Asked);
    ASSERT_TRUE(Help);
    EXPECT_FALSE(Help->Error);
    EXPECT_EQ(Help->Status, ExitOk);
    // An option's line is indented and starts with "-": "  -h, --help     show this help".
    std::vector<std::string> Named;
    std::istringstream Lines(Help->Text);
    for (std::string Line; std::getline(Lines, Line);) {
        const std::size_t Start = Line.find_first_not_of(' ');
        if (Start == 0 || Start == std::string::npos || Line[Start] != '-')
            continue;
        std::istringstream Words(Line.substr(Start, Line.find("  ", Start) - Start));
        for (std::string Word; Words >> Word;)
            Named.push_back(Word.back() == ',' ? Word.substr(0, Word.size() - 1) : Word);
    }
    EXPECT_EQ(Named, (std::vector<std::string>{"-h", "--help", "--version", "--"}));
    for (const std::string& Option : Named) {
        SCOPED_TRACE(Option);
        EXPECT_NE(ReadWindowArguments({"snf-unpack", Option}).Action, TWindowAction::UnknownOption);
    }
}
