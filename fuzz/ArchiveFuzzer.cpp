// Fuzzes the unpacker: any bytes are written as an archive into a fresh folder and unpacked,
// first to a stream as snfsplit -O does (counts up to 65,535: nothing is made), then, for
// counts up to 255, into files. The run must end in one of the four failures or in success,
// exactly as a plain model of the layout predicts, with the bytes and files the model
// predicts, and must write nothing but numbered entry files inside the unpack folder.
#include "FuzzCheck.h"

#include "rtl/Exception.h"
#include "snf/UnpackArchive.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using fuzz::Check;

constexpr std::int64_t Piece = 61440;

class TProgress : public rtl::IProgressDisplay {
public:
    void SetMin(int Value) override { Sets.push_back({'m', Value}); }
    void SetMax(int Value) override { Sets.push_back({'M', Value}); }
    void SetPosition(int Value) override { Sets.push_back({'P', Value}); }

    std::vector<std::pair<char, int>> Sets;
};

struct TOutcome {
    std::string Error;              // "" on success
    std::vector<std::string> Files; // 1.wav, 2.wav, ... in order
    int Count = 0;
};

// The layout spelt out the slow, obvious way: bytes the file does not hold read as zero, an
// entry runs to the next start (the last to the end of the file), and a copy that cannot be
// finished keeps the whole pieces before the one that failed.
TOutcome Model(const std::string& Archive) {
    const auto Byte = [&](std::size_t I) -> std::uint32_t {
        return I < Archive.size() ? static_cast<unsigned char>(Archive[I]) : 0u;
    };
    TOutcome Out;
    Out.Count = static_cast<int>(Byte(0) | Byte(1) << 8);
    std::vector<std::int64_t> Starts;
    for (int K = 0; K < Out.Count; ++K) {
        const std::size_t At = 2 + 4 * static_cast<std::size_t>(K);
        const std::uint32_t Raw =
            Byte(At) | Byte(At + 1) << 8 | Byte(At + 2) << 16 | Byte(At + 3) << 24;
        Starts.push_back(static_cast<std::int32_t>(Raw));
    }
    const auto Size = static_cast<std::int64_t>(Archive.size());
    for (int K = 0; K < Out.Count; ++K) {
        const std::int64_t Start = Starts[K];
        const std::int64_t End = K + 1 < Out.Count ? Starts[K + 1] : Size;
        const std::int64_t Length = End - Start;
        if (Start < 0 || Length < 0) {
            Out.Files.emplace_back();
            Out.Error = "Stream read error";
            return Out;
        }
        const std::int64_t There = std::max<std::int64_t>(0, Size - Start);
        if (Length > There) {
            const std::int64_t Buf = std::min(Length, Piece);
            const std::int64_t Kept = There / Buf * Buf;
            Out.Files.push_back(Kept ? Archive.substr(static_cast<std::size_t>(Start),
                                                      static_cast<std::size_t>(Kept))
                                     : std::string());
            Out.Error = "Stream read error";
            return Out;
        }
        Out.Files.push_back(Length ? Archive.substr(static_cast<std::size_t>(Start),
                                                    static_cast<std::size_t>(Length))
                                   : std::string());
    }
    return Out;
}

