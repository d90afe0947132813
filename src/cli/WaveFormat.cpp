/*
 * Walks the chunks of a WAVE head to gather the sound's format and length, then words them as
 * text. Parse reads numbers through Le and leaves FSeconds at -1 unless a data chunk follows a
 * format chunk with a non-zero byte rate; Words omits the length in that case. Only the bytes in
 * Head are read, so a chunk beginning beyond them goes unseen.
 */
#include "cli/WaveFormat.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

// Little-endian: starts at the last byte and shifts the earlier ones in below it, so the bytes 22
// 56 00 00 (hex) give 0x5622, which is 22050. The caller checks that the bytes are there, and Size
// is at most 4.
std::uint32_t Le(std::string_view Bytes, std::size_t At, std::size_t Size) {
    std::uint32_t Value = 0;
    for (std::size_t I = Size; I-- > 0;)
        Value = Value << 8 | static_cast<unsigned char>(Bytes[At + I]);
    return Value;
}

constexpr std::uint16_t TagExtensible = 0xFFFE;

std::string FormatName(std::uint16_t Tag) {
    switch (Tag) {
    case 0x0001:
        return "PCM";
    case 0x0002:
        return "MS ADPCM";
    case 0x0003:
        return "IEEE float";
    case 0x0006:
        return "A-law";
    case 0x0007:
        return "mu-law";
    case 0x0011:
        return "IMA ADPCM";
    case 0x0055:
        return "MPEG Layer 3";
    default: {
        std::array<char, 8> Hex{};
        const auto End = std::to_chars(Hex.data(), Hex.data() + Hex.size(), Tag, 16).ptr;
        return "format 0x" + std::string(Hex.data(), End);
    }
    }
}

} // namespace

std::optional<TWaveFormat> TWaveFormat::Parse(std::string_view Head, std::int64_t FileSize) {
    if (Head.size() < 12 || Head.substr(0, 4) != "RIFF" || Head.substr(8, 4) != "WAVE")
        return std::nullopt;
    TWaveFormat Format;
    bool HasFormat = false;
    std::uint32_t ByteRate = 0;
    // Chunks follow one another, each padded to an even size.
    for (std::size_t At = 12; At + 8 <= Head.size();) {
        const std::string_view Id = Head.substr(At, 4);
        const std::uint32_t Size = Le(Head, At + 4, 4);
        const std::size_t Body = At + 8;
        // A format chunk that runs past the file is damaged, whatever its first bytes say.
        const bool Whole = static_cast<std::int64_t>(Body + Size) <= FileSize;
        // Needs only the 16 common bytes in Head, while Whole tests the declared size against the
        // file.
        if (Id == "fmt " && Size >= 16 && Whole && Body + 16 <= Head.size()) {
            Format.FFormatTag = static_cast<std::uint16_t>(Le(Head, Body, 2));
            Format.FChannels = static_cast<std::uint16_t>(Le(Head, Body + 2, 2));
            Format.FSampleRate = Le(Head, Body + 4, 4);
            ByteRate = Le(Head, Body + 8, 4);
            Format.FBitsPerSample = static_cast<std::uint16_t>(Le(Head, Body + 14, 2));
            // The extensible form names its real format in the first bytes of a GUID.
            if (Format.FFormatTag == TagExtensible && Size >= 26 && Body + 26 <= Head.size())
                Format.FFormatTag = static_cast<std::uint16_t>(Le(Head, Body + 24, 2));
            HasFormat = true;
        } else if (Id == "data") {
            // A head may claim more than the file holds; only what is there plays.
            const std::int64_t There = std::max<std::int64_t>(0, FileSize - std::int64_t(Body));
            const std::int64_t Bytes = std::min<std::int64_t>(Size, There);
            // With Body 44, FileSize 44144 and a claimed 88200 bytes, 44100 count; at 44100 bytes
            // a second that is 1 second.
            if (HasFormat && ByteRate != 0)
                Format.FSeconds = static_cast<double>(Bytes) / ByteRate;
            // The scan ends at the sound, so a format chunk after it is not found.
            break;
        }
        // A Size of 17 moves At by 26: 8 of header, 17 of body, 1 of padding.
        At = Body + Size + (Size & 1);
    }
    if (!HasFormat || Format.FChannels == 0 || Format.FSampleRate == 0)
        return std::nullopt;
    return Format;
}

std::string TWaveFormat::Words() const {
    std::string Text = FormatName(FFormatTag) + " " + std::to_string(FSampleRate) + " Hz";
    if (FBitsPerSample != 0)
        Text += " " + std::to_string(FBitsPerSample) + "-bit";
    Text += FChannels == 1   ? " mono"
            : FChannels == 2 ? " stereo"
                             : " " + std::to_string(FChannels) + " channels";
    // Zero passes: an empty data chunk shows as 0.00 s, an unknown length not at all.
    if (FSeconds >= 0)
        Text += " " + SecondsText(FSeconds) + " s";
    return Text;
}

std::string SecondsText(double Seconds) {
    std::array<char, 32> Text{};
    const auto End =
        std::to_chars(Text.data(), Text.data() + Text.size(), Seconds, std::chars_format::fixed, 2)
            .ptr;
    return std::string(Text.data(), End);
}
