// Reads the text of a stored layout into a tree of objects and properties, keeping line numbers
// for errors. Knows the syntax only; what the names mean is the reader's business.
//
//   object Form1: TForm1            one object per block, nested objects inside
//     Caption = 'It''s here'        strings in single quotes, '' for a quote
//     Left = 203                    integers
//     BorderStyle = bsSingle        identifiers (also True and False)
//     BorderIcons = [biSystemMenu]  sets of identifiers
//     Icon.Data = {89504E47...}     bytes in hex, may run over several lines
//   end
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace forms {

struct TFormValue {
    enum TKind { vaInteger, vaString, vaIdent, vaSet, vaBinary };
    TKind Kind = vaInteger;
    long long Integer = 0;
    std::string Text; // string or identifier
    std::vector<std::string> Items;
    std::vector<unsigned char> Bytes;
};

struct TFormProperty {
    std::string Name;
    TFormValue Value;
    int Line = 0;
};

struct TFormObject {
    std::string Name;
    std::string ClassName;
    int Line = 0;
    std::vector<TFormProperty> Properties;
    std::vector<TFormObject> Children;
};

// Throws EFormError naming Source and the line at the first thing it cannot read.
TFormObject ParseForm(std::string_view Source, std::string_view Text);

} // namespace forms
