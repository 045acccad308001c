// Bounded random driver of the text fitting and the tooltips: fixed seeds, so
// a failure repeats; every row prints the text it failed on.

#include "widgets/text_fit.h"
#include "widgets/value_box.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>

#include <cstdint>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Readable form of a failing text: its length and its first UTF-16 units in
// hex.
QByteArray dump(QStringView text)
{
    QByteArray out = "length " + QByteArray::number(text.size()) + ":";
    for (QChar c : text.left(80))
        out += ' ' + QByteArray::number(c.unicode(), 16);
    return out;
}

enum class TextKind { Digits, Utf16Units, Markup, Scripts };

// Pieces of the texts users paste: digits and signs, markup and entities,
// right-to-left letters, combining marks, characters outside the BMP, line
// breaks and other controls.
const std::vector<QString>& pieces(TextKind kind)
{
    static const std::vector<QString> markup{u"<"_s, u">"_s, u"&"_s, u"lt;"_s, u"<b>"_s, u"<br>"_s, u"<h1>"_s,
                                             u"</p>"_s, u"<!doctype html>"_s, u"\n"_s, u" "_s, u"1"_s, u"-"_s};
    static const std::vector<QString> scripts{
        u"א"_s,      u"ب"_s,      u"\u0301"_s, u"\u202E"_s, u"\u2066"_s, u"\u2028"_s, u"\t"_s, u"\r\n"_s,
        u"\u00A0"_s, u"😀"_s,     u"漢"_s,     u"ｱ"_s,      u"\uFDFD"_s, u"5"_s,      u"."_s, u"\u0000"_s};
    static const std::vector<QString> digits{u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s,
                                             u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"-"_s, u"."_s};
    return kind == TextKind::Markup ? markup : kind == TextKind::Scripts ? scripts : digits;
}

QString randomText(TextKind kind, std::mt19937_64& rng)
{
    // Mostly short, now and then far beyond any tooltip.
    const int n = rng() % 32 == 0 ? int(rng() % 40000) : int(rng() % 200);
    QString text;
    if (kind == TextKind::Utf16Units) {
        for (int i = 0; i < n; ++i)
            text += QChar(char16_t(rng() % 3 == 0 ? rng() % 0x10000 : u'0' + rng() % 10));
        return text;
    }
    const auto& from = pieces(kind);
    while (text.size() < n)
        text += from[rng() % from.size()];
    return text;
}

// The one-for-one marks a tooltip shows for a control character or a line
// break.
QChar shown(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x20)
        return QChar(char16_t(0x2400 + u));
    if (u == 0x7F)
        return QChar(char16_t(0x2421));
    if (u == 0x85 || u == 0x2028 || u == 0x2029)
        return QChar(char16_t(0x2424));
    return c;
}

qsizetype codePoints(QStringView text)
{
    return qsizetype(text.toUcs4().size());
}

// The lines a tooltip label shows: plain text as it is, markup as Qt reads it.
QStringList displayedLines(const QString& tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip.split(u'\n');
    QTextDocument document;
    document.setHtml(tip);
    static const QRegularExpression breaks(u"[\n\u2028\u2029]"_s);
    return document.toRawText().split(breaks);
}

// Why the tooltip of a cut `value` followed by `more` is not bounded and
// true to the value; empty when it is.
QString toolTipFault(const QString& value, const QString& more)
{
    QStringList lines = displayedLines(valueToolTip(value, true, more));
    if (!more.isEmpty()) {
        if (lines.isEmpty() || lines.takeLast() != more)
            return u"the last line is not the other form"_s;
    }
    if (lines.size() > 11)
        return u"%1 lines"_s.arg(lines.size());
    QString expected = value;
    for (QChar& c : expected)
        c = shown(c);
    static const QRegularExpression omission(u"^…（([0-9,]+) 文字省略）…$"_s);
    QString head;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.isEmpty() || line.size() > 65)
            return u"line %1 of %2 units"_s.arg(i).arg(line.size());
        if (i > 0 && line.front().isLowSurrogate() && lines[i - 1].back().isHighSurrogate())
            return u"a pair split after line %1"_s.arg(i - 1);
        if (const QRegularExpressionMatch match = omission.match(line); match.hasMatch()) {
            // The lines after it are the tail; the count is of the
            // characters between the head and the tail.
            const qsizetype count = match.captured(1).remove(u',').toLongLong();
            const QString tail = lines.mid(i + 1).join(QString());
            if (!expected.startsWith(head) || !expected.endsWith(tail))
                return u"head or tail not the value's"_s;
            const qsizetype middle = expected.size() - head.size() - tail.size();
            if (middle <= 0 || codePoints(QStringView(expected).mid(head.size(), middle)) != count)
                return u"%1 characters said left out"_s.arg(count);
            return {};
        }
        head += line;
    }
    return head == expected ? QString() : u"the lines are not the value"_s;
}

} // namespace

