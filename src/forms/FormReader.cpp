/*
 * Walks the parsed tree depth first and applies it to a form that already exists. Each property
 * name is looked up in one table of setters, which check and convert the value through TReader
 * before they call the component. A component joins the form first, then gets its name, parent,
 * field and properties, and only after that are its own children made. The first failure throws
 * out of the walk, so a form whose read failed is only partly filled. Scaling comes last, once the
 * whole tree is in place.
 */
#include "forms/FormReader.h"

#include "forms/Button.h"
#include "forms/Edit.h"
#include "forms/Form.h"
#include "forms/FormError.h"
#include "forms/FormParser.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"
#include "forms/OpenDialog.h"
#include "forms/ProgressBar.h"
#include "forms/Scaling.h"

#include <climits>
#include <functional>
#include <map>
#include <memory>

namespace forms {

namespace {

class TReader;

// One property of one class (and its descendants): false when the component is of another
// class, so that the search goes on; throws when the value does not fit.
using TSetter = std::function<bool(TReader&, TComponent&, const TFormProperty&)>;

// Serves one ReadForm call. It borrows the form and the source name, so both must outlive it.
class TReader {
public:
    TReader(TForm& Form, std::string_view Source) : FForm(Form), FSource(Source) {}

    void Read(const TFormObject& Root);

    // Never returns, which lets the checks below go straight on to use the value they tested. Line
    // is 0 when no line of the layout is to blame.
    [[noreturn]] void Fail(int Line, std::string_view What) const {
        throw EFormError(FSource, Line, What);
    }

    // The parser keeps integers as long long, so the range is checked before the cast: with a
    // 32-bit int, 3000000000 fails here instead of turning into another number.
    int Int(const TFormProperty& P) {
        if (P.Value.Kind != TFormValue::vaInteger || P.Value.Integer < INT_MIN ||
            P.Value.Integer > INT_MAX)
            Fail(P.Line, P.Name + " takes a number");
        return static_cast<int>(P.Value.Integer);
    }
    const std::string& String(const TFormProperty& P) {
        if (P.Value.Kind != TFormValue::vaString)
            Fail(P.Line, P.Name + " takes a string");
        return P.Value.Text;
    }
    // Names match exactly: true in lower case is an unknown value, and 1 fails earlier because it
    // is not an identifier.
    bool Bool(const TFormProperty& P) { return Ident(P, {{"False", 0}, {"True", 1}}) != 0; }
    int Ident(const TFormProperty& P, const std::map<std::string_view, int>& Names) {
        if (P.Value.Kind != TFormValue::vaIdent)
            Fail(P.Line, P.Name + " takes a name");
        return Lookup(P, P.Value.Text, Names);
    }
    // Joins the items' values with a bitwise or: an empty set gives 0, and an item listed twice
    // changes nothing.
    int Set(const TFormProperty& P, const std::map<std::string_view, int>& Names) {
        if (P.Value.Kind != TFormValue::vaSet)
            Fail(P.Line, P.Name + " takes a set");
        int Result = 0;
        for (const auto& Item : P.Value.Items)
            Result |= Lookup(P, Item, Names);
        return Result;
    }
    const std::vector<unsigned char>& Binary(const TFormProperty& P) {
        if (P.Value.Kind != TFormValue::vaBinary)
            Fail(P.Line, P.Name + " takes binary data");
        return P.Value.Bytes;
    }
    // A handler is written as a plain identifier and looked up on the form, whichever component
    // the property belongs to. An unknown name stops the read, so the mistake shows at load and
    // not at the first click.
    TNotifyEvent Method(const TFormProperty& P) {
        if (P.Value.Kind != TFormValue::vaIdent)
            Fail(P.Line, P.Name + " takes a handler name");
        auto Handler = FForm.FindMethod(P.Value.Text);
        if (!Handler)
            Fail(P.Line, "unknown handler " + P.Value.Text);
        return Handler;
    }

private:
    int Lookup(const TFormProperty& P, const std::string& Name,
               const std::map<std::string_view, int>& Names) {
        auto It = Names.find(Name);
        if (It == Names.end())
            Fail(P.Line, "unknown value " + Name + " for " + P.Name);
        return It->second;
    }

