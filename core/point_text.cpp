// The readout and the texts written by a drag.

#include "core/point_text.h"

#include "core/angles.h"
#include "core/complex_ops.h"
#include "core/number_text.h"
#include "core/result_text.h"

namespace {

// The typographic minus for a text that is read, not typed back.
QString withMinusSigns(QString text)
{
    return text.replace(u'-', QChar(0x2212));
}

} // namespace

QString pointReadout(double x, double y)
{
    // The polar half in the forms "↓" writes, so that a point reads as its
    // conversion would write it.
    const QString angle = copiedAngleText(radiansToDegrees(argOf(x, y)));
    const QString polar = QStringLiteral("%1 (cos %2° + i sin %2°)").arg(copiedModulusText(modulus(x, y)), angle);
    return withMinusSigns(cartesianLine(x, y) + QStringLiteral(" \uFF0F ") + polar);
}

QString namedPointReadout(const QString& name, double x, double y)
{
    return name + QStringLiteral(" = ") + pointReadout(x, y);
}

QString boxValueText(double value)
{
    return copiedPartText(value);
}

QString boxAngleText(double degrees)
{
    return SignedText(foldedAngle(degrees));
}
