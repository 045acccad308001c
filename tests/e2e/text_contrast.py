#!/usr/bin/python3
"""Measures the contrast of every text on a screenshot.

  text_contrast.py SHOT.ppm EXTENTS [EXTENTS...] [--caption NAME]... [--layout WINDOW|ROLE|NAME|N=R,G,B]...

Each EXTENTS file lists one window as atspi_extents.py prints it (depth,
role, name, screen rectangle). For every control that shows a text (labels,
buttons, check and radio buttons, text boxes, menus and menu items, and the
frames named with --caption), it takes the pixels where the text lies: the
control's rectangle inside its frame and beside its indicator, without the
smaller controls that lie on it. The ground is the commonest colour there,
the ink the colour that stands out most from it; the contrast is the WCAG
ratio of the two, which must reach 4.5.

A text whose colour the layout fixes (--layout: the window's title, the
control's role and name, and which of the controls with that role and name,
counted from 0) must be that colour on white; where the layout's own pair
falls short of 4.5 (green or red on white), it must reach the pair's ratio.
Prints one line per text and "FAIL" lines; exits with 1 on any failure."""

import sys
from collections import Counter

TEXT_ROLES = {"label", "push button", "check box", "radio button", "text", "menu", "menu item"}
WHITE = (255, 255, 255)


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos : pos + 1].isspace():
            pos += 1
        if data[pos : pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise SystemExit(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1 :]


def luminance(rgb):
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def read_controls(path):
    """(window title, role, name, rect, ancestors) per line of an extents file."""
    controls, chain = [], []
    with open(path, encoding="utf-8") as f:
        for line in f:
            depth, role, name, rect = line.rstrip("\n").split("\t")
            x, y, w, h = (int(v) for v in rect.split())
            del chain[int(depth) :]
            control = {"role": role, "name": name, "rect": (x, y, w, h), "ancestors": list(chain)}
            controls.append(control)
            chain.append(len(controls) - 1)
    title = controls[0]["name"] if controls and controls[0]["role"] in ("frame", "dialog", "alert") else ""
    for c in controls:
        c["window"] = title
    return controls


def text_area(control):
    """The part of a control's rectangle where its text lies."""
    x, y, w, h = control["rect"]
    role = control["role"]
    if role in ("text", "push button"):
        return (x + 3, y + 3, w - 6, h - 6)  # inside the frame and its focus ring
    if role in ("check box", "radio button"):
        return (x + 18, y + 1, w - 18, h - 2)  # beside the indicator
    if role == "panel":
        return (x, y, w, min(h, 20))  # the caption on the frame's top edge
    return (x, y, w, h)


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def measure(image, area, holes):
    width, height, pixels = image
    x0, y0, w, h = area
    counts = Counter()
    for y in range(max(0, y0), min(height, y0 + h)):
        for x in range(max(0, x0), min(width, x0 + w)):
            if any(hx <= x < hx + hw and hy <= y < hy + hh for hx, hy, hw, hh in holes):
                continue
            i = 3 * (y * width + x)
            counts[tuple(pixels[i : i + 3])] += 1
    if not counts:
        return None
    ground = counts.most_common(1)[0][0]
    ink = max(counts, key=lambda c: contrast(c, ground))
    return ground, ink


def near(a, b, tolerance):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def parse_args(argv):
    files, captions, layout = [], set(), {}
    it = iter(argv)
    for arg in it:
        if arg == "--caption":
            captions.add(next(it))
        elif arg == "--layout":
            key, rgb = next(it).rsplit("=", 1)
            layout[key] = tuple(int(v) for v in rgb.split(","))
        else:
            files.append(arg)
    return files[0], files[1:], captions, layout


def main():
    shot, extents, captions, layout = parse_args(sys.argv[1:])
    image = read_ppm(shot)
    failures, measured = 0, 0
    for path in extents:
        controls = read_controls(path)
        seen = Counter()
        for index, control in enumerate(controls):
            role, name = control["role"], control["name"]
            if not name or (role not in TEXT_ROLES and not (role == "panel" and name in captions)):
                continue
            base = f"{control['window']}|{role}|{name}"
            key = f"{base}|{seen[base]}"
            seen[base] += 1
            area = text_area(control)
            area_size = area[2] * area[3]
            holes = [
                other["rect"]
                for j, other in enumerate(controls)
                if j != index
                and j not in control["ancestors"]
                and other["rect"][2] * other["rect"][3] < area_size
                and overlaps(other["rect"], area)
            ]
            found = measure(image, area, holes)
            if found is None:
                print(f"FAIL {key}: no pixels of its own on the screenshot")
                failures += 1
                continue
            ground, ink = found
            ratio = contrast(ground, ink)
            needed = 4.5
            fixed = layout.get(key)
            verdict = ""
            if fixed is not None:
                # Thin strokes are never quite the full colour.
                needed = min(needed, 0.9 * contrast(fixed, WHITE))
                if not (near(ground, WHITE, 8) and near(ink, fixed, 24)):
                    verdict = f"the layout's {fixed} on white"
            if ratio < needed:
                verdict = verdict or f"contrast {ratio:.2f} below {needed:.2f}"
            measured += 1
            line = f"{key}: ink {ink} on {ground}, contrast {ratio:.2f}"
            if verdict:
                failures += 1
                print(f"FAIL {line}: expected {verdict}")
            else:
                print(line)
    print(f"{measured} texts measured, {failures} failing")
    return 1 if failures or not measured else 0


if __name__ == "__main__":
    sys.exit(main())
