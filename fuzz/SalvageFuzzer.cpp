// Fuzzes snfsplit --salvage's writing: the input after its first byte is the damaged archive,
// salvaged into a folder this target makes once and empties for each input. The first byte's
// low bits put stale files 1.wav .. N.wav in the folder first, its top bit asks for -k. What
// is written must be what the clip finder finds: clip k as k.wav with exactly its bytes (a
// stale file kept under -k), nothing else in the folder, nothing beside it, the run's own
// account and the progress agreeing, and a file without a clip leaving no folder.
#include "FuzzCheck.h"

#include "rtl/Exception.h"
#include "rtl/FileStream.h"
#include "snf/ClipScanner.h"
#include "snf/SalvageArchive.h"
#include "snf/UnpackArchive.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using fuzz::Check;

// Min and Max start at -1 so that a range never set shows: the later check wants Min to be 0, and
// a position reported before SetMax fails at once, as no value can be both at least 0 and at most
// -1. The same position may be reported twice.
class TProgress : public rtl::IProgressDisplay {
public:
    void SetMin(int Value) override { Min = Value; }
    void SetMax(int Value) override { Max = Value; }
    void SetPosition(int Value) override {
        Check(Value >= Position && Value <= Max, "progress went back or past its end");
        Position = Value;
    }
    int Min = -1, Max = -1, Position = 0;
};

