#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

// Answers modal dialogs so that a UI test never blocks on one.
//
// Start it before any call that may open a dialog: while it lives, a timer
// looks among the top-level widgets for a visible dialog, records it and
// closes it (OK on a message box, reject on any other dialog). The timer
// runs inside the dialog's own event loop, so exec() returns and the test
// goes on. Afterwards the test reads what was seen:
//
//     ModalWatchdog watchdog;
//     QTest::mouseClick(calcButton, Qt::LeftButton);
//     const auto boxes = watchdog.takeSeen();
//     QCOMPARE(boxes.size(), 1);
//     QCOMPARE(boxes[0].title, u"...");
//
// A fixture that keeps one running for every test function can check in
// cleanup() that takeSeen() is empty: a dialog that nobody expected fails
// the test instead of hanging it.
class ModalWatchdog
{
public:
    struct Seen
    {
        QString title;
        QString text; // empty for a dialog that is not a QMessageBox
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString className;
    };

    explicit ModalWatchdog(int intervalMs = 10)
    {
        m_timer.setInterval(intervalMs);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { poll(); });
        m_timer.start();
    }

    ModalWatchdog(const ModalWatchdog&) = delete;
    ModalWatchdog& operator=(const ModalWatchdog&) = delete;

    // Called with each dialog while it is still open, before it is closed:
    // lets a test look at the program's state at that moment.
    void onDialog(std::function<void(QDialog*)> hook) { m_hook = std::move(hook); }

    const QList<Seen>& seen() const { return m_seen; }
    // What was seen so far; the list starts empty again.
    QList<Seen> takeSeen() { return std::exchange(m_seen, {}); }

    // Describes the dialogs seen, for a failure message.
    static QString describe(const QList<Seen>& seen)
    {
        QStringList lines;
        for (const Seen& s : seen)
            lines << QStringLiteral("%1 \"%2\": \"%3\"").arg(s.className, s.title, s.text);
        return lines.join(QLatin1Char('\n'));
    }

private:
    void poll()
    {
        const QList<QWidget*> windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            auto* dialog = qobject_cast<QDialog*>(window);
            if (!dialog || !dialog->isVisible())
                continue;
            Seen seen;
            seen.title = dialog->windowTitle();
            seen.className = QString::fromLatin1(dialog->metaObject()->className());
            auto* box = qobject_cast<QMessageBox*>(dialog);
            if (box) {
                seen.text = box->text();
                seen.icon = box->icon();
            }
            m_seen.append(seen);
            if (m_hook)
                m_hook(dialog);
            QAbstractButton* ok = box ? box->button(QMessageBox::Ok) : nullptr;
            if (ok)
                ok->click();
            else
                dialog->reject();
        }
    }

    QTimer m_timer;
    QList<Seen> m_seen;
    std::function<void(QDialog*)> m_hook;
};
