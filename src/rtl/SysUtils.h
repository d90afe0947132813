// Small file-system helpers the engine needs besides streams.
#pragma once

#include "rtl/Folder.h"

#include <string>

namespace rtl {

// Separator between a folder and the names inside it.
#ifdef _WIN32
inline constexpr char PathDelim = '\\';
#else
inline constexpr char PathDelim = '/';
#endif

// Creates one folder level (inside In, as every call here taking one). Callers that only want the
// folder to be there ignore the result: a folder that could not be made shows up as the first file
// that cannot be created in it.
bool CreateDir(const TFolder& In, const std::string& Dir);
inline bool CreateDir(const std::string& Dir) {
    return CreateDir(TFolder(), Dir);
}

// Removes one file, which must not be open (Windows refuses to remove a file we hold).
// Returns whether it is gone.
bool RemoveFile(const TFolder& In, const std::string& FileName);
inline bool RemoveFile(const std::string& FileName) {
    return RemoveFile(TFolder(), FileName);
}

// Whether anything has this name, a link (dangling or not) included: asked without following it.
bool NameTaken(const TFolder& In, const std::string& FileName);
inline bool NameTaken(const std::string& FileName) {
    return NameTaken(TFolder(), FileName);
}

// Whether Dir names an existing folder (or a link to one).
bool DirectoryExists(const std::string& Dir);

// How many processors this process may run on (its affinity, not the machine's count); at
// least 1.
unsigned UsableCores();

} // namespace rtl
