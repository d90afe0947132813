// The run behind a click on Windows: the system's bar is painted for each entry while the run
// still goes (no message loop runs meanwhile), and an old full bar stays until the first entry.
// The dialog's test hook answers; the dialog itself is DialogsTest's.
#include "Unit1.h"
#include "forms/Application.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"
#include "win32/WindowDriver.h"
#include "window-shared/WindowScenarios.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <optional>

using namespace forms;
using namespace snftest;

namespace {

// What the system's bar showed at each of its paints: its position counts pixels of the bar's
// width. And how many entry files were on disk then.
struct TFilled {
    int Filled;
    std::size_t FilesOnDisk;
    bool operator==(const TFilled&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TFilled& Paint) {
    return Out << "{" << Paint.Filled << " px, " << Paint.FilesOnDisk << " files}";
}

class TPaintRecorder {
public:
    TPaintRecorder(HWND Bar, std::string Folder) : FBar(Bar), FFolder(std::move(Folder)) {
        ::SetWindowSubclass(FBar, Record, 0, reinterpret_cast<DWORD_PTR>(this));
    }
    ~TPaintRecorder() { ::RemoveWindowSubclass(FBar, Record, 0); }
    TPaintRecorder(const TPaintRecorder&) = delete;
    TPaintRecorder& operator=(const TPaintRecorder&) = delete;

    std::vector<TFilled> Paints;
    // Done at the first paint, from inside the run.
    std::function<void()> OnFirstPaint;

private:
    static LRESULT CALLBACK Record(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam,
                                   UINT_PTR, DWORD_PTR Data) {
        if (Message == WM_PAINT) {
            auto* Self = reinterpret_cast<TPaintRecorder*>(Data);
            Self->Paints.push_back({static_cast<int>(::SendMessageW(Window, PBM_GETPOS, 0, 0)),
                                    ListDir(Self->FFolder).size()});
            if (Self->Paints.size() == 1 && Self->OnFirstPaint)
                Self->OnFirstPaint();
        }
        return ::DefSubclassProc(Window, Message, WParam, LParam);
    }

    HWND FBar;
    std::string FFolder;
};

class UnpackRun : public testing::Test {
protected:
    void SetUp() override {
        TOpenDialog::SetTestHook([this](const TOpenDialog&) { return Choice; });
        NewForm();
    }
    void TearDown() override {
        TOpenDialog::SetTestHook({});
        Application->SetOnException(nullptr);
    }

    void NewForm() {
        Form.reset();
        Form = std::make_unique<TForm1>();
        Form->Show();
        ProcessMessages();
    }

    void Unpack(const std::string& Archive) {
        Choice = Archive;
        Form->Button1->Click();
    }

    TTempDir Dir;
    std::unique_ptr<TForm1> Form;
    std::optional<std::string> Choice;
};

TEST_F(UnpackRun, BarIsPaintedForEachEntryWhileTheRunGoes) {
    int Row = 0;
    for (const auto& Case : PaintScenarios()) {
        SCOPED_TRACE(Case.Name);
        NewForm();
        const std::string Before = Dir.Path("before" + std::to_string(++Row) + ".snf");
        const std::string Three = Dir.Path("three" + std::to_string(Row) + ".snf");
        WriteRawArchive(Before, Case.Before);
        WriteRawArchive(Three, PackedArchive(ThreeEntries));
        // As the mouse clicks, so that a failing run ends at the layer's dispatch point, whose
        // box is not wanted here.
        Application->SetOnException([](TObject*, const rtl::Exception&) {});
        Choice = Before;
        ::SendMessageW(HandleOf(*Form->Button1), BM_CLICK, 0, 0);
        Application->SetOnException(nullptr);
        ProcessMessages(); // whatever the first run left to paint

        const int Width = Form->ProgressBar1->Width();
        std::vector<TFilled> Expected;
        for (const TPaint& Paint : Case.Paints)
            Expected.push_back({Width * Paint.Position / Paint.Max, Paint.FilesOnDisk});
        const TPaintRecorder Recorder(HandleOf(*Form->ProgressBar1), Three + "__");
        Unpack(Three);
        EXPECT_EQ(Recorder.Paints, Expected);
        EXPECT_EQ(Form->ProgressBar1->Position(), 3);
        EXPECT_EQ(Form->ProgressBar1->Max(), 3);
        EXPECT_EQ(ListDir(Three + "__"), EntryNames(3));
        EXPECT_EQ(ReadFile(Three + "__\\3.wav"), ThreeEntries[2]);
    }
}

// The run lets no message through: a key pressed meanwhile waits for it to end.
TEST_F(UnpackRun, KeyPressedDuringTheRunIsHandledAfterIt) {
    const std::string Archive = Dir.Path("two.snf");
    WriteRawArchive(Archive, PackedArchive({"one", "two"}));
    HWND Button = HandleOf(*Form->Button1);
    ASSERT_EQ(::GetFocus(), Button);
    TPaintRecorder Recorder(HandleOf(*Form->ProgressBar1), Archive + "__");
    Recorder.OnFirstPaint = [Button] { ::PostMessageW(Button, WM_KEYDOWN, VK_TAB, 1); };
    Unpack(Archive);
    ASSERT_FALSE(Recorder.Paints.empty());
    EXPECT_EQ(::GetFocus(), Button) << "the key was handled during the run";
    ProcessMessages();
    EXPECT_EQ(::GetFocus(), HandleOf(*Form->Edit1));
}

TEST_F(UnpackRun, ArchiveWithoutEntriesLeavesAnEmptyBar) {
    const std::string Ten = Dir.Path("ten.snf");
    WriteRawArchive(Ten, PackedArchive(std::vector<std::string>(10, "entry")));
    int Row = 0;
    for (const auto& Case : NoEntriesScenarios) {
        SCOPED_TRACE(Case.Name);
        const std::string Empty = Dir.Path("empty" + std::to_string(++Row) + ".snf");
        WriteRawArchive(Empty, Case.Bytes);
        Unpack(Ten);
        Unpack(Empty);
        EXPECT_EQ(Form->ProgressBar1->Max(), 0);
        EXPECT_EQ(::SendMessageW(HandleOf(*Form->ProgressBar1), PBM_GETPOS, 0, 0), 0);
        EXPECT_EQ(Form->Edit1->Text(), Empty);
        EXPECT_TRUE(FileExists(Empty + "__"));
        EXPECT_TRUE(ListDir(Empty + "__").empty());
    }
}

} // namespace
