/*
 * Turns a stored layout's text into a tree of objects, properties and typed values, by recursive
 * descent over trimmed, non-blank lines. ParseObject takes a head line that is already read and
 * pulls further lines until its "end", calling itself for nested objects and ParseProperty for the
 * rest. The methods share one read position and line counter, so each must consume exactly its own
 * lines. The first error throws EFormError and no partial tree is returned. Names and classes are
 * checked for form only, not for whether they exist.
 */
#include "forms/FormParser.h"

#include "forms/FormError.h"

#include <cctype>
#include <charconv>

namespace forms {

namespace {

// The cast matters: the character functions are undefined for negative values, which a plain char
// above 127 can have.
bool IsIdentStart(char C) {
    return std::isalpha(static_cast<unsigned char>(C)) || C == '_';
}
bool IsIdentChar(char C) {
    return std::isalnum(static_cast<unsigned char>(C)) || C == '_';
}

std::string_view Trim(std::string_view S) {
    while (!S.empty() && std::isspace(static_cast<unsigned char>(S.front())))
        S.remove_prefix(1);
    while (!S.empty() && std::isspace(static_cast<unsigned char>(S.back())))
        S.remove_suffix(1);
    return S;
}

// An identifier, or with Dotted a chain of them such as Font.Height.
bool IsIdent(std::string_view S, bool Dotted) {
    // True where a new part must begin, so "Font..Height" and "1st" are refused.
    bool AtStart = true;
    for (char C : S) {
        if (AtStart) {
            if (!IsIdentStart(C))
                return false;
            AtStart = false;
        } else if (Dotted && C == '.') {
            AtStart = true;
        } else if (!IsIdentChar(C)) {
            return false;
        }
    }
    // Still at a start means the text was empty or ended in a dot, as "Font." does.
    return !AtStart;
}

class TParser {
public:
    // Keeps views, not copies: both texts must outlive the parser.
    TParser(std::string_view Source, std::string_view Text) : FSource(Source), FText(Text) {}

    TFormObject Parse() {
        std::string_view Line;
        if (!NextLine(Line))
            throw EFormError(FSource, 0, "the layout is empty");
        TFormObject Root = ParseObject(Line);
        // A layout holds exactly one root object; blank lines after it are fine.
        if (NextLine(Line))
            Fail("text after the end of " + Root.Name);
        return Root;
    }

private:
    // Reports the line read last, so call it before reading on.
    [[noreturn]] void Fail(std::string_view What) const { throw EFormError(FSource, FLine, What); }

    // The next line that is not blank, trimmed; false at the end of the text.
    bool NextLine(std::string_view& Line) {
        while (FPos < FText.size()) {
            auto End = FText.find('\n', FPos);
            // The last line may lack a newline.
            if (End == std::string_view::npos)
                End = FText.size();
            Line = Trim(FText.substr(FPos, End - FPos));
            // May step one past the end of the text, which the loop condition then catches.
            FPos = End + 1;
            // Blank lines count too, so that error messages match the file.
            ++FLine;
            if (!Line.empty())
                return true;
        }
        return false;
    }

    TFormObject ParseObject(std::string_view Head) {
        TFormObject Object;
        // Taken now, as reading the body moves FLine on.
        Object.Line = FLine;
        constexpr std::string_view Keyword = "object ";
        auto Colon = Head.find(':');
        if (Head.substr(0, Keyword.size()) != Keyword || Colon == std::string_view::npos)
            Fail("expected 'object Name: TClass'");
        auto Name = Trim(Head.substr(Keyword.size(), Colon - Keyword.size()));
        auto Class = Trim(Head.substr(Colon + 1));
        if (!IsIdent(Name, false) || !IsIdent(Class, false))
            Fail("expected 'object Name: TClass'");
        Object.Name = Name;
        Object.ClassName = Class;

        std::string_view Line;
        while (NextLine(Line)) {
            // Ends the innermost open object, since nested ones consume their own "end" in the
            // recursive call.
            if (Line == "end")
                return Object;
            if (Line.substr(0, Keyword.size()) == Keyword)
                Object.Children.push_back(ParseObject(Line));
            else
                Object.Properties.push_back(ParseProperty(Line));
        }
        Fail("'end' of " + Object.Name + " is missing");
    }

    TFormProperty ParseProperty(std::string_view Line) {
        TFormProperty Property;
        Property.Line = FLine;
        // The first "=" splits the line, so a string value may contain more of them: Caption =
        // 'a=b' is read whole.
        auto Equals = Line.find('=');
        if (Equals == std::string_view::npos)
            Fail("expected 'Name = value'");
        auto Name = Trim(Line.substr(0, Equals));
        if (!IsIdent(Name, true))
            Fail("'" + std::string(Name) + "' is not a property name");
        Property.Name = Name;
        // May read further lines when the value is binary data; Property.Line already holds the
        // first.
        Property.Value = ParseValue(Trim(Line.substr(Equals + 1)));
        return Property;
    }

