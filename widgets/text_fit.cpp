// Finding the size a text fits at, and the cut below the legible minimum.

#include "widgets/text_fit.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QStringList>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// Font sizes are tried in steps of a quarter point, as the layout's sizes go.
constexpr qreal kPointStep = 0.25;
// A tooltip does not wrap text without blanks, such as a 309-digit number:
// it is broken into lines of this many characters so that it fits a screen.
constexpr int kTooltipLineLength = 64;
// A value of more lines than this would reach below a small screen's edge
// (32,767 pasted digits made a tooltip taller than six screens): only its
// first and last kTooltipEndLines lines show, with the count of what lies
// between.
constexpr int kTooltipMostLines = 11;
constexpr int kTooltipEndLines = 5;
// The mark at a cut, drawn over the last characters that show.
const QString kCutMark = QStringLiteral("…");

// A break at `at` would split a surrogate pair: the break moves after it.
qsizetype breakAfterPair(const QString& text, qsizetype at)
{
    return at > 0 && at < text.size() && text.at(at - 1).isHighSurrogate() && text.at(at).isLowSurrogate()
        ? at + 1
        : at;
}

// The text from `from` to `to` in lines of kTooltipLineLength, appended to
// `lines`.
void appendLines(QStringList& lines, const QString& text, qsizetype from, qsizetype to)
{
    while (from < to) {
        const qsizetype end = std::min(breakAfterPair(text, from + kTooltipLineLength), to);
        lines << text.mid(from, end - from);
        from = end;
    }
}

qsizetype characterCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype at = 0; at < text.size(); ++at, ++count) {
        if (text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
            ++at;
    }
    return count;
}

// A value's control characters and line breaks as visible marks, one for
// one (the count of characters left out stays true): the tooltip's lines
// are the ones made here.
QString withVisibleControls(QString text)
{
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20)
            c = QChar(char16_t(0x2400 + u)); // the control pictures, ␀ … ␟
        else if (u == 0x7F)
            c = QChar(char16_t(0x2421)); // ␡
        else if (u == 0x85 || u == 0x2028 || u == 0x2029)
            c = QChar(char16_t(0x2424)); // ␤
    }
    return text;
}

QString wrappedForTooltip(const QString& text)
{
    QStringList lines;
    const qsizetype endLength = qsizetype(kTooltipEndLines) * kTooltipLineLength;
    if (text.size() <= qsizetype(kTooltipMostLines) * kTooltipLineLength) {
        appendLines(lines, text, 0, text.size());
    } else {
        const qsizetype headEnd = breakAfterPair(text, endLength);
        const qsizetype tailStart = breakAfterPair(text, text.size() - endLength);
        appendLines(lines, text, 0, headEnd);
        const QString omitted = QLocale(QLocale::Japanese, QLocale::Japan)
                                    .toString(characterCount(QStringView(text).mid(headEnd, tailStart - headEnd)));
        lines << QStringLiteral("…（%1 文字省略）…").arg(omitted);
        appendLines(lines, text, tailStart, text.size());
    }
    return lines.join(u'\n');
}

} // namespace

QFont atPoints(QFont font, qreal points)
{
    font.setPointSizeF(points);
    return font;
}

TextFit fitText(const QFont& layoutFont, qreal width, const std::function<qreal(qreal points)>& widthAt)
{
    const qreal points = layoutFont.pointSizeF();
    // Measured once where it fits, as nearly every value does: measuring
    // shapes the text anew each time, and each size only once.
    const qreal needed = widthAt(points);
    if (needed <= width)
        return {points, false};
    // Text width is close to proportional to the size: start near the
    // answer, then step down until it fits.
    qreal smaller = std::floor(points * std::max(width, 0.0) / needed / kPointStep) * kPointStep;
    for (; smaller > kMinimumValuePoints; smaller -= kPointStep)
        if (widthAt(smaller) <= width)
            return {smaller, false};
    return {kMinimumValuePoints, widthAt(kMinimumValuePoints) > width};
}

TextFit fitText(const QFont& layoutFont, const QString& text, qreal width)
{
    return fitText(layoutFont, width, [&](qreal points) {
        return QFontMetricsF(atPoints(layoutFont, points)).horizontalAdvance(text);
    });
}

QString valueToolTip(const QString& value, bool cut, const QString& more)
{
    QStringList lines;
    if (cut)
        lines << wrappedForTooltip(withVisibleControls(value));
    if (!more.isEmpty())
        lines << more;
    const QString tip = lines.join(u'\n');
    if (!Qt::mightBeRichText(tip))
        return tip;
    // A pasted "<h1>" or "<br>" would be taken for markup: the tooltip
    // would show something else, of any size. Shown as it is, line by line.
    QString escaped = tip.toHtmlEscaped();
    escaped.replace(u'\n', QStringLiteral("<br>"));
    return QStringLiteral("<p style=\"white-space:pre\">") + escaped + QStringLiteral("</p>");
}

namespace {

// The mark on the background over `mark`, aligned in `room` as `side` says.
void drawMark(QPainter& painter, const QRectF& mark, const QRectF& room, Qt::Alignment side, const QFont& font,
              const QColor& background, const QColor& ink)
{
    painter.save();
    painter.fillRect(mark, background);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(room, side | Qt::AlignVCenter, kCutMark);
    painter.restore();
}

} // namespace

qreal cutMarkWidth(const QFont& font)
{
    return QFontMetricsF(font).horizontalAdvance(kCutMark);
}

void drawCutMark(QPainter& painter, const QRectF& area, const QFont& font, const QColor& background,
                 const QColor& ink, qreal rightPadding, qreal markWidth)
{
    if (markWidth < 0)
        markWidth = cutMarkWidth(font);
    const QRectF mark(area.right() + 1 - markWidth - rightPadding, area.top(), markWidth + rightPadding,
                      area.height());
    drawMark(painter, mark, mark.adjusted(0, 0, -rightPadding, 0), Qt::AlignRight, font, background, ink);
}

void drawLeftCutMark(QPainter& painter, const QRectF& area, const QFont& font, const QColor& background,
                     const QColor& ink, qreal markWidth)
{
    if (markWidth < 0)
        markWidth = cutMarkWidth(font);
    const QRectF mark(area.left(), area.top(), markWidth, area.height());
    drawMark(painter, mark, mark, Qt::AlignLeft, font, background, ink);
}
