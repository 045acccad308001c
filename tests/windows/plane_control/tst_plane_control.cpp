// The plane as a control, driven through the real windows: the keys that
// step a box, the mapping from the pointer to a plane point and back, a drag
// of z and w in both input windows, the readout, the wheel and the copy of
// the picture. Run at the screen scales 1, 1.5 and 2 (CMakeLists.txt).

#include "core/number_text.h"
#include "core/point_text.h"
#include "plane/field_view.h"
#include "tests/support/windows_fixture.h"
#include "widgets/result_announcer.h"
#include "windows/plane_pointer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

// The plane point as a printable pair, for failure messages.
QString shown(QPointF p)
{
    return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'f', 4).arg(p.y(), 0, 'f', 4);
}

} // namespace

class TestPlaneControl : public WindowsFixture
{
    Q_OBJECT

private:
    void resetWindows() override
    {
        WindowsFixture::resetWindows();
        main().FieldSizeBox->setText(QStringLiteral("10"));
        main().AnimateCheck->setChecked(true);
    }

    const PlanePointer& pointer() { return main().planePointer(); }
    QWidget* field() { return main().Field; }
    InputWindow& inputWindow(const QString& name)
    {
        return name == u"polar" ? static_cast<InputWindow&>(polar()) : cartesian();
    }

    // z and w typed into one window, which makes it the one the plane shows.
    void typeOperands(InputWindow& window, const QStringList& texts)
    {
        for (std::size_t k = 0; k < 2; ++k)
            for (std::size_t n = 0; n < 2; ++n)
                typeInto(window.operandBoxes(k)[n], texts.at(int(2 * k + n)));
    }

    // Where operand k's tip is drawn, widget pixels.
    QPoint tipOf(std::size_t k)
    {
        const FieldPicture& p = main().fieldPicture();
        return pointer().widgetPosition(k == 0 ? QPointF(p.r1, p.i1) : QPointF(p.r2, p.i2)).toPoint();
    }

    // A drag as the pointer makes it: press, a few moves, release.
    void drag(QPoint from, QPoint to, bool release = true)
    {
        QTest::mousePress(field(), Qt::LeftButton, {}, from);
        for (int n = 1; n <= 4; ++n)
            sendMove(from + (to - from) * n / 4, {}, Qt::LeftButton);
        if (release)
            QTest::mouseRelease(field(), Qt::LeftButton, {}, to);
    }

    // A pointer move straight to the plane. QTest's moves carry no
    // modifiers, and on the offscreen platform at a fractional scale they
    // arrive through the cursor at a place other than the one asked for.
    void sendMove(QPoint at, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButtons held = Qt::NoButton)
    {
        QMouseEvent move(QEvent::MouseMove, at, field()->mapToGlobal(at), Qt::NoButton, held, modifiers);
        QApplication::sendEvent(field(), &move);
    }

    void wheel(QPoint at, int delta)
    {
        QWheelEvent turn(at, field()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(field(), &turn);
    }

    // The size of one logical pixel of the plane, user units.
    double pixelUnits() { return main().surface().ScaleWidth() / main().surface().logicalSize().width(); }

    bool startAnimation()
    {
        main().setFramePacing(true);
        cartesian().CalcButton->click();
        return main().animationPlaying();
    }

private slots:
    void stepKeys_data();
    void stepKeys();
    void mappingRoundTrip_data();
    void mappingRoundTrip();
    void dragWritesThePoint_data();
    void dragWritesThePoint();
    void stillPressWritesNothing();
    void escapeRestores();
    void shiftSnaps_data();
    void shiftSnaps();
    void noDragDuringAnimationNorOfTheResult();
    void readout();
    void wheelZooms();
    void copyPicture();
};

void TestPlaneControl::stepKeys_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("stepped");