class TestTextFitFuzz : public QObject
{
    Q_OBJECT

private slots:
    void fitAndToolTip_data();
    void fitAndToolTip();
    void restingBox();
};

void TestTextFitFuzz::fitAndToolTip_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("count");

    QTest::newRow("digits and signs") << int(TextKind::Digits) << quint64(1) << 400;
    QTest::newRow("any UTF-16 unit") << int(TextKind::Utf16Units) << quint64(2) << 400;
    QTest::newRow("markup and entities") << int(TextKind::Markup) << quint64(3) << 400;
    QTest::newRow("scripts, marks, controls") << int(TextKind::Scripts) << quint64(4) << 400;
}

void TestTextFitFuzz::fitAndToolTip()
{
    QFETCH(int, kind);
    QFETCH(quint64, seed);
    QFETCH(int, count);

    std::mt19937_64 rng(seed);
    const QString other = u"極形式: 1.00 (cos 0.0° + i sin 0.0°)"_s;
    for (int i = 0; i < count; ++i) {
        const QString text = randomText(TextKind(kind), rng);
        QFont layoutFont = QApplication::font();
        layoutFont.setPointSizeF(6 + qreal(rng() % 57) / 4);
        const qreal width = qreal(rng() % 400);
        const TextFit fit = fitText(layoutFont, text, width);
        QVERIFY2(fit.points >= kMinimumValuePoints && fit.points <= layoutFont.pointSizeF(), dump(text));
        const qreal drawn = QFontMetricsF(atPoints(layoutFont, fit.points)).horizontalAdvance(text);
        QVERIFY2(fit.cut ? fit.points == kMinimumValuePoints && drawn > width : drawn <= width, dump(text));

        QVERIFY2(valueToolTip(text, false).isEmpty(), dump(text));
        if (text.isEmpty())
            continue;
        const QString fault = toolTipFault(text, rng() % 2 ? other : QString());
        QVERIFY2(fault.isEmpty(), qPrintable(fault + u' ' + QString::fromLatin1(dump(text))));
    }
}

// The resting view of a real box: it draws any text, a press lands on a
// caret position, never inside a surrogate pair, and the tooltip asked for is
// the one its fit gives.
void TestTextFitFuzz::restingBox()
{
    QWidget window;
    ValueBox box(QString(), &window);
    box.setGeometry(8, 8, 33, 21); // a box of the input windows
    window.show();
    std::mt19937_64 rng(7);
    for (int i = 0; i < 300; ++i) {
        box.setText(randomText(TextKind(int(rng() % 4)), rng));
        const QString text = box.text(); // at most QLineEdit's 32,767 units
        box.grab();
        for (int x = -4; x <= box.width() + 4; x += 9) {
            const int at = box.shownCursorAt(x);
            QVERIFY2(at >= 0 && at <= text.size(), dump(text));
            QVERIFY2(at == 0 || at == text.size() || !(text[at - 1].isHighSurrogate() && text[at].isLowSurrogate()),
                     dump(text));
        }
        QHelpEvent ask(QEvent::ToolTip, box.rect().center(), box.mapToGlobal(box.rect().center()));
        QCoreApplication::sendEvent(&box, &ask);
        QCOMPARE(box.toolTip(), valueToolTip(text, box.shownFit().cut));
    }
}

QTEST_MAIN(TestTextFitFuzz)
#include "tst_text_fit_fuzz.moc"
