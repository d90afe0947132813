#!/usr/bin/python3
"""A real drag source, as a GTK file manager is one: a window at a given place whose one button
drags the given local files as a text/uri-list, offering a copy or a move. Prints
"ready X Y" (the button's centre on the screen) once it is up, then at the end of each drag what
the drop target chose: "copy", "move" or "refused", and "deleted" before it where the target
asked the source to delete its files, as after a move. Names are taken as bytes, so one that is
not UTF-8 is dragged as it is.

    drag_source.py LEFT TOP PATH...
"""
import os
import sys

# GTK reads its own options from sys.argv as it starts, and cannot take a name that is not UTF-8.
LEFT, TOP = int(sys.argv[1]), int(sys.argv[2])
PATHS = [os.fsencode(os.path.abspath(p)) for p in sys.argv[3:]]
del sys.argv[1:]

import gi  # noqa: E402

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402


def say(*words):
    print(*words, flush=True)


def main():
    uris = [GLib.filename_to_uri(p, None) for p in PATHS]

    window = Gtk.Window(title="drag source")
    window.move(LEFT, TOP)
    button = Gtk.Button(label="drag me")
    button.set_size_request(120, 60)
    window.add(button)
    button.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [],
                           Gdk.DragAction.COPY | Gdk.DragAction.MOVE)
    button.drag_source_add_uri_targets()
    button.connect("drag-data-get", lambda _w, _c, data, _i, _t: data.set_uris(uris))
    button.connect("drag-data-delete", lambda *_: say("deleted"))

    def ended(_widget, context, *_):
        action = context.get_selected_action()
        say({Gdk.DragAction.COPY: "copy", Gdk.DragAction.MOVE: "move"}.get(action, "refused"))

    button.connect("drag-end", ended)
    button.connect("drag-failed", lambda *_: False)

    def shown(*_):
        origin = button.get_window().get_origin()
        box = button.get_allocation()
        say("ready", origin.x + box.x + box.width // 2, origin.y + box.y + box.height // 2)
        return False

    window.connect("map-event", lambda *_: GLib.timeout_add(200, shown))
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main()
