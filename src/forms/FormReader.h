// Builds a form from its stored layout: creates each component by class name, sets its
// properties, binds handlers and fields by name, then fits the layout to the font as drawn here.
#pragma once

#include <string_view>

namespace forms {

class TForm;

// Throws EFormError naming Source and the line of the first class, property, value or handler
// it does not know, and for a published field that the layout leaves without a component.
void ReadForm(TForm& Form, std::string_view Source, std::string_view Text);

} // namespace forms
