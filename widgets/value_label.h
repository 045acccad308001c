// The labels of results and repeated angles, a control of our own: a plain
// label clips a long value without a sign of it.

#pragma once

#include "widgets/text_fit.h"

#include <QFont>
#include <QLabel>
#include <QString>

// A label that shows a value (a part of the result, or an angle repeated
// from a box) without ever hiding part of it unseen. Its place and size
// stay as the layout gives them; what changes is how the text is drawn
// (text_fit.h): right-aligned in the label's font where it fits, smaller
// where not, and from its first character, cut and marked, beyond that.
// The label's text is always the whole value: it is the accessible name,
// and selecting it with the mouse (a double click takes all of it) and
// copying (Ctrl+C, or the context menu's コピー after its すべてを選択)
// gives the whole value. The label takes
// the focus only when clicked, so it never joins the Tab order.
// A result label can also carry its result in the other form: after the
// whole value (where it is cut) in the tooltip, and after what the label is
// in its accessible description.
class ValueLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ValueLabel(QWidget* parent = nullptr);

    // The font the value is drawn in when it fits, as the layout gives it.
    void setLayoutFont(const QFont& font);
    const QFont& layoutFont() const { return m_layoutFont; }

    // What the label is, for a screen reader: its accessible description,
    // with the other form after it once there is one.
    void setDescription(const QString& description);

    // Shows the value and makes it the accessible name.
    void setValue(const QString& text);

    // The same value in the other form ("極形式: 5.0 (cos 53.1° + i sin
    // 53.1°)"), or empty for none.
    void setOtherForm(const QString& line);
    const QString& otherForm() const { return m_otherForm; }

    // Whether the value is drawn cut (and marked so) even at kMinimumValuePoints.
    bool isCut() const { return m_cut; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Picks the size and alignment that show the whole value, or the cut.
    void fit();
    // Width available to the text, logical pixels.
    qreal availableWidth() const;
    void updateDescription();

    // What the last fit was made for: the same again would change nothing,
    // and a fit measures the text in the font.
    struct FitInputs
    {
        QFont font;
        QString text;
        qreal width = -1;
        QString otherForm;
        bool operator==(const FitInputs&) const = default;
    };

    QFont m_layoutFont;
    QString m_description;
    QString m_otherForm;
    bool m_cut = false;
    FitInputs m_fitted;
};
