// The three windows as a screen reader finds them: every control that the
// user can reach has a spoken name, the value labels speak their values,
// the plane describes what it shows, and the menus open from the keyboard.
//
// Everything is read through QAccessible, as an assistive technology reads
// it. On the offscreen platform queryAccessibleInterface works without an
// AT-SPI bridge; only the event stream (QAccessible::isActive() stays false,
// so no update handler is ever called) cannot be watched here.

#include "desktop/fonts.h"
#include "desktop/reading_order.h"
#include "plane/field_view.h"
#include "tests/support/pixel_probes.h"
#include "tests/support/windows_fixture.h"
#include "widgets/gap_caption_label.h"
#include "widgets/result_announcer.h"
#include "windows/field_description.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

// One node of a window's accessibility tree and where it was found.
struct Node
{
    QAccessibleInterface* face = nullptr;
    QString path; // role/name steps from the window, for failure messages
};

QString step(QAccessibleInterface* face)
{
    QString what = QString::number(int(face->role()), 16);
    if (QObject* object = face->object())
        what += u':' + QString::fromLatin1(object->metaObject()->className()) + u'#' + object->objectName();
    return what + QStringLiteral(" \"") + face->text(QAccessible::Name) + u'"';
}

// Every node under the window, found by walking child(i) as a screen reader
// does (not by QObject children): a control missing here is missing for it.
QList<Node> accessibleTree(QWidget* window)
{
    QList<Node> nodes;
    std::function<void(QAccessibleInterface*, const QString&, int)> walk = [&](QAccessibleInterface* face,
                                                                                const QString& path, int depth) {
        if (!face || !face->isValid() || depth > 16)
            return;
        const QString here = path.isEmpty() ? step(face) : path + QStringLiteral(" / ") + step(face);
        nodes.append({face, here});
        for (int i = 0; i < face->childCount(); ++i)
            walk(face->child(i), here, depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(window), QString(), 0);
    return nodes;
}

// Roles a user acts on (or a frame that a reader announces around them).
bool needsName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::RadioButton:
    case QAccessible::CheckBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ComboBox:
    case QAccessible::MenuItem:
    case QAccessible::PopupMenu:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Link:
    case QAccessible::PageTab:
    case QAccessible::Grouping:
    case QAccessible::Window:
        return true;
    default:
        return false;
    }
}

QAccessibleInterface* findByObjectName(QWidget* window, const QString& objectName)
{
    for (const Node& node : accessibleTree(window))
        if (node.face->object() && node.face->object()->objectName() == objectName)
            return node.face;
    return nullptr;
}

// What a screen reader meets going through a window's children one by one,
// depth first: each by its object name where it has one and by its spoken
// name otherwise, the menu bar as one. Adds to `faults` every child that does
// not know its place (its parent, its index) as its parent lists it.
QStringList readingSequence(QWidget* window, QStringList& faults)
{
    QStringList seen;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* face) {
        for (int i = 0; i < face->childCount(); ++i) {
            QAccessibleInterface* child = face->child(i);
            const QObject* object = child->object();
            const bool menuBar = qobject_cast<const QMenuBar*>(object);
            seen << (menuBar                                    ? u"menu bar"_qs
                     : object && !object->objectName().isEmpty() ? object->objectName()
                                                                 : child->text(QAccessible::Name));
            if (child->parent() != face || face->indexOfChild(child) != i)
                faults << seen.last();
            if (!menuBar)
                walk(child);
        }
    };
    walk(QAccessible::queryAccessibleInterface(window));
    return seen;
}

QString spokenName(QObject* object) { return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name); }
QString spokenDescription(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Description);
}

} // namespace

class TestAccessibility : public WindowsFixture
{
    Q_OBJECT

private:
    QWidget* window(int index)
    {
        QWidget* const windows[] = {&main(), &cartesian(), &polar()};
        return windows[index];
    }
    QString planeDescription() { return spokenDescription(main().Field); }

