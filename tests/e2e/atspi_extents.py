#!/usr/bin/python3
"""Lists where a window's controls lie on the screen, as a screen reader
finds them: for the window with the given title (the first of the program's
windows whose title starts with it when the argument ends with "*"), one
line per control that is showing, "DEPTH<TAB>ROLE<TAB>NAME<TAB>X Y W H",
depth first, the window itself at depth 0. With --menus it lists instead
every showing menu and menu item of every window of the program (an open
menu is a window of its own)."""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

MENU_ROLES = {"menu", "menu item", "check menu item", "radio menu item"}


def showing(node):
    states = node.get_state_set()
    return states.contains(Atspi.StateType.SHOWING)


def walk(node, depth, out, menus_only=False):
    if node is None or not showing(node):
        return
    role = node.get_role_name()
    if not menus_only or role in MENU_ROLES:
        e = node.get_extents(Atspi.CoordType.SCREEN)
        name = (node.get_name() or "").replace("\t", " ").replace("\n", " ")
        out.append(f"{depth}\t{role}\t{name}\t{e.x} {e.y} {e.width} {e.height}")
    for c in range(node.get_child_count()):
        walk(node.get_child_at_index(c), depth + 1, out, menus_only)


def windows():
    desktop = Atspi.get_desktop(0)
    for a in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(a)
        for w in range(app.get_child_count() if app else 0):
            window = app.get_child_at_index(w)
            if window is not None:
                yield window


def main():
    Atspi.init()
    out = []
    if sys.argv[1] == "--menus":
        for window in windows():
            walk(window, 0, out, menus_only=True)
    else:
        title = sys.argv[1]
        for window in windows():
            name = window.get_name() or ""
            if name == title or (title.endswith("*") and name.startswith(title[:-1])):
                walk(window, 0, out)
                break
    if not out:
        print(f"nothing showing for {sys.argv[1]!r} on the accessibility bus", file=sys.stderr)
        return 1
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