    QTest::newRow("hundredths up") << "RealBox0" << "1.25" << int(Qt::Key_Up) << "1.26";
    QTest::newRow("whole up") << "ImBox1" << "3" << int(Qt::Key_Up) << "4";
    QTest::newRow("tenths toward zero") << "RealBox1" << "-0.5" << int(Qt::Key_Up) << "-0.4";
    QTest::newRow("Page Down ten hundredths") << "ImBox0" << "1.25" << int(Qt::Key_PageDown) << "1.15";
    QTest::newRow("Down below zero") << "rBox0" << "0.00" << int(Qt::Key_Down) << "-0.01";
    QTest::newRow("angle keeps its signed form") << "CosTBox1" << " 53" << int(Qt::Key_Up) << " 54";
    QTest::newRow("not a number left alone") << "RealBox0" << "abc" << int(Qt::Key_Up) << "abc";
    QTest::newRow("field size Up 1-2-5") << "FieldSizeBox" << "10" << int(Qt::Key_Up) << "20";
    QTest::newRow("field size Down 1-2-5") << "FieldSizeBox" << "10" << int(Qt::Key_Down) << "5";
    QTest::newRow("field size Page Up a decade") << "FieldSizeBox" << "20" << int(Qt::Key_PageUp) << "200";
}

void TestPlaneControl::stepKeys()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QString, stepped);
    QLineEdit* edit = nullptr;
    for (QWidget* w : {static_cast<QWidget*>(&main()), static_cast<QWidget*>(&cartesian()),
                       static_cast<QWidget*>(&polar())})
        if (!edit)
            edit = w->findChild<QLineEdit*>(box);
    QVERIFY(edit);
    QVERIFY(activate(*edit->window()));
    edit->setFocus();
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(edit->text(), stepped);
    // The box's own change handling ran: the plane follows the new text.
    if (box == u"FieldSizeBox")
        QCOMPARE(main().plane().FieldSize, ValueOf(stepped));
    else if (box == u"RealBox0")
        QCOMPARE(main().fieldPicture().r1, ValueOf(stepped));
    else if (box.startsWith(u"CosTBox"))
        QCOMPARE(polar().SinTBox[1]->text(), stepped);
}

void TestPlaneControl::mappingRoundTrip_data()
{
    QTest::addColumn<QString>("fieldSize");
    for (const char* size : {"1", "10", "1000", "32767"})
        QTest::newRow(size) << QString::fromLatin1(size);
}

// Plane to pointer and back at the field's corners and inside; the plane's
// edges ±1.1·FieldSize lie on the image's edges inside the frame.
void TestPlaneControl::mappingRoundTrip()
{
    QFETCH(QString, fieldSize);
    main().FieldSizeBox->setText(fieldSize);
    const double f = main().plane().FieldSize;
    QCOMPARE(f, fieldSize.toDouble());
    const QRect inside = main().Field->contentsRect();
    QCOMPARE(pointer().widgetPosition({-1.1 * f, 1.1 * f}), QPointF(inside.topLeft()));
    QCOMPARE(pointer().widgetPosition({1.1 * f, -1.1 * f}), QPointF(inside.topLeft() + QPoint(inside.width(), inside.height())));
    for (const QPointF p : {QPointF(0, 0), QPointF(f, f), QPointF(-f, 0.3 * f), QPointF(0.7 * f, -f)}) {
        const QPointF back = pointer().planePoint(pointer().widgetPosition(p));
        QVERIFY2(std::abs(back.x() - p.x()) < 1e-9 * f && std::abs(back.y() - p.y()) < 1e-9 * f, qPrintable(shown(back)));
    }
    QVERIFY(pointer().inField({f, -f}));
    QVERIFY(!pointer().inField({1.01 * f, 0}));
}

