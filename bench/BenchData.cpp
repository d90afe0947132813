// Writes an archive of COUNT entries of SIZE bytes each, packed after the table, and when a
// folder is given the same entries as 1.wav, 2.wav, ... in it: the files tar and cp are timed
// on. The bytes are pseudo-random, so no file system or device can take a short cut. With
// --wave each entry opens with a Broadcast WAV head as recorders write it: description and
// XML chunks before the format past the first KiB, the samples aligned at 4096.
//   snf_bench_data [--wave] ARCHIVE COUNT SIZE [FILES_DIR]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

void Put(std::ofstream& Out, const char* Bytes, std::size_t Count) {
    Out.write(Bytes, static_cast<std::streamsize>(Count));
}

void PutLe(std::ofstream& Out, std::uint32_t Value, int Bytes) {
    for (int I = 0; I < Bytes; ++I) {
        const char Byte = static_cast<char>(Value >> (8 * I) & 0xFF);
        Put(Out, &Byte, 1);
    }
}

std::string Le(std::uint32_t Value, int Bytes) {
    std::string Text;
    for (int I = 0; I < Bytes; ++I)
        Text += static_cast<char>(Value >> (8 * I) & 0xFF);
    return Text;
}

std::string Chunk(const std::string& Id, const std::string& Body) {
    return Id + Le(static_cast<std::uint32_t>(Body.size()), 4) + Body;
}

// 48 kHz 24-bit stereo PCM, the data chunk's header at 4088 and its samples from 4096 to the
// entry's end.
std::string WaveHead(std::uint64_t Size) {
    const std::string Format =
        Le(1, 2) + Le(2, 2) + Le(48000, 4) + Le(288000, 4) + Le(6, 2) + Le(24, 2);
    std::string Chunks = Chunk("bext", std::string(602, '\0')) +
                         Chunk("iXML", "<BWFXML>" + std::string(491, ' ') + "</BWFXML>") +
                         Chunk("fmt ", Format);
    Chunks += Chunk("JUNK", std::string(4096 - 12 - Chunks.size() - 16, '\0'));
    Chunks += "data" + Le(static_cast<std::uint32_t>(Size - 4096), 4);
    return "RIFF" + Le(static_cast<std::uint32_t>(Size - 8), 4) + "WAVE" + Chunks;
}

} // namespace

int main(int argc, char** argv) {
    const bool Wave = argc > 1 && std::string(argv[1]) == "--wave";
    argc -= Wave, argv += Wave;
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: snf_bench_data [--wave] ARCHIVE COUNT SIZE [FILES_DIR]\n");
        return 2;
    }
    const std::uint64_t Count = std::strtoull(argv[2], nullptr, 10);
    const std::uint64_t Size = std::strtoull(argv[3], nullptr, 10);
    const std::uint64_t Head = 2 + 4 * Count;
    if (Count > 0xFFFF || Head + Count * Size > 0x7FFFFFFF) {
        std::fprintf(stderr, "snf_bench_data: too many entries or bytes for one archive\n");
        return 2;
    }
    if (Wave && Size < 4096) {
        std::fprintf(stderr, "snf_bench_data: --wave needs entries of 4096 bytes or more\n");
        return 2;
    }
    const std::string WaveBytes = Wave ? WaveHead(Size) : "";

    std::vector<char> Noise(1 << 20);
    std::uint64_t State = 0x9E3779B97F4A7C15ull;
    for (char& Byte : Noise) {
        State ^= State << 13, State ^= State >> 7, State ^= State << 17;
        Byte = static_cast<char>(State >> 24);
    }
    // Each entry starts somewhere else in the noise, so no two entries are alike.
    const auto Entry = [&](std::ofstream& Out, std::uint64_t K) {
        Put(Out, WaveBytes.data(), WaveBytes.size());
        std::size_t At = static_cast<std::size_t>(K * 4099 % Noise.size());
        for (std::uint64_t Left = Size - WaveBytes.size(); Left > 0;) {
            const std::size_t Piece =
                static_cast<std::size_t>(std::min<std::uint64_t>(Left, Noise.size() - At));
            Put(Out, Noise.data() + At, Piece);
            Left -= Piece;
            At = 0;
        }
    };

    std::ofstream Archive(argv[1], std::ios::binary | std::ios::trunc);
    PutLe(Archive, static_cast<std::uint32_t>(Count), 2);
    for (std::uint64_t K = 0; K < Count; ++K)
        PutLe(Archive, static_cast<std::uint32_t>(Head + K * Size), 4);
    for (std::uint64_t K = 0; K < Count; ++K)
        Entry(Archive, K);
    if (!Archive.flush()) {
        std::fprintf(stderr, "snf_bench_data: cannot write %s\n", argv[1]);
        return 1;
    }
    if (argc == 5) {
        for (std::uint64_t K = 0; K < Count; ++K) {
            const std::string Name = std::string(argv[4]) + "/" + std::to_string(K + 1) + ".wav";
            std::ofstream File(Name, std::ios::binary | std::ios::trunc);
            Entry(File, K);
            if (!File.flush()) {
                std::fprintf(stderr, "snf_bench_data: cannot write %s\n", Name.c_str());
                return 1;
            }
        }
    }
    return 0;
}
