#pragma once

#include <QFont>
#include <QLabel>
#include <QString>

// A label that shows a value (a part of the result, or an angle repeated
// from a box) without ever hiding part of it unseen. Its place and size
// stay as the layout gives them; what changes is how the text is drawn:
// - text that fits at the label's font is drawn right-aligned, as a plain
//   label draws it;
// - longer text is drawn in a smaller size of the same font, as large as
//   fits, but not below kMinimumPoints;
// - text too long even then is drawn from its first character and cut at
//   the right edge, where "…" marks the cut; the whole text is the tooltip.
// The label's text is always the whole value: it is the accessible name,
// and selecting it with the mouse and copying (Ctrl+C, the context menu)
// gives the whole value. The label takes the focus only when clicked, so it
// never joins the Tab order.
class ValueLabel : public QLabel
{
    Q_OBJECT
public:
    // 8 logical pixels: below this a value is no longer legible at 96 DPI.
    static constexpr qreal kMinimumPoints = 6;

    explicit ValueLabel(QWidget* parent = nullptr);

    // The font the value is drawn in when it fits, as the layout gives it.
    void setLayoutFont(const QFont& font);
    const QFont& layoutFont() const { return m_layoutFont; }

    // Shows the value and makes it the accessible name.
    void setValue(const QString& text);

    // Whether the value is drawn cut (and marked so) even at kMinimumPoints.
    bool isCut() const { return m_cut; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Picks the size and alignment that show the whole value, or the cut.
    void fit();
    // Width available to the text, logical pixels.
    qreal availableWidth() const;

    QFont m_layoutFont;
    bool m_cut = false;
};
