// A randomised user: types anything into every box, clicks operators, "=",
// the conversions, the animation switch and the speed slider of the real
// windows, answers every message box, and after each action checks what
// must always hold. Each seed is a fixed, repeatable sequence of actions.
//
// A failure names the seed, the action and the actions before it. For a
// longer soak, TAVRELO_MONKEY_ACTIONS and TAVRELO_MONKEY_SECONDS raise the
// bounds per seed.

#include "desktop/fonts.h"
#include "tests/support/pixel_probes.h"
#include "tests/support/windows_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>

#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <utility>

namespace {

// Bounds per seed: a number of actions, and wall time as a safety net for
// slow builds (sanitizers); reaching the time bound ends the seed early
// without failing it.
constexpr int kDefaultActions = 4000;
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultSeconds = 25;
#else
constexpr int kDefaultSeconds = 60;
#endif
// Animations of more than 10 frames (the switch on, the slider not at its
// right end) cost up to 17 times as much; a few per seed are enough.
constexpr int kLongAnimationsPerSeed = 3;
constexpr std::size_t kRecentActions = 25;
constexpr qint64 kProgressMilliseconds = 10'000;

int boundFromEnvironment(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

const QString kDivisionTitle = QStringLiteral("0による除算ｴﾗｰ");
const QString kUnreadableTitle = QStringLiteral("入力エラー");

// What a user leaves in a box half-way through typing a number.
const QStringList kHalfTyped{u""_qs, u"-"_qs, u"+"_qs, u"."_qs, u"1e"_qs, u"-."_qs, u"1e+"_qs, u"1e-"_qs,
                             u"-1e"_qs, u"+."_qs, u"1."_qs, u"-0"_qs};
// Text that is not a number, or only begins with one.
const QStringList kRubbish{u"abc"_qs,      u"1,5"_qs,       u"1..2"_qs,     u"--3"_qs,   u"12abc"_qs, u" 7 "_qs,
                           u"0x1F"_qs,     u"inf"_qs,       u"-inf"_qs,     u"nan"_qs,   u"NaN"_qs,   u"Infinity"_qs,
                           u"1e99999"_qs,  u"-1e99999"_qs,  u"∞"_qs,        u"1/2"_qs,   u"(3)"_qs,   u"½"_qs,
                           u"²"_qs,        u"①"_qs,         u"١٢"_qs,       u"😀"_qs,    u"\t"_qs,    u"1 2"_qs,
                           u"e"_qs,        u"E5"_qs,        u"1e5e5"_qs,    u"%"_qs,     u"\""_qs,    u"<b>1</b>"_qs,
                           u"&amp;"_qs,    u"𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧"_qs, u"\u200B1"_qs, u"1\u00A0000"_qs};
// What a Japanese input method types: full-width digits, signs and point,
// the ideographic space, and the minus sign U+2212.
const QStringList kFullWidth{u"１２．５"_qs, u"－３"_qs, u"＋４"_qs, u"１ｅ３"_qs, u"　５"_qs, u"０．００１"_qs,
                             u"\u22122"_qs, u"１２３４５"_qs, u"．５"_qs, u"－"_qs};
// The ends of the range of a double, and the divisors around the refusal.
const QStringList kExtreme{u"1e308"_qs,    u"-1e308"_qs,   u"1e-308"_qs,  u"-1e-308"_qs,
                           u"4.9e-324"_qs, u"-4.9e-324"_qs, u"1.7976931348623157e308"_qs,
                           u"-1.7976931348623157e308"_qs,   u"2.2250738585072014e-308"_qs,
                           u"1e309"_qs,    u"1e-400"_qs,   u"0"_qs,       u"0.0001"_qs,
                           u"0.009"_qs,    u"0.01"_qs,     u"-0.01"_qs,   u"0.00999"_qs};
// Angles around the folding's edges, and beyond 32 bits and 5.7e307 degrees.
const QStringList kAngles{u"360"_qs,  u"359.5"_qs, u"-359.5"_qs, u"44.5"_qs,         u"45.5"_qs,   u"-180"_qs,
                          u"180"_qs,  u"540"_qs,   u"-190"_qs,   u"2147483648.5"_qs, u"-2147483649"_qs,
                          u"1e10"_qs, u"1e308"_qs, u"-1e308"_qs, u"4.9e-324"_qs};
// Field sizes around 0 and the 16-bit limit, and texts that keep the size.
const QStringList kFieldSizes{u"0"_qs,   u"1"_qs,     u"0.4"_qs,   u"0.5"_qs,   u"1.5"_qs,  u"2.5"_qs,
                              u"10"_qs,  u"32767"_qs, u"32768"_qs, u"99999"_qs, u"-5"_qs,   u""_qs,
                              u"abc"_qs, u"１０"_qs,  u"1e4"_qs,   u"3.2767e4"_qs, u"1e308"_qs, u"-"_qs};

// Result texts: fixed point with two or one decimals, or the texts of the
// non-finite values.
const QRegularExpression kCartesianResult(u"^(-?\\d+\\.\\d\\d|∞|-∞|NaN)$"_qs);
const QRegularExpression kModulusResult(u"^(\\d+\\.\\d|∞|NaN)$"_qs);
const QRegularExpression kAngleResult(u"^(-?\\d{1,3}\\.\\d|NaN)$"_qs);
// An angle box after folding: whole degrees, a blank before a number that is
// not negative.
const QRegularExpression kFoldedAngle(u"^( \\d{1,3}|-\\d{1,3})$"_qs);
// A modulus copied into the polar window, and a part copied into the
// Cartesian one.
const QRegularExpression kCopiedModulus(u"^\\d+\\.\\d\\d$"_qs);
const QRegularExpression kCopiedPart(u"^-?\\d+\\.\\d\\d$"_qs);

// The offscreen platform warns each time a window is raised; thousands of
// those would bury anything that matters in the log.
QtMessageHandler g_testLogHandler = nullptr;
void dropPlatformNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(u"This plugin does not support"))
        return;
    g_testLogHandler(type, context, message);
}

