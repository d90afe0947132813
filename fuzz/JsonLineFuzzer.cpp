// Fuzzes snfsplit's --json output: the input's first byte is the length of the archive's name
// (any bytes but "/" and NUL, which a name cannot hold), the rest the archive. Every line that
// --list, --test, --list --salvage and a failure write must be one line of strict JSON (RFC
// 8259: valid UTF-8, no raw control character in a string, only the escapes it names, no
// repeated key) holding one object whose "archive" gives the name back; and what the program
// prints for an archive is that one line on stdout and nothing else there.
#include "FuzzCheck.h"

#include "rtl/Exception.h"
#include "snfsplit/ArchiveJson.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using fuzz::Check;

// A strict reader of one JSON text: says whether it is one, and keeps the top object's
// "archive" string.
class TStrictJson {
public:
    explicit TStrictJson(std::string_view Text) : FText(Text) {}

    bool Whole() {
        Space();
        if (!Value(0))
            return false;
        Space();
        return FAt == FText.size();
    }
    std::optional<std::string> Archive;

private:
    bool Value(int Depth) {
        if (Depth > 64 || FAt >= FText.size())
            return false;
        switch (FText[FAt]) {
        case '{':
            return Object(Depth);
        case '[':
            return Array(Depth);
        case '"':
            return String(nullptr);
        case 't':
            return Word("true");
        case 'f':
            return Word("false");
        case 'n':
            return Word("null");
        default:
            return Number();
        }
    }
    bool Object(int Depth) {
        ++FAt;
        std::set<std::string> Keys;
        Space();
        if (Take('}'))
            return true;
        do {
            Space();
            std::string Key;
            if (!String(&Key) || !Keys.insert(Key).second)
                return false;
            Space();
            if (!Take(':'))
                return false;
            Space();
            if (Depth == 0 && Key == "archive" && FAt < FText.size() && FText[FAt] == '"') {
                std::string Name;
                if (!String(&Name))
                    return false;
                Archive = Name;
            } else if (!Value(Depth + 1)) {
                return false;
            }
            Space();
        } while (Take(','));
        return Take('}');
    }
    bool Array(int Depth) {
        ++FAt;
        Space();
        if (Take(']'))
            return true;
        do {
            Space();
            if (!Value(Depth + 1))
                return false;
            Space();
        } while (Take(','));
        return Take(']');
    }
    // A string, decoded into Out where given.
    bool String(std::string* Out) {
        if (!Take('"'))
            return false;
        std::string Text;
        for (;;) {
            if (FAt >= FText.size())
                return false;
            const auto C = static_cast<unsigned char>(FText[FAt]);
            if (C == '"')
                break;
            if (C < 0x20)
                return false;
            if (C != '\\') {
                const std::size_t Length = Utf8Length(FText.substr(FAt));
                if (Length == 0)
                    return false;
                Text.append(FText.substr(FAt, Length));
                FAt += Length;
                continue;
            }
            if (++FAt >= FText.size())
                return false;
            const std::string_view Letters = "\"\\/bfnrt", Bytes = "\"\\/\b\f\n\r\t";
            if (const std::size_t At = Letters.find(FText[FAt]); At != Letters.npos) {
                Text += Bytes[At];
                ++FAt;
                continue;
            }
            std::uint32_t Code = 0;
            if (!Hex4(Code))
                return false;
            if (Code >= 0xDC00 && Code <= 0xDFFF)
                return false; // a low surrogate alone
            if (Code >= 0xD800 && Code <= 0xDBFF) {
                std::uint32_t Low = 0;
                if (!Take('\\') || !Hex4(Low) || Low < 0xDC00 || Low > 0xDFFF)
                    return false;
                Code = 0x10000 + ((Code - 0xD800) << 10) + (Low - 0xDC00);
            }
            Text += Encoded(Code);
        }
        ++FAt;
        if (Out)
            *Out = std::move(Text);
        return true;
    }
    // "uXXXX", after its backslash.
    bool Hex4(std::uint32_t& Code) {
        if (!Take('u') || FAt + 4 > FText.size())
            return false;
        for (int I = 0; I < 4; ++I) {
            const char C = FText[FAt++];
            const std::string_view Digits = "0123456789abcdefABCDEF";
            const std::size_t At = Digits.find(C);
            if (At == Digits.npos)
                return false;
            Code = Code << 4 | static_cast<std::uint32_t>(At < 16 ? At : At - 6);
        }
        return true;
    }
    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    bool Number() {
        Take('-');
        if (!Take('0') && !Digits())
            return false;
        if (Take('.') && !Digits())
            return false;
        if (Take('e') || Take('E')) {
            if (!Take('+'))
                Take('-');
            if (!Digits())
                return false;
        }
        return true;
    }
    bool Digits() {
        const std::size_t From = FAt;
        while (FAt < FText.size() && FText[FAt] >= '0' && FText[FAt] <= '9')
            ++FAt;
        return FAt > From;
    }
    bool Word(std::string_view Text) {
        if (FText.substr(FAt, Text.size()) != Text)
            return false;
        FAt += Text.size();
        return true;
    }
    bool Take(char C) {
        if (FAt >= FText.size() || FText[FAt] != C)
            return false;
        ++FAt;
        return true;
    }
    void Space() {
        while (FAt < FText.size() &&
               std::string_view(" \t\n\r").find(FText[FAt]) != std::string_view::npos)
            ++FAt;
    }
    static std::string Encoded(std::uint32_t Code) {
        const auto Byte = [](std::uint32_t Bits) { return static_cast<char>(Bits); };
        if (Code < 0x80)
            return {Byte(Code)};
        if (Code < 0x800)
            return {Byte(0xC0 | Code >> 6), Byte(0x80 | (Code & 0x3F))};
        if (Code < 0x10000)
            return {Byte(0xE0 | Code >> 12), Byte(0x80 | (Code >> 6 & 0x3F)),
                    Byte(0x80 | (Code & 0x3F))};
        return {Byte(0xF0 | Code >> 18), Byte(0x80 | (Code >> 12 & 0x3F)),
                Byte(0x80 | (Code >> 6 & 0x3F)), Byte(0x80 | (Code & 0x3F))};
    }

public:
    // The length of the valid UTF-8 sequence Text starts with; 0 where it starts none.
    static std::size_t Utf8Length(std::string_view Text) {
        const auto Byte = [&](std::size_t At) { return static_cast<std::uint8_t>(Text[At]); };
        const std::uint8_t Lead = Byte(0);
        const std::size_t Length = Lead < 0x80                    ? 1
                                   : Lead >= 0xC2 && Lead <= 0xDF ? 2
                                   : Lead >= 0xE0 && Lead <= 0xEF ? 3
                                   : Lead >= 0xF0 && Lead <= 0xF4 ? 4
                                                                  : 0;
        if (Length == 0 || Length > Text.size())
            return 0;
        std::uint32_t Code = Length == 1 ? Lead : Lead & (0x7Fu >> Length);
        for (std::size_t J = 1; J < Length; ++J) {
            if ((Byte(J) & 0xC0) != 0x80)
                return 0;
            Code = Code << 6 | (Byte(J) & 0x3Fu);
        }
        const std::uint32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (Code < Least[Length] || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
            return 0;
        return Length;
    }

private:
    std::string_view FText;
    std::size_t FAt = 0;
};

void CheckLine(const std::string& What, const std::string& Line, const std::string& Name) {
    Check(!Line.empty() && Line.back() == '\n' && Line.find('\n') == Line.size() - 1,
          What + ": not one line: " + Line);
    TStrictJson Json(std::string_view(Line).substr(0, Line.size() - 1));
    Check(Json.Whole(), What + ": no strict JSON: " + Line);
    Check(Line.front() == '{', What + ": no object: " + Line);
    Check(Json.Archive.has_value(), What + ": no archive's name: " + Line);
    bool Utf8 = true;
    for (std::size_t At = 0, Length = 0; Utf8 && At < Name.size(); At += Length)
        Utf8 = (Length = TStrictJson::Utf8Length(std::string_view(Name).substr(At))) != 0;
    if (Utf8)
        Check(*Json.Archive == Name, What + ": another archive's name: " + Line);
}

// What a call writes on stdout and stderr, taken into a file made once.
struct TCaptured {
    std::string Out, Err;
};
template <typename F> TCaptured Capture(F Call) {
    static std::FILE* Files[2] = {std::tmpfile(), std::tmpfile()};
    Check(Files[0] && Files[1], "cannot make the files for stdout and stderr");
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    int Saved[2];
    for (int Fd = 1; Fd <= 2; ++Fd) {
        const int File = ::fileno(Files[Fd - 1]);
        Check(::ftruncate(File, 0) == 0 && ::lseek(File, 0, SEEK_SET) == 0, "cannot empty");
        Saved[Fd - 1] = ::dup(Fd);
        ::dup2(File, Fd);
    }
    Call();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::string Got[2];
    for (int Fd = 1; Fd <= 2; ++Fd) {
        ::dup2(Saved[Fd - 1], Fd);
        ::close(Saved[Fd - 1]);
        const int File = ::fileno(Files[Fd - 1]);
        const off_t Size = ::lseek(File, 0, SEEK_END);
        Got[Fd - 1].resize(static_cast<std::size_t>(Size));
        Check(::pread(File, Got[Fd - 1].data(), Got[Fd - 1].size(), 0) == Size, "cannot read back");
    }
    return {Got[0], Got[1]};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size == 0)
        return 0;
    const std::size_t NameLength = std::min<std::size_t>(Data[0], Size - 1);
    std::string Name(reinterpret_cast<const char*>(Data) + 1, NameLength);
    for (char& C : Name)
        if (C == '/' || C == '\0')
            C = '_';
    if (Name.empty() || Name == "." || Name == "..")
        Name = "a.snf";
    std::string Archive(reinterpret_cast<const char*>(Data) + 1 + NameLength,
                        Size - 1 - NameLength);
    // At most 63 entries: each adds some 150 bytes to check four times over, a few already give
    // every field its forms, and the 16-bit count has the --test fuzzer's walk.
    if (Archive.size() >= 2) {
        Archive[0] = static_cast<char>(Archive[0] & 0x3F);
        Archive[1] = 0;
    }

