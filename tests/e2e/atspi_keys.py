#!/usr/bin/python3
"""Registers a keystroke listener on the accessibility bus as a screen reader
does (synchronous, allowed to consume), consumes nothing, and prints one
line per key event it hears: "press KEYNAME" or "release KEYNAME". Qt's
accessibility bridge then sends every key press and release to the bus
before the program acts on it. Runs until killed; prints "ready" once it
listens."""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def on_key(event):
    kind = "press" if event.type == Atspi.EventType.KEY_PRESSED_EVENT else "release"
    print(f"{kind} {event.event_string}", flush=True)
    return False  # a reader that consumed keys would take them from the program


def main():
    Atspi.init()
    listener = Atspi.DeviceListener.new(on_key)
    kinds = (1 << Atspi.EventType.KEY_PRESSED_EVENT) | (1 << Atspi.EventType.KEY_RELEASED_EVENT)
    sync = Atspi.KeyListenerSyncType.SYNCHRONOUS | Atspi.KeyListenerSyncType.CANCONSUME
    for modifiers in (0, 1 << Atspi.ModifierType.NUMLOCK):
        Atspi.register_keystroke_listener(listener, None, modifiers, kinds, sync)
    print("ready", flush=True)
    Atspi.event_main()


if __name__ == "__main__":
    sys.exit(main())
