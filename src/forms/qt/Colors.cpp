/*
 * Maps each system colour to a palette role; a value outside the enumerators falls back to Window.
 */
#include "forms/qt/Colors.h"

namespace forms {

QPalette::ColorRole RoleOf(TColor Color) {
    switch (Color) {
    case clBtnFace:
        return QPalette::Button;
    case clWindow:
        return QPalette::Base;
    case clWindowText:
        return QPalette::Text;
    }
    return QPalette::Window;
}

} // namespace forms