bool matches(const QRegularExpression& pattern, const QString& text)
{
    return pattern.match(text).hasMatch();
}

QString quoted(const QString& text)
{
    QString shown = text.size() > 40 ? text.left(40) + u'…' : text;
    return u'"' + shown + u'"';
}

enum class BoxKind { Number, Angle, FieldSize };

struct Box
{
    QLineEdit* edit;
    BoxKind kind;
    QString name;
};

class Monkey
{
public:
    Monkey(InputWindows& windows, ModalWatchdog& watchdog, quint32 seed)
        : m_w(windows), m_watchdog(watchdog), m_rng(seed)
    {
        CartesianWindow& c = m_w.cartesianWindow;
        PolarWindow& p = m_w.polarWindow;
        m_boxes = {{c.RealBox[0], BoxKind::Number, u"RealBox(0)"_qs},
                   {c.ImBox[0], BoxKind::Number, u"ImBox(0)"_qs},
                   {c.RealBox[1], BoxKind::Number, u"RealBox(1)"_qs},
                   {c.ImBox[1], BoxKind::Number, u"ImBox(1)"_qs},
                   {p.rBox[0], BoxKind::Number, u"rBox(0)"_qs},
                   {p.CosTBox[0], BoxKind::Angle, u"CosTBox(0)"_qs},
                   {p.rBox[1], BoxKind::Number, u"rBox(1)"_qs},
                   {p.CosTBox[1], BoxKind::Angle, u"CosTBox(1)"_qs},
                   {m_w.mainWindow.FieldSizeBox, BoxKind::FieldSize, u"FieldSizeBox"_qs}};
        // "=" counts as started when the button goes down and as returned
        // when its clicked signal reaches this slot, connected after the
        // window's own handler: it runs once that handler has returned.
        for (QPushButton* calc : {c.CalcButton, p.CalcButton}) {
            m_connections << QObject::connect(calc, &QPushButton::pressed, [this] { ++m_equalsStarted; });
            m_connections << QObject::connect(calc, &QPushButton::clicked, [this] { ++m_equalsReturned; });
        }
    }
    ~Monkey()
    {
        for (const QMetaObject::Connection& connection : m_connections)
            QObject::disconnect(connection);
    }
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // One random action, then the checks; an error text when one fails.
    QString step()
    {
        ++m_actions;
        const int equalsBefore = m_equalsStarted;
        const int roll = uniform(0, 99);
        QString error;
        bool mayShowBox = false;
        if (roll < 45) {
            typeIntoBox();
        } else if (roll < 55) {
            clickOperator();
        } else if (roll < 73) {
            mayShowBox = true;
            error = pressEquals();
        } else if (roll < 81) {
            mayShowBox = true; // a value too large to copy is refused with one
            error = synchronise();
        } else if (roll < 86) {
            toggleAnimation();
        } else if (roll < 93) {
            moveSlider();
        } else {
            switchWindows();
        }
        // The event loop runs between a user's actions: deferred paints,
        // posted calls and the windows' own timers.
        QCoreApplication::processEvents();

        const QList<ModalWatchdog::Seen> boxes = m_watchdog.takeSeen();
        for (const ModalWatchdog::Seen& box : boxes)
            ++m_boxesByTitle[box.title];
        if (error.isEmpty() && !mayShowBox && !boxes.isEmpty())
            error = u"a message box came up: "_qs + ModalWatchdog::describe(boxes);
        if (error.isEmpty() && boxes.size() > 1)
            error = u"more than one message box for one \"=\": "_qs + ModalWatchdog::describe(boxes);
        if (error.isEmpty() && m_equalsStarted - equalsBefore > 1)
            error = u"one action pressed \"=\" more than once"_qs;
        if (error.isEmpty() && mayShowBox && m_equalsStarted != equalsBefore)
            error = checkAfterEquals(boxes);
        if (error.isEmpty())
            error = checkInvariants();
        return error;
    }

