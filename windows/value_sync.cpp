// Both ways of the copy, each writing all four values or none.

#include "windows/value_sync.h"

#include "core/complex_ops.h"
#include "core/number_text.h"
#include "core/result_text.h"
#include "desktop/window_handling.h"
#include "widgets/value_box.h"
#include "windows/cartesian_window.h"
#include "windows/input_messages.h"
#include "windows/polar_window.h"

#include <array>
#include <cmath>

namespace {

// A value bound for a box, and the form it is written in; a refusal names
// the value by the box's accessible name.
struct Copied
{
    ValueBox* box;
    double value;
    QString (*form)(double);
};

// Writes every value, in order, unless one of them is no finite number: a
// box showing "∞" would read back as 0 and lose the value without a word.
// Then the first such value is named and no box changes. True when written.
template <std::size_t N>
bool writeAll(QWidget& parent, const std::array<Copied, N>& copies)
{
    for (const Copied& copy : copies) {
        if (!std::isfinite(copy.value)) {
            showUnconvertibleValueMessage(&parent, copy.box->accessibleName());
            return false;
        }
    }
    // Each assignment runs the target window's change handling, so the
    // plane follows each copied text.
    for (const Copied& copy : copies)
        copy.box->setValue(copy.form(copy.value));
    return true;
}

// "↓": z and w as moduli and angles in degrees.
bool copyToPolar(QWidget& owner, CartesianWindow& cartesian, PolarWindow& polar)
{
    const double r1 = ValueOf(cartesian.RealBox[0]->text());
    const double i1 = ValueOf(cartesian.ImBox[0]->text());
    const double r2 = ValueOf(cartesian.RealBox[1]->text());
    const double i2 = ValueOf(cartesian.ImBox[1]->text());
    // Moduli, and arguments in radians turned into degrees with PI_APPROX.
    const std::array<Copied, 4> copies{{{polar.rBox[0], modulus(r1, i1), copiedModulusText},
                                        {polar.CosTBox[0], radiansToDegrees(argOf(r1, i1)), copiedAngleText},
                                        {polar.rBox[1], modulus(r2, i2), copiedModulusText},
                                        {polar.CosTBox[1], radiansToDegrees(argOf(r2, i2)), copiedAngleText}}};
    if (!writeAll(owner, copies))
        return false;
    bringToFront(cartesian);
    bringToFront(polar);
    return true;
}

// "↑": z and w as real and imaginary parts.
bool copyToCartesian(QWidget& owner, CartesianWindow& cartesian, PolarWindow& polar)
{
    const double modulusZ = ValueOf(polar.rBox[0]->text());
    const double degreesZ = ValueOf(polar.CosTBox[0]->text());
    const double modulusW = ValueOf(polar.rBox[1]->text());
    const double degreesW = ValueOf(polar.CosTBox[1]->text());
    // From the angles as typed, before they are folded below.
    double r1 = 0, i1 = 0, r2 = 0, i2 = 0;
    PolarToRect(r1, i1, modulusZ, degreesZ);
    PolarToRect(r2, i2, modulusW, degreesW);
    const std::array<Copied, 4> copies{{{cartesian.RealBox[0], r1, copiedPartText},
                                        {cartesian.ImBox[0], i1, copiedPartText},
                                        {cartesian.RealBox[1], r2, copiedPartText},
                                        {cartesian.ImBox[1], i2, copiedPartText}}};
    if (!writeAll(owner, copies))
        return false;
    bringToFront(polar);
    bringToFront(cartesian);
    return true;
}

} // namespace

void SyncButton_Click(QWidget& owner, CartesianWindow& cartesian, PolarWindow& polar, SyncDirection direction)
{
    bool written = true; // a code that names no direction only folds the angles
    switch (direction) {
    case SyncDirection::CartesianToPolar:
        written = copyToPolar(owner, cartesian, polar);
        break;
    case SyncDirection::PolarToCartesian:
        written = copyToCartesian(owner, cartesian, polar);
        break;
    }
    // Whole degrees in −180…180, the plane redrawn from them.
    if (written)
        polar.NormalizeAngles();
}

