// The arrangement's geometry, kept apart from the windows so that it is
// tested on its own.

#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// Where windows go on a screen whose available area (the screen less the
// desktop's panels) may not hold them where the layout puts them. Pure
// geometry in the screen's logical pixels, x to the right and y downward;
// every rectangle is a window's outer frame, the window manager's frame
// included.

// How far `frame` must move to lie in `area`: just enough, and on an axis
// where it is larger than the area, so far that its top or left edge lies on
// the area's.
QPoint shiftOnto(const QRect& frame, const QRect& area);

// The shift of each of a group of windows, given their frames at the
// layout's places. The group moves as one, by the shift that brings its
// bounding frame onto the area, so that the windows keep their places
// relative to each other and none covers another that the layout keeps
// apart. Only where the group is larger than the area does a window that
// still sticks out move on by itself, as shiftOnto moves it.
QList<QPoint> arrangedShifts(const QList<QRect>& frames, const QRect& area);
