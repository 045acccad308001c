#!/usr/bin/python3
"""Reads a window of the program as a screen reader walks it: prints the
role and name of each child of the window with the given title, in the
order the accessibility bus gives them, one "ROLE<TAB>NAME" line each."""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def main():
    title = sys.argv[1]
    Atspi.init()
    desktop = Atspi.get_desktop(0)
    for a in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(a)
        for w in range(app.get_child_count() if app else 0):
            window = app.get_child_at_index(w)
            if window is None or window.get_name() != title:
                continue
            for c in range(window.get_child_count()):
                child = window.get_child_at_index(c)
                print(f"{child.get_role_name()}\t{child.get_name()}")
            return 0
    print(f"no window {title!r} on the accessibility bus", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
