// One JSON value built up in a string, for the command line's machine-readable output: objects,
// arrays, strings, numbers, true/false and null, with the commas put in by the writer. Strings
// always come out as valid JSON: a byte that is not UTF-8 becomes U+FFFD (the caller adds the
// exact bytes elsewhere where they matter), a control character (C0, DEL, C1) a \u escape.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cli {

class TJsonWriter {
public:
    TJsonWriter& BeginObject();
    TJsonWriter& EndObject();
    TJsonWriter& BeginArray();
    TJsonWriter& EndArray();
    // The next member's name, plain ASCII; its value follows with any of the calls below or a
    // Begin.
    TJsonWriter& Key(std::string_view Name);

    TJsonWriter& String(std::string_view Text);
    TJsonWriter& Number(std::int64_t Value);
    // Shortest form that reads back as the same double; must be finite.
    TJsonWriter& Number(double Value);
    TJsonWriter& Bool(bool Value);
    TJsonWriter& Null();

    const std::string& Text() const { return FText; }
    // The text, handed over rather than copied: a listing may run to megabytes. The writer
    // goes on from an empty text, so a long value can go out a piece at a time.
    std::string Take() { return std::exchange(FText, {}); }

private:
    // Before a value or a key: a comma unless it is the first in its object or array.
    void Separate();
    TJsonWriter& Open(char Bracket);
    TJsonWriter& Close(char Bracket);

    std::string FText;
    std::vector<bool> FFirst; // per open object or array: nothing written in it yet
    bool FAfterKey = false;
};

// Bytes as lowercase hexadecimal, two digits each: the lossless form of a name that is not
// UTF-8.
std::string HexBytes(std::string_view Bytes);

} // namespace cli
