// Asks an X window to close the way a window manager's close box does (WM_DELETE_WINDOW), so the
// window test needs no window manager.
//   close-window WINDOW_ID
#include <X11/Xlib.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    Display* Connection = XOpenDisplay(nullptr);
    if (!Connection)
        return 1;
    const Window Target = std::strtoul(argv[1], nullptr, 0);
    XEvent Event{};
    Event.xclient.type = ClientMessage;
    Event.xclient.window = Target;
    Event.xclient.message_type = XInternAtom(Connection, "WM_PROTOCOLS", False);
    Event.xclient.format = 32;
    Event.xclient.data.l[0] = static_cast<long>(XInternAtom(Connection, "WM_DELETE_WINDOW", False));
    Event.xclient.data.l[1] = CurrentTime;
    XSendEvent(Connection, Target, False, NoEventMask, &Event);
    XCloseDisplay(Connection);
    return 0;
}
