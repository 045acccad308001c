// The copy of z and w between the two input windows ("↓" and "↑"): a
// procedure of the main window, in a file of its own because it reads and
// writes both input windows.

#include "core/complex_ops.h"
#include "core/number_text.h"
#include "desktop/window_handling.h"
#include "widgets/value_box.h"
#include "windows/input_messages.h"
#include "windows/main_window.h"

#include <array>
#include <cmath>

namespace {

// A value bound for a box, and the pattern it is written with; a refusal
// names the value by the box's accessible name.
struct Copied
{
    ValueBox* box;
    double value;
    const char16_t* pattern;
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
        copy.box->setValue(FormatFixed(copy.value, copy.pattern));
    return true;
}

} // namespace

void MainWindow::SyncButton_Click(int Index)
{
    CartesianWindow& cartesian = m_cartesianWindow;
    PolarWindow& polar = m_polarWindow;

    if (Index == 0) {
        const double r1 = ValueOf(cartesian.RealBox[0]->text());
        const double i1 = ValueOf(cartesian.ImBox[0]->text());
        const double r2 = ValueOf(cartesian.RealBox[1]->text());
        const double i2 = ValueOf(cartesian.ImBox[1]->text());
        // Moduli, and arguments in radians turned into degrees with PI_APPROX.
        const std::array<Copied, 4> copies{{{polar.rBox[0], modulus(r1, i1), u"#0.00"},
                                            {polar.CosTBox[0], radiansToDegrees(argOf(r1, i1)), u"#0.0"},
                                            {polar.rBox[1], modulus(r2, i2), u"#0.00"},
                                            {polar.CosTBox[1], radiansToDegrees(argOf(r2, i2)), u"#0.0"}}};
        if (!writeAll(*this, copies))
            return;
        bringToFront(cartesian);
        bringToFront(polar);
    } else if (Index == 1) {
        const double modulusZ = ValueOf(polar.rBox[0]->text());
        const double degreesZ = ValueOf(polar.CosTBox[0]->text());
        const double modulusW = ValueOf(polar.rBox[1]->text());
        const double degreesW = ValueOf(polar.CosTBox[1]->text());
        // From the angles as typed, before they are rounded below.
        double r1 = 0, i1 = 0, r2 = 0, i2 = 0;
        PolarToRect(r1, i1, modulusZ, degreesZ);
        PolarToRect(r2, i2, modulusW, degreesW);
        const std::array<Copied, 4> copies{{{cartesian.RealBox[0], r1, u"#0.00"},
                                            {cartesian.ImBox[0], i1, u"#0.00"},
                                            {cartesian.RealBox[1], r2, u"#0.00"},
                                            {cartesian.ImBox[1], i2, u"#0.00"}}};
        if (!writeAll(*this, copies))
            return;
        bringToFront(polar);
        bringToFront(cartesian);
    }
    // For every Index: whole degrees in −180…180, the plane redrawn from them.
    polar.NormalizeAngles();
}
