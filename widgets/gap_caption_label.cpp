// Drawing the gaps at their laid-out width, and the caption's pieces for a screen reader.

#include "widgets/gap_caption_label.h"

#include <QAccessibleInterface>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Calls draw(run, x, afterGap) for every run of non-blank characters, x being
// where the run starts and afterGap whether a gap (not a lone blank, not the
// start of the text) lies before it; returns the width of the whole text. A
// lone blank between words keeps the font's width: only the runs of blanks
// are gaps.
template <typename Draw>
qreal layOut(const QString& text, const QFontMetricsF& metrics, Draw&& draw)
{
    const qreal fontBlank = metrics.horizontalAdvance(QLatin1Char(' '));
    const qreal gapBlank = std::max(fontBlank, GapCaptionLabel::kBlankWidth);
    const QLatin1Char blank(' ');
    qreal x = 0;
    qsizetype i = 0;
    bool afterGap = false;
    while (i < text.size()) {
        qsizetype end = i;
        if (text.at(i) == blank) {
            while (end < text.size() && text.at(end) == blank)
                ++end;
            afterGap = end - i > 1;
            x += (end - i) * (afterGap ? gapBlank : fontBlank);
        } else {
            while (end < text.size() && text.at(end) != blank)
                ++end;
            const QString run = text.mid(i, end - i);
            draw(run, x, afterGap);
            x += metrics.horizontalAdvance(run);
            afterGap = false;
        }
        i = end;
    }
    return x;
}

// A piece of a caption as a screen reader finds it among the controls of the
// caption's parent. It has no object of its own: the label stands for it.
class CaptionPiece : public QAccessibleInterface
{
public:
    CaptionPiece(const GapCaptionLabel& label, qsizetype index) : m_label(&label), m_index(index) {}

    bool isValid() const override { return m_label && m_index < m_label->pieces().size(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_label ? m_label->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return m_label ? QAccessible::queryAccessibleInterface(m_label->parentWidget()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? m_label->pieces().at(m_index).text : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid() || !m_label->isVisible())
            return {};
        const QRect local = m_label->pieces().at(m_index).rect;
        return {m_label->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !m_label || !m_label->isVisible();
        state.readOnly = true;
        return state;
    }

private:
    QPointer<const GapCaptionLabel> m_label;
    qsizetype m_index;
};

} // namespace

GapCaptionLabel::GapCaptionLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    // The pieces' texts joined by blanks are the runs of non-blank
    // characters joined by blanks: where the gaps lie does not change the
    // name, so it is read off the text without laying it out in the font.
    setAccessibleName(text.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' ')));
}

GapCaptionLabel::~GapCaptionLabel()
{
    for (const QAccessible::Id id : std::as_const(m_pieceIds))
        QAccessible::deleteAccessibleInterface(id);
}

QList<GapCaptionLabel::Piece> GapCaptionLabel::pieces() const
{
    const QFontMetricsF metrics(font());
    const QRectF area = contentsRect();
    QList<Piece> found;
    qreal left = 0;
    qreal right = 0;
    const auto close = [&] {
        const QRectF drawn(area.left() + left, area.top(), right - left, area.height());
        found.back().rect = drawn.toAlignedRect();
    };
    layOut(text(), metrics, [&](const QString& run, qreal x, bool afterGap) {
        if (found.isEmpty() || afterGap) {
            if (!found.isEmpty())
                close();
            found.append({run, {}});
            left = x;
        } else {
            found.back().text += QLatin1Char(' ') + run;
        }
        right = x + metrics.horizontalAdvance(run);
    });
    if (!found.isEmpty())
        close();
    return found;
}

QList<QAccessibleInterface*> GapCaptionLabel::accessiblePieces() const
{
    const qsizetype count = pieces().size();
    while (m_pieceIds.size() < count)
        m_pieceIds << QAccessible::registerAccessibleInterface(new CaptionPiece(*this, m_pieceIds.size()));
    QList<QAccessibleInterface*> faces;
    for (qsizetype k = 0; k < count; ++k)
        faces << QAccessible::accessibleInterface(m_pieceIds.at(k));
    return faces;
}

qreal GapCaptionLabel::textWidth() const
{
    return layOut(text(), QFontMetricsF(font()), [](const QString&, qreal, bool) {});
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
    layOut(text(), metrics, [&](const QString& run, qreal x, bool) {
        painter.drawText(QPointF(area.left() + x, baseline), run);
    });
}
