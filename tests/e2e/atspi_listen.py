#!/usr/bin/python3
"""Listens on the accessibility bus as a screen reader does and prints the
events that a reader speaks without the focus moving: an object that shows
itself (a notification) or whose name changes. One line per event:
    EVENT<TAB>ROLE<TAB>NAME<TAB>DETAIL1
and after a pop-up menu that shows itself, its entries (see print_menu_items).
Runs until killed; prints "ready" once it listens."""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def on_event(event):
    source = event.source
    try:
        role = source.get_role_name()
        name = source.get_name()
    except Exception:  # the object may be gone already
        role, name = "?", "?"
    print(f"{event.type}\t{role}\t{name}\t{event.detail1}", flush=True)
    if role == "popup menu" and event.detail1 == 1:
        print_menu_items(source)


def print_menu_items(menu):
    """A pop-up menu that shows itself is read entry by entry: one line
    "menu-item<TAB>NAME" each, separators left out, then "menu-end"."""
    try:
        for index in range(menu.get_child_count()):
            item = menu.get_child_at_index(index)
            if item is not None and item.get_role_name() != "separator":
                print(f"menu-item\t{item.get_name()}", flush=True)
    except Exception:  # the menu may be gone already
        pass
    print("menu-end", flush=True)


def main():
    Atspi.init()
    listener = Atspi.EventListener.new(on_event)
    for event in ("object:state-changed:showing", "object:property-change:accessible-name"):
        listener.register(event)
    print("ready", flush=True)
    Atspi.event_main()


if __name__ == "__main__":
    sys.exit(main())
