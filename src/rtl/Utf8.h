// Reading UTF-8 one character at a time, strictly: what the command line quotes and what JSON
// output replaces is told apart here, once.
#pragma once

#include <cstddef>
#include <string_view>

namespace rtl {

// Length of the valid UTF-8 sequence that starts Text (which must not be empty), with its code
// point in Code, or 0 when it starts with a byte that begins none (overlong forms, surrogates
// and code points past U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view Text, char32_t& Code);

// Whether all of Text is valid UTF-8.
bool IsUtf8(std::string_view Text);

} // namespace rtl