    const fs::path Dir = fuzz::MakeFolder();
    const std::string Path = Dir.string() + "/" + Name;
    {
        std::ofstream Out(Path, std::ios::binary);
        Out.write(Archive.data(), static_cast<std::streamsize>(Archive.size()));
        Check(static_cast<bool>(Out.flush()), "cannot write the archive");
    }

    const auto Line = [&](const std::string& What, const std::function<std::string()>& Make) {
        std::string Text;
        try {
            Text = Make();
        } catch (const rtl::Exception& E) {
            Text = cli::FailedJson(Path, E.Message());
        }
        CheckLine(What, Text, Path);
    };
    Line("--list", [&] { return cli::ListJson(Path); });
    Line("--test", [&] {
        snf::TArchiveCheck Check;
        return cli::TestJson(Path, Check);
    });
    // Any bytes as a failure's message, as a system's words may be: a line's worth of them.
    CheckLine("a failure", cli::FailedJson(Path, Archive.substr(0, 256)), Path);

    // As the program prints it: the line alone on stdout, for an archive that opens and for
    // one that does not (said once on stderr too).
    const cli::TProgramShell Shell("snfsplit");
    {
        // Written in pieces as it is made: what the pieces make is still one line.
        std::ostringstream Salvaged;
        cli::TSalvageListed Listed;
        Capture([&] { cli::PrintSalvageJson(Shell, Path, Salvaged, Listed); });
        CheckLine("--list --salvage", Salvaged.str(), Path);
    }
    for (const std::string& Given : {Path, Path + ".gone"}) {
        bool Read = false;
        const TCaptured Printed = Capture(
            [&] { Read = cli::PrintJsonLine(Shell, Given, [&] { return cli::ListJson(Given); }); });
        CheckLine("printed", Printed.Out, Given);
        Check(Read == (Given == Path), "printed: read said wrongly");
        Check(Read ? Printed.Err.empty()
                   : Printed.Err.find('\n') == Printed.Err.size() - 1 &&
                         Printed.Err.starts_with("snfsplit: "),
              "printed: stderr holds " + Printed.Err);
    }

    std::error_code Ignored;
    fs::remove_all(Dir, Ignored);
    return 0;
}
