// Fuzzes snfjoin's list form, from its command line to the archive it writes (TArchiveWriter's
// batches and copies): the input cut at NUL bytes is a flags byte, then one piece per name in
// the list. A piece whose first byte has its top bit set names again a file named before;
// otherwise it makes a new file, its name the rest of the piece (any bytes, "/" aside, a dash
// first too) and its size from the first byte, up to 256 KiB, so that entries are batched,
// copied whole and both. The command line must give back the list, the archive hold exactly
// the count, the offsets and the files' bytes in order, and nothing else be left; an existing
// archive is replaced only with -f.
#include "FuzzCheck.h"

#include "rtl/Exception.h"
#include "snf/JoinArchive.h"
#include "snfjoin/JoinArguments.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace {

namespace fs = std::filesystem;
using fuzz::Check;

class TProgress : public rtl::IProgressDisplay {
public:
    void SetMin(int) override {}
    void SetMax(int Value) override { Max = Value; }
    void SetPosition(int Value) override { Position = Value; }
    int Max = -1, Position = -1;
};

std::string ReadAll(const fs::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& Path, const std::string& Bytes) {
    std::ofstream Out(Path, std::ios::binary);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    Check(static_cast<bool>(Out.flush()), "cannot write " + Path.string());
}

std::string Le(std::uint32_t Value, int Bytes) {
    std::string Text;
    for (int I = 0; I < Bytes; ++I)
        Text += static_cast<char>(Value >> (8 * I) & 0xFF);
    return Text;
}

// The folder the names are relative to, made once: the list is given as a user types it,
// from the folder the files are in. The fuzzer's own folder is the current one again once an
// input is done, for the paths it was given.
const fs::path& Folder() {
    static const fs::path Made = fuzz::MakeFolder();
    return Made;
}

struct TInFolder {
    explicit TInFolder(const fs::path& Dir) : Back(fs::current_path()) { fs::current_path(Dir); }
    ~TInFolder() { fs::current_path(Back); }
    fs::path Back;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::vector<std::string> Pieces = fuzz::SplitAtNul(Data, Size);
    if (Pieces.size() < 2 || Pieces.size() > 200 || Pieces[0].empty())
        return 0;
    const auto Flags = static_cast<std::uint8_t>(Pieces[0][0]);
    const bool Existing = (Flags & 1) != 0, Force = (Flags & 2) != 0;

    const fs::path& Dir = Folder();
    const TInFolder InFolder(Dir);
    for (const auto& Item : fs::directory_iterator(Dir))
        fs::remove_all(Item.path());
    std::vector<std::string> Made, Names, Entries;
    std::map<std::string, std::string> Bytes;
    std::size_t Total = 0;
    for (std::size_t I = 1; I < Pieces.size(); ++I) {
        const std::string& Piece = Pieces[I];
        if (Piece.empty())
            continue;
        const auto Choice = static_cast<std::uint8_t>(Piece[0]);
        if ((Choice & 0x80) != 0) {
            if (!Made.empty())
                Names.push_back(Made[(Choice & 0x7F) % Made.size()]);
            continue;
        }
        std::string Tail = Piece.substr(1, 200);
        std::replace(Tail.begin(), Tail.end(), '/', '_');
        // Numbered so that no two are the same file and none is the archive.
        const std::string Name =
            (Tail.starts_with("-") ? "-" : "") + std::to_string(Made.size()) + "." + Tail;
        std::size_t Length = std::size_t{Choice} * Choice * Choice / 8;
        // A few megabytes in all: enough for many batches and copies, and quick.
        Length = std::min(Length, (std::size_t{4} << 20) - std::min(Total, std::size_t{4} << 20));
        Total += Length;
        std::string Content(Length, '\0');
        for (std::size_t At = 0; At < Length; ++At)
            Content[At] =
                static_cast<char>(Tail.empty() ? At : Tail[At % Tail.size()] + At / Tail.size());
        WriteAll(Dir / Name, Content);
        Bytes[Name] = Content;
        Made.push_back(Name);
        Names.push_back(Name);
    }
    if (Names.empty())
        return 0;
    const std::string Old = "old archive";
    if (Existing)
        WriteAll(Dir / "out.snf", Old);

    std::vector<std::string> Arguments{"snfjoin"};
    if (Force)
        Arguments.push_back("-f");
    Arguments.push_back("--");
    Arguments.push_back("out.snf");
    Arguments.insert(Arguments.end(), Names.begin(), Names.end());
    cli::TJoinArguments Parsed;
    const std::string Why = cli::ParseJoinArguments(Arguments, Parsed);
    Check(Why.empty(), "refused the list: " + Why);
    Check(Parsed.Archive == "out.snf" && Parsed.Inputs == Names && Parsed.Force == Force,
          "the command line gave back another list");

    TProgress Progress;
    std::string Error;
    try {
        snf::JoinArchive(Parsed.Archive, snf::TEntryFiles(Parsed.Inputs), Parsed.Force, Progress);
    } catch (const rtl::Exception& E) {
        Error = E.Message();
    }

    std::vector<std::string> Left;
    for (const auto& Item : fs::directory_iterator(Dir))
        Left.push_back(Item.path().filename().string());
    std::sort(Left.begin(), Left.end());
    std::vector<std::string> Expected = Made;
    if (Existing || Error.empty())
        Expected.push_back("out.snf");
    std::sort(Expected.begin(), Expected.end());
    Check(Left == Expected, "left another set of files in the folder");
    for (const std::string& Name : Made)
        Check(ReadAll(Dir / Name) == Bytes[Name], "an input changed: " + Name);

    if (Existing && !Force) {
        Check(!Error.empty(), "replaced an archive without -f");
        Check(ReadAll(Dir / "out.snf") == Old, "a refused run changed the archive");
        return 0;
    }
    Check(Error.empty(), "failed: " + Error);
    std::string Wanted = Le(static_cast<std::uint32_t>(Names.size()), 2);
    std::uint32_t At = 2 + 4 * static_cast<std::uint32_t>(Names.size());
    std::string Body;
    for (const std::string& Name : Names) {
        Wanted += Le(At, 4);
        At += static_cast<std::uint32_t>(Bytes[Name].size());
        Body += Bytes[Name];
    }
    Wanted += Body;
    Check(ReadAll(Dir / "out.snf") == Wanted, "the archive holds other bytes");
    Check(Progress.Max == static_cast<int>(Names.size()) && Progress.Position == Progress.Max,
          "another progress");
    return 0;
}
