/*
 * Walks the control tree depth first, multiplying each control's bounds by M / D, then resizes the
 * form's client area by the same ratio. The current values are the input, so a second call
 * compounds the first.
 */
#include "forms/Scaling.h"

#include "forms/Form.h"

#include <cstdint>

namespace forms {

int MulDiv(int Number, int Numerator, int Denominator) {
    const auto Product = static_cast<std::int64_t>(Number) * Numerator;
    const bool Negative = (Product < 0) != (Denominator < 0);
    const std::int64_t A = Product < 0 ? -Product : Product;
    const std::int64_t B = Denominator < 0 ? -std::int64_t{Denominator} : Denominator;
    // Adding half the divisor before dividing rounds to the nearest: 7 * 3 / 2 gives (42 + 2) / 4
    // = 11, and -7 gives -11. Denominator must not be zero.
    const auto Quotient = (2 * A + B) / (2 * B);
    return static_cast<int>(Negative ? -Quotient : Quotient);
}

namespace {

void ScaleControls(TWinControl& Parent, int M, int D) {
    for (int I = 0; I < Parent.ControlCount(); ++I) {
        TControl& Control = *Parent.Controls(I);
        Control.SetBounds(MulDiv(Control.Left(), M, D), MulDiv(Control.Top(), M, D),
                          MulDiv(Control.Width(), M, D), MulDiv(Control.Height(), M, D));
        if (auto* Container = dynamic_cast<TWinControl*>(&Control))
            ScaleControls(*Container, M, D);
    }
}

} // namespace

void ScaleForm(TForm& Form, int M, int D) {
    ScaleControls(Form, M, D);
    Form.SetClientWidth(MulDiv(Form.ClientWidth(), M, D));
    Form.SetClientHeight(MulDiv(Form.ClientHeight(), M, D));
}

} // namespace forms
