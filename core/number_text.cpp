// The readers and the fixed-point formatting, independent of the locale.

#include "core/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

namespace {

// The forms a Japanese input method types, folded to ASCII: the full-width
// block U+FF01..U+FF5E (digits, signs, full stop, letters) maps one to one
// onto U+0021..U+007E, the ideographic space becomes a blank and U+2212 a
// hyphen-minus. This is what NFKC does to those characters; full NFKC is not
// used because it would also turn superscripts and circled digits into
// digits ("1²" would read as 12).
char16_t foldToAscii(char16_t c)
{
    if (c >= 0xFF01 && c <= 0xFF5E)
        return char16_t(c - 0xFF01 + 0x21);
    if (c == 0x3000)
        return u' ';
    if (c == 0x2212)
        return u'-';
    return c;
}

bool isBlank(char16_t c)
{
    return QChar::isSpace(c);
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

struct ScannedNumber {
    qsizetype end = 0;       // one past the last character of the number
    bool valid = false;      // at least one mantissa digit was read
    bool fits = true;        // false when the magnitude is beyond a double
    double value = 0;
};

// The unit at `pos`, or NUL past the end; NUL takes no part in a number, so
// the readers below need no separate test for the end of the text.
char16_t unitAt(const std::u16string& text, qsizetype pos)
{
    return pos < qsizetype(text.size()) ? text[std::size_t(pos)] : u'\0';
}

// Where the leading significant digit stands, to tell an overflow from an
// underflow when from_chars reports a value out of range.
struct Mantissa {
    qsizetype digits = 0; // before and after the point
    bool sawSignificant = false;
    std::int64_t intDigitsAfterLead = 0;
    std::int64_t fractionZerosBeforeLead = 0;

    void addIntegerDigit(char16_t digit)
    {
        sawSignificant = sawSignificant || digit != u'0';
        if (sawSignificant)
            ++intDigitsAfterLead;
        ++digits;
    }

    void addFractionDigit(char16_t digit)
    {
        if (!sawSignificant) {
            if (digit == u'0')
                ++fractionZerosBeforeLead;
            else
                sawSignificant = true;
        }
        ++digits;
    }

    // Decimal exponent of the leading significant digit of the number
    // written with this mantissa and `exponent`.
    std::int64_t leadingExponent(std::int64_t exponent) const
    {
        return intDigitsAfterLead > 0 ? exponent + intDigitsAfterLead - 1 : exponent - fractionZerosBeforeLead - 1;
    }
};

// One left-to-right pass over the folded text. `ascii` collects what
// from_chars reads: no sign of the mantissa, ASCII only.
struct NumberReader {
    const std::u16string& text;
    qsizetype pos;
    std::string ascii;

    // True for a minus; a plus or no sign gives false.
    bool readSign()
    {
        const char16_t c = unitAt(text, pos);
        if (c != u'+' && c != u'-')
            return false;
        ++pos;
        return c == u'-';
    }

    void readIntegerDigits(Mantissa& mantissa)
    {
        for (char16_t c = unitAt(text, pos); isDigit(c); c = unitAt(text, ++pos)) {
            ascii += char(c);
            mantissa.addIntegerDigit(c);
        }
    }

    // The point belongs to the number only next to a digit on either side:
    // "5." and ".5" are numbers, "." is none.
    void readFraction(Mantissa& mantissa)
    {
        if (unitAt(text, pos) != u'.')
            return;
        qsizetype after = pos + 1;
        while (isDigit(unitAt(text, after)))
            ++after;
        if (mantissa.digits == 0 && after == pos + 1)
            return;
        ascii += '.';
        for (qsizetype i = pos + 1; i < after; ++i) {
            ascii += char(text[std::size_t(i)]);
            mantissa.addFractionDigit(text[std::size_t(i)]);
        }
        pos = after;
    }

    // The exponent belongs to the number only when at least one digit
    // follows the e and its sign, so "1e" and "1e+" end after the 1.
    std::int64_t readExponent()
    {
        const char16_t e = unitAt(text, pos);
        if (e != u'e' && e != u'E')
            return 0;
        const qsizetype mark = pos;
        ++pos;
        const bool negative = readSign();
        if (!isDigit(unitAt(text, pos))) {
            pos = mark;
            return 0;
        }
        ascii += 'e';
        if (negative)
            ascii += '-';
        // Saturate far beyond any double's exponent; only the sign of the
        // magnitude matters once the value is out of range.
        constexpr std::int64_t kExponentCap = 1'000'000'000'000;
        std::int64_t exponent = 0;
        for (char16_t c = unitAt(text, pos); isDigit(c); c = unitAt(text, ++pos)) {
            ascii += char(c);
            if (exponent < kExponentCap)
                exponent = exponent * 10 + (c - u'0');
        }
        return negative ? -exponent : exponent;
    }
};

// A whole number of up to 15 digits, summed digit by digit, is exact as a
// double, so it needs no general reader: start-up reads only the field
// size, and so never pages in the library's.
std::optional<double> wholeNumber(const std::string& ascii)
{
    constexpr std::size_t kExactDigits = 15; // 10^15 < 2^53
    if (ascii.empty() || ascii.size() > kExactDigits)
        return std::nullopt;
    double value = 0;
    for (const char c : ascii) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Reads [sign] (digits [. digits] | . digits) [(e|E) [sign] digits] starting at
// `pos` of the folded text.
ScannedNumber scanNumber(const std::u16string& text, qsizetype pos)
{
    ScannedNumber result;
    NumberReader reader{text, pos, {}};
    reader.ascii.reserve(text.size() - std::size_t(pos) + 1);

    const bool negative = reader.readSign();
    Mantissa mantissa;
    reader.readIntegerDigits(mantissa);
    reader.readFraction(mantissa);
    if (mantissa.digits == 0)
        return result; // a lone sign or point is no number
    const std::int64_t exponent = reader.readExponent();

    result.end = reader.pos;
    result.valid = true;
    double magnitude = 0;
    const std::string& ascii = reader.ascii;
    if (const std::optional<double> whole = wholeNumber(ascii)) {
        result.value = negative ? -*whole : *whole;
        return result;
    }
    const auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), magnitude);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Below the smallest subnormal the value is read as zero; above the
        // largest double it is unreadable (no infinity comes from a text).
        result.fits = mantissa.leadingExponent(exponent) < 0;
        magnitude = 0;
    } else if (ec != std::errc()) {
        result.valid = false; // cannot happen for the grammar above
        return result;
    }
    result.value = negative ? -magnitude : magnitude;
    return result;
}