std::string ReadAll(const fs::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// Made on the first call and shared by every later input of the process, so each input has to
// clear what the one before left.
const fs::path& Folder() {
    static const fs::path Made = fuzz::MakeFolder();
    return Made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size == 0)
        return 0;
    // For example, 0x83 asks for -k with stale files 1.wav to 3.wav; bits 3 to 6 change nothing.
    const bool Keep = (Data[0] & 0x80) != 0;
    const int Stale = Data[0] & 0x07;
    const std::string File(reinterpret_cast<const char*>(Data) + 1, Size - 1);

    const fs::path& Dir = Folder();
    // Emptied at the start, since no path out of this function cleans up: a leftover a.snf__ would
    // otherwise pass for stale files of this input.
    for (const auto& Item : fs::directory_iterator(Dir))
        fs::remove_all(Item.path());
    const std::string Archive = (Dir / "a.snf").string();
    const fs::path Unpacked = snf::UnpackFolder(Archive);
    {
        std::ofstream Out(Archive, std::ios::binary);
        Out.write(File.data(), static_cast<std::streamsize>(File.size()));
        // Flushed inside the check because the stream holds back small writes, and a failure would
        // show only later. The block then closes the file before anything reads it.
        Check(static_cast<bool>(Out.flush()), "cannot write the archive");
    }
    // With no stale files the folder is not made here, so the checks below can tell whether the
    // salvage made it, and only for a clip.
    if (Stale > 0) {
        fs::create_directory(Unpacked);
        for (int K = 1; K <= Stale; ++K)
            std::ofstream(Unpacked / (std::to_string(K) + ".wav"), std::ios::binary) << "stale";
    }

    // What the finder alone finds: the clips to expect.
    std::vector<snf::TFoundSpan> Clips;
    {
        rtl::TFileStream Stream(Archive, rtl::TFileMode::OpenReadShared);
        snf::TClipScanner Scanner(Stream);
        while (const std::optional<snf::TFoundSpan> Span = Scanner.Next())
            if (Span->Clip)
                Clips.push_back(*Span);
    }

    snf::TUnpackOptions Options;
    Options.KeepOldFiles = Keep;
    std::vector<std::string> Written;
    Options.OnWritten = [&](const std::string& Name) { Written.push_back(Name); };
    // Any call of this hook fails the input: a salvage has no entry to take back, even where its
    // last clip is cut short.
    Options.OnCutEntryRemoved = [](const std::string& Name) { fuzz::Fail("removed " + Name); };
    TProgress Progress;
    snf::TSalvageRun Run;
    std::string Error;
    try {
        snf::SalvageArchive(Archive, Options, Progress, Run);
    } catch (const rtl::Exception& E) {
        // Kept rather than reported, since an archive without a clip is expected to end this way.
        // Any other type of exception is not caught.
        Error = E.Message();
    }

    // An empty Error stands for a normal return, which is right only where there are clips.
    Check(Error == (Clips.empty() ? snf::NoClipMessage : ""), "ended with \"" + Error + "\"");
    Check(Run.Clips == Clips.size() && !Run.Writing, "the run counts other clips");
    Check(Run.FileSize == static_cast<std::int64_t>(File.size()), "the run saw another size");
    // Progress counts in blocks of 1024 bytes, rounded up: an empty file gives 0, 1 byte gives 1,
    // 1025 bytes give 2.
    Check(Progress.Min == 0 && Progress.Max == static_cast<int>((File.size() + 1023) / 1024),
          "another progress range");
    // Guards Clips.back(), which must not be called on an empty vector.
    if (!Clips.empty()) {
        Check(Run.ClipStart == Clips.back().Start, "the run names another last clip");
        Check(Run.Done == static_cast<std::int64_t>(File.size()) &&
                  Progress.Position == Progress.Max,
              "the run ended before the file did");
        // Only the last clip counts here. The tests' order matters: CutShort is dereferenced only
        // once it is known to hold a value.
        const bool Cut = Clips.back().CutShort();
        Check(Run.CutShort.has_value() == Cut &&
                  (!Cut || Run.CutShort->Start == Clips.back().Start),
              "the run tells of another clip cut short");
    }

    std::vector<std::string> Beside;
    for (const auto& Item : fs::directory_iterator(Dir))
        Beside.push_back(Item.path().filename().string());
    // A directory is listed in no set order, so the names are sorted before they are compared.
    std::sort(Beside.begin(), Beside.end());
    const bool HasFolder = !Clips.empty() || Stale > 0;
    Check(Beside == (HasFolder ? std::vector<std::string>{"a.snf", "a.snf__"}
                               : std::vector<std::string>{"a.snf"}),
          "wrote beside the archive, or made a folder for no clip");
    Check(ReadAll(Archive) == File, "the archive changed");
    if (!HasFolder)
        return 0;

    // With 2 clips and 3 stale files, 3 are expected: the salvage leaves alone the numbers past
    // its last clip.
    const std::size_t Files = std::max(Clips.size(), static_cast<std::size_t>(Stale));
    std::size_t Named = 0;
    for (const auto& Item : fs::directory_iterator(Unpacked)) {
        (void)Item;
        ++Named;
    }
    // Together with the loop below this rules out stray names: if the count is N and 1.wav to
    // N.wav all exist, nothing else can be there.
    Check(Named == Files, "another number of files in the folder");
    std::size_t Told = 0;
    for (std::size_t K = 1; K <= Files; ++K) {
        const fs::path Entry = Unpacked / (std::to_string(K) + ".wav");
        // With 3 stale files and 2 clips, 3.wav stays stale, and under -k all three do. A K past
        // the clips is at most Stale, so it is always Kept and Clips[K - 1] is never read out of
        // range.
        const bool Kept = static_cast<int>(K) <= Stale && (Keep || K > Clips.size());
        const std::string Wanted = Kept
                                       ? "stale"
                                       : File.substr(static_cast<std::size_t>(Clips[K - 1].Start),
                                                     static_cast<std::size_t>(Clips[K - 1].Length));
        // symlink_status does not follow links, so a link to a file with the right bytes still
        // fails.
        Check(fs::is_regular_file(fs::symlink_status(Entry)) && ReadAll(Entry) == Wanted,
              "wrong bytes in " + Entry.filename().string());
        if (K <= Clips.size() && !Kept) {
            // Told is the next report to match, so reports must come in clip order and skip kept
            // files: 1 stale file under -k and 3 clips give 2.wav, then 3.wav.
            Check(Told < Written.size() && Written[Told] == Entry.string(),
                  "not told of " + Entry.filename().string());
            ++Told;
        }
    }
    Check(Told == Written.size(), "told of files not written");
    return 0;
}
