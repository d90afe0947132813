// What a command-line program needs from its process on every system: its arguments as UTF-8,
// standard output and error that pass UTF-8 through unchanged, and whether a person watches.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace rtl {

// The arguments, program name first, in UTF-8. POSIX passes them as they came; Windows
// rebuilds them from the wide command line, so a name outside the code page survives.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Makes stdout and stderr carry UTF-8 bytes as written: no "\n" to "\r\n" turning, and a
// Windows console shows them as UTF-8 until the program ends. Nothing to do on POSIX.
void UseUtf8Output();

// Whether Stream is a terminal that draws the progress bar's "\r" and erase-line codes.
bool IsTerminal(std::FILE* Stream);

// How many columns the terminal Stream shows; 0 where it cannot be told.
int TerminalColumns(std::FILE* Stream);

// From the first call on, TerminalResized() says whether the terminal may have changed its
// size since it last said so: POSIX notes SIGWINCH (in a flag; the handler does nothing more,
// and reads and writes go on through it), a Windows console sends no signal, so there it is
// always true and the width is asked afresh each time.
bool TerminalResized();

} // namespace rtl