std::string ReadAll(const fs::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

std::vector<std::pair<char, int>> ExpectedProgress(const TOutcome& Expected) {
    const int Finished = static_cast<int>(Expected.Files.size()) - (Expected.Error.empty() ? 0 : 1);
    std::vector<std::pair<char, int>> Sets{{'m', 0}, {'M', Expected.Count}};
    for (int K = 1; K <= Finished; ++K)
        Sets.push_back({'P', K});
    return Sets;
}

std::vector<std::string> TopNames(const fs::path& Dir) {
    std::vector<std::string> Top;
    for (const auto& Item : fs::directory_iterator(Dir))
        Top.push_back(Item.path().filename().string());
    std::sort(Top.begin(), Top.end());
    return Top;
}

// -O: the finished entries' bytes back to back; an entry that cannot be read whole gives none.
void UnpackToStream(const std::string& Archive, const std::string& ArchivePath, const fs::path& Dir,
                    const TOutcome& Expected) {
    snf::TUnpackOptions Options;
    std::string Out;
    Options.WriteOut = [&](const char* Bytes, std::size_t Count) { Out.append(Bytes, Count); };
    TProgress Progress;
    std::string Error;
    try {
        snf::UnpackArchive(ArchivePath, Options, Progress);
    } catch (const rtl::Exception& E) {
        Error = E.Message();
    }
    Check(Error == Expected.Error,
          "-O ended with \"" + Error + "\", expected \"" + Expected.Error + "\"");
    std::string Wanted;
    const std::size_t Finished = Expected.Files.size() - (Expected.Error.empty() ? 0 : 1);
    for (std::size_t K = 0; K < Finished; ++K)
        Wanted += Expected.Files[K];
    Check(Out == Wanted, "-O wrote other bytes");
    Check(Progress.Sets == ExpectedProgress(Expected), "-O: wrong progress");
    Check(TopNames(Dir) == std::vector<std::string>{"a.snf"}, "-O made something");
    Check(ReadAll(ArchivePath) == Archive, "-O changed the archive");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    std::string Archive(reinterpret_cast<const char*>(Data), Size);
    // Under the sanitizers each entry costs a pass, even an empty one: the widest count takes
    // ten times a small one. Counts past 255 are kept for one input in 16, those whose low
    // four bits are all set (271, 287, ... 65,535), so that the 16-bit loop is walked without
    // slowing the rest.
    if (Archive.size() >= 2 && (static_cast<unsigned char>(Archive[0]) & 0x0F) != 0x0F)
        Archive[1] = 0;

    const fs::path Dir = fuzz::MakeFolder();
    const std::string ArchivePath = (Dir / "a.snf").string();
    const std::string Folder = snf::UnpackFolder(ArchivePath);
    {
        std::ofstream Out(ArchivePath, std::ios::binary);
        Out.write(Archive.data(), static_cast<std::streamsize>(Archive.size()));
        Check(static_cast<bool>(Out.flush()), "cannot write the archive");
    }
    const TOutcome Expected = Model(Archive);
    UnpackToStream(Archive, ArchivePath, Dir, Expected);

    // Files: a random count runs to thousands of them per input; up to 255 explore the same
    // paths at a fraction of the cost. The 65,535-entry loop is a test of its own.
    if (Expected.Count > 255) {
        std::error_code Ignored;
        fs::remove_all(Dir, Ignored);
        return 0;
    }

    TProgress Progress;
    std::string Error;
    try {
        snf::UnpackArchive(ArchivePath, Progress);
    } catch (const rtl::Exception& E) {
        Error = E.Message();
    }

    const auto Found = [&](const std::string& Name) { return Folder + "/" + Name; };
    bool Known = Error.empty() || Error == "Stream read error" || Error == "Stream write error" ||
                 Error == "Cannot open file " + ArchivePath;
    for (int K = 1; !Known && K <= Expected.Count; ++K)
        Known = Error == "Cannot create file " + Found(std::to_string(K) + ".wav");
    Check(Known, "unknown failure: " + Error);

    // Nothing beside the archive and its folder; the archive itself only read.
    Check(TopNames(Dir) == std::vector<std::string>{"a.snf", "a.snf__"},
          "wrote beside the archive");
    Check(ReadAll(ArchivePath) == Archive, "the archive changed");

    // Only k.wav for k in 1..count, plain files.
    std::vector<std::string> Names;
    for (const auto& Item : fs::directory_iterator(Folder)) {
        const std::string Name = Item.path().filename().string();
        Check(Item.is_regular_file(), "not a plain file: " + Name);
        const std::string Stem = Name.substr(0, Name.find('.'));
        const bool Numbered = !Stem.empty() && Stem.size() <= 5 && Stem[0] != '0' &&
                              Stem.find_first_not_of("0123456789") == std::string::npos &&
                              Name == Stem + ".wav" && std::stoi(Stem) <= Expected.Count;
        Check(Numbered, "not an entry file: " + Name);
        Names.push_back(Name);
    }

    // A full disk is the one failure a fresh folder may meet that the model cannot know.
    if (Error != "Stream write error") {
        Check(Error == Expected.Error,
              "ended with \"" + Error + "\", expected \"" + Expected.Error + "\"");
        Check(Names.size() == Expected.Files.size(), "wrong number of entry files");
        for (std::size_t K = 1; K <= Expected.Files.size(); ++K)
            Check(ReadAll(Found(std::to_string(K) + ".wav")) == Expected.Files[K - 1],
                  "wrong bytes in " + std::to_string(K) + ".wav");
        Check(Progress.Sets == ExpectedProgress(Expected), "wrong progress");
    }

    std::error_code Ignored;
    fs::remove_all(Dir, Ignored);
    return 0;
}
