// The behaviour the layer's controls hold for every backend, on the fake one: the click
// dispatch, the progress bar's range and repaints, the first focus, closing the main form,
// and where the file dialog opens and for whom.
#include "ControlSteps.h"
#include "FakeNative.h"

#include "forms/Application.h"
#include "forms/Button.h"
#include "forms/DialogPlacement.h"
#include "forms/Form.h"
#include "forms/OpenDialog.h"
#include "forms/ProgressBar.h"
#include "rtl/Exception.h"

#include <gtest/gtest.h>

#include <functional>

using namespace forms;

namespace {

class TTestForm : public TForm {
public:
    TTestForm() {
        Publish("Button1", Button1);
        Publish("Bar", Bar);
        Publish("Dialog", Dialog);
        ReadLayout("Test.form", R"(object Form1: TTestForm
  ClientWidth = 260
  ClientHeight = 100
  TextHeight = 13
  object Bar: TProgressBar
    Width = 100
    Height = 9
  end
  object Button1: TButton
    TabOrder = 1
  end
  object Other: TButton
    TabOrder = 2
  end
  object Dialog: TOpenDialog
  end
end
)");
    }
    std::string_view ClassName() const override { return "TTestForm"; }

    TButton* Button1;
    TProgressBar* Bar;
    TOpenDialog* Dialog;
};

fake::TProgressBar& FakeBar(const TProgressBar& Bar) {
    return dynamic_cast<fake::TProgressBar&>(Bar.Native());
}

} // namespace

// Whatever a handler throws ends up with the application, never in the toolkit's event loop.
TEST(SharedControls, ClickDispatchHandsEveryExceptionToTheApplication) {
    struct {
        int Kind;
        const char* Message;
    } const Cases[] = {{0, "Stream read error"}, {1, "vector"}, {2, "Unknown error"}};
    for (const auto& C : Cases) {
        TTestForm Form;
        Form.Button1->SetOnClick([Kind = C.Kind](TObject*) { controlsteps::ThrowKind(Kind); });
        TObject* Sender = nullptr;
        std::string Reported;
        Application->SetOnException([&](TObject* S, const rtl::Exception& E) {
            Sender = S;
            Reported = E.Message();
        });
        dynamic_cast<fake::TButton&>(Form.Button1->Native()).Press();
        Application->SetOnException(nullptr);
        EXPECT_EQ(Sender, static_cast<TObject*>(Form.Button1));
        EXPECT_EQ(Reported, C.Message);
    }
}

// Without an OnException handler the error box shows the message with its period, under the
// application's title: the stored words alone, never the reason or the place that the command
// line adds.
TEST(SharedControls, UnhandledClickErrorGoesToTheErrorBox) {
    struct {
        std::function<void()> Throw;
        const char* Box;
    } const Cases[] = {
        {[] { throw rtl::EFOpenError("/tmp/a.snf"); }, "Cannot open file /tmp/a.snf."},
        {[] { throw rtl::EFOpenError("/tmp/a.snf", "Permission denied"); },
         "Cannot open file /tmp/a.snf."},
        {[] { throw rtl::EFCreateError("/tmp/a.snf__/1.wav", "Read-only file system"); },
         "Cannot create file /tmp/a.snf__/1.wav."},
        {[] {
             rtl::EReadError E("negative length");
             E.SetPlace("entry 2");
             throw E;
         },
         "Stream read error."},
        {[] { throw rtl::EWriteError("No space left on device"); }, "Stream write error."},
    };
    for (const auto& C : Cases) {
        TTestForm Form;
        Form.Button1->SetOnClick([&](TObject*) { C.Throw(); });
        dynamic_cast<fake::TButton&>(Form.Button1->Native()).Press();
        EXPECT_EQ(fake::Modals().BoxTitle, Application->Title());
        EXPECT_EQ(fake::Modals().BoxText, C.Box);
    }
}

