// The event filter that turns the four keys into steps.

#include "widgets/step_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Ten small steps make one large one, as Page Up moves ten lines.
constexpr int kPageSteps = 10;

class StepKeys : public QObject
{
public:
    StepKeys(QLineEdit& box, StepRule rule) : QObject(&box), m_box(box), m_rule(std::move(rule)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_box || event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<const QKeyEvent*>(event);
        const int steps = stepsOfKey(key->key());
        if (steps == 0 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        if (const std::optional<QString> stepped = m_rule(m_box.text(), steps); stepped && *stepped != m_box.text())
            m_box.setText(*stepped);
        // Taken even when left alone: the keys have no other meaning in a box.
        return true;
    }

private:
    QLineEdit& m_box;
    StepRule m_rule;
};

} // namespace

int stepsOfKey(int key)
{
    switch (key) {
    case Qt::Key_Up: return 1;
    case Qt::Key_Down: return -1;
    case Qt::Key_PageUp: return kPageSteps;
    case Qt::Key_PageDown: return -kPageSteps;
    default: return 0;
    }
}

void installStepKeys(QLineEdit& box, StepRule rule)
{
    box.installEventFilter(new StepKeys(box, std::move(rule)));
}
