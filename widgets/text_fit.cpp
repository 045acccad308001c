// Finding the size a text fits at, and the cut below the legible minimum.

#include "widgets/text_fit.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Font sizes are tried in steps of a quarter point, as the layout's sizes go.
constexpr qreal kPointStep = 0.25;
// A tooltip does not wrap text without blanks, such as a 309-digit number:
// it is broken into lines of this many characters so that it fits a screen.
constexpr int kTooltipLineLength = 64;
// The mark at a cut, drawn over the last characters that show.
const QString kCutMark = QStringLiteral("…");

QString wrappedForTooltip(const QString& text)
{
    QString wrapped;
    for (qsizetype at = 0; at < text.size(); at += kTooltipLineLength) {
        if (at > 0)
            wrapped += u'\n';
        wrapped += text.mid(at, kTooltipLineLength);
    }
    return wrapped;
}

} // namespace

QFont atPoints(QFont font, qreal points)
{
    font.setPointSizeF(points);
    return font;
}

TextFit fitText(const QFont& layoutFont, const QString& text, qreal width)
{
    auto fitsAt = [&](qreal points) {
        return QFontMetricsF(atPoints(layoutFont, points)).horizontalAdvance(text) <= width;
    };
    const qreal points = layoutFont.pointSizeF();
    // Measured once where it fits, as nearly every value does: measuring
    // shapes the text anew each time.
    if (fitsAt(points))
        return {points, false};
    // Text width is close to proportional to the size: start near the
    // answer, then step down until it fits.
    const qreal needed = QFontMetricsF(layoutFont).horizontalAdvance(text);
    qreal smaller = std::floor(points * std::max(width, 0.0) / needed / kPointStep) * kPointStep;
    while (smaller > kMinimumValuePoints && !fitsAt(smaller))
        smaller -= kPointStep;
    smaller = std::max(smaller, kMinimumValuePoints);
    return {smaller, !fitsAt(smaller)};
}

QString valueToolTip(const QString& value, bool cut, const QString& more)
{
    QStringList lines;
    if (cut)
        lines << wrappedForTooltip(value);
    if (!more.isEmpty())
        lines << more;
    return lines.join(u'\n');
}

void drawCutMark(QPainter& painter, const QRectF& area, const QFont& font, const QColor& background,
                 const QColor& ink, qreal rightPadding)
{
    const qreal markWidth = QFontMetricsF(font).horizontalAdvance(kCutMark);
    const QRectF mark(area.right() + 1 - markWidth - rightPadding, area.top(), markWidth + rightPadding,
                      area.height());
    painter.save();
    painter.fillRect(mark, background);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(mark.adjusted(0, 0, -rightPadding, 0), Qt::AlignRight | Qt::AlignVCenter, kCutMark);
    painter.restore();
}
