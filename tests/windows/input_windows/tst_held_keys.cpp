// Which key presses are new input and which repeat a key held down, from
// sequences of key events as the window system and Qt's accessibility
// bridge deliver them. The filter in use, with the real windows: held
// Return and Enter in tst_animation_input; the real program: tests/e2e.

#include "desktop/held_keys.h"

#include <QTest>

class TestHeldKeys : public QObject
{
    Q_OBJECT

private:
    // Runs `events` through a judge and returns its verdict on each press
    // (1: repeats), in order. Each event is a letter and, for the window
    // system's own events, its time in ms:
    //   O  the ShortcutOverride before a press     P  a press (dropped if it repeats)
    //   K  a press passed on even if it repeats    M  a press Qt marked as a repeat
    //   R  a release
    //   o, p, k, r  the same as a copy from the bridge, without a time
    //   L  another window took the keyboard
    static QString verdicts(const QString& events, bool copiesExpected)
    {
        HeldKeyJudge judge;
        judge.setCopiesExpected(copiesExpected);
        QString said;
        for (const QString& event : events.split(u' ', Qt::SkipEmptyParts)) {
            const QChar kind = event.at(0);
            const HeldKeyJudge::Facts facts{Qt::Key_Return, event.mid(1).toULongLong(), kind == u'M'};
            switch (kind.toUpper().unicode()) {
            case 'O':
                said += judge.pressed(facts, HeldKeyJudge::Stage::ShortcutOverride) ? u'1' : u'0';
                break;
            case 'P':
            case 'M':
                said += judge.pressed(facts, HeldKeyJudge::Stage::KeyPress) ? u'1' : u'0';
                break;
            case 'K':
                said += judge.pressed(facts, HeldKeyJudge::Stage::KeyPressKept) ? u'1' : u'0';
                break;
            case 'R':
                judge.released(facts);
                break;
            case 'L':
                judge.keyboardLeft();
                break;
            default:
                qFatal("unknown event %s", qPrintable(event));
            }
        }
        return said;
    }

private slots:
    void pressesAreJudged_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<bool>("copiesExpected");
        QTest::addColumn<QString>("repeats"); // the verdict on each press, in order

        // Taps and holds as the window system delivers them.
        QTest::newRow("instant taps in one millisecond") << "P100 R100 P100 R100 P100 R100" << false << "000";
        QTest::newRow("instant taps a millisecond apart") << "P100 R101 P101 R101 P102 R102" << false << "000";
        QTest::newRow("two taps 2 ms apart, with their ShortcutOverrides")
            << "O100 P100 R100 O102 P102 R102" << false << "0000";
        QTest::newRow("a held key repeated as pairs Qt does not mark")
            << "P100 R600 P600 R640 P640 R700 P900" << false << "0110";
        QTest::newRow("a held key repeated as pairs Qt marks") << "P100 R600 M600 R640 M640 R700" << false << "011";
        QTest::newRow("a held key repeated as presses alone") << "P100 P600 P640 R700 P900" << false << "0110";
        QTest::newRow("a press delivered again to the next widget up")
            << "O100 P100 P100 R600 R600 O600 P600 P600" << false << "000111";

        // The keyboard going elsewhere between events.
        QTest::newRow("a second press after the release went to another window")
            << "O100 P100 L O400 P400 R450" << false << "0000";
        QTest::newRow("a held key while the keyboard moves between windows")
            << "P100 R600 L P600 L R640 P640 R700" << false << "011";
        QTest::newRow("a held key whose first repeat comes after activation changes")
            << "P100 L L R600 P600" << false << "01";

        // Once a screen reader listens: copies of what this filter passed.
        QTest::newRow("instant taps, their copies after each")
            << "O100 P100 R100 o p r O100 P100 R100 o p r O400 P400" << true << "0000000000";
        QTest::newRow("two quick taps, the copies after both")
            << "O100 P100 R100 O102 P102 R102 o p r o p r O300 P300" << true << "0000000000";
        QTest::newRow("a held key, the first press's copy after the repeats")
            << "O100 P100 R600 O600 P600 R640 O640 P640 o p r r R700 O900 P900" << true << "0011110000";
        QTest::newRow("a key passed on while held, each copy as what it copies")
            << "K100 R600 K600 o k r o k" << true << "010011";
        // The bridge ahead of this filter: the window system's press is seen
        // only as its ShortcutOverride, the release only as a copy.
        QTest::newRow("the bridge took a tap") << "O100 o p r O400 o p r" << false << "000000";
        QTest::newRow("the bridge took a held key's repeats")
            << "O100 o p O600 r o p O640 r o p R700 O900" << false << "0001111110";
        QTest::newRow("a release copy late, after the next repeat's release")
            << "P100 R600 r P600 R640 r P640" << false << "011";
    }
    void pressesAreJudged()
    {
        QFETCH(QString, events);
        QFETCH(bool, copiesExpected);
        QFETCH(QString, repeats);
        QCOMPARE(verdicts(events, copiesExpected), repeats);
    }
};

QTEST_GUILESS_MAIN(TestHeldKeys)
#include "tst_held_keys.moc"
