// The floor an unpacker is measured against: per entry only open, copy_file_range and close,
// on one thread, with none of snfsplit's checks (no lock, no look at what was there, no
// messages beyond the first failure). Writes ARCHIVE's entries as 1.wav, 2.wav, ... into
// ARCHIVE__, which must not be there yet. Linux only.
//   snf_bench_floor ARCHIVE
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int Fail(const std::string& What) {
    std::fprintf(stderr, "snf_bench_floor: %s: %s\n", What.c_str(), std::strerror(errno));
    return 1;
}

std::uint32_t Le(const unsigned char* At, int Bytes) {
    std::uint32_t Value = 0;
    for (int I = Bytes - 1; I >= 0; --I)
        Value = Value << 8 | At[I];
    return Value;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: snf_bench_floor ARCHIVE\n");
        return 2;
    }
    const std::string Path = argv[1], FolderPath = Path + "__";
    const int Archive = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat St {};
    if (Archive < 0 || ::fstat(Archive, &St) != 0)
        return Fail(Path);
    unsigned char CountBytes[2] = {};
    if (::pread(Archive, CountBytes, 2, 0) != 2)
        return Fail(Path);
    const std::uint32_t Count = Le(CountBytes, 2);
    std::vector<unsigned char> Table(4 * std::size_t{Count});
    if (::pread(Archive, Table.data(), Table.size(), 2) != static_cast<ssize_t>(Table.size()))
        return Fail(Path);
    if (::mkdir(FolderPath.c_str(), 0777) != 0)
        return Fail(FolderPath);
    const int Folder = ::open(FolderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Folder < 0)
        return Fail(FolderPath);
    for (std::uint32_t K = 0; K < Count; ++K) {
        const std::int64_t Start = Le(&Table[4 * K], 4);
        const std::int64_t End = K + 1 < Count ? Le(&Table[4 * (K + 1)], 4) : St.st_size;
        const std::string Name = std::to_string(K + 1) + ".wav";
        const int Entry =
            ::openat(Folder, Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (Entry < 0)
            return Fail(Name);
        loff_t At = Start;
        for (std::int64_t Left = End - Start; Left > 0;) {
            const ssize_t Moved =
                ::copy_file_range(Archive, &At, Entry, nullptr, static_cast<size_t>(Left), 0);
            if (Moved <= 0)
                return Fail(Name);
            Left -= Moved;
        }
        if (::close(Entry) != 0)
            return Fail(Name);
    }
    return 0;
}
