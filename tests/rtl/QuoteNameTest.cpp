// Names as the command line shows them: printable ones untouched, any other quoted so that a
// shell reads the same bytes back and a terminal sees no control character.
#include "rtl/QuoteName.h"

#include <gtest/gtest.h>

using rtl::QuoteName;

namespace {

struct TQuoteCase {
    std::string Name;
    std::string Raw;
    std::string Shown;
    std::string ShownAlways; // with Always; "" where it is Shown
};

void PrintTo(const TQuoteCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class QuoteNameTest : public testing::TestWithParam<TQuoteCase> {};

TEST_P(QuoteNameTest, ShowsTheName) {
    const TQuoteCase& Case = GetParam();
    EXPECT_EQ(QuoteName(Case.Raw), Case.Shown);
    EXPECT_EQ(QuoteName(Case.Raw, true), Case.ShownAlways.empty() ? Case.Shown : Case.ShownAlways);
}

INSTANTIATE_TEST_SUITE_P(
    Rtl, QuoteNameTest,
    testing::Values(
        TQuoteCase{"Plain", "/tmp/a b/speech.snf", "/tmp/a b/speech.snf", "'/tmp/a b/speech.snf'"},
        // Never nothing at all: "snfsplit: : Cannot open file " would hide it.
        TQuoteCase{"Empty", "", "''", ""},
        TQuoteCase{"Cyrillic", "/tmp/архив.snf", "/tmp/архив.snf", "'/tmp/архив.snf'"},
        TQuoteCase{"QuoteInAPrintableName", "it's.snf", "it's.snf", "'it'\\''s.snf'"},
        TQuoteCase{"ForgedSecondLine", "nosuch\nsnfsplit: fake.snf: Stream read error",
                   "'nosuch'$'\\n''snfsplit: fake.snf: Stream read error'", ""},
        TQuoteCase{"LeadingAndTrailingControls", "\nx\r", "''$'\\n''x'$'\\r'", ""},
        TQuoteCase{"EscapeSequence", "a\033]0;owned\007.snf", "'a'$'\\033'']0;owned'$'\\a''.snf'",
                   ""},
        TQuoteCase{"ControlsInARowShareOneEscape", "a\t\b\x01z", "'a'$'\\t\\b\\001''z'", ""},
        TQuoteCase{"Delete", "a\x7f", "'a'$'\\177'", ""},
        // U+0085 and U+009B, the C1 controls a terminal may act on as ESC sequences do.
        TQuoteCase{"C1Controls", "a\xc2\x85\xc2\x9b", "'a'$'\\302\\205\\302\\233'", ""},
        // The C1 block ends at U+009F; U+00A0, the no-break space, is printable.
        TQuoteCase{"LastC1Control", "a\xc2\x9f", "'a'$'\\302\\237'", ""},
        TQuoteCase{"NoBreakSpace", "a\xc2\xa0.snf", "a\xc2\xa0.snf", "'a\xc2\xa0.snf'"},
        TQuoteCase{"InvalidUtf8", "caf\xe9.snf", "'caf'$'\\351''.snf'", ""},
        TQuoteCase{"CutSequence", "\xd0\xb0\xd0", "'а'$'\\320'", ""},
        TQuoteCase{"Overlong", "\xc0\xaf", "''$'\\300\\257'", ""},
        TQuoteCase{"Surrogate", "\xed\xa0\x80", "''$'\\355\\240\\200'", ""},
        TQuoteCase{"QuoteInANameThatNeedsQuoting", "it's\n", "'it'\\''s'$'\\n'", ""},
        TQuoteCase{"QuoteRightAfterAControl", "\n'", "''$'\\n'\\'''", ""}),
    [](const auto& Info) { return Info.param.Name; });

} // namespace
