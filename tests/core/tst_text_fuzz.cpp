// Bounded random driver of the number-text conversions: fixed seeds, so a
// failure repeats; every row prints the text or the bit pattern it failed on.

#include "core/number_text.h"

#include <QRegularExpression>
#include <QTest>

#include <bit>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

bool same(double a, double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

// Readable form of a failing text: every UTF-16 unit in hex.
QByteArray dump(QStringView text)
{
    QByteArray out = "\"" + text.toString().toUtf8() + "\" =";
    for (QChar c : text)
        out += ' ' + QByteArray::number(c.unicode(), 16);
    return out;
}

QByteArray dump(double value)
{
    return QByteArray::number(value, 'g', 17) + " (0x"
        + QByteArray::number(qulonglong(std::bit_cast<std::uint64_t>(value)), 16) + ")";
}

enum class TextKind { NumberAlphabet, Utf16Units, Utf8Bytes, Latin1Bytes, MutatedNumbers };

// Characters a user may plausibly type into a number box, full-width forms
// included, plus a few that must end or spoil a number.
const std::vector<char16_t>& numberAlphabet()
{
    static const std::vector<char16_t> alphabet = [] {
        std::vector<char16_t> a;
        for (char16_t c = u'0'; c <= u'9'; ++c)
            a.push_back(c);
        for (char16_t c = 0xFF10; c <= 0xFF19; ++c) // full-width digits
            a.push_back(c);
        for (char16_t c : u"+-.eE \t,abxZ")
            if (c != 0)
                a.push_back(c);
        for (char16_t c : {char16_t(0xFF0B), char16_t(0xFF0D), char16_t(0xFF0E), char16_t(0xFF45),
                           char16_t(0xFF25), char16_t(0x3000), char16_t(0x2212), char16_t(0x00B2),
                           char16_t(0x00A0), char16_t(0xD800), char16_t(0xDC00)})
            a.push_back(c);
        return a;
    }();
    return alphabet;
}

QString randomText(TextKind kind, std::mt19937_64& rng)
{
    std::uniform_int_distribution<int> length(0, 24);
    const int n = length(rng);
    QString text;
    switch (kind) {
    case TextKind::NumberAlphabet: {
        const auto& alphabet = numberAlphabet();
        std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
        for (int i = 0; i < n; ++i)
            text += QChar(alphabet[pick(rng)]);
        break;
    }
    case TextKind::Utf16Units: {
        // Any unit, lone surrogates included, mixed with digits so that
        // numbers still start often.
        std::uniform_int_distribution<int> unit(0, 0xFFFF);
        std::uniform_int_distribution<int> digit(u'0', u'9');
        for (int i = 0; i < n; ++i)
            text += QChar(char16_t(rng() % 3 == 0 ? unit(rng) : digit(rng)));
        break;
    }
    case TextKind::Utf8Bytes:
    case TextKind::Latin1Bytes: {
        QByteArray bytes;
        for (int i = 0; i < n; ++i)
            bytes += char(rng() & 0xFF);
        text = kind == TextKind::Utf8Bytes ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
        break;
    }
    case TextKind::MutatedNumbers: {
        // A well-formed number, then a few random edits.
        const double value = std::bit_cast<double>(rng());
        text = QString::number(value, "gef"[rng() % 3], int(rng() % 20));
        const auto& alphabet = numberAlphabet();
        for (int edits = int(rng() % 4); edits > 0 && !text.isEmpty(); --edits) {
            const qsizetype at = qsizetype(rng() % std::uint64_t(text.size()));
            switch (rng() % 3) {
            case 0: text.remove(at, 1); break;
            case 1: text.insert(at, QChar(alphabet[rng() % alphabet.size()])); break;
            default: text[at] = QChar(alphabet[rng() % alphabet.size()]); break;
            }
        }
        break;
    }
    }
    return text;
}

// Doubles from every corner: uniform bit patterns reach NaNs, infinities,
// subnormals and huge values; the others stay where users work.
double randomDouble(std::mt19937_64& rng)
{
    switch (rng() % 4) {
    case 0:
    case 1: return std::bit_cast<double>(rng());
    case 2: return std::uniform_real_distribution<double>(-1000, 1000)(rng);
    default: return double(std::int64_t(rng() % 2000001) - 1000000) / 1000; // near ties
    }
}

// True when the exact decimal value of the double ends in a 5 right after
// the last kept decimal: 1074 decimals hold any double exactly.
bool isExactTie(double value, int decimals)
{
    static char exact[1500];
    const auto [end, ec] = std::to_chars(std::begin(exact), std::end(exact), value, std::chars_format::fixed, 1074);
    if (ec != std::errc())
        return false;
    const std::string_view digits(exact, std::size_t(end - exact));
    const std::size_t firstDropped = digits.find('.') + 1 + std::size_t(decimals);
    return digits[firstDropped] == '5' && digits.find_first_not_of('0', firstDropped + 1) == std::string_view::npos;
}

// The decimals of the forms the program shows numbers in, and one more.
constexpr int kDecimals[] = {1, 2, 3};

} // namespace

