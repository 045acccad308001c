// The forms of the numbers the user reads, each from FormatFixed.

#include "core/result_text.h"

#include "core/number_text.h"

#include <cmath>

namespace {

// A number inside a line: as in the labels, but an infinity spelled so that
// it reads back.
QString lineNumber(double value, int decimals)
{
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
    return FormatFixed(value, decimals);
}

// The parts joined by the imaginary part's own sign, with `gap` either side
// of it.
QString joinedParts(double real, double imaginary, QLatin1String gap)
{
    const QString imaginaryText = lineNumber(imaginary, kCartesianDecimals);
    const bool negative = imaginaryText.startsWith(u'-');
    QString line = lineNumber(real, kCartesianDecimals);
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
    return FormatFixed(part, kCartesianDecimals);
}

QString polarPartText(double value)
{
    return FormatFixed(value, kPolarDecimals);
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
    const QString angle = lineNumber(degrees, kPolarDecimals);
    return QStringLiteral("%1 (cos %2° + i sin %2°)").arg(lineNumber(modulus, kPolarDecimals), angle);
}

QString copiedModulusText(double modulus)
{
    return FormatFixed(modulus, kCopiedModulusDecimals);
}

QString copiedAngleText(double degrees)
{
    return FormatFixed(degrees, kCopiedAngleDecimals);
}

QString copiedPartText(double part)
{
    return FormatFixed(part, kCopiedPartDecimals);
}

QString spokenNumber(double value)
{
    QString text = cartesianPartText(value);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return text; // no decimals, or "∞", "-∞", "NaN"
    qsizetype end = text.size();
    while (end > point + 1 && text.at(end - 1) == QLatin1Char('0'))
        --end;
    if (end == point + 1)
        end = point;
    text.truncate(end);
    return text;
}

QString spokenComplex(double x, double y)
{
    // The sign is taken from the text, not the number: a part that rounds to
    // zero is spoken "0" and must read "+ 0i", not "- 0i".
    const QString imaginary = spokenNumber(y);
    const bool negative = imaginary.startsWith(QLatin1Char('-'));
    return QStringLiteral("%1 %2 %3i")
        .arg(spokenNumber(x), negative ? QStringLiteral("-") : QStringLiteral("+"),
             negative ? imaginary.mid(1) : imaginary);
}

QString fieldSizeText(double fieldSize)
{
    // The field size is a whole number of 16 bits, and the plane's
    // description writes it at start: Qt's integer text keeps the standard
    // library's general number writer out of start-up's memory.
    if (std::trunc(fieldSize) == fieldSize && std::abs(fieldSize) <= 1e15)
        return QString::number(static_cast<qlonglong>(fieldSize));
    return FormatFixed(fieldSize, 0);
}