    // Presses a button the way a screen reader does: through its accessible
    // press action, found by the button's spoken name.
    bool pressByName(QWidget* window, const QString& name)
    {
        for (const Node& node : accessibleTree(window)) {
            QAccessibleActionInterface* actions = node.face->actionInterface();
            if (node.face->text(QAccessible::Name) != name || !actions)
                continue;
            if (!actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
                return false;
            actions->doAction(QAccessibleActionInterface::pressAction());
            return true;
        }
        return false;
    }

    void enter(QWidget* window, const QStringList& texts, int operater)
    {
        const bool isPolar = window == &polar();
        const std::array<QLineEdit*, 4> boxes = isPolar
            ? std::array<QLineEdit*, 4>{polar().rBox[0], polar().CosTBox[0], polar().rBox[1], polar().CosTBox[1]}
            : std::array<QLineEdit*, 4>{cartesian().RealBox[0], cartesian().ImBox[0], cartesian().RealBox[1],
                                        cartesian().ImBox[1]};
        for (std::size_t k = 0; k < boxes.size(); ++k)
            typeInto(boxes[k], texts.at(qsizetype(k)));
        QRadioButton* button = isPolar ? polar().Operater[std::size_t(operater)]
                                       : cartesian().Operater[std::size_t(operater)];
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The main window active, as QApplication sees it: on the offscreen
    // platform a closed menu may still count as the active window.
    bool activateMain()
    {
        return activate(main())
            && QTest::qWaitFor([this] { return QApplication::activeWindow() == &main(); });
    }

    void closeMenus()
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QCoreApplication::processEvents();
    }

    // The animation adds nothing a screen reader sees; off, "=" is quick.
    // What the announcers say from the start is heard.
    void beforeStartUp() override
    {
        main().AnimateCheck->setChecked(false);
        for (QWidget* window : {window(1), window(2)})
            connect(window->findChild<ResultAnnouncer*>(), &ResultAnnouncer::announced, this,
                    [this](const QString& text) { m_heard << text; });
    }
    bool afterStartUp() override
    {
        m_heardAtStart = m_heard;
        return true;
    }
    void resetWindows() override
    {
        m_windows->reset();
        main().FieldSizeBox->setText(QStringLiteral("10"));
    }
    void tidyUp() override { closeMenus(); }

    QStringList m_heard;        // every announcement of either input window
    QStringList m_heardAtStart; // those made until the windows had come up

private slots:

    void everyReachableControlHasASpokenName_data();
    void everyReachableControlHasASpokenName();
    void namesAndDescriptions_data();
    void namesAndDescriptions();
    void valueLabelsSpeakTheirValues();
    void windowsHaveTheWindowRole();
    void captionsReadAsTheirPieces();
    void childrenFollowTheReadingOrder_data();
    void childrenFollowTheReadingOrder();
    void readingOrderOfBoxes_data();
    void readingOrderOfBoxes();
    void resultIsAnnouncedWithoutMovingTheFocus_data();
    void resultIsAnnouncedWithoutMovingTheFocus();
    void onlyResultsAreAnnounced_data();
    void onlyResultsAreAnnounced();
    void planeDescriptionAtStart();
    void planeDescriptionFollowsThePicture_data();
    void planeDescriptionFollowsThePicture();
    void planeDescriptionDropsTheResultOnAnotherOperator();
    void planeDescriptionFollowsTheFieldSize();
    void fieldDescriptionText_data();
    void fieldDescriptionText();
    void keyboardOpensTheMenus_data();
    void keyboardOpensTheMenus();
    void returnTriggersTheHighlightedMenuItem();
};

void TestAccessibility::everyReachableControlHasASpokenName_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("atLeast"); // named controls the walk must meet, so an empty walk fails
    // Buttons, boxes, check box, slider, two frames, three menus and six items.
    QTest::newRow("main window") << 0 << 22;
    // Four boxes, four operators, the frame and "=".
    QTest::newRow("Cartesian window") << 1 << 10;
    QTest::newRow("polar window") << 2 << 10;
}

