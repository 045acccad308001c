#!/usr/bin/python3
"""Measures on a screenshot the edge of every control the user acts on.

  control_edges.py SHOT.ppm EXTENTS [EXTENTS...]

EXTENTS are files as atspi_extents.py prints them. For every text box, push
button, option button, check box and slider, it takes the part whose
boundary shows where to act: a box or a button whole, the indicator at the
left of an option button or a check box, the upper half of a slider (its
groove and handle; its ticks lie below). The surroundings are the commonest
colour in a ring of 2 pixels around that part; the edge is the colour of
its outer band of 3 pixels (the whole upper half of a slider) that stands
out most from them. Their WCAG contrast must reach 3. Prints one line per
control and "FAIL" lines; exits with 1 on any failure."""

import sys
from collections import Counter

from text_contrast import contrast, read_controls, read_ppm

ACTED_ON = {"text", "push button", "radio button", "check box", "slider"}
LEAST = 3.0
RING = 2
BAND = 3
INDICATOR = 17  # the indicator's room, left of an option button's caption


def part_of(control):
    x, y, w, h = control["rect"]
    role = control["role"]
    if role in ("radio button", "check box"):
        return (x, y, min(w, INDICATOR), h), BAND
    if role == "slider":
        return (x, y, w, h // 2), max(w, h)
    return (x, y, w, h), BAND


def pixel(image, x, y):
    width, _, data = image
    at = 3 * (y * width + x)
    return tuple(data[at : at + 3])


def edge_of(image, part, band):
    width, height, _ = image
    x0, y0, w, h = part
    inside = lambda x, y: x0 <= x < x0 + w and y0 <= y < y0 + h
    in_band = lambda x, y: inside(x, y) and (
        x < x0 + band or x >= x0 + w - band or y < y0 + band or y >= y0 + h - band
    )
    around = Counter()
    for y in range(max(y0 - RING, 0), min(y0 + h + RING, height)):
        for x in range(max(x0 - RING, 0), min(x0 + w + RING, width)):
            if not inside(x, y):
                around[pixel(image, x, y)] += 1
    ground = around.most_common(1)[0][0]
    edge, best = ground, 1.0
    for y in range(max(y0, 0), min(y0 + h, height)):
        for x in range(max(x0, 0), min(x0 + w, width)):
            if in_band(x, y):
                ratio = contrast(pixel(image, x, y), ground)
                if ratio > best:
                    edge, best = pixel(image, x, y), ratio
    return ground, edge, best


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    image = read_ppm(sys.argv[1])
    failed = 0
    seen = 0
    for path in sys.argv[2:]:
        for control in read_controls(path):
            if control["role"] not in ACTED_ON:
                continue
            seen += 1
            part, band = part_of(control)
            ground, edge, ratio = edge_of(image, part, band)
            line = "{}|{}|{}: edge #{:02x}{:02x}{:02x} on #{:02x}{:02x}{:02x}, {:.2f}:1".format(
                control["window"], control["role"], control["name"], *edge, *ground, ratio
            )
            if ratio < LEAST:
                failed += 1
                line = "FAIL " + line
            print(line)
    if seen == 0:
        print("FAIL no control the user acts on was listed")
        return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
