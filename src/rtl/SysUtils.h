// Small file-system helpers the engine needs besides streams.
#pragma once

#include <string>

namespace rtl {

// Separator between a folder and the names inside it.
#ifdef _WIN32
inline constexpr char PathDelim = '\\';
#else
inline constexpr char PathDelim = '/';
#endif

// Creates one folder level. Callers that only want the folder to be there ignore the result:
// a folder that could not be made shows up as the first file that cannot be created in it.
bool CreateDir(const std::string& Dir);

// Removes one file, which must not be open (Windows refuses to remove a file we hold).
// Returns whether it is gone.
bool RemoveFile(const std::string& FileName);

// Whether anything has this name, a link (dangling or not) included: asked without following it.
bool NameTaken(const std::string& FileName);

// Whether Dir names an existing folder (or a link to one).
bool DirectoryExists(const std::string& Dir);

} // namespace rtl
