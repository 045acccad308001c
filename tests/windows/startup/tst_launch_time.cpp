// The time of the user's action that started a launch, read from the
// startup id a launcher hands the program: the time the program's first
// window is shown with, for the window manager to judge the focus by.
// The real program under a window manager that keeps windows from taking
// the focus: tests/e2e (run_e2e.sh, modes stealing_xfwm4 and
// stealing_openbox).

#include "desktop/launch_feedback.h"

#include <QTest>

#include <optional>

namespace QTest {
template <>
char* toString(const std::optional<std::uint32_t>& time)
{
    return time ? QTest::toString(QByteArray::number(*time)) : qstrdup("no time");
}
} // namespace QTest

class TestLaunchTime : public QObject
{
    Q_OBJECT

private slots:
    void time_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<std::optional<std::uint32_t>>("time");
        const std::optional<std::uint32_t> none;
        QTest::newRow("a launcher's id") << QByteArray("host-1234-5678-panel_TIME87654321")
                                         << std::optional<std::uint32_t>(87654321);
        QTest::newRow("the largest X time") << QByteArray("x_TIME4294967295")
                                            << std::optional<std::uint32_t>(4294967295U);
        QTest::newRow("the last mark counts") << QByteArray("a_TIME12-b_TIME34") << std::optional<std::uint32_t>(34);
        QTest::newRow("no id") << QByteArray() << none;
        QTest::newRow("no mark") << QByteArray("host-1234-5678") << none;
        QTest::newRow("a mark without digits") << QByteArray("host_TIME") << none;
        QTest::newRow("time 0 is no time (CurrentTime)") << QByteArray("tavrelo-e2e-1_TIME0") << none;
        QTest::newRow("beyond 32 bits") << QByteArray("x_TIME4294967296") << none;
        QTest::newRow("more after the digits") << QByteArray("x_TIME123abc") << none;
        QTest::newRow("a sign") << QByteArray("x_TIME-5") << none;
        QTest::newRow("blanks") << QByteArray("x_TIME 5") << none;
    }

    void time()
    {
        QFETCH(QByteArray, id);
        QFETCH(std::optional<std::uint32_t>, time);
        QCOMPARE(startupIdTime(id), time);
    }
};

QTEST_APPLESS_MAIN(TestLaunchTime)
#include "tst_launch_time.moc"