    int actions() const { return m_actions; }
    int equalsPressed() const { return m_equalsStarted; }
    int equalsReturned() const { return m_equalsReturned; }

    QString recent() const
    {
        QStringList lines;
        for (const QString& line : m_recent)
            lines << u"  "_qs + line;
        return lines.join(u'\n');
    }

    QString summary() const
    {
        QStringList boxes;
        for (const auto& [title, count] : m_boxesByTitle)
            boxes << QStringLiteral("%1 \"%2\"").arg(count).arg(title);
        return QStringLiteral("%1 actions: %2 \"=\" (%3 by Return, %4 with the animation on, %5 longer than 10 "
                              "frames), %6 conversions, %7 edits of the boxes; message boxes: %8")
            .arg(m_actions)
            .arg(m_equalsStarted)
            .arg(m_equalsByReturn)
            .arg(m_animatedEquals)
            .arg(m_longAnimations)
            .arg(m_conversions)
            .arg(m_texts)
            .arg(boxes.isEmpty() ? u"none"_qs : boxes.join(u", "_qs));
    }

private:
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_rng); }
    template <class List>
    const auto& pick(const List& list)
    {
        return list[uniform(0, int(list.size()) - 1)];
    }

    void note(const QString& what)
    {
        m_recent.push_back(QStringLiteral("#%1 %2").arg(m_actions).arg(what));
        if (m_recent.size() > kRecentActions)
            m_recent.pop_front();
    }

    // --- texts ----------------------------------------------------------

    QString numberText()
    {
        switch (uniform(0, 5)) {
        case 0: return QString::number(uniform(-20, 20));
        case 1: return QString::number(uniform(-100000, 100000));
        case 2: return QString::number(uniform(-99999, 99999) / 100.0, 'f', uniform(0, 3));
        case 3: return QStringLiteral("%1e%2").arg(uniform(-9, 9)).arg(uniform(-6, 6));
        case 4: return QString::number(uniform(-200, 200) / 10000.0, 'f', 4);
        default: return (chance(0.5) ? u"-."_qs : u"."_qs) + QString::number(uniform(0, 999));
        }
    }

    QString textFor(BoxKind kind)
    {
        if (kind == BoxKind::FieldSize) {
            // Mostly sizes a user would try; small ones keep the plane readable.
            switch (uniform(0, 9)) {
            case 0: case 1: case 2: return QString::number(uniform(1, 30));
            case 3: case 4: return QString::number(uniform(0, 99999));
            case 5: case 6: case 7: return pick(kFieldSizes);
            default: break; // anything else a user could type
            }
        }
        const int roll = uniform(0, 99);
        if (kind == BoxKind::Angle && roll < 15)
            return chance(0.5) ? QString::number(uniform(-720, 720)) : pick(kAngles);
        if (roll < 45)
            return numberText();
        if (roll < 57)
            return pick(kHalfTyped);
        if (roll < 69)
            return pick(kRubbish);
        if (roll < 80)
            return pick(kFullWidth);
        return pick(kExtreme);
    }

    // Printable ASCII as key presses; anything else as an input method's
    // commit, the way a Japanese input method delivers its text.
    static void typeChars(QLineEdit* box, const QString& text)
    {
        QString pending;
        auto commit = [&] {
            if (pending.isEmpty())
                return;
            QInputMethodEvent event;
            event.setCommitString(pending);
            QCoreApplication::sendEvent(box, &event);
            pending.clear();
        };
        for (QChar c : text) {
            if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
                commit();
                QTest::keyClick(box, char(c.unicode()));
            } else {
                pending += c;
            }
        }
        commit();
    }

    // --- actions --------------------------------------------------------

    void typeIntoBox()
    {
        // The field size is one box of nine, but typed into more often than that.
        const Box& box = chance(0.15) ? m_boxes.back() : pick(m_boxes);
        QLineEdit* edit = box.edit;
        const QString text = textFor(box.kind);
        ++m_texts;
        switch (uniform(0, 9)) {
        case 0: case 1: case 2:
            note(QStringLiteral("type %1 into %2, replacing %3").arg(quoted(text), box.name, quoted(edit->text())));
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            typeChars(edit, text);
            break;
        case 3: case 4:
            note(QStringLiteral("type %1 at the end of %2 %3").arg(quoted(text), box.name, quoted(edit->text())));
            QTest::keyClick(edit, Qt::Key_End);
            typeChars(edit, text);
            break;
        case 5: {
            const int count = uniform(1, 3);
            note(QStringLiteral("%1 × Backspace at the end of %2 %3").arg(count).arg(box.name, quoted(edit->text())));
            QTest::keyClick(edit, Qt::Key_End);
            for (int n = 0; n < count; ++n)
                QTest::keyClick(edit, Qt::Key_Backspace);
            break;
        }
        case 6: {
            static const QStringList starts{u"-"_qs, u"+"_qs, u"."_qs, u"－"_qs, u"0"_qs};
            const QString sign = pick(starts);
            note(QStringLiteral("type %1 at the start of %2 %3").arg(quoted(sign), box.name, quoted(edit->text())));
            QTest::keyClick(edit, Qt::Key_Home);
            typeChars(edit, sign);
            break;
        }
        case 7:
            note(QStringLiteral("select all in %1 %2 and delete, then undo").arg(box.name, quoted(edit->text())));
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
            break;
        default:
            // Pasted, or set by the program: one change instead of one per key.
            note(QStringLiteral("set %1 to %2").arg(box.name, quoted(text)));
            edit->setText(text);
            break;
        }
        // A plain whole number sets the field size exactly.
        if (box.kind == BoxKind::FieldSize) {
            bool whole = false;
            const int size = edit->text().toInt(&whole);
            m_expectedFieldSize = whole && size >= 1 && size <= 32767 ? size : 0;
        }
    }

    void clickOperator()
    {
        const bool polar = chance(0.5);
        const int k = uniform(0, 3);
        note(QStringLiteral("click operator %1 in %2").arg(k).arg(polar ? u"PolarWindow" : u"CartesianWindow"));
        QRadioButton* button = polar ? m_w.polarWindow.Operater[std::size_t(k)] : m_w.cartesianWindow.Operater[std::size_t(k)];
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Most "=" run with the animation off (2 frames) or at the slider's right
    // end (10 frames); a few per seed run at the slider's position.
    void keepAnimationShort()
    {
        MainWindow& mainWindow = m_w.mainWindow;
        if (mainWindow.AnimateCheck->checkState() == Qt::Unchecked)
            return;
        ++m_animatedEquals;
        QSlider* slider = mainWindow.SpeedSlider;
        if (slider->value() == slider->maximum())
            return;
        if (m_longAnimations < kLongAnimationsPerSeed && chance(0.1)) {
            ++m_longAnimations;
            return;
        }
        note(u"End on SpeedSlider: to its right end"_qs);
        QTest::keyClick(slider, Qt::Key_End);
    }

    QString pressEquals()
    {
        const bool polar = chance(0.5);
        QWidget* window = polar ? static_cast<QWidget*>(&m_w.polarWindow) : static_cast<QWidget*>(&m_w.cartesianWindow);
        QPushButton* calc = polar ? m_w.polarWindow.CalcButton : m_w.cartesianWindow.CalcButton;
        const QString name = polar ? u"PolarWindow"_qs : u"CartesianWindow"_qs;
        m_lastEqualsPolar = polar;
        if (!window->isVisible()) {
            note(QStringLiteral("bring up %1 to press \"=\"").arg(name));
            QTest::mouseClick(polar ? m_w.mainWindow.Command3 : m_w.mainWindow.Command2, Qt::LeftButton);
        }
        keepAnimationShort();
        const int started = m_equalsStarted;
        if (chance(0.5)) {
            note(QStringLiteral("click \"=\" in %1").arg(name));
            QTest::mouseClick(calc, Qt::LeftButton);
        } else {
            // Return or keypad Enter from any control of the active window.
            const QList<QWidget*> targets = window->findChildren<QWidget*>();
            QList<QWidget*> focusable;
            for (QWidget* target : targets)
                if (target->focusPolicy() & Qt::TabFocus)
                    focusable << target;
            QWidget* target = pick(focusable);
            const bool enter = chance(0.3);
            note(QStringLiteral("%1 in %2 of %3").arg(enter ? u"keypad Enter" : u"Return", target->objectName(), name));
            if (!activate(*window))
                return QStringLiteral("%1 could not be activated for Return").arg(name);
            target->setFocus();
            ++m_equalsByReturn;
            if (enter)
                QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
            else
                QTest::keyClick(target, Qt::Key_Return);
        }
        if (m_equalsStarted != started + 1)
            return QStringLiteral("\"=\" in %1 did not start").arg(name);
        return {};
    }

    QStringList allInputTexts() const
    {
        QStringList texts;
        for (const Box& box : m_boxes)
            texts << box.edit->text();
        return texts;
    }

    QString synchronise()
    {
        const int index = uniform(0, 1);
        MainWindow& mainWindow = m_w.mainWindow;
        const QStringList before = allInputTexts();
        ++m_conversions;
        if (chance(0.5)) {
            note(QStringLiteral("click SyncButton(%1)").arg(index));
            QTest::mouseClick(mainWindow.SyncButton[std::size_t(index)], Qt::LeftButton);
        } else {
            QAction* item = index == 0 ? mainWindow.ChokoToKyokuMenuItem : mainWindow.KyokuToChokoMenuItem;
            note(QStringLiteral("menu %1").arg(item->objectName()));
            item->trigger();
        }
        const CartesianWindow& c = m_w.cartesianWindow;
        const PolarWindow& p = m_w.polarWindow;
        const QStringList after = allInputTexts();
        if (!m_watchdog.seen().isEmpty()) {
            // Refused: a value that does not fit a double is named, and no
            // box changes.
            const ModalWatchdog::Seen& box = m_watchdog.seen().front();
            if (box.title != kUnreadableTitle || !box.text.endsWith(u"が大きすぎて変換できません."))
                return u"unexpected message box: "_qs + ModalWatchdog::describe(m_watchdog.seen());
            return after == before ? QString() : u"a refused conversion changed a box"_qs;
        }
        if (!c.isVisible() || !p.isVisible())
            return u"a conversion left an input window hidden"_qs;
        if (index == 0) {
            for (QLineEdit* box : p.rBox)
                if (!matches(kCopiedModulus, box->text()))
                    return QStringLiteral("copied modulus %1").arg(quoted(box->text()));
        } else {
            for (QLineEdit* box : {c.RealBox[0], c.ImBox[0], c.RealBox[1], c.ImBox[1]})
                if (!matches(kCopiedPart, box->text()))
                    return QStringLiteral("copied part %1").arg(quoted(box->text()));
        }
        return checkFoldedAngles();
    }

    void toggleAnimation()
    {
        QCheckBox* check = m_w.mainWindow.AnimateCheck;
        // Switched on less readily than off, so most "=" run without it.
        if (check->checkState() == Qt::Unchecked && chance(0.6))
            return moveSlider();
        const bool byKey = chance(0.5);
        note(QStringLiteral("%1 AnimateCheck (was %2)")
                 .arg(byKey ? u"Space on" : u"click")
                 .arg(check->isChecked() ? u"on" : u"off"));
        if (byKey)
            QTest::keyClick(check, Qt::Key_Space);
        else
            check->click();
    }

    void moveSlider()
    {
        QSlider* slider = m_w.mainWindow.SpeedSlider;
        if (chance(0.5)) {
            const int value = uniform(slider->minimum(), slider->maximum());
            note(QStringLiteral("drag SpeedSlider to %1").arg(value));
            slider->setValue(value);
            return;
        }
        static const std::array<std::pair<Qt::Key, const char*>, 6> keys{
            {{Qt::Key_Left, "Left"}, {Qt::Key_Right, "Right"}, {Qt::Key_PageUp, "PageUp"},
             {Qt::Key_PageDown, "PageDown"}, {Qt::Key_Home, "Home"}, {Qt::Key_End, "End"}}};
        const auto& [key, name] = pick(keys);
        note(QStringLiteral("%1 on SpeedSlider").arg(QLatin1String(name)));
        QTest::keyClick(slider, key);
    }

    void switchWindows()
    {
        MainWindow& mainWindow = m_w.mainWindow;
        switch (uniform(0, 5)) {
        case 0:
            note(u"click Command2"_qs);
            QTest::mouseClick(mainWindow.Command2, Qt::LeftButton);
            break;
        case 1:
            note(u"click Command3"_qs);
            QTest::mouseClick(mainWindow.Command3, Qt::LeftButton);
            break;
        case 2:
            note(u"menu InputBox1MenuItem"_qs);
            mainWindow.InputBox1MenuItem->trigger();
            break;
        case 3:
            note(u"menu InputBox2MenuItem"_qs);
            mainWindow.InputBox2MenuItem->trigger();
            break;
        case 4:
            note(u"menu MainWindowMenuItem"_qs);
            mainWindow.MainWindowMenuItem->trigger();
            break;
        default: {
            // The close box of an input window only hides it.
            const bool polar = chance(0.5);
            note(QStringLiteral("close %1").arg(polar ? u"PolarWindow" : u"CartesianWindow"));
            (polar ? static_cast<QWidget&>(m_w.polarWindow) : static_cast<QWidget&>(m_w.cartesianWindow)).close();
            break;
        }
        }
    }

    // --- checks ---------------------------------------------------------

    QString checkFoldedAngles() const
    {
        for (QLineEdit* box : m_w.polarWindow.CosTBox) {
            const QString text = box->text();
            if (!matches(kFoldedAngle, text) || std::abs(text.trimmed().toInt()) > 180)
                return QStringLiteral("angle box not folded: %1").arg(quoted(text));
        }
        return {};
    }

    QString checkAfterEquals(const QList<ModalWatchdog::Seen>& boxes) const
    {
        if (m_lastEqualsPolar) {
            const QString folded = checkFoldedAngles(); // folded before anything else
            if (!folded.isEmpty())
                return folded;
        }
        if (!boxes.isEmpty()) {
            const QString& title = boxes.front().title;
            const bool known = title == kDivisionTitle || (!m_lastEqualsPolar && title == kUnreadableTitle);
            return known ? QString() : u"unexpected message box: "_qs + ModalWatchdog::describe(boxes);
        }
        if (m_lastEqualsPolar) {
            const auto& texts = m_w.polarWindow.KyokuRsltText;
            if (!matches(kModulusResult, texts[0]->text()))
                return QStringLiteral("result modulus %1").arg(quoted(texts[0]->text()));
            const QString angle = texts[1]->text();
            if (!matches(kAngleResult, angle) || (angle != u"NaN" && std::abs(angle.toDouble()) > 180.05))
                return QStringLiteral("result angle %1").arg(quoted(angle));
            if (texts[2]->text() != angle)
                return QStringLiteral("angle after sin %1, after cos %2").arg(quoted(texts[2]->text()), quoted(angle));
        } else {
            for (QLabel* label : {m_w.cartesianWindow.RealResult, m_w.cartesianWindow.ImResult})
                if (!matches(kCartesianResult, label->text()))
                    return QStringLiteral("result part %1").arg(quoted(label->text()));
        }
        return {};
    }

    QString checkInvariants() const
    {
        if (m_equalsReturned != m_equalsStarted)
            return QStringLiteral("\"=\" pressed %1 times, returned %2 times").arg(m_equalsStarted).arg(m_equalsReturned);
        if (QWidget* modal = QApplication::activeModalWidget())
            return QStringLiteral("a modal window is still open: %1").arg(modal->windowTitle());
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(window) && window->isVisible())
                return QStringLiteral("a dialog is still open: %1").arg(window->windowTitle());
        if (QApplication::overrideCursor())
            return u"an override cursor is set"_qs;
        for (const QWidget* window : {static_cast<const QWidget*>(&m_w.mainWindow), static_cast<const QWidget*>(&m_w.cartesianWindow),
                                      static_cast<const QWidget*>(&m_w.polarWindow)})
            if (!hasDefaultPointer(*window))
                return QStringLiteral("window \"%1\" shows pointer shape %2")
                    .arg(window->windowTitle())
                    .arg(window->cursor().shape());
        const PolarWindow& p = m_w.polarWindow;
        for (std::size_t k = 0; k < 2; ++k)
            if (p.SinTBox[k]->text() != p.CosTBox[k]->text())
                return QStringLiteral("SinTBox(%1) %2 does not repeat CosTBox(%1) %3")
                    .arg(k)
                    .arg(quoted(p.SinTBox[k]->text()), quoted(p.CosTBox[k]->text()));
        for (const QLabel* label : {m_w.cartesianWindow.RealResult, m_w.cartesianWindow.ImResult, p.KyokuRsltText[0],
                                    p.KyokuRsltText[1], p.KyokuRsltText[2]})
            if (label->text().isEmpty())
                return QStringLiteral("result label %1 is empty").arg(label->objectName());

        const double f = m_w.mainWindow.plane().FieldSize;
        if (!(f >= 1 && f <= 32767 && f == std::floor(f)))
            return QStringLiteral("FieldSize %1").arg(f);
        if (m_expectedFieldSize != 0 && f != m_expectedFieldSize)
            return QStringLiteral("FieldSize %1 after the text %2").arg(f).arg(m_expectedFieldSize);
        const DrawingSurface& surface = m_w.mainWindow.surface();
        if (surface.ScaleLeft() != -1.1 * f || surface.ScaleTop() != 1.1 * f || surface.ScaleWidth() != 2.2 * f)
            return QStringLiteral("the plane's scale does not span ±1.1·%1").arg(f);
        // Every picture ends with the axes; a name printed over one of the
        // four points may hide it.
        int axisPoints = 0;
        for (QPointF onAxis : {QPointF(-f / 2, 0), QPointF(f / 2, 0), QPointF(0, -f / 2), QPointF(0, f / 2)})
            axisPoints += planeShows(surface, onAxis.x(), onAxis.y(), Qt::black, 0) ? 1 : 0;
        if (axisPoints < 3)
            return QStringLiteral("the axes are missing from the plane (%1 of 4 points)").arg(axisPoints);
        return {};
    }

    InputWindows& m_w;
    ModalWatchdog& m_watchdog;
    std::mt19937 m_rng;
    QList<Box> m_boxes;
    QList<QMetaObject::Connection> m_connections;
    std::deque<QString> m_recent;
    std::map<QString, int> m_boxesByTitle;
    int m_actions = 0;
    int m_equalsStarted = 0;
    int m_equalsReturned = 0;
    int m_equalsByReturn = 0;
    int m_animatedEquals = 0;
    int m_longAnimations = 0;
    int m_conversions = 0;
    int m_texts = 0;
    int m_expectedFieldSize = 0; // 0: the last field-size text was not a plain size
    bool m_lastEqualsPolar = false;
};

} // namespace

