// The key filter behind a button's Return and Enter.

#include "desktop/button_keys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>

namespace {

class ReturnPresses : public QObject
{
public:
    explicit ReturnPresses(QAbstractButton& button) : QObject(&button), m_button(button)
    {
        button.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool isReturn = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!isReturn || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        event->accept();
        // Held down, the key presses once, as Space does: the held-key
        // filter (held_keys.h) drops its repeats before they come here.
        if (event->type() == QEvent::KeyPress)
            m_button.click();
        return true;
    }

private:
    QAbstractButton& m_button;
};

} // namespace

void pressOnReturn(QAbstractButton& button)
{
    new ReturnPresses(button); // owned by the button
}