void TestAccessibility::everyReachableControlHasASpokenName()
{
    QFETCH(int, window);
    QFETCH(int, atLeast);

    int named = 0;
    QStringList unnamed;
    for (const Node& node : accessibleTree(this->window(window))) {
        // Closed menus count too: their items are one key away.
        if (!needsName(node.face->role()))
            continue;
        if (node.face->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << node.path;
        else
            ++named;
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(u"no spoken name:\n"_qs + unnamed.join(u'\n')));
    QVERIFY2(named >= atLeast, qPrintable(QStringLiteral("only %1 named controls found").arg(named)));
}

void TestAccessibility::namesAndDescriptions_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description"); // empty: not checked

    const int button = QAccessible::PushButton;
    const int text = QAccessible::EditableText;
    const int group = QAccessible::Grouping;
    const int label = QAccessible::StaticText;
    QTest::newRow("main: the plane") << 0 << "Field" << int(QAccessible::Graphic) << "複素平面" << "";
    QTest::newRow("main: Command2") << 0 << "Command2" << button << "直交形式の入力ウィンドウを表示" << "";
    QTest::newRow("main: Frame2 (settings)") << 0 << "Frame2" << group << "座標と描画の設定" << "";
    QTest::newRow("main: FieldSizeBox") << 0 << "FieldSizeBox" << text << "座標の最大値" << "";
    QTest::newRow("main: AnimateCheck") << 0 << "AnimateCheck" << int(QAccessible::CheckBox) << "アニメーション表示"
                                        << "";
    QTest::newRow("main: SpeedSlider") << 0 << "SpeedSlider" << int(QAccessible::Slider) << "アニメーションの速度"
                                       << "右へ動かすほどアニメーションが速くなる";
    QTest::newRow("main: Frame1 (sync)") << 0 << "Frame1" << group << "値の同期" << "";
    QTest::newRow("main: SyncButton(1) ↑") << 0 << "SyncButton1" << button << "極形式から直交形式へ変換" << "";
    QTest::newRow("main: Command1 without its blanks") << 0 << "Command1" << button << "終了" << "";
    QTest::newRow("main: the file menu") << 0 << "FileMenu" << int(QAccessible::PopupMenu) << "ファイル" << "";
    QTest::newRow("main: the exit item") << 0 << "ExitMenuItem" << int(QAccessible::MenuItem) << "終了" << "";
    QTest::newRow("main: a conversion item") << 0 << "KyokuToChokoMenuItem" << int(QAccessible::MenuItem)
                                             << "極形式→直交形式" << "";

    QTest::newRow("Cartesian: RealBox(0)") << 1 << "RealBox0" << text << "z の実部" << "";
    QTest::newRow("Cartesian: ImBox(1)") << 1 << "ImBox1" << text << "w の虚部" << "";
    QTest::newRow("Cartesian: the operator frame") << 1 << "Frame1" << group << "演算子" << "";
    QTest::newRow("Cartesian: Operater(3) /") << 1 << "Operater3" << int(QAccessible::RadioButton) << "除算" << "";
    QTest::newRow("Cartesian: = button") << 1 << "CalcButton" << button << "計算" << "";
    QTest::newRow("Cartesian: RealResult") << 1 << "RealResult" << label << "0" << "結果の実部";
    QTest::newRow("Cartesian: ImResult") << 1 << "ImResult" << label << "0" << "結果の虚部";

    QTest::newRow("polar: rBox(0)") << 2 << "rBox0" << text << "z の絶対値" << "";
    QTest::newRow("polar: CosTBox(1)") << 2 << "CosTBox1" << text << "w の偏角（度）" << "";
    QTest::newRow("polar: the operator frame") << 2 << "Frame1" << group << "演算子" << "";
    QTest::newRow("polar: SinTBox(0)") << 2 << "SinTBox0" << label << "0" << "z の偏角（度）、sin の後の繰り返し";
    QTest::newRow("polar: KyokuRsltText(0)") << 2 << "KyokuRsltText0" << label << "0" << "結果の絶対値";
    QTest::newRow("polar: KyokuRsltText(2)") << 2 << "KyokuRsltText2" << label << "0"
                                             << "結果の偏角（度）、sin の後の繰り返し";
}

void TestAccessibility::namesAndDescriptions()
{
    QFETCH(int, window);
    QFETCH(QString, objectName);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);

    QAccessibleInterface* face = findByObjectName(this->window(window), objectName);
    QVERIFY2(face, "not reached by walking the accessibility tree");
    QCOMPARE(int(face->role()), role);
    QCOMPARE(face->text(QAccessible::Name), name);
    if (!description.isEmpty())
        QCOMPARE(face->text(QAccessible::Description), description);
}

