#include "cli/QuoteName.h"

namespace cli {

std::string ShownMessage(const rtl::Exception& E, TNames Names) {
    std::string Shown = E.Place().empty() ? std::string() : E.Place() + ": ";
    if (const auto* File = dynamic_cast<const rtl::EFileError*>(&E)) {
        // As GNU tools put it: "Cannot open file a.snf: Permission denied".
        Shown += File->Words() + " " +
                 (Names == TNames::Quoted ? QuoteName(File->FileName()) : File->FileName());
        if (!E.Reason().empty())
            Shown += ": " + E.Reason();
    } else {
        // The message names nothing for the reason to follow: "Stream read error (negative
        // length)".
        Shown += E.Message();
        if (!E.Reason().empty())
            Shown += " (" + E.Reason() + ")";
    }
    return Shown;
}

} // namespace cli
