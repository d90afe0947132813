// Archives handed to Form1 on Windows without the file dialog: as the program's arguments
// (through OpenFiles, as Project1 calls it) and dropped from another program (a real HDROP in a
// WM_DROPFILES message, as the shell delivers it). Error boxes are answered as a user would.
#include "rtl/WideText.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"
#include "window/shared/WindowScenarios.h"
#include "window/win32/Unit1.h"
#include "window/win32/WindowDriver.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <ostream>
#include <string_view>
#include <tuple>

using namespace snftest;

namespace {

// A drop as the shell makes it: DROPFILES, then the wide names, each ended by a NUL and the
// list by one more. The window frees it (DragFinish).
HDROP MakeDrop(const std::vector<std::string>& Names) {
    std::wstring List;
    for (const std::string& Name : Names)
        List += rtl::Utf8ToWide(Name) + L'\0';
    List += L'\0';
    const std::size_t Bytes = List.size() * sizeof(wchar_t);
    HGLOBAL Memory = ::GlobalAlloc(GHND, sizeof(DROPFILES) + Bytes);
    auto* Files = static_cast<DROPFILES*>(::GlobalLock(Memory));
    Files->pFiles = sizeof(DROPFILES);
    Files->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(Files) + sizeof(DROPFILES), List.data(), Bytes);
    ::GlobalUnlock(Memory);
    return static_cast<HDROP>(Memory);
}

enum class TDelivery { Arguments, Drop };
void PrintTo(TDelivery How, std::ostream* Out) {
    *Out << (How == TDelivery::Drop ? "dropped" : "as arguments");
}

// "two archives, the first missing" as "TwoArchivesTheFirstMissing", for the cases' names.
std::string Identifier(std::string_view Name) {
    std::string Out;
    bool Upper = true;
    for (const char C : Name) {
        const bool Alnum = std::isalnum(static_cast<unsigned char>(C)) != 0;
        if (Alnum)
            Out += Upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(C))) : C;
        Upper = !Alnum;
    }
    return Out;
}

class GivenFiles : public testing::Test {
protected:
    void SetUp() override {
        Form = std::make_unique<TForm1>();
        Form->Show();
        ProcessMessages(*Form);
    }

    void Deliver(TDelivery How, const std::vector<std::string>& Names) {
        if (How == TDelivery::Arguments)
            Form->OpenFiles(Names);
        else
            ::SendMessageW(Form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(Names)),
                           0);
    }

    // Delivers Names and lets the message loop run, answering each error box with OK; the
    // boxes' texts, in order.
    std::vector<std::string> DeliverAndRun(TDelivery How, const std::vector<std::string>& Names) {
        std::vector<std::string> Boxes;
        const TDialogAction Ok = [&](HWND Box) {
            Boxes.push_back(rtl::WideToUtf8(MessageTextOf(Box)));
            ::PostMessageW(Box, WM_COMMAND, IDOK, 0);
        };
        WithDialogs(
            [&] {
                Deliver(How, Names);
                ProcessMessages(*Form);
            },
            std::vector<TDialogAction>(Names.size() + 1, Ok));
        return Boxes;
    }

    std::string EditText() const { return rtl::WideToUtf8(TextOf(Form->Edit1)); }
    std::string Archive(const std::string& Name) const {
        WriteRawArchive(Dir.Path(Name), PackedArchive(ThreeEntries));
        return Dir.Path(Name);
    }

    TTempDir Dir;
    std::unique_ptr<TForm1> Form;
};

class OpenGiven : public GivenFiles,
                  public testing::WithParamInterface<std::tuple<TDelivery, TOpenScenario>> {};

TEST_P(OpenGiven, EachIsUnpackedInTurnAndTheWindowStaysReady) {
    const auto& [How, Case] = GetParam();
    for (const std::string& Name : Case.Made)
        Archive(Name);
    std::vector<std::string> Given, Expected;
    for (const std::string& Name : Case.Given)
        Given.push_back(Dir.Path(Name));
    for (const std::string& Name : Case.Boxes)
        Expected.push_back(CannotOpenText(Dir.Path(Name)));

    EXPECT_EQ(DeliverAndRun(How, Given), Expected);
    for (const std::string& Name : Case.Made)
        EXPECT_EQ(ListDir(Dir.Path(Name) + "__"), EntryNames(ThreeEntries.size())) << Name;
    EXPECT_EQ(ReadFile(Dir.Path(Case.Shown) + "__\\3.wav"), ThreeEntries[2]);
    EXPECT_EQ(EditText(), Dir.Path(Case.Shown));
    EXPECT_EQ(Form->OpenDialog1.FileName, Dir.Path(Case.Shown)) << "the dialog opens there";
    EXPECT_EQ(Form->Progress().Position(), 3);
    EXPECT_TRUE(::IsWindowVisible(Form->Handle()));
    EXPECT_TRUE(::IsWindowEnabled(Form->Handle()));
    EXPECT_EQ(::GetFocus(), Form->Button1) << "the keyboard is back on the button";
}