// Each of the three windows is a window to a screen reader, not a filler.
void TestAccessibility::windowsHaveTheWindowRole()
{
    for (int k = 0; k < 3; ++k)
        QCOMPARE(QAccessible::queryAccessibleInterface(window(k))->role(), QAccessible::Window);
}

// A caption of the polar window is heard as its words, without the blanks
// that make room for the boxes: as a whole, and as the pieces between its
// gaps, each where it is drawn, clear of the controls in the gaps.
void TestAccessibility::captionsReadAsTheirPieces()
{
    const std::array<std::array<QWidget*, 2>, 3> inGaps{{{polar().CosTBox[0], polar().SinTBox[0]},
                                                         {polar().CosTBox[1], polar().SinTBox[1]},
                                                         {polar().KyokuRsltText[1], polar().KyokuRsltText[2]}}};
    QAccessibleInterface* windowFace = QAccessible::queryAccessibleInterface(&polar());
    for (std::size_t row = 0; row < inGaps.size(); ++row) {
        auto* caption = qobject_cast<GapCaptionLabel*>(polar().Label3[row]);
        QVERIFY(caption);
        QCOMPARE(spokenName(caption), u"( cos °+ i sin °)"_qs);
        QStringList names;
        QList<QRect> places;
        for (QAccessibleInterface* piece : caption->accessiblePieces()) {
            QCOMPARE(piece->role(), QAccessible::StaticText);
            QCOMPARE(piece->parent(), windowFace);
            names << piece->text(QAccessible::Name);
            places << piece->rect();
        }
        QCOMPARE(names, (QStringList{u"( cos"_qs, u"°+ i sin"_qs, u"°)"_qs}));
        const QRect drawnIn(caption->mapToGlobal(QPoint()), caption->size());
        for (qsizetype k = 0; k < places.size(); ++k) {
            QVERIFY2(drawnIn.contains(places[k]) && !places[k].isEmpty(), qPrintable(names[k]));
            for (QWidget* control : inGaps[row]) {
                const QRect covers(control->mapToGlobal(QPoint()), control->size());
                QVERIFY2(!covers.intersects(places[k]), qPrintable(names[k] + u" under "_qs + control->objectName()));
            }
        }
    }
}

void TestAccessibility::childrenFollowTheReadingOrder_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QStringList>("sequence");
    QTest::newRow("main") << 0
                          << QStringList{"ResultAnnouncer", "menu bar",    "ClientArea",   "Field",
                                         "Command2",     "Command3",     "Frame2",       "Label1",
                                         "FieldSizeBox", "AnimateCheck", "Label3",
                                         "SpeedSlider",  "Frame1",       "Label4_0",     "SyncButton0",  "SyncButton1",
                                         "Label4_1",     "Command1"};
    const QStringList operators{"Frame1", "Operater0", "Operater1", "Operater2", "Operater3"};
    QTest::newRow("Cartesian") << 1
                               << QStringList{"ResultAnnouncer", "RealBox0", "Plus0", "ImBox0", "ImUnit0"} + operators
            + QStringList{"RealBox1", "Plus1", "ImBox1", "ImUnit1", "CalcButton",
                          "RealResult", "Plus2", "ImResult", "ImUnit2"};
    // r ( cos θ °+ i sin θ °), row by row.
    QTest::newRow("polar") << 2
                           << QStringList{"ResultAnnouncer", "rBox0", "( cos", "CosTBox0", "°+ i sin", "SinTBox0", "°)"}
            + operators
            + QStringList{"rBox1", "( cos", "CosTBox1", "°+ i sin", "SinTBox1", "°)", "CalcButton",
                          "KyokuRsltText0", "( cos", "KyokuRsltText1", "°+ i sin", "KyokuRsltText2", "°)"};
}

void TestAccessibility::childrenFollowTheReadingOrder()
{
    QFETCH(int, window);
    QFETCH(QStringList, sequence);
    QStringList faults;
    QCOMPARE(readingSequence(this->window(window), faults), sequence);
    QVERIFY2(faults.isEmpty(), qPrintable(u"out of place: "_qs + faults.join(u", "_qs)));
}

