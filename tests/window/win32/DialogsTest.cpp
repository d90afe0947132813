// The unpack command on Windows with the system's own file dialog and message box, driven as a
// user would: what the dialog is shown with, what it gives back, and the error box.
#include "Unit1.h"
#include "forms/Application.h"
#include "forms/ApplicationTexts.h"
#include "rtl/ExeName.h"
#include "rtl/WideText.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"
#include "win32/WindowDriver.h"
#include "window-shared/WindowScenarios.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <dlgs.h>

#include <cstdlib>
#include <memory>

using namespace forms;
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
        ProcessMessages();
    }

    // Clicks Button1 as the mouse does, with Action done to the dialog it opens.
    bool ClickWithDialog(const std::function<void(HWND)>& Action) {
        return WithDialog([&] { ::SendMessageW(HandleOf(*Form->Button1), BM_CLICK, 0, 0); },
                          Action);
    }

    int BarPosition() const {
        return static_cast<int>(::SendMessageW(HandleOf(*Form->ProgressBar1), PBM_GETPOS, 0, 0));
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
        EXPECT_FALSE(::IsWindowEnabled(HandleOf(*Form))) << "the main window waits for the dialog";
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
    EXPECT_TRUE(::IsWindowEnabled(HandleOf(*Form)));
}

TEST_F(UnpackCommand, CancelChangesNothing) {
    Form->OpenDialog1->SetFileName(Dir.Path("before.snf"));
    Form->Edit1->SetText("before");
    ASSERT_TRUE(ClickWithDialog(Cancel));
    EXPECT_EQ(Form->OpenDialog1->FileName(), Dir.Path("before.snf"));
    EXPECT_EQ(Form->Edit1->Text(), "before");
    EXPECT_TRUE(ListDir(Dir.Path()).empty());
}

// A name outside any code page: the wide calls carry it from the dialog to the files.
TEST_F(UnpackCommand, ChosenArchiveIsShownAndUnpackedAndTheNextDialogStartsOnIt) {
    MakeDir(Dir.Path("папка-αρχείο"));
    const std::string Archive = Dir.Path("папка-αρχείο/звуки.snf");
    WriteRawArchive(Archive, PackedArchive({"AAA", "BB", "C"}));

    ASSERT_TRUE(ClickWithDialog([&](HWND Dialog) { TypeAndOpen(Dialog, Archive); }));
    EXPECT_EQ(Form->Edit1->Text(), Archive);
    EXPECT_EQ(Form->OpenDialog1->FileName(), Archive);
    EXPECT_EQ(ListDir(Archive + "__"), EntryNames(3));
    EXPECT_EQ(ReadFile(Archive + "__\\2.wav"), "BB");
    EXPECT_EQ(Form->ProgressBar1->Position(), 3);
    EXPECT_EQ(BarPosition(), Form->ProgressBar1->Width());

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
    const auto Click = [&] { ::SendMessageW(HandleOf(*Form->Button1), BM_CLICK, 0, 0); };
    ASSERT_EQ(WithDialogs(Click, {[&](HWND Dialog) { TypeAndOpen(Dialog, Missing); },
                                  [&](HWND Box) {
                                      Caption = TextOf(Box);
                                      Text = MessageTextOf(Box);
                                      MainEnabled = ::IsWindowEnabled(HandleOf(*Form)) != FALSE;
                                      ::PostMessageW(Box, WM_COMMAND, IDOK, 0);
                                  }}),
              2u);
    EXPECT_EQ(Caption, rtl::Utf8ToWide(TitleFromExeName(rtl::ExeName())));
    EXPECT_EQ(Text, rtl::Utf8ToWide(CannotOpenText(Missing)));
    EXPECT_FALSE(MainEnabled) << "the main window waits for the box";
    EXPECT_EQ(Form->Edit1->Text(), Missing);
    EXPECT_TRUE(FileExists(Missing + "__"));
    EXPECT_TRUE(ListDir(Missing + "__").empty());

    const std::string Good = Dir.Path("good.snf");
    WriteRawArchive(Good, PackedArchive({"x"}));
    ASSERT_EQ(WithDialogs(Click, {[&](HWND Dialog) { TypeAndOpen(Dialog, Good); }}), 1u);
    EXPECT_EQ(ListDir(Good + "__"), EntryNames(1));
    EXPECT_EQ(::GetFocus(), HandleOf(*Form->Button1)) << "the keyboard is back on the button";
}

} // namespace
