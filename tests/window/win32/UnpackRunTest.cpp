// The run behind a click on Windows: the system's bar is painted for each entry while the run
// still goes (no message loop runs meanwhile), and an old full bar stays until the first entry;
// a click's failure reaches the window's one dispatch point as one message. The dialog's test
// hook answers; the dialog itself is DialogsTest's.
#include "rtl/WideText.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"
#include "window/shared/WindowScenarios.h"
#include "window/win32/Unit1.h"
#include "window/win32/WindowDriver.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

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

// Calls Seen at each paint of a window, from inside the run.
class TPaintWatch {
public:
    TPaintWatch(HWND Window, std::function<void()> Seen) : FWindow(Window), FSeen(std::move(Seen)) {
        ::SetWindowSubclass(FWindow, Watch, 0, reinterpret_cast<DWORD_PTR>(this));
    }
    ~TPaintWatch() { ::RemoveWindowSubclass(FWindow, Watch, 0); }
    TPaintWatch(const TPaintWatch&) = delete;
    TPaintWatch& operator=(const TPaintWatch&) = delete;

private:
    static LRESULT CALLBACK Watch(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR,
                                  DWORD_PTR Data) {
        if (Message == WM_PAINT)
            reinterpret_cast<TPaintWatch*>(Data)->FSeen();
        return ::DefSubclassProc(Window, Message, WParam, LParam);
    }

    HWND FWindow;
    std::function<void()> FSeen;
};

class UnpackRun : public testing::Test {
protected:
    void SetUp() override {
        window::SetOpenDialogTestHook([this](const window::TOpenDialog&) { return Choice; });
        NewForm();
    }
    void TearDown() override {
        Form.reset();
        window::SetOpenDialogTestHook({});
    }

    void NewForm() {
        Form.reset();
        Form = std::make_unique<TForm1>();
        Form->Show();
        ProcessMessages(*Form);
    }

    void Unpack(const std::string& Archive) {
        Choice = Archive;
        Form->Button1Click();
    }
    int BarWidth() const { return ExpectedControl("ProgressBar1").Width; }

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
        // As the mouse clicks, so that a failing run ends at the window's dispatch point, whose
        // box is not wanted here.
        Form->OnError = [](const rtl::Exception&) {};
        Choice = Before;
        ::SendMessageW(Form->Button1, BM_CLICK, 0, 0);
        ProcessMessages(*Form); // whatever the first run left to paint

        const int Width = BarWidth();
        std::vector<TFilled> Expected;
        for (const TPaint& Paint : Case.Paints)
            Expected.push_back({Width * Paint.Position / Paint.Max, Paint.FilesOnDisk});
        const TPaintRecorder Recorder(Form->ProgressBar1, Three + "__");
        Unpack(Three);
        EXPECT_EQ(Recorder.Paints, Expected);
        EXPECT_EQ(Form->Progress().Position(), 3);
        EXPECT_EQ(Form->Progress().Max(), 3);
        EXPECT_EQ(ListDir(Three + "__"), EntryNames(3));
        EXPECT_EQ(ReadFile(Three + "__\\3.wav"), ThreeEntries[2]);
    }
}

// The run lets no message through: a key pressed meanwhile waits for it to end.
TEST_F(UnpackRun, KeyPressedDuringTheRunIsHandledAfterIt) {
    const std::string Archive = Dir.Path("two.snf");
    WriteRawArchive(Archive, PackedArchive({"one", "two"}));
    HWND Button = Form->Button1;
    ASSERT_EQ(::GetFocus(), Button);
    TPaintRecorder Recorder(Form->ProgressBar1, Archive + "__");
    Recorder.OnFirstPaint = [Button] { ::PostMessageW(Button, WM_KEYDOWN, VK_TAB, 1); };
    Unpack(Archive);
    ASSERT_FALSE(Recorder.Paints.empty());
    EXPECT_EQ(::GetFocus(), Button) << "the key was handled during the run";
    ProcessMessages(*Form);
    EXPECT_EQ(::GetFocus(), Form->Edit1);
}

// The run holds the loop but answers what is not input as the fill moves: the new path is drawn
// before the first entry is written, what needs drawing meanwhile is drawn at once, and a
// message another program sends (as the system asks whether the window still answers) is
// answered during the run. A click sent and a close asked for meanwhile wait for its end.
TEST_F(UnpackRun, TheWindowIsDrawnAndAnswersDuringTheRun) {
    const std::string Archive = Dir.Path("four.snf");
    WriteRawArchive(Archive, PackedArchive({"a", "b", "c", "d"}));
    const auto OnDisk = [&] {
        return FileExists(Archive + "__") ? ListDir(Archive + "__").size() : 0;
    };
    std::vector<std::size_t> Asked, PathPainted, LabelPainted, Answered;
    window::SetOpenDialogTestHook([&](const window::TOpenDialog&) {
        Asked.push_back(OnDisk());
        return Asked.size() == 1 ? std::optional(Archive) : std::nullopt;
    });
    HWND Window = Form->Handle(), Button = Form->Button1, Label = Form->Label1;
    const TPaintWatch PathWatch(Form->Edit1, [&] {
        if (TextOf(Form->Edit1) == rtl::Utf8ToWide(Archive))
            PathPainted.push_back(OnDisk());
    });
    const TPaintWatch LabelWatch(Label, [&] { LabelPainted.push_back(OnDisk()); });
    std::thread Other;
    TPaintRecorder Recorder(Form->ProgressBar1, Archive + "__");
    Recorder.OnFirstPaint = [&] {
        ::InvalidateRect(Label, nullptr, TRUE);
        ::SendMessageW(Button, BM_CLICK, 0, 0);
        ::PostMessageW(Window, WM_CLOSE, 0, 0);
        ::SendMessageW(Window, WM_CLOSE, 0, 0);
        Other = std::thread([&] {
            DWORD_PTR Result = 0;
            ::SendMessageTimeoutW(Window, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &Result);
            Answered.push_back(OnDisk());
        });
        // Until the message waits in the queue, so that the run's next step finds it.
        for (int I = 0; I < 500 && !HIWORD(::GetQueueStatus(QS_SENDMESSAGE)); ++I)
            ::Sleep(10);
    };
    ::SendMessageW(Button, BM_CLICK, 0, 0);
    Other.join();
    EXPECT_EQ(PathPainted.empty() ? -1 : static_cast<int>(PathPainted.front()), 0);
    EXPECT_EQ(LabelPainted, std::vector<std::size_t>{1});
    EXPECT_EQ(Answered.size(), 1u);
    EXPECT_LT(Answered.empty() ? 4 : Answered.front(), 4u) << "answered only after the run";
    EXPECT_EQ(ListDir(Archive + "__"), EntryNames(4));
    EXPECT_TRUE(::IsWindow(Window)) << "closed during the run";
    EXPECT_EQ(Asked, std::vector<std::size_t>{0});
    EXPECT_EQ(ProcessMessages(*Form), std::optional<int>(0)); // then the close ends the program
    EXPECT_FALSE(::IsWindow(Window));
    EXPECT_EQ(Asked, std::vector<std::size_t>{0}) << "the kept click outlived the close";
}

