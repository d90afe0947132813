// What the head of a RIFF WAVE file says about its sound, in plain words, for `snfsplit --list`.
// Not a decoder: it reads the format and the data chunk's size, nothing of the samples.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TWaveFormat {
public:
    // How many bytes of a file's start Parse needs to see the usual heads whole.
    static constexpr std::int64_t HeadSize = 1024;

    // Reads Head, the first bytes (up to HeadSize) of a file of FileSize bytes. Nothing when
    // they are no RIFF WAVE head with a usable format chunk.
    static std::optional<TWaveFormat> Parse(std::string_view Head, std::int64_t FileSize);

    // "PCM 22050 Hz 16-bit mono 1.52 s"; the seconds only where the data chunk was seen.
    std::string Words() const;
    // The sound's length, or a negative number when the head does not tell it.
    double Seconds() const { return FSeconds; }

private:
    std::uint16_t FFormatTag = 0;
    std::uint16_t FChannels = 0;
    std::uint32_t FSampleRate = 0;
    std::uint16_t FBitsPerSample = 0;
    double FSeconds = -1;
};

// Seconds as the list shows them: two decimals, a point whatever the locale.
std::string SecondsText(double Seconds);