class TestTextFuzz : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void randomTexts_data();
    void randomTexts();
    void asciiTextsAgreeWithTheCLibrary_data();
    void asciiTextsAgreeWithTheCLibrary();
    void printedDoublesReadBackExactly();
    void formatFixedOnAnyDouble();
    void formatFixedTiesRoundAwayFromZero();
    void roundHalfEvenOnAnyDouble();
    void roundHalfEvenToDoubleOnAnyDouble();
};

void TestTextFuzz::initTestCase()
{
    // strtod below is the reference only in the C locale.
    QVERIFY(std::setlocale(LC_ALL, "C"));
}

void TestTextFuzz::randomTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("count");

    QTest::newRow("number alphabet") << int(TextKind::NumberAlphabet) << quint64(1) << 60000;
    QTest::newRow("any UTF-16 unit") << int(TextKind::Utf16Units) << quint64(2) << 40000;
    QTest::newRow("random bytes as UTF-8") << int(TextKind::Utf8Bytes) << quint64(3) << 30000;
    QTest::newRow("random bytes as Latin-1") << int(TextKind::Latin1Bytes) << quint64(4) << 30000;
    QTest::newRow("mutated numbers") << int(TextKind::MutatedNumbers) << quint64(5) << 40000;
}

void TestTextFuzz::randomTexts()
{
    QFETCH(int, kind);
    QFETCH(quint64, seed);
    QFETCH(int, count);

    std::mt19937_64 rng(seed);
    for (int i = 0; i < count; ++i) {
        const QString text = randomText(TextKind(kind), rng);
        const double lenient = ValueOf(text);
        QVERIFY2(std::isfinite(lenient), dump(text));
        const std::optional<double> strict = StrictValueOf(text);
        if (strict) {
            // The strict reading is the lenient one that used the whole text.
            QVERIFY2(std::isfinite(*strict), dump(text));
            QVERIFY2(same(*strict, lenient), dump(text) + " strict " + dump(*strict) + " lenient " + dump(lenient));
        }
    }
}

void TestTextFuzz::asciiTextsAgreeWithTheCLibrary_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<QByteArray>("alphabet");

    // No letter that strtod would read as hexadecimal, infinity or NaN.
    QTest::newRow("digits, signs, points, exponents, blanks") << quint64(11) << QByteArray("0123456789+-.eE \t\n");
    QTest::newRow("mostly digits with a long exponent") << quint64(12) << QByteArray("00123456789999e-+.");
    QTest::newRow("with letters and commas") << quint64(13) << QByteArray("0123456789+-.eE ,zq");
}

void TestTextFuzz::asciiTextsAgreeWithTheCLibrary()
{
    QFETCH(quint64, seed);
    QFETCH(QByteArray, alphabet);

    std::mt19937_64 rng(seed);
    for (int i = 0; i < 40000; ++i) {
        std::string text;
        for (int n = int(rng() % 30); n > 0; --n)
            text += alphabet[qsizetype(rng() % std::uint64_t(alphabet.size()))];

        char* end = nullptr;
        const double reference = std::strtod(text.c_str(), &end);
        const bool readSomething = end != text.c_str();
        const bool finite = std::isfinite(reference);
        const double lenientExpected = readSomething && finite ? reference : 0.0;
        std::size_t rest = std::size_t(end - text.c_str());
        while (rest < text.size() && std::isspace(static_cast<unsigned char>(text[rest])))
            ++rest;
        const bool strictExpected = readSomething && finite && rest == text.size();

        const QString qtext = QString::fromLatin1(text);
        const double lenient = ValueOf(qtext);
        QVERIFY2(same(lenient, lenientExpected), dump(qtext) + " gave " + dump(lenient));
        const std::optional<double> strict = StrictValueOf(qtext);
        QVERIFY2(strict.has_value() == strictExpected, dump(qtext));
        if (strict)
            QVERIFY2(same(*strict, reference), dump(qtext) + " gave " + dump(*strict));
    }
}

void TestTextFuzz::printedDoublesReadBackExactly()
{
    // Seventeen significant digits identify a double; the strict reading must
    // give that very double back, also when typed with full-width forms.
    std::mt19937_64 rng(21);
    for (int i = 0; i < 40000; ++i) {
        const double value = std::bit_cast<double>(rng());
        if (!std::isfinite(value))
            continue;
        const QString text = i % 2 ? QString::number(value, 'g', 17) : QString::number(value, 'e', 16);
        const std::optional<double> back = StrictValueOf(text);
        QVERIFY2(back && same(*back, value), dump(text));

        QString wide = text;
        for (QChar& c : wide) {
            if (c.unicode() >= u'!' && c.unicode() <= u'~')
                c = QChar(char16_t(c.unicode() - u'!' + 0xFF01));
        }
        const std::optional<double> wideBack = StrictValueOf(wide);
        QVERIFY2(wideBack && same(*wideBack, value), dump(wide));
    }
}