// A close asked for during the first of the archives given lets that run finish whole, then ends
// the program: the archives still waiting are not unpacked behind it.
TEST_F(UnpackRun, ACloseDuringARunEndsTheTurns) {
    const std::string First = Dir.Path("first.snf"), Second = Dir.Path("second.snf");
    WriteRawArchive(First, PackedArchive({"a", "b", "c"}));
    WriteRawArchive(Second, PackedArchive({"a", "b", "c"}));
    HWND Window = Form->Handle();
    TPaintRecorder Recorder(Form->ProgressBar1, First + "__");
    Recorder.OnFirstPaint = [Window] { ::SendMessageW(Window, WM_CLOSE, 0, 0); };
    Form->OpenFiles({First, Second});
    EXPECT_EQ(ProcessMessages(*Form), std::optional<int>(0));
    EXPECT_FALSE(::IsWindow(Window));
    EXPECT_EQ(ListDir(First + "__"), EntryNames(3));
    EXPECT_FALSE(FileExists(Second + "__"));
}

// A run longer than the 5 s after which the system calls a window that checks no messages hung
// (and offers to kill it): each of its 100 entries moves the fill, and each paint of the bar
// takes 60 ms here. The window never counts as hung meanwhile.
TEST_F(UnpackRun, TheWindowIsNeverHungDuringALongRun) {
    const std::string Archive = Dir.Path("slow.snf");
    WriteRawArchive(Archive, PackedArchive(std::vector<std::string>(100, "x")));
    HWND Window = Form->Handle();
    std::atomic<bool> Running = true, EverHung = false;
    std::thread Watch([&] {
        while (Running) {
            if (::IsHungAppWindow(Window))
                EverHung = true;
            ::Sleep(100);
        }
    });
    const TPaintWatch Slow(Form->ProgressBar1, [] { ::Sleep(60); });
    const DWORD Start = ::GetTickCount();
    Unpack(Archive);
    const DWORD Took = ::GetTickCount() - Start;
    Running = false;
    Watch.join();
    EXPECT_GT(Took, 5500u);
    EXPECT_FALSE(EverHung);
    EXPECT_EQ(ListDir(Archive + "__").size(), 100u);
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
        EXPECT_EQ(Form->Progress().Max(), 0);
        EXPECT_EQ(::SendMessageW(Form->ProgressBar1, PBM_GETPOS, 0, 0), 0);
        EXPECT_EQ(rtl::WideToUtf8(TextOf(Form->Edit1)), Empty);
        EXPECT_TRUE(FileExists(Empty + "__"));
        EXPECT_TRUE(ListDir(Empty + "__").empty());
    }
}

// Whatever leaves Button1Click reaches OnError (else the stop-icon box) as one message: an
// rtl::Exception's own, a standard exception's what(), and for anything else "Unknown error".
// The window takes the next click.
TEST_F(UnpackRun, FailureOfAClickReachesTheDispatchPointAsOneMessage) {
    const struct {
        const char* Name;
        std::function<void()> Throw;
        std::string Message;
    } Cases[] = {
        {"rtl::Exception", [] { throw rtl::Exception("Cannot open file x.snf", "why"); },
         "Cannot open file x.snf"},
        {"standard exception", [] { throw std::runtime_error("bad things"); }, "bad things"},
        {"anything else", [] { throw 42; }, "Unknown error"},
    };
    std::vector<std::string> Reported;
    Form->OnError = [&](const rtl::Exception& E) { Reported.push_back(E.Message()); };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Reported.clear();
        window::SetOpenDialogTestHook(
            [&](const window::TOpenDialog&) -> std::optional<std::string> {
                Case.Throw();
                return std::nullopt;
            });
        ::SendMessageW(Form->Button1, BM_CLICK, 0, 0);
        EXPECT_EQ(Reported, std::vector<std::string>{Case.Message});
    }
    const std::string Archive = Dir.Path("after.snf");
    WriteRawArchive(Archive, PackedArchive({"x"}));
    window::SetOpenDialogTestHook(
        [&](const window::TOpenDialog&) { return std::optional(Archive); });
    Reported.clear();
    ::SendMessageW(Form->Button1, BM_CLICK, 0, 0);
    EXPECT_TRUE(Reported.empty());
    EXPECT_EQ(ListDir(Archive + "__"), EntryNames(1));
}

} // namespace
