// Fitting a layout made for one text height to the text height of the font as drawn here.
#pragma once

namespace forms {

class TForm;

// Number * Numerator / Denominator, rounded half away from zero.
int MulDiv(int Number, int Numerator, int Denominator);

// Scales every control's position and size and the form's client size by M / D; the form's own
// place on the screen stays.
void ScaleForm(TForm& Form, int M, int D);

} // namespace forms
