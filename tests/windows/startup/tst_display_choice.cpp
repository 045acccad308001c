// The choice of display from what the environment offers: X11 wherever its
// display answers, Wayland where only the compositor does and Qt's plugin
// for it is installed, and otherwise one line that names what is missing,
// with the names from the environment shown safely; and what a compositor
// says to the check, read from its bytes.
// The real program on real displays: tests/e2e (run_sway.sh,
// run_no_display.sh).

#include "desktop/display_choice.h"

#include <QTest>

Q_DECLARE_METATYPE(Displays)

namespace {

// Events as a compositor writes them: the object, size << 16 | opcode, the
// body; words in the host's byte order.
QByteArray wireEvent(quint32 object, quint32 opcode, const QByteArray& body)
{
    const quint32 header[2] = {object, quint32(8 + body.size()) << 16 | opcode};
    return QByteArray(reinterpret_cast<const char*>(header), sizeof header) + body;
}

QByteArray word(quint32 value) { return QByteArray(reinterpret_cast<const char*>(&value), sizeof value); }

// wl_registry (object 2) global: name, interface, version; the string is
// its length with the NUL, its bytes, padded to whole words.
QByteArray global(const QByteArray& interface, quint32 stringLength = 0)
{
    QByteArray text = interface + '\0';
    while (text.size() % 4)
        text += '\0';
    return wireEvent(2, 0, word(7) + word(stringLength ? stringLength : quint32(interface.size() + 1)) + text + word(1));
}

// wl_callback (object 3) done, completing the round trip.
const QByteArray kDone = wireEvent(3, 0, word(42));
constexpr int kUnsettled = -1;

} // namespace

class TestDisplayChoice : public QObject
{
    Q_OBJECT

private slots:
    void choice_data()
    {
        QTest::addColumn<Displays>("displays");
        QTest::addColumn<QByteArray>("platform");
        // Words the problem must hold, when there is no platform.
        QTest::addColumn<QStringList>("named");
        const QStringList none;
        constexpr Reach yes = Reach::Answers;
        constexpr Reach no = Reach::Absent;
        QTest::newRow("X11 alone") << Displays{":1", yes, {}, no} << QByteArray("xcb") << none;
        QTest::newRow("XWayland under Wayland") << Displays{":1", yes, "wayland-0", yes} << QByteArray("xcb") << none;
        QTest::newRow("dead X beside Wayland") << Displays{":1", no, "wayland-0", yes} << QByteArray("wayland") << none;
        QTest::newRow("silent X beside Wayland")
            << Displays{":1", Reach::Silent, "wayland-0", yes} << QByteArray("wayland") << none;
        QTest::newRow("Wayland alone") << Displays{{}, no, "wayland-0", yes} << QByteArray("wayland") << none;
        QTest::newRow("X beside a silent Wayland")
            << Displays{":1", yes, "wl", Reach::Silent} << QByteArray("xcb") << none;
        QTest::newRow("nothing set") << Displays{} << QByteArray()
                                     << QStringList{"DISPLAY", "WAYLAND_DISPLAY", "neither"};
        QTest::newRow("dead X alone") << Displays{":1", no, {}, no} << QByteArray()
                                      << QStringList{"\":1\" (DISPLAY) does not answer", "WAYLAND_DISPLAY is not set"};
        QTest::newRow("silent X alone")
            << Displays{":1", Reach::Silent, {}, no} << QByteArray()
            << QStringList{"\":1\" (DISPLAY) takes the connection but does not answer within 2 seconds"};
        QTest::newRow("X refuses, with its reason")
            << Displays{":1", Reach::Refused, {}, no, true, false, "Authorization required"} << QByteArray()
            << QStringList{"\":1\" (DISPLAY) refuses the connection: Authorization required"};
        QTest::newRow("dead Wayland alone")
            << Displays{{}, no, "wl", no} << QByteArray()
            << QStringList{"\"wl\" (WAYLAND_DISPLAY) does not answer", "DISPLAY is not set"};
        QTest::newRow("silent Wayland alone")
            << Displays{{}, no, "wl", Reach::Silent} << QByteArray()
            << QStringList{"\"wl\" (WAYLAND_DISPLAY) takes the connection but does not answer within 2 seconds"};
        QTest::newRow("Wayland without XDG_RUNTIME_DIR")
            << Displays{":1", no, "wayland-0", Reach::NoRuntimeDir} << QByteArray()
            << QStringList{"\":1\" (DISPLAY) does not answer", "XDG_RUNTIME_DIR", "is not set"};
        QTest::newRow("bad WAYLAND_SOCKET")
            << Displays{{}, no, "abc", Reach::BadSocket, true, true} << QByteArray()
            << QStringList{"\"abc\" (WAYLAND_SOCKET) is not an open socket"};
        QTest::newRow("both dead") << Displays{":1", no, "wl", no} << QByteArray()
                                   << QStringList{"\":1\" (DISPLAY)", "\"wl\" (WAYLAND_DISPLAY)"};
        QTest::newRow("Wayland without Qt's plugin")
            << Displays{{}, no, "wl", yes, false} << QByteArray()
            << QStringList{"\"wl\" (WAYLAND_DISPLAY)", "qt6-wayland", "DISPLAY is not set"};
        QTest::newRow("Wayland without Qt's plugin, dead X")
            << Displays{":1", no, "wl", yes, false} << QByteArray()
            << QStringList{"qt6-wayland", "\":1\" (DISPLAY) does not answer"};
        QTest::newRow("X11 without Qt's Wayland plugin")
            << Displays{":1", yes, "wl", yes, false} << QByteArray("xcb") << none;
        QTest::newRow("control characters in the names")
            << Displays{"\x1b[2J:1\n", no, "w\rl", no} << QByteArray()
            << QStringList{"\"\\x1b[2J:1\\n\" (DISPLAY)", "\"w\\rl\" (WAYLAND_DISPLAY)"};
    }
    void choice()
    {
        QFETCH(Displays, displays);
        QFETCH(QByteArray, platform);
        QFETCH(QStringList, named);
        const DisplayChoice choice = chooseDisplay(displays);
        QCOMPARE(choice.platform, platform);
        QCOMPARE(choice.problem.isEmpty(), !platform.isEmpty());
        for (const QChar c : choice.problem)
            QVERIFY2(c.category() != QChar::Other_Control, qPrintable(choice.problem));
        for (const QString& word : named)
            QVERIFY2(choice.problem.contains(word), qPrintable(choice.problem));
    }

