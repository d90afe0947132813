// Failures as the command line shows them: the file's name quoted, the place and the reason
// added, the stored message itself left as the window shows it.
#include "cli/QuoteName.h"

#include <gtest/gtest.h>

using cli::ShownMessage;

namespace {

TEST(ShownMessage, QuotesOnlyTheFileNameOfAFileError) {
    EXPECT_EQ(ShownMessage(rtl::EFOpenError("a\nb")), "Cannot open file 'a'$'\\n''b'");
    EXPECT_EQ(ShownMessage(rtl::EFCreateError("/x/1.wav")), "Cannot create file /x/1.wav");
    EXPECT_EQ(ShownMessage(rtl::EReadError()), "Stream read error");
    // The window shows the message itself, raw name included.
    EXPECT_EQ(rtl::EFOpenError("a\nb").Message(), "Cannot open file a\nb");
    // JSON escapes the name itself: quoting it as a shell would as well would garble it.
    rtl::EFOpenError Json("a\nb", "Permission denied");
    Json.SetPlace("entry 2");
    EXPECT_EQ(ShownMessage(Json, cli::TNames::AsTheyAre),
              "entry 2: Cannot open file a\nb: Permission denied");
}

// The place and the reason are the command line's: the message keeps its stored words.
TEST(ShownMessage, AddsThePlaceAndTheReasonTheGnuWay) {
    const rtl::EFOpenError Open("a\nb", "Permission denied");
    EXPECT_EQ(ShownMessage(Open), "Cannot open file 'a'$'\\n''b': Permission denied");
    EXPECT_EQ(Open.Message(), "Cannot open file a\nb");

    rtl::EReadError Read("negative length");
    Read.SetPlace("entry 2");
    EXPECT_EQ(ShownMessage(Read), "entry 2: Stream read error (negative length)");
    EXPECT_EQ(Read.Message(), "Stream read error");
    EXPECT_STREQ(Read.what(), "Stream read error");

    rtl::EWriteError Write;
    Write.SetPlace("entry 3");
    EXPECT_EQ(ShownMessage(Write), "entry 3: Stream write error");
    EXPECT_EQ(ShownMessage(rtl::EFCreateError("", "No such file or directory")),
              "Cannot create file '': No such file or directory");
}

} // namespace
