/*
 * Turns the embedded layout text into the places, captions and tab order that tests expect of the
 * form. The text is first read into a flat list of objects, the form at the front and each later
 * one naming its parent; those with a width then become controls. The result is built on first use
 * and shared, so references handed out stay valid until the program ends. A missing required
 * number or an unknown control name throws.
 */
#include "window-shared/StoredLayout.h"

#include <cctype>
#include <map>
#include <sstream>
#include <stdexcept>

// The layout the program is built from, embedded beside Unit1.
extern const std::string_view Unit1_form;

namespace snftest {

namespace {

// The test's own reading of the few fields it needs, independent of the layer's parser, so that
// a fault there cannot move the expected values along with the actual ones. Lines only:
// "object Name: Class", "end", "Name = 123" and "Name = 'text'"; other values are skipped.
struct TObject {
    std::string Name, ClassName, Parent;
    // std::less<> lets a lookup take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> Texts;
    std::map<std::string, int, std::less<>> Integers;
};

// Drops the indent, and at the end also the '\r' that getline leaves on a line ending in "\r\n".
std::string Trimmed(const std::string& Line) {
    const auto First = Line.find_first_not_of(' ');
    const auto Last = Line.find_last_not_of(" \r");
    return First == std::string::npos ? std::string() : Line.substr(First, Last - First + 1);
}

// Drops the outer quotes and turns each doubled quote into one: 'It''s' gives It's.
std::string Unquoted(const std::string& Value) {
    std::string Text;
    for (std::size_t I = 1; I + 1 < Value.size(); ++I) {
        Text += Value[I];
        if (Value[I] == '\'' && Value[I + 1] == '\'')
            ++I;
    }
    return Text;
}

std::vector<TObject> ReadObjects(std::string_view Layout) {
    std::vector<TObject> Objects;
    // Indexes of the objects not yet closed, innermost last. Pointers would dangle when Objects
    // grows.
    std::vector<std::size_t> Open;
    std::istringstream In{std::string(Layout)};
    bool InBytes = false;
    for (std::string Line; std::getline(In, Line);) {
        Line = Trimmed(Line);
        if (InBytes) {
            // A byte block runs until a line ending in '}'. The empty test comes first because
            // back() needs a character.
            InBytes = Line.empty() || Line.back() != '}';
            continue;
        }
        if (Line.rfind("object ", 0) == 0) {
            const auto Colon = Line.find(':');
            TObject Object;
            // "object " is 7 characters long: in "object Edit1: TEdit" the colon is at 12, so 5
            // characters are taken.
            Object.Name = Line.substr(7, Colon - 7);
            Object.ClassName = Trimmed(Line.substr(Colon + 1));
            if (!Open.empty())
                Object.Parent = Objects[Open.back()].Name;
            // Taken before the push below, so the size is the new object's own index.
            Open.push_back(Objects.size());
            Objects.push_back(Object);
        } else if (Line == "end") {
            Open.pop_back();
        } else if (const auto Equals = Line.find(" = "); Equals != std::string::npos) {
            // Value has at least one character: a trimmed line cannot end in " = ", so front() and
            // back() are valid.
            const std::string Name = Line.substr(0, Equals), Value = Line.substr(Equals + 3);
            if (Value.front() == '{')
                InBytes = Value.back() != '}';
            else if (Value.front() == '\'')
                Objects[Open.back()].Texts[Name] = Unquoted(Value);
            else if (Value.front() == '-' ||
                     std::isdigit(static_cast<unsigned char>(Value.front())))
                Objects[Open.back()].Integers[Name] = std::stoi(Value);
        }
    }
    return Objects;
}

// Throws rather than returning 0, which would look like a real position.
int IntegerOf(const TObject& Object, std::string_view Property) {
    const auto Found = Object.Integers.find(Property);
    if (Found == Object.Integers.end())
        throw std::runtime_error(Object.Name + " has no integer " + std::string(Property));
    return Found->second;
}

TStoredForm Read() {
    const std::vector<TObject> Objects = ReadObjects(Unit1_form);
    // The form's line comes before those of its children, so it is first; at() throws if the
    // layout holds no object.
    const TObject& Root = Objects.at(0);
    TStoredForm Form;
    Form.Name = Root.Name;
    Form.Left = IntegerOf(Root, "Left");
    Form.Top = IntegerOf(Root, "Top");
    Form.ClientWidth = IntegerOf(Root, "ClientWidth");
    Form.ClientHeight = IntegerOf(Root, "ClientHeight");
    for (std::size_t I = 1; I < Objects.size(); ++I) {
        const TObject& Object = Objects[I];
        if (!Object.Integers.count("Width")) // a component with no place, such as the dialog
            continue;
        TStoredControl Control;
        Control.Name = Object.Name;
        Control.ClassName = Object.ClassName;
        Control.Parent = Object.Parent;
        Control.Left = IntegerOf(Object, "Left");
        Control.Top = IntegerOf(Object, "Top");
        Control.Width = IntegerOf(Object, "Width");
        Control.Height = IntegerOf(Object, "Height");
        if (const auto Caption = Object.Texts.find("Caption"); Caption != Object.Texts.end())
            Control.Caption = Caption->second;
        // Without a stored TabOrder the control keeps the value its struct starts with.
        if (Object.Integers.count("TabOrder"))
            Control.TabOrder = IntegerOf(Object, "TabOrder");
        Form.Controls.push_back(Control);
    }
    return Form;
}

} // namespace

const TStoredForm& Form1Layout() {
    // Read once, on the first call; if reading throws, the next call tries again.
    static const TStoredForm Layout = Read();
    return Layout;
}

// Finds placed controls only: the form itself and components without a width are not in the list.
const TStoredControl& StoredControl(std::string_view Name) {
    for (const auto& Control : Form1Layout().Controls)
        if (Control.Name == Name)
            return Control;
    throw std::runtime_error("Unit1.form has no control " + std::string(Name));
}

} // namespace snftest
