#include "snfsplit/EachArchive.h"

#include "rtl/Interrupt.h"

#include <iostream>

namespace cli {

int ListEach(const std::vector<std::string>& Archives, bool Json, const TArchiveJob& List) {
    int Status = ExitOk;
    for (std::size_t I = 0; I < Archives.size(); ++I) {
        if (I > 0 && !Json)
            std::cout << '\n';
        if (!List(Archives[I]))
            Status = ExitFailed;
    }
    return Status;
}

int WriteEach(const TProgramShell& Shell, const std::vector<std::string>& Archives,
              const TArchiveJob& Write) {
    // Only while writing: a stop must not leave a half-written file that looks whole.
    rtl::CatchInterrupts();
    int Status = ExitOk;
    for (const std::string& Archive : Archives) {
        if (rtl::InterruptRequested() || Shell.StdoutLost())
            break;
        if (!Write(Archive))
            Status = ExitFailed;
    }
    if (rtl::InterruptRequested()) { // between archives: nothing cut short, no file to name
        Shell.Report("interrupted");
        rtl::EndByInterrupt();
    }
    return Status;
}

} // namespace cli
