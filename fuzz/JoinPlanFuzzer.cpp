// Fuzzes snfjoin's planning from a folder: the input cut at NUL bytes names what a folder
// holds, each piece's first byte choosing a size (0: a folder, else the byte cubed times 128
// bytes, made sparse) and the rest its name. NumberedEntryFiles must find exactly the entry
// files a plain model of the naming rule finds, or name the first one missing, and
// CanonicalOffsets must lay them out as the model does, or refuse what the layout cannot hold.
#include "FuzzCheck.h"

#include "rtl/Exception.h"
#include "snf/EntryFolder.h"
#include "snf/JoinArchive.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

namespace {

namespace fs = std::filesystem;
using fuzz::Check;

// Digits with no leading zero, then ".wav"; numbers past the count all read as too high.
std::optional<std::uint64_t> EntryNumber(const std::string& Name) {
    if (Name.size() < 5 || Name.substr(Name.size() - 4) != ".wav")
        return std::nullopt;
    const std::string Digits = Name.substr(0, Name.size() - 4);
    if (Digits[0] == '0' || Digits.find_first_not_of("0123456789") != Digits.npos)
        return std::nullopt;
    return Digits.size() > 12 ? 999999999999ull : std::stoull(Digits);
}

bool Usable(const std::string& Name) {
    return !Name.empty() && Name.size() <= 255 && Name != "." && Name != ".." &&
           Name.find('/') == Name.npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::vector<std::string> Pieces = fuzz::SplitAtNul(Data, Size);
    if (Pieces.size() > 300) // a folder's worth; the 65,535-entry limit has tests of its own
        return 0;
    const std::string Folder = fuzz::MakeFolder();

    std::map<std::string, std::int64_t> Made; // name -> size, -1 for a folder
    for (const std::string& Piece : Pieces) {
        if (Piece.empty())
            continue;
        const auto Choice = static_cast<std::uint8_t>(Piece[0]);
        const std::string Name = Piece.substr(1);
        if (!Usable(Name) || Made.count(Name))
            continue;
        const std::string Path = Folder + "/" + Name;
        std::error_code Error;
        if (Choice == 0) {
            fs::create_directory(Path, Error);
            Check(!Error, "cannot make the folder " + Name);
            Made[Name] = -1;
            continue;
        }
        const std::int64_t Length = std::int64_t{Choice} * Choice * Choice * 128;
        { std::ofstream(Path, std::ios::binary); }
        fs::resize_file(Path, static_cast<std::uintmax_t>(Length), Error);
        Check(!Error, "cannot make the file " + Name);
        Made[Name] = Length;
    }

    // The model: every number named, sorted; the first gap from 1 up is the missing one.
    std::vector<std::uint64_t> Numbers;
    for (const auto& [Name, Length] : Made)
        if (const auto Number = EntryNumber(Name))
            Numbers.push_back(*Number);
    std::sort(Numbers.begin(), Numbers.end());
    std::optional<std::uint64_t> Missing;
    for (std::size_t K = 1; K <= Numbers.size() && !Missing; ++K)
        if (Numbers[K - 1] != K)
            Missing = K;

    try {
        const snf::TEntryFiles Files = snf::NumberedEntryFiles(Folder);
        Check(!Missing, "no gap found at " + std::to_string(Missing.value_or(0)));
        Check(Files.Count() == Numbers.size(), "another number of entry files");
        std::vector<std::int64_t> Sizes;
        bool AllFiles = true;
        for (std::size_t K = 0; K < Files.Count(); ++K) {
            const std::string Own = std::to_string(K + 1) + ".wav";
            Check(Files.Name(K) == Folder + "/" + Own,
                  "entry " + Own + " is named " + Files.Name(K));
            AllFiles = AllFiles && Made.at(Own) >= 0;
            Sizes.push_back(Made.at(Own));
        }
        if (AllFiles) {
            std::int64_t At = 2 + 4 * static_cast<std::int64_t>(Sizes.size());
            std::int64_t Total = At;
            for (const std::int64_t Length : Sizes)
                Total += Length;
            try {
                const std::vector<std::int32_t> Offsets = snf::CanonicalOffsets(Sizes);
                Check(Total <= 2147483647, "laid out " + std::to_string(Total) + " bytes");
                Check(Offsets.size() == Sizes.size(), "another number of offsets");
                for (std::size_t K = 0; K < Sizes.size(); At += Sizes[K], ++K)
                    Check(Offsets[K] == At, "entry " + std::to_string(K + 1) + " misplaced");
            } catch (const rtl::Exception& E) {
                Check(Total > 2147483647, "refused a layout that fits: " + E.Message());
            }
        }
    } catch (const rtl::EFileError& E) {
        Check(Missing.has_value(), "failed with no gap: " + E.Message());
        Check(E.Words() == "Missing file" &&
                  E.FileName() == Folder + "/" + std::to_string(*Missing) + ".wav",
              "named another gap: " + E.Message());
    }

    std::error_code Ignored;
    fs::remove_all(Folder, Ignored);
    return 0;
}
