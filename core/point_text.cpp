// The readout and the texts written by a drag.

#include "core/point_text.h"

#include "core/angles.h"
#include "core/complex_ops.h"
#include "core/number_text.h"
#include "core/result_text.h"

namespace {

constexpr QStringView kTwoDecimals = u"#0.00";
constexpr QStringView kOneDecimal = u"#0.0";

// The typographic minus for a text that is read, not typed back.
QString withMinusSigns(QString text)
{
    return text.replace(u'-', QChar(0x2212));
}

} // namespace

QString pointReadout(double x, double y)
{
    const QString angle = FormatFixed(radiansToDegrees(argOf(x, y)), kOneDecimal);
    const QString polar =
        QStringLiteral("%1 (cos %2° + i sin %2°)").arg(FormatFixed(modulus(x, y), kTwoDecimals), angle);
    return withMinusSigns(cartesianLine(x, y) + QStringLiteral(" \uFF0F ") + polar);
}

QString namedPointReadout(const QString& name, double x, double y)
{
    return name + QStringLiteral(" = ") + pointReadout(x, y);
}

QString boxValueText(double value)
{
    return FormatFixed(value, kTwoDecimals);
}

QString boxAngleText(double degrees)
{
    return SignedText(foldedAngle(degrees));
}
