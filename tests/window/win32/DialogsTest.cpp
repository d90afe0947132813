// Button1 on Windows with the system's own file dialog and message box, driven as a user
// would: what the dialog is shown with, what it gives back, and the error box.
#include "rtl/ExeName.h"
#include "rtl/WideText.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"
#include "window/WindowRules.h"
#include "window/shared/WindowScenarios.h"
#include "window/win32/Unit1.h"
#include "window/win32/WindowDriver.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <dlgs.h>

#include <cstdlib>
#include <memory>

using namespace snftest;

namespace {

// The dialog's name box: an edit, or a combo box holding one, depending on the system.
HWND NameBox(HWND Dialog) {
    if (HWND Combo = ::GetDlgItem(Dialog, cmb13))
        return Combo;
    return ::GetDlgItem(Dialog, edt1);
}

void TypeAndOpen(HWND Dialog, const std::string& Name) {
    ::SetWindowTextW(NameBox(Dialog), rtl::Utf8ToWide(Name).c_str());
    ::PostMessageW(Dialog, WM_COMMAND, IDOK, 0);
}

void Cancel(HWND Dialog) {
    ::PostMessageW(Dialog, WM_COMMAND, IDCANCEL, 0);
}

class UnpackCommand : public testing::Test {
protected:
    void SetUp() override {
        Form = std::make_unique<TForm1>();
        Form->Show();
        ProcessMessages(*Form);
    }

    void Click() const { ::SendMessageW(Form->Button1, BM_CLICK, 0, 0); }
    std::string EditText() const { return rtl::WideToUtf8(TextOf(Form->Edit1)); }

    // Clicks Button1 as the mouse does, with Action done to the dialog it opens.
    bool ClickWithDialog(const std::function<void(HWND)>& Action) {
        return WithDialog([&] { Click(); }, Action);
    }

    int BarPosition() const {
        return static_cast<int>(::SendMessageW(Form->ProgressBar1, PBM_GETPOS, 0, 0));
    }

    TTempDir Dir;
    std::unique_ptr<TForm1> Form;
};

TEST_F(UnpackCommand, DialogShowsTheCyrillicTitleAndFilterAndSitsAThirdDownTheMonitor) {
    std::wstring Title, Filter;
    RECT Placed{};
    MONITORINFO Monitor{};
    Monitor.cbSize = sizeof Monitor;
    ASSERT_TRUE(ClickWithDialog([&](HWND Dialog) {
        Title = TextOf(Dialog);
        HWND Types = ::GetDlgItem(Dialog, cmb1);
        std::wstring Item(256, L'\0');
        Item.resize(static_cast<std::size_t>(
            ::SendMessageW(Types, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(Item.data()))));
        Filter = Item;
        ::GetWindowRect(Dialog, &Placed);
        ::GetMonitorInfoW(::MonitorFromWindow(Dialog, MONITOR_DEFAULTTONEAREST), &Monitor);
        EXPECT_FALSE(::IsWindowEnabled(Form->Handle())) << "the main window waits for the dialog";
        Cancel(Dialog);
    }));
    EXPECT_EQ(Title, rtl::Utf8ToWide(DialogTitle));
    EXPECT_EQ(Filter, rtl::Utf8ToWide(DialogShownFilter));
    const RECT& Area = Monitor.rcWork;
    const int Width = Placed.right - Placed.left, Height = Placed.bottom - Placed.top;
    EXPECT_LE(std::abs(Placed.left - DialogLeft(Area.left, Area.right - Area.left, Width)),
              DialogPlacementSlack);
    EXPECT_LE(std::abs(Placed.top - DialogTop(Area.top, Area.bottom - Area.top, Height)),
              DialogPlacementSlack);
    EXPECT_TRUE(::IsWindowEnabled(Form->Handle()));
}

TEST_F(UnpackCommand, CancelChangesNothing) {
    Form->OpenDialog1.FileName = Dir.Path("before.snf");
    ::SetWindowTextW(Form->Edit1, L"before");
    ASSERT_TRUE(ClickWithDialog(Cancel));
    EXPECT_EQ(Form->OpenDialog1.FileName, Dir.Path("before.snf"));
    EXPECT_EQ(EditText(), "before");
    EXPECT_TRUE(ListDir(Dir.Path()).empty());
}

// A name outside any code page: the wide calls carry it from the dialog to the files.
TEST_F(UnpackCommand, ChosenArchiveIsShownAndUnpackedAndTheNextDialogStartsOnIt) {
    MakeDir(Dir.Path("папка-αρχείο"));
    const std::string Archive = Dir.Path("папка-αρχείο/звуки.snf");
    WriteRawArchive(Archive, PackedArchive({"AAA", "BB", "C"}));

    ASSERT_TRUE(ClickWithDialog([&](HWND Dialog) { TypeAndOpen(Dialog, Archive); }));
    EXPECT_EQ(EditText(), Archive);
    EXPECT_EQ(Form->OpenDialog1.FileName, Archive);
    EXPECT_EQ(ListDir(Archive + "__"), EntryNames(3));
    EXPECT_EQ(ReadFile(Archive + "__\\2.wav"), "BB");
    EXPECT_EQ(Form->Progress().Position(), 3);
    EXPECT_EQ(BarPosition(), ExpectedControl("ProgressBar1").Width);

    std::wstring Prefilled;
    ASSERT_TRUE(ClickWithDialog([&](HWND Dialog) {
        Prefilled = TextOf(NameBox(Dialog));
        Cancel(Dialog);
    }));
    // The dialog may show the name alone once it has opened the folder.
    EXPECT_TRUE(Prefilled == rtl::Utf8ToWide(Archive) || Prefilled == L"звуки.snf")
        << rtl::WideToUtf8(Prefilled);
}

// The box comes after the file dialog has closed; after OK the window takes the next click.
TEST_F(UnpackCommand, MissingArchiveIsTakenAndReportedInTheErrorBox) {
    const std::string Missing = Dir.Path("missing.snf");
    std::wstring Caption, Text;
    bool MainEnabled = true;
    const auto Click = [&] { this->Click(); };
    ASSERT_EQ(WithDialogs(Click, {[&](HWND Dialog) { TypeAndOpen(Dialog, Missing); },
                                  [&](HWND Box) {
                                      Caption = TextOf(Box);
                                      Text = MessageTextOf(Box);
                                      MainEnabled = ::IsWindowEnabled(Form->Handle()) != FALSE;
                                      ::PostMessageW(Box, WM_COMMAND, IDOK, 0);
                                  }}),
              2u);
    EXPECT_EQ(Caption, rtl::Utf8ToWide(window::TitleFromExeName(rtl::ExeName())));
    EXPECT_EQ(Text, rtl::Utf8ToWide(CannotOpenText(Missing)));
    EXPECT_FALSE(MainEnabled) << "the main window waits for the box";
    EXPECT_EQ(EditText(), Missing);
    EXPECT_TRUE(FileExists(Missing + "__"));
    EXPECT_TRUE(ListDir(Missing + "__").empty());

    const std::string Good = Dir.Path("good.snf");
    WriteRawArchive(Good, PackedArchive({"x"}));
    ASSERT_EQ(WithDialogs(Click, {[&](HWND Dialog) { TypeAndOpen(Dialog, Good); }}), 1u);
    EXPECT_EQ(ListDir(Good + "__"), EntryNames(1));
    EXPECT_EQ(::GetFocus(), Form->Button1) << "the keyboard is back on the button";
}

} // namespace
