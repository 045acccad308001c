#include "windows/gap_caption_label.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Calls draw(run, x) for every run of non-blank characters, x being where the
// run starts; returns the width of the whole text. A lone blank between words
// keeps the font's width: only the runs of blanks are gaps.
template <typename Draw>
qreal layOut(const QString& text, const QFontMetricsF& metrics, Draw&& draw)
{
    const qreal fontBlank = metrics.horizontalAdvance(QLatin1Char(' '));
    const qreal gapBlank = std::max(fontBlank, GapCaptionLabel::kBlankWidth);
    const QLatin1Char blank(' ');
    qreal x = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype end = i;
        if (text.at(i) == blank) {
            while (end < text.size() && text.at(end) == blank)
                ++end;
            x += (end - i) * (end - i > 1 ? gapBlank : fontBlank);
        } else {
            while (end < text.size() && text.at(end) != blank)
                ++end;
            const QString run = text.mid(i, end - i);
            draw(run, x);
            x += metrics.horizontalAdvance(run);
        }
        i = end;
    }
    return x;
}

} // namespace

GapCaptionLabel::GapCaptionLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
}

qreal GapCaptionLabel::textWidth() const
{
    return layOut(text(), QFontMetricsF(font()), [](const QString&, qreal) {});
}

QSize GapCaptionLabel::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const QMargins m = contentsMargins();
    return {int(std::ceil(textWidth())) + m.left() + m.right(), int(std::ceil(metrics.height())) + m.top() + m.bottom()};
}

void GapCaptionLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetricsF metrics(font());
    const QRectF area = contentsRect();
    // Left-aligned and vertically centred, as a plain label draws its text.
    const qreal baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    layOut(text(), metrics, [&](const QString& run, qreal x) { painter.drawText(QPointF(area.left() + x, baseline), run); });
}
