#pragma once

// The program's three windows for tests that drive them through their
// widgets, and a Qt Test base class that starts them once per test class.

#include "tests/support/modal_watchdog.h"
#include "widgets/value_box.h"
#include "widgets/value_label.h"
#include "windows/main_window.h"

#include <QLineEdit>
#include <QObject>
#include <QRadioButton>
#include <QString>
#include <QTest>
#include <QWidget>

#include <memory>

// The three windows as the program makes them, with frame pacing off so
// that animations run at full speed.
struct InputWindows
{
    MainWindow mainWindow;
    CartesianWindow& cartesianWindow = mainWindow.cartesianWindow();
    PolarWindow& polarWindow = mainWindow.polarWindow();

    InputWindows() { mainWindow.setFramePacing(false); }

    // Starts as the program does: the main window comes up and brings up
    // both input windows, the Cartesian one in front. True once that is done.
    bool startUp();

    // Start texts and the "+" operator in both windows; results untouched.
    void reset();
};

// A test class over one set of windows, started in initTestCase. Every test
// function starts from reset() with a watchdog that answers message boxes;
// a box the test function did not take from the watchdog fails it.
// Subclasses adjust this through the hooks, not by declaring the slots again
// (Qt Test runs these inherited slots, and a slot of the same name would hide
// them).
class WindowsFixture : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<InputWindows> m_windows;
    std::unique_ptr<ModalWatchdog> m_watchdog;

    MainWindow& main() { return m_windows->mainWindow; }
    CartesianWindow& cartesian() { return m_windows->cartesianWindow; }
    PolarWindow& polar() { return m_windows->polarWindow; }

    // Once, after the windows are made and before they are shown.
    virtual void beforeStartUp() {}
    // Once, after the windows have come up; returns false when it failed.
    virtual bool afterStartUp() { return true; }
    // Before every test function; the default puts back the start texts and "+".
    virtual void resetWindows() { m_windows->reset(); }
    // After every test function, before the watchdog is checked.
    virtual void tidyUp() {}
    // Whether message boxes are part of the tests (then they are only
    // answered, never a failure), and how often the watchdog looks, ms.
    virtual bool expectsMessageBoxes() const { return false; }
    virtual int watchdogInterval() const { return 10; }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
};

// A control found the way a screen reader finds it: by its accessible name.
template <class T>
T* byAccessibleName(QWidget* window, const QString& name)
{
    for (T* child : window->findChildren<T*>())
        if (child->accessibleName() == name)
            return child;
    return nullptr;
}

// Brings the window to the front and waits until it has the focus.
bool activate(QWidget& window);

// Why the boxes the watchdog saw are not exactly one warning with this
// title and text; empty when they are.
QString oneWarningFault(const QList<ModalWatchdog::Seen>& boxes, const QString& title, const QString& text);

// The object names of the controls Tab visits from `start`, `start` first.
QStringList tabWalk(QWidget* start, int steps);

// Replaces a box's text by typing, as a user would.
void typeInto(QLineEdit* box, const QString& text);

// The pointer is the default arrow, not the busy shape.
inline bool hasDefaultPointer(const QWidget& window) { return window.cursor().shape() == Qt::ArrowCursor; }

// Why a value label does not show its whole value at a glance, or an empty
// text when it does: drawn in its font, or smaller but not below the legible
// size, with its red ink inside the label; or, when even that cannot hold
// it, cut with the mark and the whole value first in the tooltip (the other
// form, if any, after it). The text and the accessible name are the whole
// value either way.
QString valueLabelFault(ValueLabel& label, const QString& value, bool mayBeCut);

// The same for a text box that does not have the focus: its text is the
// value, drawn from the first character at the box's left, in the box's
// font or smaller but not below the legible size; or cut, marked at the
// right, with the whole value as the tooltip.
QString valueBoxFault(ValueBox& box, const QString& value, bool mayBeCut);