std::u16string folded(QStringView text)
{
    std::u16string out;
    out.reserve(std::size_t(text.size()));
    for (QChar c : text)
        out += foldToAscii(c.unicode());
    return out;
}

} // namespace

double ValueOf(QStringView text)
{
    const std::u16string t = folded(text);
    qsizetype pos = 0;
    while (pos < qsizetype(t.size()) && isBlank(t[pos]))
        ++pos;
    const ScannedNumber number = scanNumber(t, pos);
    if (!number.valid || !number.fits)
        return 0;
    return number.value;
}

std::optional<double> StrictValueOf(QStringView text)
{
    const std::u16string t = folded(text);
    qsizetype pos = 0;
    const qsizetype n = qsizetype(t.size());
    while (pos < n && isBlank(t[pos]))
        ++pos;
    const ScannedNumber number = scanNumber(t, pos);
    if (!number.valid || !number.fits)
        return std::nullopt;
    pos = number.end;
    while (pos < n && isBlank(t[pos]))
        ++pos;
    if (pos != n)
        return std::nullopt;
    return number.value;
}

QString FormatFixed(double value, int decimals)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("∞") : QStringLiteral("-∞");
    decimals = std::max(decimals, 0);

    // Every finite double has a finite decimal expansion: at most 309 digits
    // before the point and 1074 after it. Printing all of them is exact, so
    // the digit after the last kept one decides the rounding of a half away
    // from zero on the true value of the double (2.675 is 2.67499999...).
    constexpr int kExactFractionDigits = 1074;
    std::array<char, 1 + 309 + 1 + kExactFractionDigits + 16> buffer;
    const double magnitude = std::fabs(value);
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                         std::chars_format::fixed, kExactFractionDigits);
    if (ec != std::errc())
        return QStringLiteral("NaN"); // cannot happen with this buffer size

    std::string digits(buffer.data(), end);
    const std::size_t point = digits.find('.');
    // More decimals than any form uses only add zeros past the exact digits.
    if (decimals >= kExactFractionDigits)
        digits.append(std::size_t(decimals - kExactFractionDigits + 1), '0');
    const std::string integerPart = digits.substr(0, point);
    std::string kept = integerPart + digits.substr(point + 1, std::size_t(decimals));
    const bool roundUp = digits[point + 1 + std::size_t(decimals)] >= '5';
    if (roundUp) {
        std::size_t i = kept.size();
        while (i > 0) {
            --i;
            if (kept[i] == '9') {
                kept[i] = '0';
            } else {
                ++kept[i];
                break;
            }
            if (i == 0)
                kept.insert(kept.begin(), '1');
        }
    }

    const bool allZero = kept.find_first_not_of('0') == std::string::npos;
    QString text;
    text.reserve(qsizetype(kept.size()) + 2);
    if (value < 0 && !allZero)
        text += u'-';
    const std::size_t integerDigits = kept.size() - std::size_t(decimals);
    text += QLatin1StringView(kept.data(), qsizetype(integerDigits));
    if (decimals > 0) {
        text += u'.';
        text += QLatin1StringView(kept.data() + integerDigits, decimals);
    }
    return text;
}

QString SignedText(double value)
{
    // Meant for whole degrees; anything else is rounded like FormatFixed with
    // no decimals rather than refused. A zero never carries the minus sign.
    QString text = FormatFixed(value, 0);
    if (!text.startsWith(u'-'))
        text.prepend(u' ');
    return text;
}

// Independent of the floating-point rounding mode: value - trunc(value) is
// the exact fractional part of a double, so the comparisons with 0.5 are
// exact, and whole ± 1 is exact wherever a fraction is left (below 2^52).
double roundHalfEvenToDouble(double value)
{
    const double whole = std::trunc(value);
    const double fraction = std::fabs(value - whole);
    const double awayFromZero = whole + std::copysign(1.0, value);
    if (fraction > 0.5)
        return awayFromZero;
    if (fraction < 0.5)
        return whole;
    return std::fmod(whole, 2) == 0 ? whole : awayFromZero;
}

namespace {

template <typename Int>
std::optional<Int> roundHalfEvenTo(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = roundHalfEvenToDouble(value);
    if (rounded < double(std::numeric_limits<Int>::min()) || rounded > double(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return Int(rounded);
}

} // namespace

std::optional<std::int16_t> RoundHalfEven16(double value)
{
    return roundHalfEvenTo<std::int16_t>(value);
}

std::optional<std::int32_t> RoundHalfEven32(double value)
{
    return roundHalfEvenTo<std::int32_t>(value);
}
