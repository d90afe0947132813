// Building archives and reading back what the unpacker wrote, for tests. Archives are made
// from offsets and bytes in the test itself, never from binary fixtures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace snftest {

// The bytes of an archive: the count (Offsets.size(), which must fit 16 bits), each offset
// as stored (a negative one is written as its two's complement), then Data.
std::string ArchiveBytes(const std::vector<std::int32_t>& Offsets, const std::string& Data);

// An archive whose entries lie back to back right after the table, in order.
std::string PackedArchive(const std::vector<std::string>& Entries);

// Head size of an archive with Count entries: where a packed archive's first entry starts.
std::int32_t HeadSize(std::size_t Count);

// Little-endian bytes, for heads put together by hand (damaged or cut short).
std::string Le16(std::uint16_t Value);
std::string Le32(std::int32_t Value);

// Writes WriteArchive(Path, Offsets, Data) = WriteRawArchive(Path, ArchiveBytes(...)).
void WriteArchive(const std::string& Path, const std::vector<std::int32_t>& Offsets,
                  const std::string& Data);
// Writes Bytes as an archive. When SNF_SEED_DIR is set, small archives are also dropped
// there (named by a hash of their bytes) as seeds for the fuzzer.
void WriteRawArchive(const std::string& Path, const std::string& Bytes);

// Plain files and folders, named in UTF-8 as the engine names them. WriteFile replaces;
// ReadFile throws std::runtime_error on a missing file; MakeDir makes one level.
void WriteFile(const std::string& Path, const std::string& Bytes);
std::string ReadFile(const std::string& Path);
bool FileExists(const std::string& Path);
void MakeDir(const std::string& Path);

// Names in a folder, sorted, in UTF-8; empty when the folder is missing.
std::vector<std::string> ListDir(const std::string& Path);

// A UTF-8 name for std::filesystem, which on Windows would read a plain string in the ANSI
// code page; there a name past the classic limit is given the "\\?\" prefix.
std::filesystem::path FsPath(const std::string& Path);

// Folders under Base, one inside the other, until the innermost's name is exactly Length
// characters long (Length past Base's own by two at least); returns that name. Throws
// std::runtime_error when they cannot be made.
std::string MakeDeepDir(const std::string& Base, std::size_t Length);

// Path with every "/" turned into the system's separator, as the unpacker builds its names.
std::string NativePath(std::string Path);

// The names 1.wav .. Count.wav, sorted as ListDir sorts them.
std::vector<std::string> EntryNames(std::size_t Count);

} // namespace snftest