INSTANTIATE_TEST_SUITE_P(, OpenGiven,
                         testing::Combine(testing::Values(TDelivery::Arguments, TDelivery::Drop),
                                          testing::ValuesIn(OpenScenarios)),
                         [](const auto& Info) {
                             return std::string(std::get<0>(Info.param) == TDelivery::Drop
                                                    ? "Drop"
                                                    : "Arguments") +
                                    Identifier(std::get<1>(Info.param).Name);
                         });

// A relative name is taken against the current folder, as the command prompt means it, and a
// name outside any code page comes through.
TEST_F(GivenFiles, RelativeArgumentIsMadeAFullPath) {
    MakeDir(Dir.Path("папка"));
    const std::string Full = Archive("папка/звуки.snf");
    wchar_t Before[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, Before);
    ::SetCurrentDirectoryW(rtl::Utf8ToWide(Dir.Path()).c_str());
    EXPECT_TRUE(DeliverAndRun(TDelivery::Arguments, {"папка/звуки.snf"}).empty());
    ::SetCurrentDirectoryW(Before);
    EXPECT_EQ(EditText(), Full);
    EXPECT_EQ(Form->OpenDialog1.FileName, Full);
    EXPECT_EQ(ListDir(Full + "__"), EntryNames(ThreeEntries.size()));
}

// Past the classic limit of 260 characters and far past it, whether given or dropped: the whole
// name arrives and the archive is unpacked beside itself.
TEST_F(GivenFiles, LongPathComesThroughWhole) {
    for (const std::size_t Length : {300, 1000}) {
        const std::string Folder = MakeDeepDir(Dir.Path(), Length);
        for (const TDelivery How : {TDelivery::Arguments, TDelivery::Drop}) {
            SCOPED_TRACE(testing::PrintToString(How) + ", " + std::to_string(Length));
            const std::string Name = Folder + (How == TDelivery::Drop ? "\\d.snf" : "\\a.snf");
            WriteRawArchive(Name, PackedArchive(ThreeEntries));
            EXPECT_TRUE(DeliverAndRun(How, {Name}).empty());
            EXPECT_EQ(EditText(), Name);
            EXPECT_EQ(ListDir(Name + "__"), EntryNames(ThreeEntries.size()));
            EXPECT_EQ(ReadFile(Name + "__\\3.wav"), ThreeEntries[2]);
        }
    }
}

// The dropping program gets its answer before any run starts.
TEST_F(GivenFiles, DropIsUnpackedOnlyOnceItsMessageIsAnswered) {
    const std::string Name = Archive("a.snf");
    Deliver(TDelivery::Drop, {Name});
    EXPECT_FALSE(FileExists(Name + "__"));
    ProcessMessages(*Form);
    EXPECT_EQ(ListDir(Name + "__"), EntryNames(ThreeEntries.size()));
}

class RefusedDrop : public GivenFiles, public testing::WithParamInterface<TRefusedDrop> {};

// The whole drop is refused: nothing unpacked, no box, and the window takes the next drop.
TEST_P(RefusedDrop, NothingIsUnpackedAndTheNextDropIsTaken) {
    const TDropKind Kind = GetParam().Kind;
    if (Kind == TDropKind::Text || Kind == TDropKind::RemoteUrl)
        GTEST_SKIP() << "a window is handed dropped files only (WM_DROPFILES): text and URLs "
                        "never reach it";
    MakeDir(Dir.Path("folder.snf"));
    std::vector<std::string> Names = {Dir.Path("folder.snf")};
    if (Kind == TDropKind::FileAndFolder)
        Names.insert(Names.begin(), Archive("a.snf"));
    EXPECT_TRUE(DeliverAndRun(TDelivery::Drop, Names).empty());
    for (const std::string& Name : Names)
        EXPECT_FALSE(FileExists(Name + "__")) << Name;
    EXPECT_EQ(EditText(), "");
    EXPECT_EQ(Form->OpenDialog1.FileName, "");

    const std::string Next = Archive("next.snf");
    EXPECT_TRUE(DeliverAndRun(TDelivery::Drop, {Next}).empty());
    EXPECT_EQ(EditText(), Next);
    EXPECT_EQ(ListDir(Next + "__"), EntryNames(ThreeEntries.size()));
}

INSTANTIATE_TEST_SUITE_P(, RefusedDrop, testing::ValuesIn(RefusedDrops),
                         [](const auto& Info) { return Identifier(Info.param.Name); });

} // namespace

// The cases' rows as their names, not their bytes.
namespace snftest {
void PrintTo(const TOpenScenario& Case, std::ostream* Out) {
    *Out << Case.Name;
}
void PrintTo(const TRefusedDrop& Case, std::ostream* Out) {
    *Out << Case.Name;
}
} // namespace snftest