    void ReadProperties(TComponent& Component, const TFormObject& Object);
    void ReadChildren(TComponent& Parent, const TFormObject& Object);

    TForm& FForm;
    std::string_view FSource;
};

// Wraps a setter for components of class T.
template <class T, class F> TSetter For(F Set) {
    // The class is tested before the value is looked at, so a row for another class returns false
    // without an error, even if the value would not suit it. The cast also accepts descendants of
    // T.
    return [Set](TReader& R, TComponent& C, const TFormProperty& P) {
        auto* Target = dynamic_cast<T*>(&C);
        if (Target)
            Set(R, *Target, P);
        return Target != nullptr;
    };
}

// Shared by the form's and the edit box's Color and by Font.Color; a colour name not listed here
// fails as an unknown value.
const std::map<std::string_view, int> Colors = {
    {"clBtnFace", clBtnFace}, {"clWindow", clWindow}, {"clWindowText", clWindowText}};

// Property name -> the setters of the classes that have it, most derived first.
const std::multimap<std::string_view, TSetter>& Setters() {
    using P = const TFormProperty&;
    // Built on the first call and kept for later reads. A multimap keeps equal keys in the order
    // listed, and the search ends at the first row that accepts the component, so the order of
    // rows with the same name matters.
    static const std::multimap<std::string_view, TSetter> Table = {
        // The form: its window, font and the measures it was designed with.
        {"Left", For<TControl>([](TReader& R, TControl& C, P V) { C.SetLeft(R.Int(V)); })},
        {"Top", For<TControl>([](TReader& R, TControl& C, P V) { C.SetTop(R.Int(V)); })},
        {"Width", For<TControl>([](TReader& R, TControl& C, P V) { C.SetWidth(R.Int(V)); })},
        {"Height", For<TControl>([](TReader& R, TControl& C, P V) { C.SetHeight(R.Int(V)); })},
        {"Caption", For<TControl>([](TReader& R, TControl& C, P V) { C.SetCaption(R.String(V)); })},
        {"ClientWidth", For<TForm>([](TReader& R, TForm& F, P V) { F.SetClientWidth(R.Int(V)); })},
        {"ClientHeight",
         For<TForm>([](TReader& R, TForm& F, P V) { F.SetClientHeight(R.Int(V)); })},
        {"BorderStyle", For<TForm>([](TReader& R, TForm& F, P V) {
             F.SetBorderStyle(static_cast<TBorderStyle>(R.Ident(
                 V, {{"bsNone", bsNone}, {"bsSingle", bsSingle}, {"bsSizeable", bsSizeable}})));
         })},
        {"BorderStyle", For<TEdit>([](TReader& R, TEdit& E, P V) {
             // An edit box has no sizeable frame, so bsSizeable is an unknown value here though
             // the form accepts it.
             E.SetBorderStyle(static_cast<TBorderStyle>(
                 R.Ident(V, {{"bsNone", bsNone}, {"bsSingle", bsSingle}})));
         })},
        {"BorderIcons", For<TForm>([](TReader& R, TForm& F, P V) {
             F.SetBorderIcons(R.Set(V, {{"biSystemMenu", biSystemMenu},
                                        {"biMinimize", biMinimize},
                                        {"biMaximize", biMaximize}}));
         })},
        {"Color", For<TForm>([](TReader& R, TForm& F, P V) {
             F.SetColor(static_cast<TColor>(R.Ident(V, Colors)));
         })},
        {"Color", For<TEdit>([](TReader& R, TEdit& E, P V) {
             E.SetColor(static_cast<TColor>(R.Ident(V, Colors)));
         })},
        {"Font.Name", For<TForm>([](TReader& R, TForm& F, P V) {
             // The font is copied, changed in one respect and set back whole, so Font.Name,
             // Font.Height and Font.Color can come in any order without undoing each other.
             TFont Font = F.Font();
             Font.SetName(R.String(V));
             F.SetFont(Font);
         })},
        {"Font.Height", For<TForm>([](TReader& R, TForm& F, P V) {
             TFont Font = F.Font();
             Font.SetHeight(R.Int(V));
             F.SetFont(Font);
         })},
        {"Font.Color", For<TForm>([](TReader& R, TForm& F, P V) {
             TFont Font = F.Font();
             Font.SetColor(static_cast<TColor>(R.Ident(V, Colors)));
             F.SetFont(Font);
         })},
        // Only the values the layer draws are accepted: regular text in the default charset.
        {"Font.Charset", For<TForm>([](TReader& R, TForm&, P V) {
             // Called for its check alone; the form is not touched. Font.Style below does the same
             // with an empty table of names, so [] passes and any item fails.
             R.Ident(V, {{"DEFAULT_CHARSET", 0}});
         })},
        {"Font.Style", For<TForm>([](TReader& R, TForm&, P V) { R.Set(V, {}); })},
        {"Icon.Data", For<TForm>([](TReader& R, TForm& F, P V) { F.SetIcon(R.Binary(V)); })},
        {"PixelsPerInch", For<TForm>([](TReader& R, TForm& F, P V) {
             if (R.Int(V) <= 0)
                 R.Fail(V.Line, "PixelsPerInch must be positive");
             F.SetPixelsPerInch(R.Int(V));
         })},
        {"TextHeight", For<TForm>([](TReader& R, TForm& F, P V) {
             // ReadForm later gives this to ScaleForm as the height the layout was designed with,
             // where zero or less would have no meaning.
             if (R.Int(V) <= 0)
                 R.Fail(V.Line, "TextHeight must be positive");
             F.SetTextHeight(R.Int(V));
         })},
        // Controls.
        {"TabOrder",
         For<TWinControl>([](TReader& R, TWinControl& C, P V) { C.SetTabOrder(R.Int(V)); })},
        {"TabStop",
         For<TWinControl>([](TReader& R, TWinControl& C, P V) { C.SetTabStop(R.Bool(V)); })},
        {"AutoSize", For<TLabel>([](TReader& R, TLabel& L, P V) { L.SetAutoSize(R.Bool(V)); })},
        {"Text", For<TEdit>([](TReader& R, TEdit& E, P V) { E.SetText(R.String(V)); })},
        {"ReadOnly", For<TEdit>([](TReader& R, TEdit& E, P V) { E.SetReadOnly(R.Bool(V)); })},
        {"OnClick", For<TButton>([](TReader& R, TButton& B, P V) { B.SetOnClick(R.Method(V)); })},
        {"Min", For<TProgressBar>([](TReader& R, TProgressBar& B, P V) { B.SetMin(R.Int(V)); })},
        {"Max", For<TProgressBar>([](TReader& R, TProgressBar& B, P V) { B.SetMax(R.Int(V)); })},
        {"Position",
         For<TProgressBar>([](TReader& R, TProgressBar& B, P V) { B.SetPosition(R.Int(V)); })},
        {"Smooth",
         For<TProgressBar>([](TReader& R, TProgressBar& B, P V) { B.SetSmooth(R.Bool(V)); })},
        {"Filter",
         For<TOpenDialog>([](TReader& R, TOpenDialog& D, P V) { D.SetFilter(R.String(V)); })},
        {"Title",
         For<TOpenDialog>([](TReader& R, TOpenDialog& D, P V) { D.SetTitle(R.String(V)); })},
        {"FileName",
         For<TOpenDialog>([](TReader& R, TOpenDialog& D, P V) { D.SetFileName(R.String(V)); })},
    };
    return Table;
}

// The classes a layout may create inside a form.
std::unique_ptr<TComponent> CreateComponent(std::string_view ClassName) {
    // Names are compared exactly, and an unlisted class gives nullptr, which ReadChildren reports
    // with its line. A new class needs a branch here, and rows in Setters for the properties it
    // does not inherit.
    if (ClassName == "TGroupBox")
        return std::make_unique<TGroupBox>();
    if (ClassName == "TLabel")
        return std::make_unique<TLabel>();
    if (ClassName == "TEdit")
        return std::make_unique<TEdit>();
    if (ClassName == "TButton")
        return std::make_unique<TButton>();
    if (ClassName == "TProgressBar")
        return std::make_unique<TProgressBar>();
    if (ClassName == "TOpenDialog")
        return std::make_unique<TOpenDialog>();
    return nullptr;
}

void TReader::Read(const TFormObject& Root) {
    // Checked before anything is changed, so a layout of another class leaves the form untouched.
    if (Root.ClassName != FForm.ClassName())
        Fail(Root.Line,
             "the layout is of " + Root.ClassName + ", not of " + std::string(FForm.ClassName()));
    FForm.SetName(Root.Name);
    // The form's own properties come before its children so that its font is set when labels
    // inside it measure their captions.
    ReadProperties(FForm, Root);
    ReadChildren(FForm, Root);
    // Fields are bound while children are read, so only now is it known which were left out. The
    // first one found ends the read.
    for (const auto& Field : FForm.UnboundFields())
        Fail(0, "no component for the field " + Field);
}

void TReader::ReadProperties(TComponent& Component, const TFormObject& Object) {
    for (const auto& Property : Object.Properties) {
        // For BorderStyle on a TEdit, the range holds two rows: the TForm row returns false, then
        // the TEdit row sets the value and ends the loop. Min on a TLabel finds one row, which
        // refuses it, and is reported as unknown just like a misspelt name.
        auto [First, Last] = Setters().equal_range(Property.Name);
        bool Done = false;
        for (auto It = First; It != Last && !Done; ++It)
            Done = It->second(*this, Component, Property);
        if (!Done)
            Fail(Property.Line, "unknown property " + Property.Name + " of " + Object.ClassName);
    }
}

void TReader::ReadChildren(TComponent& Parent, const TFormObject& Object) {
    for (const auto& Child : Object.Children) {
        auto Created = CreateComponent(Child.ClassName);
        if (!Created)
            Fail(Child.Line, "unknown class " + Child.ClassName);
        // Names must be unique across the whole form, not just within one parent, since fields are
        // bound by name. The form's own name is compared separately.
        if (FForm.FindComponent(Child.Name) || Child.Name == FForm.Name())
            Fail(Child.Line, "a component named " + Child.Name + " already exists");
        // Ownership passes to the form here; the reference is what the remaining steps work on.
        auto& Component = FForm.InsertComponent(std::move(Created));
        Component.SetName(Child.Name);
        // The parent is set before the properties because an autosizing label measures its caption
        // in the font it inherits. A component that is not a control skips this step.
        if (auto* Control = dynamic_cast<TControl*>(&Component)) {
            auto* Container = dynamic_cast<TWinControl*>(&Parent);
            if (!Container)
                Fail(Child.Line, Object.Name + " cannot hold the control " + Child.Name);
            Control->SetParent(Container);
        }
        // A component without a matching field is allowed; one whose field has another type is
        // not.
        if (FForm.HasField(Child.Name) && !FForm.BindField(Child.Name, Component))
            Fail(Child.Line, "the field " + Child.Name + " is not of class " + Child.ClassName);
        ReadProperties(Component, Child);
        ReadChildren(Component, Child);
    }
}

} // namespace

void ReadForm(TForm& Form, std::string_view Source, std::string_view Text) {
    // The tree is a temporary that lasts until Read returns, as the references given out by String
    // and Binary point into it.
    TReader(Form, Source).Read(ParseForm(Source, Text));
    // Measured only after the read, when the form has its font. With a TextHeight of 13 and text
    // drawn 16 high, this calls ScaleForm(Form, 16, 13); equal heights need no scaling.
    const int Current = Form.CurrentTextHeight();
    if (Current != Form.TextHeight())
        ScaleForm(Form, Current, Form.TextHeight());
}

} // namespace forms
