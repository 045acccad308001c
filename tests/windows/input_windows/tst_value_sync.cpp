#include "desktop/fonts.h"
#include "tests/support/pixel_probes.h"
#include "tests/support/windows_fixture.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

// How a conversion is started: the main window's arrow buttons, its menu
// items, or the handler itself.
enum class Trigger { Button, Menu, Handler };
Q_DECLARE_METATYPE(Trigger)

class TestValueSync : public WindowsFixture
{
    Q_OBJECT

private:

    void convert(int index, Trigger trigger)
    {
        MainWindow& mainWindow = m_windows->mainWindow;
        switch (trigger) {
        case Trigger::Button:
            QVERIFY(mainWindow.SyncButton[std::size_t(index)]);
            QTest::mouseClick(mainWindow.SyncButton[std::size_t(index)], Qt::LeftButton);
            break;
        case Trigger::Menu: {
            QAction* item = index == 0 ? mainWindow.ChokoToKyokuMenuItem : mainWindow.KyokuToChokoMenuItem;
            QVERIFY(item);
            item->trigger();
            break;
        }
        case Trigger::Handler:
            mainWindow.SyncButton_Click(SyncDirection(index));
            break;
        }
    }

    // The four boxes of a window in the order the rows list them.
    std::array<QLineEdit*, 4> cartesianBoxes()
    {
        return {cartesian().RealBox[0], cartesian().ImBox[0], cartesian().RealBox[1], cartesian().ImBox[1]};
    }
    std::array<QLineEdit*, 4> polarBoxes()
    {
        return {polar().rBox[0], polar().CosTBox[0], polar().rBox[1], polar().CosTBox[1]};
    }
    static void setTexts(const std::array<QLineEdit*, 4>& boxes, const QStringList& texts)
    {
        for (std::size_t k = 0; k < boxes.size(); ++k)
            boxes[k]->setText(texts.at(qsizetype(k)));
    }
    static QStringList textsOf(const std::array<QLineEdit*, 4>& boxes)
    {
        QStringList texts;
        for (const QLineEdit* box : boxes)
            texts << box->text();
        return texts;
    }

    static void addTriggerRows(const char* name, const std::function<void(QTestData&)>& columns)
    {
        for (auto [trigger, suffix] : {std::pair{Trigger::Button, "button"}, std::pair{Trigger::Menu, "menu"},
                                       std::pair{Trigger::Handler, "handler"}}) {
            QTestData& row = QTest::addRow("%s, by %s", name, suffix);
            row << trigger;
            columns(row);
        }
    }

private slots:

    void cartesianToPolar_data()
    {
        QTest::addColumn<Trigger>("trigger");
        QTest::addColumn<QStringList>("cartesian"); // RealBox(0), ImBox(0), RealBox(1), ImBox(1)
        QTest::addColumn<QStringList>("polar");     // rBox(0), CosTBox(0), rBox(1), CosTBox(1)
        addTriggerRows("3 + 4i and 0", [](QTestData& row) {
            row << QStringList{"3", "4", "0", "0"} << QStringList{"5.00", " 53", "0.00", " 0"};
        });
        addTriggerRows("-1 on the negative real axis", [](QTestData& row) {
            row << QStringList{"-1", "0", "0", "-2"} << QStringList{"1.00", " 180", "2.00", "-90"};
        });
        QTest::newRow("unreadable text counts as 0")
            << Trigger::Handler << QStringList{"abc", "1", "", "-"} << QStringList{"1.00", " 90", "0.00", " 0"};
    }
    void cartesianToPolar()
    {
        QFETCH(Trigger, trigger);
        QFETCH(QStringList, cartesian);
        QFETCH(QStringList, polar);
        PolarWindow& to = this->polar();
        setTexts(cartesianBoxes(), cartesian);
        convert(0, trigger);
        QCOMPARE(textsOf(polarBoxes()), polar);
        QCOMPARE(to.SinTBox[0]->text(), polar[1]);
        QCOMPARE(to.SinTBox[1]->text(), polar[3]);
        QTRY_COMPARE(QApplication::activeWindow(), &to);
    }

