#include "windows/value_label.h"

#include <QFontMetricsF>
#include <QPainter>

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

QFont withPointSize(QFont font, qreal points)
{
    font.setPointSizeF(points);
    return font;
}

} // namespace

ValueLabel::ValueLabel(QWidget* parent) : QLabel(parent)
{
    // The value may repeat what the user typed: never read it as markup.
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFocusPolicy(Qt::ClickFocus);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_layoutFont = font();
}

void ValueLabel::setLayoutFont(const QFont& font)
{
    m_layoutFont = font;
    fit();
}

void ValueLabel::setValue(const QString& text)
{
    setText(text);
    setAccessibleName(text);
    fit();
}

qreal ValueLabel::availableWidth() const
{
    return contentsRect().width() - 2 * margin();
}

void ValueLabel::fit()
{
    const qreal width = availableWidth();
    const QString value = text();
    auto fitsAt = [&](qreal points) {
        return QFontMetricsF(withPointSize(m_layoutFont, points)).horizontalAdvance(value) <= width;
    };
    qreal points = m_layoutFont.pointSizeF();
    if (!fitsAt(points)) {
        // Text width is close to proportional to the size: start near the
        // answer, then step down until it fits.
        const qreal needed = QFontMetricsF(m_layoutFont).horizontalAdvance(value);
        points = std::floor(points * width / needed / kPointStep) * kPointStep;
        while (points > kMinimumPoints && !fitsAt(points))
            points -= kPointStep;
        points = std::max(points, kMinimumPoints);
    }
    m_cut = !fitsAt(points);
    setFont(withPointSize(m_layoutFont, points));
    // Cut, the value is read from its first, most significant, character.
    setAlignment((m_cut ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    setToolTip(m_cut ? wrappedForTooltip(value) : QString());
    update();
}

void ValueLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fit();
}

void ValueLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!m_cut)
        return;
    QPainter painter(this);
    const QFontMetricsF metrics(font());
    const QRectF area = contentsRect();
    const qreal markWidth = metrics.horizontalAdvance(kCutMark);
    const QRectF mark(area.right() + 1 - markWidth - margin(), area.top(), markWidth + margin(), area.height());
    painter.fillRect(mark, palette().color(backgroundRole()));
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(mark, Qt::AlignRight | Qt::AlignVCenter, kCutMark);
}
