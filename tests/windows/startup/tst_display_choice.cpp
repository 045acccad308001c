// The choice of display from what the environment offers: X11 wherever its
// display answers, Wayland where only the compositor does and Qt's plugin
// for it is installed, and otherwise one line that names what is missing.
// The real program on real displays: tests/e2e (run_sway.sh,
// run_no_display.sh).

#include "desktop/display_choice.h"

#include <QTest>

Q_DECLARE_METATYPE(Displays)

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
        QTest::newRow("X11 alone") << Displays{":1", true, {}, false} << QByteArray("xcb") << none;
        QTest::newRow("XWayland under Wayland") << Displays{":1", true, "wayland-0", true} << QByteArray("xcb") << none;
        QTest::newRow("dead X beside Wayland")
            << Displays{":1", false, "wayland-0", true} << QByteArray("wayland") << none;
        QTest::newRow("Wayland alone") << Displays{{}, false, "wayland-0", true} << QByteArray("wayland") << none;
        QTest::newRow("nothing set") << Displays{} << QByteArray()
                                     << QStringList{"DISPLAY", "WAYLAND_DISPLAY", "neither"};
        QTest::newRow("dead X alone") << Displays{":1", false, {}, false} << QByteArray()
                                      << QStringList{"\":1\" (DISPLAY) does not answer", "WAYLAND_DISPLAY is not set"};
        QTest::newRow("dead Wayland alone")
            << Displays{{}, false, "wl", false} << QByteArray()
            << QStringList{"\"wl\" (WAYLAND_DISPLAY) does not answer", "DISPLAY is not set"};
        QTest::newRow("both dead") << Displays{":1", false, "wl", false} << QByteArray()
                                   << QStringList{"\":1\" (DISPLAY)", "\"wl\" (WAYLAND_DISPLAY)"};
        QTest::newRow("Wayland without Qt's plugin")
            << Displays{{}, false, "wl", true, false} << QByteArray()
            << QStringList{"\"wl\" (WAYLAND_DISPLAY)", "qt6-wayland", "DISPLAY is not set"};
        QTest::newRow("Wayland without Qt's plugin, dead X")
            << Displays{":1", false, "wl", true, false} << QByteArray()
            << QStringList{"qt6-wayland", "\":1\" (DISPLAY) does not answer"};
        QTest::newRow("X11 without Qt's Wayland plugin")
            << Displays{":1", true, "wl", true, false} << QByteArray("xcb") << none;
    }
    void choice()
    {
        QFETCH(Displays, displays);
        QFETCH(QByteArray, platform);
        QFETCH(QStringList, named);
        const DisplayChoice choice = chooseDisplay(displays);
        QCOMPARE(choice.platform, platform);
        QCOMPARE(choice.problem.isEmpty(), !platform.isEmpty());
        QVERIFY2(!choice.problem.contains(u'\n'), qPrintable(choice.problem));
        for (const QString& word : named)
            QVERIFY2(choice.problem.contains(word), qPrintable(choice.problem));
    }
};

QTEST_GUILESS_MAIN(TestDisplayChoice)
#include "tst_display_choice.moc"
