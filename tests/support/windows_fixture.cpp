#include "tests/support/windows_fixture.h"

#include "windows/fonts.h"

#include <QApplication>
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

void typeInto(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}
