// What the two --list tables (entries, salvaged clips) share: the archive's name and the column
// names above the rows, the first columns of a row, and the seconds of sound for the totals.
#pragma once

#include "snf/WaveFormat.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

namespace cli {

class TListingTable {
public:
    explicit TListingTable(std::ostream& Out) : FOut(Out) {}

    // A line naming the archive, then the column names, the first one NumberColumn.
    void PrintHead(const std::string& ArchivePath, const char* NumberColumn);
    // A row's number ("*" where it has none), offset and length, and the gap before its words.
    void PrintRowStart(const std::string& Number, std::int64_t Start, std::int64_t Length);
    // Counts Format's seconds, or Format as one without a known length.
    void AddSound(const snf::TWaveFormat& Format);
    // The seconds of sound counted, "12.5 s", and how many had no known length where some had
    // none: a total short of some sounds is not to be taken for all of them.
    std::string SecondsTotal() const;

private:
    std::ostream& FOut;
    double FSeconds = 0;
    std::size_t FWithoutSeconds = 0;
};

} // namespace cli
