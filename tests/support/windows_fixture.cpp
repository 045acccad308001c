#include "tests/support/windows_fixture.h"

#include "desktop/control_edges.h"
#include "desktop/fonts.h"
#include "tests/support/pixel_probes.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>

#include <cmath>
#include <QRadioButton>

bool InputWindows::startUp()
{
    mainWindow.show();
    if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == &cartesianWindow; }))
        return false;
    QTest::qWait(50); // lets the start-up's deferred raising run out
    return true;
}

void InputWindows::reset()
{
    mainWindow.finishAnimation();
    mainWindow.setFramePacing(false);
    for (QLineEdit* box : {cartesianWindow.RealBox[0], cartesianWindow.ImBox[0], cartesianWindow.RealBox[1], cartesianWindow.ImBox[1], polarWindow.rBox[0],
                           polarWindow.CosTBox[0], polarWindow.rBox[1], polarWindow.CosTBox[1]})
        box->setText(QStringLiteral("0"));
    cartesianWindow.Operater[0]->setChecked(true);
    polarWindow.Operater[0]->setChecked(true);
}

void WindowsFixture::initTestCase()
{
    installFontSubstitutions();
    installControlEdges();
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

namespace {

// Why the ink of `ink` (columns of a widget's painting) is not the whole of
// `value` drawn in `font`: compared with the same text on a label wide
// enough for anything, it must be as wide unless something was cut off.
QString wholeInkFault(const InkColumns& ink, const QString& value, const QFont& font, const QPalette& palette,
                      QColor color)
{
    QLabel reference(value);
    reference.setFont(font);
    QPalette referencePalette = palette;
    referencePalette.setColor(QPalette::WindowText, color);
    reference.setPalette(referencePalette);
    reference.resize(QFontMetrics(font).horizontalAdvance(value) * 2 + 20, 40);
    const InkColumns whole = inkColumns(reference, color);
    if (std::abs((ink.last - ink.first) - (whole.last - whole.first)) > 1)
        return QStringLiteral("ink %1 px wide, whole text %2 px").arg(ink.last - ink.first).arg(whole.last - whole.first);
    return {};
}

// Why a tooltip is not the whole value (where cut) followed by `more`.
QString toolTipFault(const QString& toolTip, const QString& value, bool cut, const QString& more = {})
{
    QString rest = toolTip;
    if (!more.isEmpty()) {
        if (!rest.endsWith(more))
            return QStringLiteral("tooltip \"%1\" does not end with \"%2\"").arg(toolTip, more);
        rest.chop(more.size());
    }
    rest.remove(u'\n');
    // A value too long for a screen: its beginning and end around the count
    // of the characters left out (all of one UTF-16 unit in these tests).
    static const QRegularExpression omission(QStringLiteral("…（([0-9,]+) 文字省略）…"));
    if (const QRegularExpressionMatch match = omission.match(rest); cut && match.hasMatch()) {
        const QString head = rest.left(match.capturedStart());
        const QString tail = rest.mid(match.capturedEnd());
        const qsizetype omitted = match.captured(1).remove(u',').toLongLong();
        if (value.startsWith(head) && value.endsWith(tail) && head.size() + omitted + tail.size() == value.size())
            return {};
    }
    if (rest != (cut ? value : QString()))
        return QStringLiteral("tooltip \"%1\"").arg(toolTip);
    return {};
}

} // namespace

QString valueLabelFault(ValueLabel& label, const QString& value, bool mayBeCut)
{
    if (label.text() != value || label.accessibleName() != value)
        return QStringLiteral("expected \"%1\" as text and name; text \"%2\", name \"%3\"")
            .arg(value, label.text(), label.accessibleName());
    const qreal points = label.font().pointSizeF();
    if (points < kMinimumValuePoints || points > label.layoutFont().pointSizeF())
        return QStringLiteral("drawn at %1 pt").arg(points);
    const QColor color = label.palette().color(QPalette::WindowText);
    const InkColumns ink = inkColumns(label, color);
    if (ink.first < 0)
        return QStringLiteral("no ink");
    if (label.isCut() && !mayBeCut)
        return QStringLiteral("cut");
    if (const QString fault = toolTipFault(label.toolTip(), value, label.isCut(), label.otherForm()); !fault.isEmpty())
        return fault;
    if (label.isCut()) {
        // The first character shows at the left, the mark at the right.
        return ink.first <= 2 && ink.last >= label.width() - 4 ? QString() : QStringLiteral("ink at %1…%2").arg(ink.first).arg(ink.last);
    }
    return wholeInkFault(ink, value, label.font(), label.palette(), color);
}

QString valueBoxFault(ValueBox& box, const QString& value, bool mayBeCut)
{
    // A frame, QLineEdit's margin and a glyph's bearing: where the first
    // character's ink starts, logical pixels from the box's left edge.
    constexpr int kFirstInkAtMost = 6;
    if (box.hasFocus())
        return QStringLiteral("has the focus");
    if (box.text() != value)
        return QStringLiteral("expected text \"%1\", actual \"%2\"").arg(value, box.text());
    const TextFit fit = box.shownFit();
    if (fit.points < kMinimumValuePoints || fit.points > box.font().pointSizeF())
        return QStringLiteral("drawn at %1 pt").arg(fit.points);
    if (fit.cut && !mayBeCut)
        return QStringLiteral("cut");
    // Drawn at rest before the tooltip is read: the box fits its text for
    // the tooltip when it is drawn so, not on every change.
    const QColor color = box.palette().color(QPalette::Text);
    const InkColumns ink = inkColumns(box, color);
    if (const QString fault = toolTipFault(box.toolTip(), value, fit.cut); !fault.isEmpty())
        return fault;
    if (ink.first < 0 || ink.first > kFirstInkAtMost)
        return QStringLiteral("first ink at %1").arg(ink.first);
    if (fit.cut)
        return ink.last >= box.width() - 2 * kFirstInkAtMost ? QString() : QStringLiteral("no mark: ink ends at %1").arg(ink.last);
    return wholeInkFault(ink, value, atPoints(box.font(), fit.points), box.palette(), color);
}