void TestTextFuzz::formatFixedOnAnyDouble()
{
    std::mt19937_64 rng(31);
    char reference[400];
    for (int i = 0; i < 30000; ++i) {
        const double value = randomDouble(rng);
        for (const int decimals : kDecimals) {
            const QString text = FormatFixed(value, decimals);
            QVERIFY2(!text.isEmpty(), dump(value));
            if (!std::isfinite(value))
                continue;

            const qsizetype point = text.indexOf(u'.');
            QVERIFY2(point >= 1 && text.size() - point - 1 == decimals, dump(value) + " " + text.toUtf8());
            QVERIFY2(!text.contains(u'e') && !text.contains(u','), dump(value));
            const bool negative = text.startsWith(u'-');
            QVERIFY2(!negative || text.contains(QRegularExpression(u"[1-9]"_s)), dump(value) + " " + text.toUtf8());

            // Away from exact ties the text is the correctly rounded one,
            // which to_chars gives (it rounds ties to even; the ties have a
            // test of their own).
            if (std::fabs(value) < 1e300 && !isExactTie(value, decimals)) {
                const auto [end, ec] = std::to_chars(std::begin(reference), std::end(reference), value,
                                                     std::chars_format::fixed, decimals);
                QVERIFY(ec == std::errc());
                QString expected = QString::fromLatin1(reference, end - reference);
                if (expected.startsWith(u'-') && !expected.contains(QRegularExpression(u"[1-9]"_s)))
                    expected.remove(0, 1);
                QVERIFY2(text == expected, dump(value) + " gave " + text.toUtf8() + ", to_chars " + expected.toUtf8());
            }
        }
    }
}

void TestTextFuzz::formatFixedTiesRoundAwayFromZero()
{
    // k/8 with k odd ends in 125, 375, 625 or 875 thousandths: an exact tie
    // for two decimals; k/4 likewise for one decimal. The expected text is
    // worked out in integers.
    std::mt19937_64 rng(41);
    for (int i = 0; i < 20000; ++i) {
        const std::int64_t k = std::int64_t(rng() % 20000001) - 10000000;
        const bool two = i % 2 == 0;
        const double value = double(k) / (two ? 8 : 4);
        // Value in units of the last digit kept, times ten, then rounded.
        const std::int64_t scaledTimesTen = (k < 0 ? -k : k) * (two ? 125 : 25);
        const std::int64_t units = (scaledTimesTen + 5) / 10;
        const std::int64_t unitsPerOne = two ? 100 : 10;
        QString expected = QString::number(units / unitsPerOne) + u'.'
            + QString::number(units % unitsPerOne).rightJustified(two ? 2 : 1, u'0');
        if (k < 0 && units != 0)
            expected.prepend(u'-');
        QCOMPARE(FormatFixed(value, two ? 2 : 1), expected);
    }
}

void TestTextFuzz::roundHalfEvenOnAnyDouble()
{
    // std::nearbyint in the default rounding mode is the reference: to
    // nearest, ties to even.
    std::mt19937_64 rng(51);
    for (int i = 0; i < 200000; ++i) {
        double value = 0;
        switch (i % 4) {
        case 0: value = std::bit_cast<double>(rng()); break;
        case 1: value = double(std::int64_t(rng() % 140001) - 70000) + 0.5; break;
        case 2: value = double(std::int64_t(rng() % 8589934593ULL) - 4294967296LL) / 2; break;
        default: value = std::uniform_real_distribution<double>(-4e9, 4e9)(rng); break;
        }
        const std::optional<std::int16_t> r16 = RoundHalfEven16(value);
        const std::optional<std::int32_t> r32 = RoundHalfEven32(value);
        if (!std::isfinite(value)) {
            QVERIFY2(!r16 && !r32, dump(value));
            continue;
        }
        const double nearest = std::nearbyint(value);
        const bool fits16 = nearest >= -32768 && nearest <= 32767;
        const bool fits32 = nearest >= -2147483648.0 && nearest <= 2147483647.0;
        QVERIFY2(r16.has_value() == fits16, dump(value));
        QVERIFY2(r32.has_value() == fits32, dump(value));
        if (r16)
            QVERIFY2(double(*r16) == nearest, dump(value));
        if (r32)
            QVERIFY2(double(*r32) == nearest, dump(value));
    }
}

void TestTextFuzz::roundHalfEvenToDoubleOnAnyDouble()
{
    // Beyond any integer width, NaN aside: the very double std::nearbyint
    // gives in the default rounding mode, the sign of a zero included.
    std::mt19937_64 rng(52);
    for (int i = 0; i < 200000; ++i) {
        double value = 0;
        switch (i % 3) {
        case 0: value = std::bit_cast<double>(rng()); break;
        case 1: value = randomDouble(rng); break;
        default: {
            const double half = double(rng() >> (12 + rng() % 52)) + 0.5; // exact, up to 2^52
            value = rng() % 2 ? half : -half;
            break;
        }
        }
        const double rounded = roundHalfEvenToDouble(value);
        if (std::isnan(value))
            QVERIFY2(std::isnan(rounded), dump(value));
        else
            QVERIFY2(same(rounded, std::nearbyint(value)), dump(value) + " gave " + dump(rounded));
    }
}

QTEST_APPLESS_MAIN(TestTextFuzz)
#include "tst_text_fuzz.moc"
