#include "core/complex_ops.h"
#include "core/number_text.h"
#include "windows/form1.h"
#include "windows/window_handling.h"

#include <QLineEdit>

// Every assignment below runs the target window's change handling, so the
// plane follows each copied text.
void Form1::SyncButton_Click(int Index)
{
    InBox1& cartesian = m_inBox1;
    InBox2& polar = m_inBox2;

    if (Index == 0) {
        const double r1 = ValueOf(cartesian.RealBox[0]->text());
        const double i1 = ValueOf(cartesian.ImBox[0]->text());
        const double r2 = ValueOf(cartesian.RealBox[1]->text());
        const double i2 = ValueOf(cartesian.ImBox[1]->text());
        // Moduli, and arguments in radians turned into degrees with PI_APPROX.
        const double modulusZ = modulus(r1, i1);
        const double modulusW = modulus(r2, i2);
        const double degreesZ = radiansToDegrees(argOf(r1, i1));
        const double degreesW = radiansToDegrees(argOf(r2, i2));
        polar.rBox[0]->setText(FormatFixed(modulusZ, u"#0.00"));
        polar.CosTBox[0]->setText(FormatFixed(degreesZ, u"#0.0"));
        polar.rBox[1]->setText(FormatFixed(modulusW, u"#0.00"));
        polar.CosTBox[1]->setText(FormatFixed(degreesW, u"#0.0"));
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
        cartesian.RealBox[0]->setText(FormatFixed(r1, u"#0.00"));
        cartesian.ImBox[0]->setText(FormatFixed(i1, u"#0.00"));
        cartesian.RealBox[1]->setText(FormatFixed(r2, u"#0.00"));
        cartesian.ImBox[1]->setText(FormatFixed(i2, u"#0.00"));
        bringToFront(polar);
        bringToFront(cartesian);
    }
    // For every Index: whole degrees in −180…180, the plane redrawn from them.
    polar.NormalizeAngles();
}
