// Drawing a value fitted, and its tooltip and selection.

#include "widgets/value_label.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Between what the label is and its value in the other form, as spoken.
constexpr QChar kDescriptionSeparator = u'。';

// A menu entry as Qt writes one: the text, then the key that does the same.
QString entryText(const QString& text, QKeySequence::StandardKey key)
{
    return text + u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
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

void ValueLabel::contextMenuEvent(QContextMenuEvent* event)
{
    // QLabel offers a menu only over a link. The entries are worded as in
    // Qt's Japanese translation of a box's menu, which sits beside this one,
    // and are Japanese like the captions whether or not that is installed.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(entryText(QStringLiteral("コピー(&C)"), QKeySequence::Copy), this,
                                    [this] { QGuiApplication::clipboard()->setText(selectedText()); });
    copy->setEnabled(hasSelectedText());
    menu->addSeparator();
    QAction* all = menu->addAction(entryText(QStringLiteral("すべてを選択"), QKeySequence::SelectAll), this,
                                   [this] { setSelection(0, int(text().size())); });
    all->setEnabled(!text().isEmpty());
    menu->popup(event->globalPos());
    event->accept();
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