    TFormValue ParseValue(std::string_view Text) {
        TFormValue Value;
        if (Text.empty())
            Fail("a value is missing");
        // The first character decides the kind. What is neither quoted, bracketed nor an
        // identifier has to be a whole decimal number.
        if (Text.front() == '\'') {
            Value.Kind = TFormValue::vaString;
            Value.Text = ParseString(Text);
        } else if (Text.front() == '[') {
            Value.Kind = TFormValue::vaSet;
            Value.Items = ParseSet(Text);
        } else if (Text.front() == '{') {
            Value.Kind = TFormValue::vaBinary;
            Value.Bytes = ParseBinary(Text.substr(1));
        } else if (IsIdent(Text, false)) {
            Value.Kind = TFormValue::vaIdent;
            Value.Text = Text;
        } else {
            Value.Kind = TFormValue::vaInteger;
            auto [End, Error] =
                std::from_chars(Text.data(), Text.data() + Text.size(), Value.Integer);
            // Both checks are needed: the error code catches non-numbers and overflow, the end
            // pointer catches leftovers, as in "12px".
            if (Error != std::errc() || End != Text.data() + Text.size())
                Fail("cannot read the value " + std::string(Text));
        }
        return Value;
    }

    std::string ParseString(std::string_view Text) {
        std::string Result;
        // Skips the opening quote.
        std::size_t I = 1;
        for (;;) {
            if (I >= Text.size())
                Fail("a string is not closed");
            if (Text[I] == '\'') {
                // A doubled quote stands for one and does not close the string: 'it''s' gives
                // it's.
                if (I + 1 < Text.size() && Text[I + 1] == '\'') {
                    Result += '\'';
                    I += 2;
                    continue;
                }
                break;
            }
            Result += Text[I++];
        }
        if (I + 1 != Text.size())
            Fail("text after a string");
        return Result;
    }

    std::vector<std::string> ParseSet(std::string_view Text) {
        if (Text.back() != ']')
            Fail("a set is not closed");
        std::vector<std::string> Items;
        // Drops both brackets; "[]" leaves nothing and gives an empty set.
        auto Inner = Trim(Text.substr(1, Text.size() - 2));
        while (!Inner.empty()) {
            auto Comma = Inner.find(',');
            auto Item = Trim(Inner.substr(0, Comma));
            if (!IsIdent(Item, false))
                Fail("a set holds identifiers only");
            Items.emplace_back(Item);
            if (Comma == std::string_view::npos)
                break;
            // After a comma another item must follow, so "[a,]" is refused.
            Inner = Trim(Inner.substr(Comma + 1));
            if (Inner.empty())
                Fail("a set item is missing");
        }
        return Items;
    }

    // Hex digits up to the closing brace, which may come lines later.
    std::vector<unsigned char> ParseBinary(std::string_view Text) {
        std::string Digits;
        const int Start = FLine;
        for (;;) {
            auto Close = Text.find('}');
            // Without a brace Close is npos and substr takes the whole line.
            Digits += Text.substr(0, Close);
            if (Close != std::string_view::npos) {
                if (!Trim(Text.substr(Close + 1)).empty())
                    Fail("text after binary data");
                break;
            }
            if (!NextLine(Text)) {
                // Points the error at the line where the data began, not at the end of the text.
                FLine = Start;
                Fail("binary data is not closed");
            }
        }
        std::vector<unsigned char> Bytes;
        // Checked over all lines joined, so a byte's two digits may be split between lines. It
        // also keeps the loop below from reading past the end.
        if (Digits.size() % 2 != 0)
            Fail("binary data has an odd number of hex digits");
        for (std::size_t I = 0; I < Digits.size(); I += 2) {
            unsigned Byte = 0;
            auto [End, Error] = std::from_chars(Digits.data() + I, Digits.data() + I + 2, Byte, 16);
            // The end pointer catches a pair such as "4G", where the first digit alone would
            // parse.
            if (Error != std::errc() || End != Digits.data() + I + 2)
                Fail("binary data holds something that is not hex");
            Bytes.push_back(static_cast<unsigned char>(Byte));
        }
        return Bytes;
    }

    std::string_view FSource;
    std::string_view FText;
    std::size_t FPos = 0;
    // Number of the line read last, counted from 1; 0 before the first read.
    int FLine = 0;
};

} // namespace

// Each call uses a fresh parser, so no position carries over between layouts.
TFormObject ParseForm(std::string_view Source, std::string_view Text) {
    return TParser(Source, Text).Parse();
}

} // namespace forms
