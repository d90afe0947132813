// The texts the application derives by rule: its title, and the wording of its error box.
#pragma once

#include <string>
#include <string_view>

namespace forms {

// The executable's file name without its folder, cut at its first ".", first character as it
// is and the rest in lower case: "/opt/SNF.Unpack.EXE" gives "Snf".
std::string TitleFromExeName(std::string_view ExePath);

// The message with a "." added, unless it is empty or already ends in "." or in a character
// below "." (a blank, a control character, or "!" to "-").
std::string ErrorBoxText(std::string_view Message);

} // namespace forms
