// TJsonWriter: strings any JSON reader takes, whatever bytes they were made from; commas and
// numbers where a reader expects them.
#include "snfsplit/JsonWriter.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

// Builds JSON text with cli::TJsonWriter and compares it character for character with what is
// expected. Each string row writes one value into a new writer; the other writer tests chain calls
// on a single one, which must keep track of open objects and arrays and of when a comma is due.
// HexBytes(), tested last, is a separate function that turns raw bytes into text.
struct TStringCase {
    const char* Name;
    std::string Text;
    std::string Json;
};

void PrintTo(const TStringCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class JsonStringTest : public testing::TestWithParam<TStringCase> {};

TEST_P(JsonStringTest, EscapesWhatAReaderCannotTakeAsItIs) {
    cli::TJsonWriter Json;
    Json.String(GetParam().Text);
    EXPECT_EQ(Json.Text(), GetParam().Json);
}

// Each byte that is not part of valid UTF-8 becomes one U+FFFD, the bytes EF BF BD: three for
// \xff\xc0\xaf, three for the surrogate, one for the cut \xd0. The C1 literal is split after \x9b
// because the hex escape would otherwise take in the 2 that follows.
INSTANTIATE_TEST_SUITE_P(
    Cli, JsonStringTest,
    testing::Values(TStringCase{"Plain", "a.snf", R"("a.snf")"},
                    TStringCase{"QuoteAndBackslash", R"(C:\a "b".snf)", R"("C:\\a \"b\".snf")"},
                    TStringCase{"ShortEscapes", "a\nb\rc\td", R"("a\nb\rc\td")"},
                    TStringCase{"OtherControls", std::string("\x01\x1b[2J\x7f", 6),
                                R"("\u0001\u001b[2J\u007f")"},
                    // Two bytes each in UTF-8: CSI, NEL, and the ends of the C1 range.
                    TStringCase{"C1Controls",
                                "a\xc2\x9b"
                                "2J\xc2\x85\xc2\x80\xc2\x9f",
                                R"("a\u009b2J\u0085\u0080\u009f")"},
                    TStringCase{"PastC1", "\xc2\xa0\xc3\xbf", "\"\xc2\xa0\xc3\xbf\""},
                    TStringCase{"Nul", std::string("a\0b", 3), R"("a\u0000b")"},
                    TStringCase{"Cyrillic", "звук.snf", R"("звук.snf")"},
                    TStringCase{"StrayBytes", "a\xff\xc0\xafz",
                                "\"a\xEF\xBF\xBD\xEF\xBF\xBD"
                                "\xEF\xBF\xBDz\""},
                    TStringCase{"CutSequence", "\xd0\xb0\xd0", "\"\xd0\xb0\xEF\xBF\xBD\""},
                    TStringCase{"Surrogate", "\xed\xa0\x80",
                                "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(JsonWriter, PutsCommasBetweenMembersAndItemsOnly) {
    cli::TJsonWriter Json;
    // This chain ends with the inner object still open, and the next line goes on from there. A
    // comma is due after 1 and after the closed object, but not after an opening bracket or a key.
    Json.BeginObject().Key("a").BeginArray().Number(std::int64_t{1}).BeginObject();
    Json.Key("b").Null().EndObject().BeginArray().EndArray().EndArray();
    Json.Key("c").Bool(true).Key("d").Number(std::int64_t{-2147483648LL}).EndObject();
    EXPECT_EQ(Json.Text(), R"({"a":[1,{"b":null},[]],"c":true,"d":-2147483648})");
}

TEST(JsonWriter, NumbersReadBackAsTheSameDouble) {
    cli::TJsonWriter Json;
    Json.BeginArray().Number(0.0005).Number(1.52).Number(0.0).Number(1e300).EndArray();
    // Short forms that still read back exactly: 1.52 gets no tail of digits, and 0.0 is written as
    // 0.
    EXPECT_EQ(Json.Text(), "[0.0005,1.52,0,1e+300]");
    // JSON has no number for NaN or infinity, so the call must throw.
    EXPECT_THROW(Json.Number(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(Json.Number(std::numeric_limits<double>::infinity()), std::invalid_argument);
}

TEST(JsonWriter, HexBytesKeepEveryByte) {
    // The length 4 keeps the final zero byte. Each byte gives two digits, so the newline is 0a and
    // not a.
    EXPECT_EQ(cli::HexBytes(std::string("a\n\xff\0", 4)), "610aff00");
    EXPECT_EQ(cli::HexBytes(""), "");
}

} // namespace