    // A converted value reads from its first character: with the focus in
    // its box (where the window that comes to the front puts it) the caret
    // is at its start with the value selected, so that a key typed replaces
    // it, and once the focus moves on it is drawn from there, smaller, or
    // cut and marked where even that cannot hold it.
    void convertedValueReadsFromItsStart_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("from");
        QTest::addColumn<int>("box"); // of the four boxes of the target window, in the rows' order
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut"); // even at the smallest legible size
        QTest::newRow("↓ 12345.678 + 1000i into rBox(0)") << 0 << QStringList{"12345.678", "1000", "0", "0"} << 0
                                                            << "12386.11" << true;
        QTest::newRow("↑ 1∠180 into RealBox(1)") << 1 << QStringList{"0", "0", "1", "180"} << 2 << "-1.00" << false;
    }
    void convertedValueReadsFromItsStart()
    {
        QFETCH(int, index);
        QFETCH(QStringList, from);
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(bool, cut);
        QWidget& target = index == 0 ? static_cast<QWidget&>(polar()) : static_cast<QWidget&>(cartesian());
        const std::array<QLineEdit*, 4> targetBoxes = index == 0 ? polarBoxes() : cartesianBoxes();
        auto* written = static_cast<ValueBox*>(targetBoxes[std::size_t(box)]);
        QVERIFY(activate(target));
        written->setFocus();
        setTexts(index == 0 ? cartesianBoxes() : polarBoxes(), from);
        convert(index, Trigger::Button);
        QTRY_COMPARE(QApplication::focusWidget(), written);
        QCOMPARE(written->text(), text);
        QCOMPARE(written->cursorPosition(), 0);
        QCOMPARE(written->selectedText(), text);
        QTest::keyClick(written, Qt::Key_Tab);
        const QString fault = valueBoxFault(*written, text, cut);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(written->shownFit().cut, cut);
        // The next key typed in the box replaces the value as a whole.
        written->setFocus();
        convert(index, Trigger::Button);
        QTRY_COMPARE(QApplication::focusWidget(), written);
        QTest::keyClick(written, Qt::Key_7);
        QCOMPARE(written->text(), u"7"_qs);
    }

    // A modulus beyond a double would be written as "∞", which reads back as
    // 0: the copy is refused, naming the value, and no box changes, the
    // unfolded angles included.
    void valueBeyondADoubleIsRefused_data()
    {
        QTest::addColumn<Trigger>("trigger");
        QTest::addColumn<QStringList>("cartesian"); // RealBox(0), ImBox(0), RealBox(1), ImBox(1)
        QTest::addColumn<QString>("message");
        addTriggerRows("|z| beyond a double", [](QTestData& row) {
            row << QStringList{"1.7e308", "1.7e308", "1", "0"} << "z の絶対値が大きすぎて変換できません.";
        });
        QTest::newRow("|w| beyond a double, z fine")
            << Trigger::Button << QStringList{"3", "4", "-1.7e308", "-1.7e308"} << "w の絶対値が大きすぎて変換できません.";
    }
    void valueBeyondADoubleIsRefused()
    {
        QFETCH(Trigger, trigger);
        QFETCH(QStringList, cartesian);
        QFETCH(QString, message);
        setTexts(cartesianBoxes(), cartesian);
        polar().CosTBox[0]->setText(u"45.6"_qs);
        const auto texts = [&] { return textsOf(cartesianBoxes()) + textsOf(polarBoxes()); };
        const QStringList before = texts();
        convert(0, trigger);
        const auto boxes = m_watchdog->takeSeen();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, u"入力エラー"_qs);
        QCOMPARE(boxes[0].text, message);
        QCOMPARE(texts(), before);
    }

    void polarToCartesian_data()
    {
        QTest::addColumn<Trigger>("trigger");
        QTest::addColumn<QStringList>("polar");     // rBox(0), CosTBox(0), rBox(1), CosTBox(1)
        QTest::addColumn<QStringList>("cartesian"); // RealBox(0), ImBox(0), RealBox(1), ImBox(1)
        QTest::addColumn<QStringList>("angles");    // CosTBox(0), CosTBox(1) afterwards
        addTriggerRows("2 at 90 degrees", [](QTestData& row) {
            row << QStringList{"2", "90", "1", "180"} << QStringList{"0.00", "2.00", "-1.00", "0.00"}
                << QStringList{" 90", " 180"};
        });
        addTriggerRows("angles as typed, rounded afterwards", [](QTestData& row) {
            row << QStringList{"1", "45.6", "2", "-190"} << QStringList{"0.70", "0.71", "-1.97", "0.35"}
                << QStringList{" 46", " 170"};
        });
    }
    void polarToCartesian()
    {
        QFETCH(Trigger, trigger);
        QFETCH(QStringList, polar);
        QFETCH(QStringList, cartesian);
        QFETCH(QStringList, angles);
        PolarWindow& from = this->polar();
        CartesianWindow& to = this->cartesian();
        setTexts(polarBoxes(), polar);
        convert(1, trigger);
        QCOMPARE(textsOf(cartesianBoxes()), cartesian);
        QCOMPARE((QStringList{from.CosTBox[0]->text(), from.CosTBox[1]->text()}), angles);
        QCOMPARE((QStringList{from.SinTBox[0]->text(), from.SinTBox[1]->text()}), angles);
        QTRY_COMPARE(QApplication::activeWindow(), &to);
    }

    void otherIndexOnlyNormalises_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("index 2") << 2;
        QTest::newRow("index -1") << -1;
    }
    void otherIndexOnlyNormalises()
    {
        QFETCH(int, index);
        cartesian().RealBox[0]->setText(u"3"_qs);
        polar().rBox[0]->setText(u"7"_qs);
        polar().CosTBox[0]->setText(u"45.6"_qs);
        m_windows->mainWindow.SyncButton_Click(SyncDirection(index));
        QCOMPARE(cartesian().RealBox[0]->text(), u"3"_qs);
        QCOMPARE(cartesian().ImBox[0]->text(), u"0"_qs);
        QCOMPARE(polar().rBox[0]->text(), u"7"_qs);
        QCOMPARE(polar().CosTBox[0]->text(), u" 46"_qs);
        QCOMPARE(polar().SinTBox[0]->text(), u" 46"_qs);
    }
};

QTEST_MAIN(TestValueSync)
#include "tst_value_sync.moc"
