#!/usr/bin/python3
"""Pings an X window as a window manager does (_NET_WM_PING) and waits for its answer.

    ping_window.py WINDOW SECONDS    status 0 when the answer came within SECONDS, 1 if not
"""
import sys
import time

from Xlib import X, display, protocol

window_id, seconds = int(sys.argv[1], 0), float(sys.argv[2])
connection = display.Display()
root = connection.screen().root
# The answer goes back to the root window, to the clients that watch what happens on it.
root.change_attributes(event_mask=X.StructureNotifyMask | X.SubstructureNotifyMask)
window = connection.create_resource_object("window", window_id)
protocols = connection.intern_atom("WM_PROTOCOLS")
ping = connection.intern_atom("_NET_WM_PING")
stamp = int(time.monotonic() * 1000) & 0xFFFFFFFF
window.send_event(
    protocol.event.ClientMessage(
        window=window, client_type=protocols, data=(32, [ping, stamp, window_id, 0, 0])
    ),
    event_mask=0,
)
connection.flush()
deadline = time.monotonic() + seconds
while time.monotonic() < deadline:
    while connection.pending_events():
        event = connection.next_event()
        if (
            event.type == X.ClientMessage
            and event.client_type == protocols
            and list(event.data[1][:3]) == [ping, stamp, window_id]
        ):
            sys.exit(0)
    time.sleep(0.01)
sys.exit(1)