// Each step is "min=N", "max=N" or "pos=N", applied to a bar at 0..100, position 0. Heard is
// what assistive clients are told of the value on the way, one event per move.
TEST(SharedControls, ProgressBarKeepsPositionInRange) {
    struct {
        const char* Steps;
        int Min, Max, Position;
        std::vector<int> Heard;
    } const Cases[] = {
        {"", 0, 100, 0, {}},
        {"pos=40", 0, 100, 40, {40}},
        {"pos=40 pos=40", 0, 100, 40, {40}},
        {"pos=101", 0, 100, 100, {100}},
        {"pos=-1", 0, 100, 0, {}},
        {"max=10 pos=10 min=0 max=3", 0, 3, 3, {10, 3}},
        {"max=3 pos=3 max=10", 0, 10, 3, {3}},
        {"pos=5 min=20", 20, 100, 20, {5, 20}},
        {"pos=7 max=0", 0, 0, 0, {7, 0}},
        {"max=0 pos=1", 0, 0, 0, {}},
    };
    for (const auto& C : Cases) {
        TProgressBar Bar;
        controlsteps::ApplyBarSteps(Bar, C.Steps);
        EXPECT_EQ(Bar.Min(), C.Min) << C.Steps;
        EXPECT_EQ(Bar.Max(), C.Max) << C.Steps;
        EXPECT_EQ(Bar.Position(), C.Position) << C.Steps;
        EXPECT_EQ(FakeBar(Bar).Heard, C.Heard) << C.Steps;
    }
}

// A run of many small entries must not cost a repaint each: the bar paints when the filled
// width changes, and a new width is painted whole.
TEST(SharedControls, ProgressBarPaintsOnlyWhenTheFillChanges) {
    TTestForm Form;
    auto& Paints = FakeBar(*Form.Bar).Paints;
    Paints.clear();
    Form.Bar->SetMax(1000); // 100 pixels: ten steps per pixel
    Form.Bar->SetPosition(5);
    EXPECT_TRUE(Paints.empty());
    Form.Bar->SetPosition(10);
    EXPECT_EQ(Paints, std::vector<int>{1});
    Form.Bar->SetWidth(200);
    EXPECT_EQ(Paints, (std::vector<int>{1, 2}));
}

// The first tab stop gets the focus as the form shows, unless a control has it already; the
// progress bar is no tab stop.
TEST(SharedControls, ShowFocusesTheFirstTabStop) {
    TTestForm Form;
    Form.Show();
    EXPECT_EQ(Form.ActiveControl(), Form.Button1);
    auto* Other = dynamic_cast<TWinControl*>(Form.FindComponent("Other"));
    Other->SetFocus();
    Form.Show();
    EXPECT_EQ(Form.ActiveControl(), Other);
}

// Closing another form leaves the program running.
TEST(SharedControls, ClosingTheMainFormEndsTheProgram) {
    TTestForm* Main = nullptr;
    Application->CreateForm(Main);
    TTestForm* Second = nullptr;
    Application->CreateForm(Second);
    Second->Close();
    EXPECT_FALSE(Application->Terminated());
    Main->Close();
    EXPECT_TRUE(Application->Terminated());
    Application->Run(); // lets the forms go
}

// The dialog belongs to the main form, or with none to the form that owns it; it opens
// centred across the monitor, a third of the spare height down.
TEST(SharedControls, OpenDialogOwnerAndPlace) {
    TTestForm Form;
    Form.Dialog->SetFilter("Archives|*.snf");
    Form.Dialog->SetTitle("Pick");
    fake::Modals().DialogAnswer = "/a/b.snf";
    ASSERT_TRUE(Form.Dialog->Execute());
    EXPECT_EQ(Form.Dialog->FileName(), "/a/b.snf");
    EXPECT_EQ(fake::Modals().Owner, &Form.Native());
    EXPECT_EQ(fake::Modals().DialogOptions.Filter, "Archives|*.snf");
    EXPECT_EQ(fake::Modals().DialogOptions.Title, "Pick");
    fake::Modals().DialogAnswer = std::nullopt;
    EXPECT_FALSE(Form.Dialog->Execute());
    EXPECT_EQ(fake::Modals().DialogOptions.FileName, "/a/b.snf");
    EXPECT_EQ(Form.Dialog->FileName(), "/a/b.snf");

    struct {
        TRect Area;
        TSize Outer;
        int X, Y;
    } const Places[] = {
        {{0, 0, 1000, 700}, {400, 301}, 300, 133},
        {{-1280, 24, 1280, 1000}, {600, 400}, -940, 224},
        {{0, 0, 300, 200}, {400, 300}, -50, -33},
    };
    for (const auto& P : Places) {
        const TPoint Corner = PlaceDialog(P.Area, P.Outer);
        EXPECT_EQ(Corner.X, P.X);
        EXPECT_EQ(Corner.Y, P.Y);
    }
}
