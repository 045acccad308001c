#include "tests/support/windows_fixture.h"

#include "tests/support/pixel_probes.h"
#include "windows/fonts.h"

#include <QApplication>
#include <QLabel>

#include <cmath>
#include <QRadioButton>

bool InputWindows::startUp()
{
    form1.show();
    if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == &inBox1; }))
        return false;
    QTest::qWait(50); // lets the start-up's deferred raising run out
    return true;
}

void InputWindows::reset()
{
    form1.finishAnimation();
    form1.setFramePacing(false);
    for (QLineEdit* box : {inBox1.RealBox[0], inBox1.ImBox[0], inBox1.RealBox[1], inBox1.ImBox[1], inBox2.rBox[0],
                           inBox2.CosTBox[0], inBox2.rBox[1], inBox2.CosTBox[1]})
        box->setText(QStringLiteral("0"));
    inBox1.Operater[0]->setChecked(true);
    inBox2.Operater[0]->setChecked(true);
}

void WindowsFixture::initTestCase()
{
    installFontSubstitutions();
    m_windows = std::make_unique<InputWindows>();
    beforeStartUp();
    QVERIFY(m_windows->startUp());
    QVERIFY(afterStartUp());
}

void WindowsFixture::init()
{
    resetWindows();
    m_watchdog = std::make_unique<ModalWatchdog>(watchdogInterval());
}

void WindowsFixture::cleanup()
{
    tidyUp();
    const QList<ModalWatchdog::Seen> unexpected = m_watchdog->takeSeen();
    m_watchdog.reset();
    if (!expectsMessageBoxes())
        QVERIFY2(unexpected.isEmpty(), qPrintable(ModalWatchdog::describe(unexpected)));
}

void WindowsFixture::cleanupTestCase() { m_windows.reset(); }

bool activate(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

QString oneWarningFault(const QList<ModalWatchdog::Seen>& boxes, const QString& title, const QString& text)
{
    if (boxes.size() != 1 || boxes[0].title != title || boxes[0].text != text || boxes[0].icon != QMessageBox::Warning)
        return QStringLiteral("expected one warning \"%1\": \"%2\", saw %3")
            .arg(title, text, ModalWatchdog::describe(boxes));
    return {};
}

QStringList tabWalk(QWidget* start, int steps)
{
    start->setFocus(Qt::TabFocusReason);
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int n = 0; n < steps; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    return visited;
}

void typeInto(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

QString valueLabelFault(ValueLabel& label, const QString& value, bool mayBeCut)
{
    if (label.text() != value || label.accessibleName() != value)
        return QStringLiteral("text \"%1\", name \"%2\"").arg(label.text(), label.accessibleName());
    const qreal points = label.font().pointSizeF();
    if (points < ValueLabel::kMinimumPoints || points > label.layoutFont().pointSizeF())
        return QStringLiteral("drawn at %1 pt").arg(points);
    const InkColumns ink = inkColumns(label, label.palette().color(QPalette::WindowText));
    if (ink.first < 0)
        return QStringLiteral("no ink");
    if (label.isCut()) {
        if (!mayBeCut)
            return QStringLiteral("cut");
        QString tooltip = label.toolTip();
        tooltip.remove(u'\n');
        if (tooltip != value)
            return QStringLiteral("tooltip \"%1\"").arg(label.toolTip());
        // The first character shows at the left, the mark at the right.
        return ink.first <= 2 && ink.last >= label.width() - 4 ? QString() : QStringLiteral("ink at %1…%2").arg(ink.first).arg(ink.last);
    }
    if (!label.toolTip().isEmpty())
        return QStringLiteral("a tooltip on a whole value");
    // The same text in the same font on a label wide enough for anything:
    // as wide in ink as in the value label unless something was cut off.
    QLabel reference(value);
    reference.setFont(label.font());
    reference.setPalette(label.palette());
    reference.resize(label.width() * 20, label.height());
    const InkColumns whole = inkColumns(reference, label.palette().color(QPalette::WindowText));
    if (std::abs((ink.last - ink.first) - (whole.last - whole.first)) > 1)
        return QStringLiteral("ink %1 px wide, whole text %2 px").arg(ink.last - ink.first).arg(whole.last - whole.first);
    return {};
}
