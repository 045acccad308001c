// The shared window, operator group, keys and the end of "=".

#include "windows/input_window.h"

#include "desktop/button_keys.h"
#include "desktop/fonts.h"
#include "plane/layout_colors.h"
#include "widgets/result_announcer.h"
#include "widgets/value_box.h"
#include "windows/input_messages.h"
#include "windows/twips.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>

namespace {

// A key that works wherever the focus is in the window: a window shortcut
// wins over the focused control where the control does not claim the key.
template <typename Action>
void onKey(QWidget& window, const QKeySequence& key, Action&& action)
{
    auto* shortcut = new QShortcut(key, &window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &window, std::forward<Action>(action));
}

} // namespace

InputWindow::InputWindow(QWidget& mainWindow, PlaneHost& plane, const QString& caption, const QRect& twips,
                         const QString& iconResource)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint),
      m_mainWindow(mainWindow),
      m_plane(plane)
{
    setWindowTitle(caption);
    setWindowIcon(QIcon(iconResource));
    // Controls without a font of their own use the layout's default face.
    setFont(controlFont(kPGothic, kDefaultFontPoints));
    // A top-level widget's geometry is its client area, frame excluded.
    setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    setFixedSize(twipsSize(twips.width(), twips.height()));
    // Closing an input window hides it; it must not count as the last window
    // when the main window happens to be hidden, or the process would end.
    setAttribute(Qt::WA_QuitOnClose, false);
    onKey(*this, QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });
    m_operators = new QButtonGroup(this);
    m_announcer = new ResultAnnouncer(this);
}

void InputWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        if (!m_mainWindow.isVisible())
            m_mainWindow.show();
    }
}

void InputWindow::addOperatorGroup(int frameWidth, const std::array<int, 4>& lefts)
{
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(120, 540, frameWidth, 495));
    Frame1->setAccessibleName(QStringLiteral("演算子"));
    // Indexed by OperatorCode, which is also each button's id in the group.
    const std::array<const char*, 4> captions{"+", "-", "*", "/"};
    const std::array<QString, 4> names{QStringLiteral("加算"), QStringLiteral("減算"), QStringLiteral("乗算"),
                                       QStringLiteral("除算")};
    for (std::size_t k = 0; k < Operater.size(); ++k) {
        auto* button = new QRadioButton(QLatin1String(captions[k]), Frame1);
        button->setObjectName(QStringLiteral("Operater%1").arg(k));
        button->setFont(controlFont(kGothic, 12));
        button->setGeometry(twipsRect(lefts[k], 180, 500, 240));
        button->setAccessibleName(names[k]);
        m_operators->addButton(button, int(k));
        button->installEventFilter(this); // Up and Down
        Operater[k] = button;
    }
    Operater[0]->setChecked(true);
}

void InputWindow::addCalcButton(const QRect& twips)
{
    CalcButton = new QPushButton(QStringLiteral("="), this);
    CalcButton->setObjectName(QStringLiteral("CalcButton"));
    CalcButton->setFont(controlFont(kPGothic, 12));
    CalcButton->setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    // The layout's grey face with the dark caption it was drawn for: a dark
    // desktop palette's light button text would vanish on it.
    QPalette palette = CalcButton->palette();
    palette.setColor(QPalette::Button, QColor(kCalcButtonColor));
    palette.setColor(QPalette::ButtonText, Qt::black);
    CalcButton->setPalette(palette);
    CalcButton->setAccessibleName(QStringLiteral("計算"));
    pressOnReturn(*CalcButton);
}

bool InputWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The operators lie in one row, where a button's own Up and Down, which
    // look for a button above or below, find none: they move and select as
    // Left and Right do.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            QKeyEvent along(QEvent::KeyPress, key->key() == Qt::Key_Up ? Qt::Key_Left : Qt::Key_Right,
                            key->modifiers(), key->text(), key->isAutoRepeat(), ushort(key->count()));
            QCoreApplication::sendEvent(watched, &along);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InputWindow::setFocusOrder(const std::array<QLineEdit*, 2>& zBoxes, const std::array<QLineEdit*, 2>& wBoxes)
{
    const std::array<QWidget*, 9> order{zBoxes[0],   zBoxes[1],   Operater[0], Operater[1], Operater[2],
                                        Operater[3], wBoxes[0],   wBoxes[1],   CalcButton};
    for (std::size_t k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);
    zBoxes[0]->setFocus(); // where the caret is when the window first opens
}

void InputWindow::connectCommands()
{
    connect(m_operators, &QButtonGroup::buttonClicked, this, [this] { redrawOperands(); });
    connect(CalcButton, &QPushButton::clicked, this, [this] {
        // A press no key or click brought (a screen reader's action) has not
        // ended the last animation yet: it ends here, before "=" begins.
        m_plane.finishAnimation();
        CalcButton_Click();
    });
    // A held Return is one press: the program's held-key filter
    // (desktop/held_keys.h) drops its repeats before any shortcut sees them.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        onKey(*this, key, [this] { CalcButton->click(); });
    onKey(*this, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
          [this] { QGuiApplication::clipboard()->setText(copiedLine()); });
}

void InputWindow::drawOperands(double r1, double i1, double r2, double i2)
{
    m_plane.operandsFrom(*this);
    m_plane.DrawParameters(r1, i1, r2, i2);
}

std::array<QString, 2> InputWindow::operandTexts(std::size_t k) const
{
    const std::array<ValueBox*, 2> boxes = operandBoxes(k);
    return {boxes[0]->text(), boxes[1]->text()};
}

void InputWindow::writeOperand(std::size_t k, const std::array<QString, 2>& texts)
{
    ValueBox* lastChanged = nullptr;
    const std::array<ValueBox*, 2> boxes = operandBoxes(k);
    for (std::size_t n = 0; n < boxes.size(); ++n) {
        if (boxes[n]->text() == texts[n])
            continue;
        const QSignalBlocker quiet(boxes[n]);
        boxes[n]->setValue(texts[n]);
        lastChanged = boxes[n];
    }
    // The handling reads every box, so once after the last text is enough.
    if (lastChanged)
        emit lastChanged->textChanged(lastChanged->text());
}

bool InputWindow::calculateAndShow(double r1, double i1, double r2, double i2,
                                   const std::function<void(const Calculation&)>& show,
                                   std::function<void()> whenShown)
{
    const Calculation result = calculate(r1, i1, r2, i2, m_operators->checkedId());
    if (result.refused) {
        showDivisionMessage(this);
        return false;
    }
    m_shown = result;
    show(result);
    m_announcer->announce(resultLine());
    emit resultShown(result);
    m_plane.showResult(r1, i1, r2, i2, result.r3, result.i3, result.operater, std::move(whenShown));
    return true;
}