void TestPlaneControl::dragWritesThePoint_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("fieldSize");
    QTest::addColumn<QStringList>("operands"); // z's two texts, then w's
    QTest::addColumn<int>("operand");
    QTest::addColumn<QPointF>("target"); // in units of the field size

    const QStringList cartesianStart{"3", "4", "-2", "1"};
    const QStringList polarStart{"5", "53", "3", "120"};
    QTest::newRow("Cartesian z at 10") << "cartesian" << "10" << cartesianStart << 0 << QPointF(0.62, -0.37);
    QTest::newRow("Cartesian w at 10") << "cartesian" << "10" << cartesianStart << 1 << QPointF(-0.81, 0.44);
    QTest::newRow("Cartesian z at 5") << "cartesian" << "5" << cartesianStart << 0 << QPointF(-0.2, -0.9);
    QTest::newRow("Cartesian w at 1000") << "cartesian" << "1000" << QStringList{"300", "400", "-200", "100"} << 1
                                         << QPointF(0.5, 0.5);
    QTest::newRow("polar z at 10") << "polar" << "10" << polarStart << 0 << QPointF(-0.6, -0.5);
    QTest::newRow("polar w at 10") << "polar" << "10" << polarStart << 1 << QPointF(0.3, 0.8);
    QTest::newRow("Cartesian z clamped to the field") << "cartesian" << "10" << cartesianStart << 0
                                                      << QPointF(1.08, 1.08);
}

// A drag ends with the point under the pointer in the boxes, within one
// pixel's worth (plus the rounding of the window's form), the plane drawn
// from them, and a screen reader told the new value.
void TestPlaneControl::dragWritesThePoint()
{
    QFETCH(QString, window);
    QFETCH(QString, fieldSize);
    QFETCH(QStringList, operands);
    QFETCH(int, operand);
    QFETCH(QPointF, target);
    main().FieldSizeBox->setText(fieldSize);
    InputWindow& input = inputWindow(window);
    typeOperands(input, operands);
    QCOMPARE(main().operandSource(), &input);

    const double f = main().plane().FieldSize;
    const std::size_t k = std::size_t(operand);
    const QPoint to = pointer().widgetPosition(target * f).toPoint();
    auto* announcer = main().findChild<ResultAnnouncer*>();
    QVERIFY(announcer);
    QSignalSpy spoken(announcer, &ResultAnnouncer::announced);
    drag(tipOf(k), to);

    QPointF wanted = pointer().planePoint(to);
    wanted = QPointF(std::clamp(wanted.x(), -f, f), std::clamp(wanted.y(), -f, f));
    const std::array<QString, 2> texts = input.operandTexts(k);
    const double tolerance = pixelUnits() + 0.005;
    if (window == u"polar") {
        QCOMPARE(texts[1], boxAngleText(std::atan2(wanted.y(), wanted.x()) * 180 / PI_APPROX));
        QVERIFY2(std::abs(ValueOf(texts[0]) - std::hypot(wanted.x(), wanted.y())) <= tolerance, qPrintable(texts[0]));
    } else {
        QVERIFY2(std::abs(ValueOf(texts[0]) - wanted.x()) <= tolerance, qPrintable(texts[0] + QStringLiteral(" for ") + shown(wanted)));
        QVERIFY2(std::abs(ValueOf(texts[1]) - wanted.y()) <= tolerance, qPrintable(texts[1] + QStringLiteral(" for ") + shown(wanted)));
    }
    // The other operand is untouched, and the plane shows what the boxes say.
    QCOMPARE(input.operandTexts(1 - k)[0], operands.at(int(2 * (1 - k))));
    const QPointF tip = tipOf(k);
    const QPointF drawnAt = pointer().widgetPosition(wanted);
    QVERIFY2((tip - drawnAt).manhattanLength() <= (window == u"polar" ? 6 : 2),
             qPrintable(shown(tip) + u' ' + shown(drawnAt)));
    QCOMPARE(spoken.size(), 1);
    QVERIFY(spoken.at(0).at(0).toString().startsWith(k == 0 ? u"z = " : u"w = "));
    QVERIFY(!pointer().dragged());
}

void TestPlaneControl::stillPressWritesNothing()
{
    typeOperands(cartesian(), {"3", "4", "-2", "1"});
    const QImage before = main().surface().image();
    const QPoint tip = tipOf(0);
    QTest::mousePress(field(), Qt::LeftButton, {}, tip);
    sendMove(tip + QPoint(1, 0), {}, Qt::LeftButton); // a tremble, below the drag distance
    QTest::mouseRelease(field(), Qt::LeftButton, {}, tip);
    QTest::mouseClick(field(), Qt::LeftButton, {}, tip);
    QCOMPARE(cartesian().operandTexts(0), (std::array<QString, 2>{"3", "4"}));
    QCOMPARE(main().surface().image(), before);
    // A click away from the tips does nothing either.
    QTest::mouseClick(field(), Qt::LeftButton, {}, pointer().widgetPosition({-5, -5}).toPoint());
    QCOMPARE(main().surface().image(), before);
}

