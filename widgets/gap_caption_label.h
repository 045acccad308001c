// A caption whose runs of blanks are gaps that other controls cover: a
// control of our own, used by the polar window's cos and sin frames.

#pragma once

#include "desktop/reading_order.h"

#include <QAccessible>
#include <QLabel>
#include <QList>

class QAccessibleInterface;

// A caption whose runs of half-width blanks are gaps that other controls
// cover, such as "( cos           °+ i sin           °)" with the angle box
// over the blanks after "cos". The gaps were laid out for blanks
// kBlankWidth logical pixels wide; a substitute font with narrower blanks
// would leave the degree signs under the boxes. This label draws the blanks of
// every such run at least that wide and leaves the other characters, lone
// blanks between words and the text itself alone.
//
// To a screen reader the caption is its pieces between the gaps ("( cos",
// "°+ i sin", "°)"), each a static text where it is drawn, so that read in
// visual order with the controls in the gaps it makes one sentence; its own
// accessible name is the pieces with one blank between them.
class GapCaptionLabel : public QLabel, public AccessiblePieces
{
    Q_OBJECT
public:
    static constexpr qreal kBlankWidth = 4.5; // logical pixels

    // A piece of the text between gaps, and where it is drawn: label
    // coordinates, logical pixels.
    struct Piece
    {
        QString text;
        QRect rect;
    };

    explicit GapCaptionLabel(const QString& text, QWidget* parent = nullptr);
    ~GapCaptionLabel() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    QList<Piece> pieces() const;
    // One accessible static text per piece, made on first use and kept
    // while the label lives (a screen reader refers to them by id).
    QList<QAccessibleInterface*> accessiblePieces() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Width of the text as drawn, logical pixels.
    qreal textWidth() const;

    mutable QList<QAccessible::Id> m_pieceIds;
};