void TestAccessibility::readingOrderOfBoxes_data()
{
    QTest::addColumn<QList<QRect>>("boxes");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("one row, right to left") << QList<QRect>{{200, 10, 50, 20}, {100, 10, 50, 20}, {0, 10, 50, 20}}
                                            << QList<int>{2, 1, 0};
    QTest::newRow("a caption lower than the box beside it")
        << QList<QRect>{{100, 8, 40, 21}, {0, 40, 40, 21}, {10, 12, 30, 17}} << QList<int>{2, 0, 1};
    QTest::newRow("a tall box beside a column")
        << QList<QRect>{{450, 60, 100, 25}, {0, 0, 400, 400}, {450, 20, 100, 25}} << QList<int>{1, 2, 0};
    QTest::newRow("a tall box beside a frame about its middle")
        << QList<QRect>{{0, 0, 400, 400}, {450, 150, 100, 140}, {450, 20, 100, 25}} << QList<int>{0, 2, 1};
    QTest::newRow("boxes that only touch are rows apart")
        << QList<QRect>{{0, 20, 50, 20}, {100, 0, 50, 20}} << QList<int>{1, 0};
    QTest::newRow("equal places keep their order") << QList<QRect>{{5, 5, 10, 10}, {5, 5, 10, 10}}
                                                   << QList<int>{0, 1};
}

void TestAccessibility::readingOrderOfBoxes()
{
    QFETCH(QList<QRect>, boxes);
    QFETCH(QList<int>, order);
    QList<int> found;
    for (const qsizetype k : readingOrder(boxes))
        found << int(k);
    QCOMPARE(found, order);
}

void TestAccessibility::resultIsAnnouncedWithoutMovingTheFocus_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QStringList>("operands");
    QTest::addColumn<int>("operater");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("Cartesian") << 1 << QStringList{"1", "2", "3", "4"} << 2 << "-5.00 + 10.00i";
    QTest::newRow("Cartesian, the minus between the parts")
        << 1 << QStringList{"1", "2", "3", "5"} << 1 << "-2.00 - 3.00i";
    QTest::newRow("polar") << 2 << QStringList{"2", "30", "3", "60"} << 2 << "6.0 (cos 90.0° + i sin 90.0°)";
}

// After "=" a notification that is shown again carries the result, which a
// screen reader speaks wherever the focus is; the focus stays where it was.
void TestAccessibility::resultIsAnnouncedWithoutMovingTheFocus()
{
    QFETCH(int, window);
    QFETCH(QStringList, operands);
    QFETCH(int, operater);
    QFETCH(QString, spoken);
    QWidget* target = this->window(window);
    QVERIFY(activate(*target));
    enter(target, operands, operater);
    QWidget* focused = QApplication::focusWidget();

    auto* announcer = target->findChild<ResultAnnouncer*>();
    QVERIFY(announcer);
    QSignalSpy announced(announcer, &ResultAnnouncer::announced);
    QVERIFY(pressByName(target, u"計算"_qs)); // a press action clicks a moment later
    QTRY_COMPARE(announced.count(), 1);
    QCOMPARE(announced.at(0).at(0).toString(), spoken);
    // What a screen reader finds when the event reaches it: a notification,
    // showing, whose name is the result. (The event itself reaches AT-SPI
    // only through a real bridge: the end-to-end test listens for it.)
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(announcer);
    QCOMPARE(face->role(), QAccessible::Notification);
    QCOMPARE(face->text(QAccessible::Name), spoken);
    QVERIFY(!face->state().invisible);
    QCOMPARE(QApplication::focusWidget(), focused);
}

void TestAccessibility::onlyResultsAreAnnounced_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QStringList>("operands");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("Cartesian") << 1 << QStringList{"1", "2", "3", "4"} << "4.00 + 6.00i";
    QTest::newRow("polar") << 2 << QStringList{"2", "30", "3", "60"} << "4.8 (cos 48.1° + i sin 48.1°)";
}

