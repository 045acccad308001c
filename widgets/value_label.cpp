// Drawing a value fitted, and its tooltip and selection.

#include "widgets/value_label.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Between what the label is and its value in the other form, as spoken.
constexpr QChar kDescriptionSeparator = u'。';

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

void ValueLabel::setDescription(const QString& description)
{
    m_description = description;
    updateDescription();
}

void ValueLabel::setValue(const QString& text)
{
    setText(text);
    setAccessibleName(text);
    fit();
}

void ValueLabel::setOtherForm(const QString& line)
{
    m_otherForm = line;
    updateDescription();
    fit();
}

void ValueLabel::updateDescription()
{
    setAccessibleDescription(m_otherForm.isEmpty() ? m_description
                                                   : m_description + kDescriptionSeparator + m_otherForm);
}

qreal ValueLabel::availableWidth() const
{
    return contentsRect().width() - 2 * margin();
}

void ValueLabel::fit()
{
    FitInputs inputs{m_layoutFont, text(), availableWidth(), m_otherForm};
    if (inputs == m_fitted)
        return;
    m_fitted = std::move(inputs);
    const TextFit fitted = fitText(m_layoutFont, text(), availableWidth());
    m_cut = fitted.cut;
    setFont(atPoints(m_layoutFont, fitted.points));
    // Cut, the value is read from its first, most significant, character.
    setAlignment((m_cut ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    setToolTip(valueToolTip(text(), m_cut, m_otherForm));
    update();
}

void ValueLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fit();
}

void ValueLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A word selection would take "00" or "-" alone: the value is one word.
    if (event->button() == Qt::LeftButton) {
        setSelection(0, int(text().size()));
        event->accept();
        return;
    }
    QLabel::mouseDoubleClickEvent(event);
}

void ValueLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!m_cut)
        return;
    QPainter painter(this);
    drawCutMark(painter, contentsRect(), font(), palette().color(backgroundRole()),
                palette().color(foregroundRole()), margin());
}
