#pragma once

#include <QLabel>

// A caption whose runs of half-width blanks are gaps that other controls
// cover, such as "( cos           °+ i sin           °)" with the angle box
// over the blanks after "cos". The gaps were laid out for blanks
// kBlankWidth logical pixels wide; a substitute font with narrower blanks
// would leave the degree signs under the boxes. This label draws the blanks of
// every such run at least that wide and leaves the other characters, lone
// blanks between words and the text itself alone.
class GapCaptionLabel : public QLabel
{
    Q_OBJECT
public:
    static constexpr qreal kBlankWidth = 4.5; // logical pixels

    explicit GapCaptionLabel(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Width of the text as drawn, logical pixels.
    qreal textWidth() const;
};
