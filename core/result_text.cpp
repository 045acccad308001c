// The result texts and their one-line forms.

#include "core/result_text.h"

#include "core/number_text.h"

#include <cmath>

namespace {

// A number inside a line: as in the labels, but an infinity spelled so that
// it reads back.
QString lineNumber(double value, QStringView pattern)
{
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
    return FormatFixed(value, pattern);
}

constexpr QStringView kCartesianPattern = u"##0.00";
constexpr QStringView kPolarPattern = u"##0.0";

// The parts joined by the imaginary part's own sign, with `gap` either side
// of it.
QString joinedParts(double real, double imaginary, QLatin1String gap)
{
    const QString imaginaryText = lineNumber(imaginary, kCartesianPattern);
    const bool negative = imaginaryText.startsWith(u'-');
    QString line = lineNumber(real, kCartesianPattern);
    line += gap;
    line += negative ? u'-' : u'+';
    line += gap;
    line += negative ? imaginaryText.mid(1) : imaginaryText;
    line += u'i';
    return line;
}

} // namespace

QString cartesianPartText(double part)
{
    return FormatFixed(part, kCartesianPattern);
}

QString polarPartText(double value)
{
    return FormatFixed(value, kPolarPattern);
}

QString cartesianLine(double real, double imaginary)
{
    return joinedParts(real, imaginary, QLatin1String(" "));
}

QString cartesianNumber(double real, double imaginary)
{
    return joinedParts(real, imaginary, QLatin1String());
}

QString polarLine(double modulus, double degrees)
{
    const QString angle = lineNumber(degrees, kPolarPattern);
    return QStringLiteral("%1 (cos %2° + i sin %2°)").arg(lineNumber(modulus, kPolarPattern), angle);
}
