/*
 * Builds archives in memory, writes them out and reads files and folders back for tests.
 * PackedArchive works out offsets for ArchiveBytes, which lays down the count, the table and the
 * data; WriteArchive passes such bytes to WriteRawArchive, which writes them through WriteFile and
 * may leave a copy for the fuzzer. Names travel as UTF-8 strings, and FsPath converts them before
 * a stream or std::filesystem uses them.
 */
#include "support/TestFiles.h"

#include "rtl/SysUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <unistd.h> // getpid, which mingw-w64 has too

#ifdef _WIN32
#include "rtl/Exception.h"
#include "rtl/Folder.h"
#include "rtl/WideText.h"
#endif

namespace snftest {

namespace {

// Seeds bigger than this would only slow the fuzzer down.
constexpr std::size_t MaxSeedSize = 256 * 1024;

std::string HashName(const std::string& Bytes) {
    std::uint64_t Hash = 14695981039346656037ull; // FNV-1a: stable names, same bytes same file
    // The cast matters where char is signed: a byte of 0x80 or more would be sign-extended, flip
    // the upper bits as well and give another name.
    for (const char C : Bytes)
        Hash = (Hash ^ static_cast<unsigned char>(C)) * 1099511628211ull;
    char Name[32];
    std::snprintf(Name, sizeof Name, "%016llx.snf", static_cast<unsigned long long>(Hash));
    return Name;
}

void DropSeed(const std::string& Bytes) {
    const char* SeedDir = std::getenv("SNF_SEED_DIR");
    // An unset or empty variable turns seeding off; a seed of exactly MaxSeedSize bytes is still
    // kept.
    if (!SeedDir || !*SeedDir || Bytes.size() > MaxSeedSize)
        return;
    std::filesystem::create_directories(FsPath(SeedDir));
    // Written aside and renamed, so tests running side by side never leave half a seed.
    const std::string Final = std::string(SeedDir) + "/" + HashName(Bytes);
    const std::string Part = Final + ".part" + std::to_string(::getpid());
    WriteFile(Part, Bytes);
    // Both names lie in the same folder, so the rename stays within one file system. Equal bytes
    // get equal names, so a seed dropped twice just replaces itself.
    std::filesystem::rename(FsPath(Part), FsPath(Final));
}

} // namespace

std::string Le16(std::uint16_t Value) {
    return {static_cast<char>(Value & 0xFF), static_cast<char>(Value >> 8)};
}

std::string Le32(std::int32_t Value) {
    // Unsigned first, so that the shifts bring in zeros: -2 becomes 0xFFFFFFFE and is stored as FE
    // FF FF FF.
    const auto U = static_cast<std::uint32_t>(Value);
    return {static_cast<char>(U & 0xFF), static_cast<char>(U >> 8 & 0xFF),
            static_cast<char>(U >> 16 & 0xFF), static_cast<char>(U >> 24)};
}

std::int32_t HeadSize(std::size_t Count) {
    // Two bytes of count and four for each offset: 3 entries give 14.
    return static_cast<std::int32_t>(2 + 4 * Count);
}

std::string ArchiveBytes(const std::vector<std::int32_t>& Offsets, const std::string& Data) {
    // Checked before the cast below, which would turn 65,536 into a count of 0.
    if (Offsets.size() > 0xFFFF)
        throw std::invalid_argument("an archive holds at most 65,535 entries");
    std::string Bytes = Le16(static_cast<std::uint16_t>(Offsets.size()));
    // Offsets are not held against Data, so a test can store negative, overlapping or overlong
    // ones.
    for (const std::int32_t Offset : Offsets)
        Bytes += Le32(Offset);
    return Bytes + Data;
}

std::string PackedArchive(const std::vector<std::string>& Entries) {
    std::vector<std::int32_t> Offsets;
    std::string Data;
    // Offsets count from the start of the archive, not of the data: entries of 5 and 3 bytes have
    // a head of 10 and get offsets 10 and 15. An empty entry shares its offset with the next.
    std::int32_t At = HeadSize(Entries.size());
    for (const std::string& Entry : Entries) {
        Offsets.push_back(At);
        At += static_cast<std::int32_t>(Entry.size());
        Data += Entry;
    }
    return ArchiveBytes(Offsets, Data);
}

void WriteArchive(const std::string& Path, const std::vector<std::int32_t>& Offsets,
                  const std::string& Data) {
    WriteRawArchive(Path, ArchiveBytes(Offsets, Data));
}

void WriteRawArchive(const std::string& Path, const std::string& Bytes) {
    WriteFile(Path, Bytes);
    DropSeed(Bytes);
}

void WriteFile(const std::string& Path, const std::string& Bytes) {
    std::ofstream Out(FsPath(Path), std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    // A failed open or write shows here as well, as the stream keeps its error state; left to the
    // destructor, a failed flush would go unnoticed.
    if (!Out.flush())
        throw std::runtime_error("cannot write " + Path);
}

std::string ReadFile(const std::string& Path) {
    std::ifstream In(FsPath(Path), std::ios::binary);
    if (!In)
        throw std::runtime_error("cannot read " + Path);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

bool FileExists(const std::string& Path) {
    std::error_code Ignored;
    return std::filesystem::exists(FsPath(Path), Ignored);
}

void MakeDir(const std::string& Path) {
    std::error_code Ignored; // a folder that is not made shows in what the test checks next
    std::filesystem::create_directory(FsPath(Path), Ignored);
}

std::vector<std::string> ListDir(const std::string& Path) {
    std::vector<std::string> Names;
#ifdef _WIN32
    // std::filesystem lists nothing there once the name passes the classic length.
    try {
        rtl::ForEachFolderName(Path, [&](const std::string& Name) { Names.push_back(Name); });
    } catch (const rtl::EFOpenError&) {
        // Names gathered before the failure are dropped, so the result is empty, as for a missing
        // folder.
        Names.clear();
    }
#else
    // With an error the iterator starts out equal to the end, so the loop is skipped and the list
    // stays empty.
    std::error_code Missing;
    for (const auto& Item : std::filesystem::directory_iterator(FsPath(Path), Missing)) {
        const std::u8string Name = Item.path().filename().u8string();
        Names.emplace_back(Name.begin(), Name.end());
    }
#endif
    std::sort(Names.begin(), Names.end());
    return Names;
}

std::filesystem::path FsPath(const std::string& Path) {
#ifdef _WIN32
    // The program's own conversion, so that a name past the classic limit is reached too.
    return std::filesystem::path(rtl::WideFileName(Path));
#else
    // The char8_t string marks the bytes as UTF-8 for the path.
    return std::filesystem::path(std::u8string(Path.begin(), Path.end()));
#endif
}

std::string MakeDeepDir(const std::string& Base, std::size_t Length) {
    std::string Path = Base;
    // A level takes at least two characters, the separator and one letter.
    for (char Letter = 'a'; Path.size() + 2 <= Length; ++Letter) {
        // Levels of at most 100 characters, well below any file system's limit for one name,
        // and never leaving one character over, which no level could take.
        const std::size_t Remaining = Length - Path.size();
        // With 102 characters left, a level of 100 and its separator would leave 1; the minimum
        // takes 99 instead, and the 2 left make a last level of one letter.
        const std::size_t Level =
            Remaining - 1 <= 100 ? Remaining - 1 : std::min<std::size_t>(100, Remaining - 3);
        Path += rtl::PathDelim + std::string(Level, Letter);
        MakeDir(Path);
    }
    // MakeDir ignores its errors, so a folder that was not made is caught here, as is a Length the
    // loop could not reach.
    if (Path.size() != Length || !std::filesystem::is_directory(FsPath(Path)))
        throw std::runtime_error("cannot make a folder " + std::to_string(Length) +
                                 " characters long under " + Base);
    return Path;
}

std::string NativePath(std::string Path) {
    std::replace(Path.begin(), Path.end(), '/', rtl::PathDelim);
    return Path;
}

std::vector<std::string> EntryNames(std::size_t Count) {
    std::vector<std::string> Names;
    for (std::size_t K = 1; K <= Count; ++K)
        Names.push_back(std::to_string(K) + ".wav");
    // Sorted as text, not by number: for a Count of 10, 10.wav comes between 1.wav and 2.wav.
    std::sort(Names.begin(), Names.end());
    return Names;
}

} // namespace snftest