    // The compositor's answer to the check's get_registry and sync: the
    // globals' interfaces up to the callback's done, however the bytes
    // arrive, and nothing read past it.
    void registryAnswer_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("reach");
        QTest::addColumn<QList<QByteArray>>("interfaces");
        const QByteArray decorations = "zxdg_decoration_manager_v1";
        QTest::newRow("globals, then done")
            << global("wl_compositor") + global(decorations) + kDone << int(Reach::Answers)
            << QList<QByteArray>{"wl_compositor", decorations};
        QTest::newRow("a name that fills its words, no padding")
            << global("wl_seat") + kDone << int(Reach::Answers) << QList<QByteArray>{"wl_seat"};
        QTest::newRow("globals without done yet")
            << global("wl_shm") + global(decorations).first(12) << kUnsettled << QList<QByteArray>{"wl_shm"};
        QTest::newRow("nothing read past done")
            << kDone + global(decorations) << int(Reach::Answers) << QList<QByteArray>{};
        QTest::newRow("other events passed over")
            << wireEvent(1, 1, word(5)) + wireEvent(2, 1, word(9)) + wireEvent(3, 1, {}) + global("wl_shm") + kDone
            << int(Reach::Answers) << QList<QByteArray>{"wl_shm"};
        QTest::newRow("the display's error")
            << global("wl_shm") + wireEvent(1, 0, word(1) + word(0) + word(2) + QByteArray("x\0\0\0", 4)) + kDone
            << int(Reach::Refused) << QList<QByteArray>{"wl_shm"};
        QTest::newRow("a string longer than its event")
            << global(decorations, 200) + kDone << int(Reach::Answers) << QList<QByteArray>{};
        QTest::newRow("a null string") << wireEvent(2, 0, word(7) + word(0) + word(1)) + kDone << int(Reach::Answers)
                                       << QList<QByteArray>{};
        QTest::newRow("a size below a header") << word(1) + word(4u << 16) + kDone << int(Reach::Absent)
                                               << QList<QByteArray>{};
    }
    void registryAnswer()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, reach);
        QFETCH(QList<QByteArray>, interfaces);
        // All at once, and a byte at a time as a slow socket gives them.
        RegistryAnswer whole;
        QByteArray heard = bytes;
        readRegistryAnswer(heard, whole);
        RegistryAnswer trickled;
        heard.clear();
        for (const char byte : bytes) {
            heard += byte;
            readRegistryAnswer(heard, trickled);
        }
        for (const RegistryAnswer& answer : {whole, trickled}) {
            QCOMPARE(answer.reach ? int(*answer.reach) : kUnsettled, reach);
            QCOMPARE(answer.interfaces, interfaces);
        }
    }

    // A name from the environment is shown so that it cannot break the
    // one line: no control character reaches the terminal, and a long
    // name is cut.
    void shownName_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << QByteArray(":1") << QStringLiteral(":1");
        QTest::newRow("escape sequence") << QByteArray("\x1b]0;x\x07:1") << QStringLiteral("\\x1b]0;x\\x07:1");
        QTest::newRow("line breaks") << QByteArray("a\nb\rc\td") << QStringLiteral("a\\nb\\rc\\td");
        QTest::newRow("delete and C1") << QByteArray("a\x7f\xc2\x9b") << QStringLiteral("a\\x7f\\x9b");
        QTest::newRow("line separator") << QByteArray("a\xe2\x80\xa8" "b") << QStringLiteral("a\\u2028b");
        QTest::newRow("right-to-left kept") << QByteArray("\xd7\x90") << QStringLiteral("\u05D0");
        QTest::newRow("64 characters whole") << QByteArray(64, 'x') << QString(64, u'x');
        QTest::newRow("65 characters cut") << QByteArray(65, 'x') << QString(64, u'x') + u'…';
        QTest::newRow("64 KiB cut") << QByteArray(65536, 'y') << QString(64, u'y') + u'…';
        // A cut never leaves half of a character outside the first plane.
        QTest::newRow("cut before a surrogate pair") << QByteArray(63, 'x') + "\xf0\x9f\x98\x80z"
                                                     << QString(63, u'x') + u'…';
    }
    void shownName()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        QCOMPARE(::shownName(name), shown);
    }
};

QTEST_GUILESS_MAIN(TestDisplayChoice)
#include "tst_display_choice.moc"