void TestPlaneControl::escapeRestores()
{
    for (InputWindow* input : {static_cast<InputWindow*>(&cartesian()), static_cast<InputWindow*>(&polar())}) {
        typeOperands(*input, {"3", "4", "2", "30"});
        const QImage before = main().surface().image();
        drag(tipOf(1), pointer().widgetPosition({-6, -7}).toPoint(), false);
        QVERIFY(input->operandTexts(1) != (std::array<QString, 2>{"2", "30"}));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : static_cast<QWidget*>(&main()), Qt::Key_Escape);
        QCOMPARE(input->operandTexts(1), (std::array<QString, 2>{"2", "30"}));
        QCOMPARE(main().surface().image(), before);
        QVERIFY(!pointer().dragged());
        QTest::mouseRelease(field(), Qt::LeftButton, {}, pointer().widgetPosition({-6, -7}).toPoint());
        QCOMPARE(input->operandTexts(1), (std::array<QString, 2>{"2", "30"}));
    }
}

void TestPlaneControl::shiftSnaps_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPointF>("target");
    QTest::addColumn<QStringList>("snapped");

    QTest::newRow("Cartesian to whole units") << "cartesian" << QPointF(2.3, -4.6) << QStringList{"2.00", "-5.00"};
    QTest::newRow("polar to whole moduli and 15°") << "polar" << QPointF(4.1, 2.6) << QStringList{"5.00", " 30"};
}

void TestPlaneControl::shiftSnaps()
{
    QFETCH(QString, window);
    QFETCH(QPointF, target);
    QFETCH(QStringList, snapped);
    InputWindow& input = inputWindow(window);
    typeOperands(input, {"3", "4", "1", "1"});
    const QPoint tip = tipOf(0);
    QTest::mousePress(field(), Qt::LeftButton, {}, tip);
    sendMove(pointer().widgetPosition(target).toPoint(), Qt::ShiftModifier, Qt::LeftButton);
    QTest::mouseRelease(field(), Qt::LeftButton, {}, pointer().widgetPosition(target).toPoint());
    QCOMPARE(input.operandTexts(0)[0], snapped.at(0));
    QCOMPARE(input.operandTexts(0)[1], snapped.at(1));
}

void TestPlaneControl::noDragDuringAnimationNorOfTheResult()
{
    typeOperands(cartesian(), {"3", "4", "-2", "1"});
    QVERIFY(startAnimation());
    drag(tipOf(0), pointer().widgetPosition({-6, -6}).toPoint());
    QVERIFY(main().animationPlaying()); // a press on the plane leaves it running
    QVERIFY(!pointer().readout().isVisible());
    main().finishAnimation();
    QCOMPARE(cartesian().operandTexts(0), (std::array<QString, 2>{"3", "4"}));

    // The result 1 + 5i, far from both operands, cannot be taken hold of.
    const QImage before = main().surface().image();
    drag(pointer().widgetPosition({1, 5}).toPoint(), pointer().widgetPosition({-6, -6}).toPoint());
    QCOMPARE(cartesian().operandTexts(0), (std::array<QString, 2>{"3", "4"}));
    QCOMPARE(cartesian().operandTexts(1), (std::array<QString, 2>{"-2", "1"}));
    QCOMPARE(main().surface().image(), before);
}

