// The decimal stepping and the 1-2-5 sequence.

#include "core/number_step.h"

#include "core/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// A plain decimal: an optional sign, digits, an optional point and digits.
struct Decimal
{
    bool negative = false;
    bool signedForm = false;   // one leading blank, the polar window's form
    std::int64_t units = 0;    // the digits as one whole number, sign applied
    int decimals = 0;          // digits after the point
};

// Digits beyond this many could overflow 64 bits once stepped.
constexpr int kMostDigits = 18;

std::optional<Decimal> readDecimal(QStringView text)
{
    Decimal d;
    d.signedForm = text.size() > 1 && text.at(0) == u' ' && text.at(1) != u' ';
    QStringView t = text.trimmed();
    if (!t.isEmpty() && (t.front() == u'-' || t.front() == QChar(0x2212) || t.front() == u'+')) {
        d.negative = t.front() != u'+';
        t = t.mid(1);
    }
    int digits = 0;
    bool point = false;
    for (QChar c : t) {
        if (c == u'.' && !point) {
            point = true;
        } else if (c >= u'0' && c <= u'9') {
            if (++digits > kMostDigits)
                return std::nullopt;
            d.units = d.units * 10 + (c.unicode() - u'0');
            d.decimals += point ? 1 : 0;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (d.negative)
        d.units = -d.units;
    return d;
}

QString writtenDecimal(std::int64_t units, int decimals, bool signedForm)
{
    const bool negative = units < 0;
    QString digits = QString::number(negative ? -units : units);
    if (decimals > 0) {
        if (digits.size() <= decimals)
            digits = QString(decimals + 1 - digits.size(), u'0') + digits;
        digits.insert(digits.size() - decimals, u'.');
    }
    if (negative)
        return u'-' + digits;
    return signedForm ? u' ' + digits : digits;
}

// The members of the 1-2-5 sequence: mantissa 1, 2 or 5 times a power of ten.
double sequenceAbove(double value)
{
    double decade = std::pow(10.0, std::floor(std::log10(value)));
    for (;; decade *= 10)
        for (double m : {1.0, 2.0, 5.0})
            if (m * decade > value * (1 + 1e-12))
                return m * decade;
}

double sequenceBelow(double value)
{
    double decade = std::pow(10.0, std::ceil(std::log10(value)));
    for (;; decade /= 10)
        for (double m : {5.0, 2.0, 1.0})
            if (m * decade < value * (1 - 1e-12))
                return m * decade;
}

} // namespace

std::optional<QString> steppedNumberText(QStringView text, int units)
{
    const std::optional<Decimal> d = readDecimal(text);
    if (!d)
        return std::nullopt;
    return writtenDecimal(d->units + units, d->decimals, d->signedForm);
}

int steppedFieldSize(double current, int steps, int largest)
{
    double value = std::isfinite(current) ? std::min(current, double(largest)) : 1.0;
    if (value < 1) {
        // Below the sequence: its first member is the first step up.
        value = 1;
        steps -= steps > 0 ? 1 : 0;
    }
    for (; steps > 0; --steps) {
        const double next = sequenceAbove(value);
        if (next > largest)
            break;
        value = next;
    }
    for (; steps < 0; ++steps) {
        if (value <= 1)
            break;
        value = sequenceBelow(value);
    }
    return int(std::lround(value));
}

std::optional<QString> steppedFieldSizeText(QStringView text, int units)
{
    const std::optional<double> value = StrictValueOf(text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    // Ten units are a decade: 1 → 10 is three steps (1, 2, 5, 10).
    constexpr int kStepsPerDecade = 3;
    const int steps = units / 10 * kStepsPerDecade + units % 10;
    return QString::number(steppedFieldSize(*value, steps, kLargestFieldSize));
}
