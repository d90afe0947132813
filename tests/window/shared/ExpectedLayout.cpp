/*
 * Holds the expected form as one table and finds a control in it by a linear, case-sensitive name
 * search.
 */
#include "window/shared/ExpectedLayout.h"

#include <stdexcept>

namespace snftest {

const TExpectedForm& ExpectedForm1() {
    // Built on the first call and kept until exit, so references into it stay valid. Values fill
    // the fields by position: 203, 195 are Left, Top.
    static const TExpectedForm Form{
        "Form1",
        "snf-unpack by the snf-unpack maintainers",
        203,
        195,
        417,
        123,
        {
            {"GroupBox1", "TGroupBox", "Form1", 0, 0, 417, 121, "Snf  unpack", 0},
            {"Label1", "TLabel", "GroupBox1", 128, 24, 73, 13, "Unpacking Info", -1},
            {"Edit1", "TEdit", "GroupBox1", 32, 48, 257, 21, "", 1},
            {"Button1", "TButton", "GroupBox1", 304, 24, 83, 65, "Unpack...", 0},
            {"ProgressBar1", "TProgressBar", "GroupBox1", 32, 80, 257, 9, "", 2},
        },
    };
    return Form;
}

const TExpectedControl& ExpectedControl(std::string_view Name) {
    for (const auto& Control : ExpectedForm1().Controls)
        if (Control.Name == Name)
            return Control;
    // Throwing spares callers a null check; the view needs the std::string copy to be joined with
    // +.
    throw std::runtime_error("Form1 has no control " + std::string(Name));
}

} // namespace snftest