void TestPlaneControl::readout()
{
    typeOperands(cartesian(), {"3", "4", "-2", "1"});
    const QLabel& label = pointer().readout();
    const QPoint at = pointer().widgetPosition({2, -1}).toPoint();
    sendMove(at);
    QVERIFY(label.isVisible());
    const QPointF point = pointer().planePoint(at);
    QCOMPARE(label.text(), pointReadout(point.x(), point.y()));
    // Beside the pointer, not under it.
    const QPoint pointerOnScreen = field()->mapToGlobal(at);
    QVERIFY(!label.geometry().contains(pointerOnScreen));
    QVERIFY((label.geometry().center() - pointerOnScreen).manhattanLength() < 300);

    sendMove(tipOf(0) + QPoint(3, 2));
    QCOMPARE(label.text(), namedPointReadout(u"z"_qs, 3, 4));
    QCOMPARE(field()->cursor().shape(), Qt::OpenHandCursor);

    sendMove(pointer().widgetPosition({10.6, 0}).toPoint()); // beyond the field
    QVERIFY(!label.isVisible());
    sendMove(at);
    QVERIFY(label.isVisible());
    QVERIFY(startAnimation());
    sendMove(at + QPoint(5, 5));
    QVERIFY(!label.isVisible());
    QVERIFY(main().animationPlaying());
}

void TestPlaneControl::wheelZooms()
{
    const QPoint at = pointer().widgetPosition({1, 1}).toPoint();
    wheel(at, 120);
    QCOMPARE(main().FieldSizeBox->text(), u"5"_qs);
    QCOMPARE(main().plane().FieldSize, 5.0);
    wheel(at, -240);
    QCOMPARE(main().FieldSizeBox->text(), u"20"_qs);
    wheel(at, 60); // half a notch: nothing yet
    QCOMPARE(main().FieldSizeBox->text(), u"20"_qs);
    wheel(at, 60);
    QCOMPARE(main().FieldSizeBox->text(), u"10"_qs);
    main().FieldSizeBox->setText(u"1"_qs);
    wheel(at, 120); // no smaller field size than 1
    QCOMPARE(main().FieldSizeBox->text(), u"1"_qs);

    // During an animation a wheel turn over the plane ends it first.
    main().FieldSizeBox->setText(u"10"_qs);
    typeOperands(cartesian(), {"3", "4", "-2", "1"});
    QVERIFY(startAnimation());
    QTest::mouseClick(field(), Qt::LeftButton, {}, at);
    QVERIFY(main().animationPlaying());
    wheel(at, -120);
    QVERIFY(!main().animationPlaying());
    QCOMPARE(main().plane().FieldSize, 20.0);
}

void TestPlaneControl::copyPicture()
{
    typeOperands(cartesian(), {"3", "4", "-2", "1"});
    const QImage& plane = main().surface().image();
    auto clipboardPicture = [] {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data && data->hasFormat(u"image/png"_qs) ? QImage::fromData(data->data(u"image/png"_qs), "PNG")
                                                        : QImage();
    };
    auto samePixels = [&](const QImage& copied) {
        return copied.size() == plane.size()
            && copied.convertToFormat(QImage::Format_RGB32) == plane.convertToFormat(QImage::Format_RGB32);
    };

    // The plane's menu offers the one command.
    QGuiApplication::clipboard()->clear();
    QString offered;
    QTimer::singleShot(50, this, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                offered += action->text();
            menu->actions().value(0)->trigger();
            menu->close();
        }
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(40, 40), field()->mapToGlobal(QPoint(40, 40)));
    QApplication::sendEvent(field(), &click);
    QCOMPARE(offered, u"画像をコピー(&C)"_qs);
    QVERIFY(samePixels(clipboardPicture()));
    // At the screen's device-pixel ratio, not the logical size.
    QCOMPARE(plane.size(), main().surface().logicalSize() * main().devicePixelRatioF());

    // Ctrl+Shift+C in the main window does the same.
    QGuiApplication::clipboard()->clear();
    QVERIFY(activate(main()));
    QTest::keyClick(&main(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(samePixels(clipboardPicture()));
    // Also with the caret in the field-size box, which has no use for the key.
    QGuiApplication::clipboard()->clear();
    main().FieldSizeBox->setFocus();
    QTest::keyClick(main().FieldSizeBox, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(samePixels(clipboardPicture()));
    QCOMPARE(main().FieldSizeBox->text(), u"10"_qs);
}

QTEST_MAIN(TestPlaneControl)
#include "tst_plane_control.moc"