class TestMonkey : public WindowsFixture
{
    Q_OBJECT

private:
    // The start texts, the field size 10 and the animation off, with the
    // slider at its right end for when it is switched on.
    void resetAll()
    {
        MainWindow& mainWindow = m_windows->mainWindow;
        for (QPushButton* command : {mainWindow.Command2, mainWindow.Command3})
            QTest::mouseClick(command, Qt::LeftButton);
        m_windows->reset();
        mainWindow.FieldSizeBox->setText(u"10"_qs);
        mainWindow.AnimateCheck->setChecked(false);
        mainWindow.SpeedSlider->setValue(mainWindow.SpeedSlider->maximum());
    }

    bool allPointersDefault()
    {
        return hasDefaultPointer(m_windows->mainWindow) && hasDefaultPointer(m_windows->cartesianWindow)
               && hasDefaultPointer(m_windows->polarWindow) && !QApplication::overrideCursor();
    }

    void beforeStartUp() override { g_testLogHandler = qInstallMessageHandler(dropPlatformNotices); }
    void resetWindows() override { resetAll(); }
    // Message boxes are expected here: answered at once and counted.
    bool expectsMessageBoxes() const override { return true; }
    int watchdogInterval() const override { return 1; }

private slots:

    void randomActions_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 7u, 42u, 20240229u})
            QTest::addRow("seed %u", seed) << seed;
    }
    void randomActions()
    {
        QFETCH(quint32, seed);
        const int maxActions = boundFromEnvironment("TAVRELO_MONKEY_ACTIONS", kDefaultActions);
        const int maxSeconds = boundFromEnvironment("TAVRELO_MONKEY_SECONDS", kDefaultSeconds);
        QElapsedTimer clock;
        clock.start();
        Monkey monkey(*m_windows, *m_watchdog, seed);
        // A line every few seconds, as it goes (ctest -V shows it): a seed
        // runs for up to a minute.
        qint64 nextProgress = kProgressMilliseconds;
        while (monkey.actions() < maxActions && clock.elapsed() < maxSeconds * 1000LL) {
            if (clock.elapsed() >= nextProgress) {
                qInfo("seed %u: %d actions in %.0f s", seed, monkey.actions(), clock.elapsed() / 1000.0);
                nextProgress += kProgressMilliseconds;
            }
            const QString error = monkey.step();
            if (!error.isEmpty())
                QFAIL(qPrintable(QStringLiteral("seed %1, action %2: %3\nthe last actions:\n%4")
                                     .arg(seed)
                                     .arg(monkey.actions())
                                     .arg(error, monkey.recent())));
        }
        qInfo("seed %u: %s in %.1f s%s", seed, qPrintable(monkey.summary()), clock.elapsed() / 1000.0,
              monkey.actions() < maxActions ? " (stopped at the time bound)" : "");

        // Every "=" came back, and nothing is left busy or open.
        QCOMPARE(monkey.equalsReturned(), monkey.equalsPressed());
        QVERIFY(allPointersDefault());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);

        // The windows still calculate.
        resetAll();
        CartesianWindow& cartesian = m_windows->cartesianWindow;
        typeInto(cartesian.RealBox[0], u"1"_qs);
        typeInto(cartesian.ImBox[0], u"2"_qs);
        typeInto(cartesian.RealBox[1], u"3"_qs);
        typeInto(cartesian.ImBox[1], u"4"_qs);
        QTest::mouseClick(cartesian.Operater[2], Qt::LeftButton);
        QTest::mouseClick(cartesian.CalcButton, Qt::LeftButton);
        QCOMPARE(cartesian.RealResult->text(), u"-5.00"_qs);
        QCOMPARE(cartesian.ImResult->text(), u"10.00"_qs);
        const Palette& palette = m_windows->mainWindow.plane().palette;
        QVERIFY(planeShows(m_windows->mainWindow.surface(), -2.5, 5, palette.ColorResult)); // midpoint of -5 + 10i

        PolarWindow& polar = m_windows->polarWindow;
        typeInto(polar.rBox[0], u"2"_qs);
        typeInto(polar.CosTBox[0], u"30"_qs);
        typeInto(polar.rBox[1], u"3"_qs);
        typeInto(polar.CosTBox[1], u"60"_qs);
        QTest::mouseClick(polar.Operater[2], Qt::LeftButton);
        QTest::mouseClick(polar.CalcButton, Qt::LeftButton);
        QCOMPARE(polar.KyokuRsltText[0]->text(), u"6.0"_qs);
        QCOMPARE(polar.KyokuRsltText[1]->text(), u"90.0"_qs);
        QCOMPARE(polar.KyokuRsltText[2]->text(), u"90.0"_qs);
        QVERIFY(allPointersDefault());
        QVERIFY2(m_watchdog->seen().isEmpty(), qPrintable(ModalWatchdog::describe(m_watchdog->seen())));
    }
};

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
