/*
 * Builds JSON text by appending to one string. Each value and key first goes through Separate,
 * which decides on the comma from two pieces of state: a flag per open bracket, and whether a key
 * was just written. Begin and End calls must pair up, as nothing here checks the nesting or that a
 * key is followed by a value.
 */
#include "snfsplit/JsonWriter.h"

#include "rtl/Utf8.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace cli {

namespace {

constexpr char Digits[] = "0123456789abcdef";

// Copies plain runs whole and stops only at a character that needs a decision: a quote, a
// backslash, a control character or the start of a multi-byte sequence.
void AppendEscaped(std::string& Out, std::string_view Text) {
    Out += '"';
    for (std::size_t I = 0; I < Text.size();) {
        // The common case, plain ASCII, a run at a time.
        const std::size_t Plain = I;
        // Bytes from 0x80 up end the run whether char is signed (they are negative) or not (they
        // are above 0x7F).
        while (I < Text.size() && Text[I] >= 0x20 && Text[I] < 0x7F && Text[I] != '"' &&
               Text[I] != '\\')
            ++I;
        Out.append(Text.substr(Plain, I - Plain));
        if (I == Text.size())
            break;
        char32_t Code = 0;
        const std::size_t Length = rtl::Utf8SequenceLength(Text.substr(I), Code);
        // No valid sequence starts here: one byte is replaced and skipped, so that the text after
        // it is still read.
        if (Length == 0) {
            Out += "\xEF\xBF\xBD"; // U+FFFD for each stray byte
            ++I;
            continue;
        }
        switch (Code) {
        case '"':
            Out += "\\\"";
            break;
        case '\\':
            Out += "\\\\";
            break;
        case '\n':
            Out += "\\n";
            break;
        case '\r':
            Out += "\\r";
            break;
        case '\t':
            Out += "\\t";
            break;
        default:
            // C0, DEL and C1 never reach a terminal or a line-based reader as they are: U+009B
            // is a terminal's CSI, U+0085 a line break to some readers.
            if (Code < 0x20 || (Code >= 0x7F && Code <= 0x9F))
                Out += {'\\', 'u', '0', '0', Digits[Code >> 4], Digits[Code & 15]};
            else
                Out.append(Text.substr(I, Length));
        }
        I += Length;
    }
    Out += '"';
}

} // namespace

void TJsonWriter::Separate() {
    // The comma, if one was due, went in before the key. For {"a":1,"b":2}, Key("a") clears the
    // object's first flag, the 1 gets no comma, and Key("b") writes one.
    if (FAfterKey) {
        FAfterKey = false;
        return;
    }
    // Outside every bracket there is no flag, and so no comma.
    if (!FFirst.empty()) {
        if (!FFirst.back())
            FText += ',';
        FFirst.back() = false;
    }
}

TJsonWriter& TJsonWriter::Open(char Bracket) {
    Separate();
    FText += Bracket;
    // Pushed after Separate, which must see the flag of the enclosing object or array, not the new
    // one's.
    FFirst.push_back(true);
    return *this;
}

TJsonWriter& TJsonWriter::Close(char Bracket) {
    FText += Bracket;
    // The enclosing flag was already cleared when this bracket opened, so the next value there
    // gets its comma.
    FFirst.pop_back();
    return *this;
}

TJsonWriter& TJsonWriter::BeginObject() {
    return Open('{');
}

TJsonWriter& TJsonWriter::EndObject() {
    return Close('}');
}

TJsonWriter& TJsonWriter::BeginArray() {
    return Open('[');
}

TJsonWriter& TJsonWriter::EndArray() {
    return Close(']');
}

TJsonWriter& TJsonWriter::Key(std::string_view Name) {
    Separate();
    FText += '"';
    FText += Name; // our own names: plain ASCII, nothing to escape
    FText += "\":";
    FAfterKey = true;
    return *this;
}

TJsonWriter& TJsonWriter::String(std::string_view Text) {
    Separate();
    AppendEscaped(FText, Text);
    return *this;
}

TJsonWriter& TJsonWriter::Number(std::int64_t Value) {
    Separate();
    FText += std::to_string(Value);
    return *this;
}

TJsonWriter& TJsonWriter::Number(double Value) {
    // Checked before Separate, so that a throw leaves the text and the flags as they were.
    if (!std::isfinite(Value))
        throw std::invalid_argument("JSON has no infinity or NaN");
    Separate();
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so to_chars cannot run out of room.
    std::array<char, 32> Text{};
    // General: 0.0005 where the shortest form would be 5e-04.
    const auto End =
        std::to_chars(Text.data(), Text.data() + Text.size(), Value, std::chars_format::general)
            .ptr;
    FText.append(Text.data(), End);
    return *this;
}

TJsonWriter& TJsonWriter::Bool(bool Value) {
    Separate();
    FText += Value ? "true" : "false";
    return *this;
}

TJsonWriter& TJsonWriter::Null() {
    Separate();
    FText += "null";
    return *this;
}

std::string HexBytes(std::string_view Bytes) {
    std::string Out;
    Out.reserve(Bytes.size() * 2);
    for (const char Byte : Bytes) {
        // Where char is signed, a byte such as 0xE9 would be negative and index outside Digits; as
        // unsigned it gives "e9".
        const auto Value = static_cast<unsigned char>(Byte);
        Out += Digits[Value >> 4];
        Out += Digits[Value & 15];
    }
    return Out;
}

} // namespace cli
