// Moving the group onto the work area, keeping its offsets.

#include "desktop/window_arrangement.h"

namespace {

// How far the span [low, high] must move to lie in [areaLow, areaHigh]; its
// low end wins where it cannot fit.
int shiftInto(int low, int high, int areaLow, int areaHigh)
{
    int shift = high > areaHigh ? areaHigh - high : 0;
    if (low + shift < areaLow)
        shift = areaLow - low;
    return shift;
}

} // namespace

QPoint shiftOnto(const QRect& frame, const QRect& area)
{
    return {shiftInto(frame.left(), frame.right(), area.left(), area.right()),
            shiftInto(frame.top(), frame.bottom(), area.top(), area.bottom())};
}

QList<QPoint> arrangedShifts(const QList<QRect>& frames, const QRect& area)
{
    QRect group;
    for (const QRect& frame : frames)
        group |= frame;
    const QPoint together = shiftOnto(group, area);
    QList<QPoint> shifts;
    for (const QRect& frame : frames)
        shifts << together + shiftOnto(frame.translated(together), area);
    return shifts;
}