// A screen reader hears a result once, after "=": starting says nothing
// (not even an empty line), and neither does a window that is hidden
// (Ctrl+W) and shown again; the next "=" is heard as the first was.
void TestAccessibility::onlyResultsAreAnnounced()
{
    QFETCH(int, window);
    QFETCH(QStringList, operands);
    QFETCH(QString, spoken);
    QVERIFY2(m_heardAtStart.isEmpty(), qPrintable(m_heardAtStart.join(u'|')));
    QWidget* target = this->window(window);
    QVERIFY(activate(*target));
    enter(target, operands, 0);
    m_heard.clear();
    QVERIFY(pressByName(target, u"計算"_qs));
    QTRY_COMPARE(m_heard, QStringList{spoken});

    QTest::keyClick(target, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(target->isHidden());
    QTest::mouseClick(window == 1 ? main().Command2 : main().Command3, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(target));
    QCoreApplication::processEvents();
    QCOMPARE(m_heard, QStringList{spoken});

    QVERIFY(activate(*target));
    QVERIFY(pressByName(target, u"計算"_qs));
    QTRY_COMPARE(m_heard, (QStringList{spoken, spoken}));
}

// A value label's spoken name is its value, on every change: after "=" and,
// for the label after "sin", after every keystroke in the angle box.
void TestAccessibility::valueLabelsSpeakTheirValues()
{
    enter(&cartesian(), {u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs}, 0);
    QVERIFY(pressByName(&cartesian(), u"計算"_qs));
    QTRY_COMPARE(spokenName(cartesian().RealResult), u"4.00"_qs);
    QCOMPARE(spokenName(cartesian().ImResult), u"6.00"_qs);

    QTest::mouseClick(cartesian().Operater[2], Qt::LeftButton);
    QVERIFY(pressByName(&cartesian(), u"計算"_qs));
    QTRY_COMPARE(spokenName(cartesian().RealResult), u"-5.00"_qs);
    QCOMPARE(spokenName(cartesian().ImResult), u"10.00"_qs);

    typeInto(polar().rBox[0], u"2"_qs);
    typeInto(polar().rBox[1], u"3"_qs);
    polar().CosTBox[0]->selectAll();
    QTest::keyClick(polar().CosTBox[0], Qt::Key_Backspace);
    QCOMPARE(spokenName(polar().SinTBox[0]), QString());
    QTest::keyClick(polar().CosTBox[0], Qt::Key_3);
    QCOMPARE(spokenName(polar().SinTBox[0]), u"3"_qs);
    QTest::keyClick(polar().CosTBox[0], Qt::Key_0);
    QCOMPARE(spokenName(polar().SinTBox[0]), u"30"_qs);
    typeInto(polar().CosTBox[1], u"60"_qs);
    QTest::mouseClick(polar().Operater[2], Qt::LeftButton);
    QVERIFY(pressByName(&polar(), u"計算"_qs));
    QTRY_COMPARE(spokenName(polar().KyokuRsltText[0]), u"6.0"_qs);
    QCOMPARE(spokenName(polar().KyokuRsltText[1]), u"90.0"_qs);
    QCOMPARE(spokenName(polar().KyokuRsltText[2]), u"90.0"_qs);
    // "=" folded the angles; the labels after "sin" say so too.
    QCOMPARE(spokenName(polar().SinTBox[0]), u" 30"_qs);
    QCOMPARE(spokenName(polar().SinTBox[1]), u" 60"_qs);
}

void TestAccessibility::planeDescriptionAtStart()
{
    MainWindow fresh;
    QCOMPARE(spokenDescription(fresh.Field), u"軸と目盛りのみを表示。座標の最大値 10"_qs);
}

void TestAccessibility::planeDescriptionFollowsThePicture_data()
{
    QTest::addColumn<int>("window"); // 1 Cartesian, 2 polar
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("operater");
    QTest::addColumn<bool>("equals");
    QTest::addColumn<bool>("refused"); // the division message box comes up
    QTest::addColumn<QStringList>("says");
    QTest::addColumn<QStringList>("doesNotSay");

    const QStringList zw{"1", "2", "3", "4"};
    const QStringList zwSaid{"z = 1 + 2i, w = 3 + 4i を表示", "座標の最大値 10"};
    QTest::newRow("Cartesian operands as typed") << 1 << zw << 0 << false << false << zwSaid
                                                 << QStringList{"の結果"};
    QTest::newRow("Cartesian + after =")
        << 1 << zw << 0 << true << false << (zwSaid + QStringList{"加算の結果 z + w = 4 + 6i"}) << QStringList{};
    QTest::newRow("Cartesian - with negative parts")
        << 1 << zw << 1 << true << false << QStringList{"減算の結果 z - w = -2 - 2i"} << QStringList{};
    QTest::newRow("Cartesian / to two decimals")
        << 1 << zw << 3 << true << false << QStringList{"除算の結果 z ÷ w = 0.44 + 0.08i"} << QStringList{};
    QTest::newRow("Cartesian refused division: operands only")
        << 1 << QStringList{"1", "2", "0.009", "0"} << 3 << true << true
        << QStringList{"z = 1 + 2i, w = 0.01 + 0i を表示"} << QStringList{"の結果"};
    QTest::newRow("polar operands in Cartesian form")
        << 2 << QStringList{"1", "90", "0", "0"} << 0 << false << false
        << QStringList{"z = 0 + 1i, w = 0 + 0i を表示"} << QStringList{"の結果"};
    QTest::newRow("polar * after =") << 2 << QStringList{"2", "30", "3", "60"} << 2 << true << false
                                     << QStringList{"z = 1.73 + 1i, w = 1.5 + 2.6i を表示",
                                                    "乗算の結果 z × w = 0 + 6i"}
                                     << QStringList{};
}

void TestAccessibility::planeDescriptionFollowsThePicture()
{
    QFETCH(int, window);
    QFETCH(QStringList, texts);
    QFETCH(int, operater);
    QFETCH(bool, equals);
    QFETCH(bool, refused);
    QFETCH(QStringList, says);
    QFETCH(QStringList, doesNotSay);

    enter(this->window(window), texts, operater);
    if (equals) {
        QTest::mouseClick(window == 1 ? cartesian().CalcButton : polar().CalcButton, Qt::LeftButton);
        QCOMPARE(m_watchdog->takeSeen().size(), refused ? 1 : 0);
    }
    const QString description = planeDescription();
    for (const QString& part : says)
        QVERIFY2(description.contains(part), qPrintable(description));
    for (const QString& part : doesNotSay)
        QVERIFY2(!description.contains(part), qPrintable(description));
}

// Another operator redraws z and w alone; the description must not keep
// speaking a result that is no longer drawn.
void TestAccessibility::planeDescriptionDropsTheResultOnAnotherOperator()
{
    enter(&cartesian(), {u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs}, 0);
    QTest::mouseClick(cartesian().CalcButton, Qt::LeftButton);
    QVERIFY(planeDescription().contains(u"加算の結果"_qs));
    QTest::mouseClick(cartesian().Operater[2], Qt::LeftButton);
    QCOMPARE(planeDescription(), u"z = 1 + 2i, w = 3 + 4i を表示。座標の最大値 10"_qs);
}

void TestAccessibility::planeDescriptionFollowsTheFieldSize()
{
    typeInto(cartesian().RealBox[0], u"3"_qs);
    typeInto(cartesian().ImBox[0], u"-4"_qs);
    typeInto(main().FieldSizeBox, u"5"_qs);
    QCOMPARE(planeDescription(), u"z = 3 - 4i, w = 0 + 0i を表示。座標の最大値 5"_qs);
    // A size that is kept out leaves the spoken size as it is.
    typeInto(main().FieldSizeBox, u"abc"_qs);
    QVERIFY(planeDescription().endsWith(u"座標の最大値 5"_qs));
}

void TestAccessibility::fieldDescriptionText_data()
{
    QTest::addColumn<int>("shows");
    QTest::addColumn<int>("operater");
    QTest::addColumn<double>("fieldSize");
    QTest::addColumn<QString>("description");

    QTest::newRow("axes only") << int(FieldPicture::AxesOnly) << 0 << 10.0 << "軸と目盛りのみを表示。座標の最大値 10";
    QTest::newRow("operands") << int(FieldPicture::Operands) << 0 << 32767.0
                              << "z = 1 + 2i, w = 3 + 4i を表示。座標の最大値 32767";
    QTest::newRow("result of +") << int(FieldPicture::Result) << 0 << 10.0
                                 << "z = 1 + 2i, w = 3 + 4i を表示。加算の結果 z + w = 9 - 0.5i。座標の最大値 10";
    QTest::newRow("result of *") << int(FieldPicture::Result) << 2 << 1.0
                                 << "z = 1 + 2i, w = 3 + 4i を表示。乗算の結果 z × w = 9 - 0.5i。座標の最大値 1";
    QTest::newRow("result of an unknown operator") << int(FieldPicture::Result) << 7 << 10.0
                                                   << "z = 1 + 2i, w = 3 + 4i を表示。結果 9 - 0.5i。座標の最大値 10";
}

void TestAccessibility::fieldDescriptionText()
{
    QFETCH(int, shows);
    QFETCH(int, operater);
    QFETCH(double, fieldSize);
    QFETCH(QString, description);

    const FieldPicture picture{FieldPicture::Shows(shows), 1, 2, 3, 4, 9, -0.5, OperatorCode(operater)};
    QCOMPARE(fieldDescription(picture, fieldSize), description);
}

// F10 opens the first menu; Alt alone selects the menu bar where the style
// offers it (the titles have no mnemonics, so Alt+letter cannot). From there
// Down and Right reach every item of every menu.
void TestAccessibility::keyboardOpensTheMenus_data()
{
    QTest::addColumn<bool>("alt");
    QTest::newRow("F10") << false;
    QTest::newRow("Alt, then Down") << true;
}

void TestAccessibility::keyboardOpensTheMenus()
{
    QFETCH(bool, alt);
    if (alt && !QApplication::style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation))
        QSKIP("this style offers no Alt navigation of the menu bar");

    QVERIFY(activateMain());
    main().FieldSizeBox->setFocus();
    if (alt) {
        QTest::keyPress(main().FieldSizeBox, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(main().FieldSizeBox, Qt::Key_Alt, Qt::NoModifier);
        QCOMPARE(main().menuBar()->activeAction(), main().FileMenu->menuAction());
        QVERIFY(!main().FileMenu->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    } else {
        QTest::keyClick(main().FieldSizeBox, Qt::Key_F10);
    }
    QVERIFY(main().FileMenu->isVisible());
    QCOMPARE(QApplication::activePopupWidget(), main().FileMenu);
    QCOMPARE(main().menuBar()->activeAction(), main().FileMenu->menuAction());
    QVERIFY(!QAccessible::queryAccessibleInterface(main().FileMenu)->state().invisible);
    if (!alt)
        QCOMPARE(main().FileMenu->activeAction(), nullptr); // Return alone must not exit

    QList<QAction*> reached;
    for (QMenu* expected : {main().FileMenu, main().WindowMenu, main().ConvMenu}) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QCOMPARE(menu, expected);
        for (int n = 0; n < menu->actions().size(); ++n) {
            if (menu->activeAction() && !reached.contains(menu->activeAction()))
                reached << menu->activeAction();
            QTest::keyClick(menu, Qt::Key_Down);
        }
        if (!reached.contains(menu->activeAction()))
            reached << menu->activeAction();
        QTest::keyClick(menu, Qt::Key_Right);
    }
    QCOMPARE(qobject_cast<QMenu*>(QApplication::activePopupWidget()), main().FileMenu); // round again

    QStringList names;
    for (QAction* action : reached)
        names << action->objectName();
    names.sort();
    QStringList all;
    for (QMenu* menu : {main().FileMenu, main().WindowMenu, main().ConvMenu})
        for (QAction* action : menu->actions())
            all << action->objectName();
    all.sort();
    QCOMPARE(names, all);

    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!main().FileMenu->isVisible());
}

void TestAccessibility::returnTriggersTheHighlightedMenuItem()
{
    typeInto(cartesian().RealBox[0], u"3"_qs);
    typeInto(cartesian().ImBox[0], u"4"_qs);
    QVERIFY(activateMain());
    main().Command2->setFocus();
    QTest::keyClick(main().Command2, Qt::Key_F10);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Left); // from the first menu round to the last
    QCOMPARE(QApplication::activePopupWidget(), main().ConvMenu);
    QCOMPARE(main().ConvMenu->activeAction(), main().ChokoToKyokuMenuItem);
    QTest::keyClick(main().ConvMenu, Qt::Key_Return);
    QTRY_VERIFY(!main().ConvMenu->isVisible());
    QCOMPARE(polar().rBox[0]->text(), u"5.00"_qs);
    QCOMPARE(polar().CosTBox[0]->text(), u" 53"_qs);
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TestAccessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accessibility.moc"
