// The main window on the offscreen platform: its frame, controls, focus
// order and menus, the plane's image through a field-size change, the first
// activation that brings up the input windows, and every way out.

#include "desktop/fonts.h"
#include "plane/drawing_surface.h"
#include "plane/field_view.h"
#include "plane/plane.h"
#include "tests/support/windows_fixture.h"
#include "windows/cartesian_window.h"
#include "windows/main_window.h"
#include "windows/polar_window.h"
#include "windows/twips.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace {

// A fresh set of the three windows for each test function.
struct Windows : InputWindows
{
    // Shows the main window alone and makes it the active one, as after the
    // first activation with both input windows closed again.
    bool showMainActive()
    {
        mainWindow.FirstActivation = 0;
        mainWindow.show();
        mainWindow.activateWindow();
        return QTest::qWaitForWindowActive(&mainWindow);
    }
};

bool isBlack(QRgb pixel) { return qRed(pixel) < 100 && qGreen(pixel) < 100 && qBlue(pixel) < 100; }
bool isWhite(QRgb pixel) { return qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) > 240; }

// The device row just below the real axis: the axis is the only black run
// in the device column halfway between the ticks at 0 and 1.
int rowBelowRealAxis(const DrawingSurface& surface)
{
    const QImage& image = surface.image();
    const int column = int(surface.toDevice(0.5, 0).x());
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
        if (isBlack(image.pixel(column, y)))
            last = y;
    return last + 1;
}

// Ticks across the real axis, counted as black runs along the row just
// below it; the imaginary axis is the tick at 0.
int ticksOnRealAxis(const DrawingSurface& surface)
{
    const QImage& image = surface.image();
    const int row = rowBelowRealAxis(surface);
    if (row <= 0 || row >= image.height())
        return -1;
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool black = isBlack(image.pixel(x, row));
        if (black && !inRun)
            ++runs;
        inRun = black;
    }
    return runs;
}

// Whether a 3 × 3 device-pixel patch around the point (x, y) in plane units
// holds the colour of z's segment (96, 96, 255), allowing for antialiasing.
bool showsZAt(const DrawingSurface& surface, double x, double y)
{
    const QPoint centre = surface.toDevice(x, y).toPoint();
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QRgb pixel = surface.image().pixel(centre + QPoint(dx, dy));
            if (qBlue(pixel) > 200 && qRed(pixel) < 170 && qGreen(pixel) < 170)
                return true;
        }
    return false;
}

// Runs the application's event loop, as main does, until the program ends
// it; gives 42 when the watchdog ends it after 10 s instead. The trigger
// runs from inside the loop. (A nested QEventLoop would not do: after a
// QCoreApplication::exit every later one returns at once until the
// application's own loop has run again.)
int runUntilExit(const std::function<void()>& trigger)
{
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(42); });
    watchdog.start(10'000);
    QTimer::singleShot(0, qApp, trigger);
    return QApplication::exec();
}

// Clicks a button or triggers a menu item found by its name; "Return NAME"
// and "Enter NAME" give the button the focus and press that key.
void activate(MainWindow& mainWindow, const QString& name)
{
    for (const auto& [prefix, key] : {std::pair{QStringLiteral("Return "), Qt::Key_Return},
                                      std::pair{QStringLiteral("Enter "), Qt::Key_Enter}}) {
        if (!name.startsWith(prefix))
            continue;
        auto* button = mainWindow.findChild<QPushButton*>(name.mid(prefix.size()));
        QVERIFY(button);
        button->setFocus();
        QTest::keyClick(button, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        return;
    }
    if (auto* button = mainWindow.findChild<QAbstractButton*>(name))
        QTest::mouseClick(button, Qt::LeftButton);
    else if (auto* action = mainWindow.findChild<QAction*>(name))
        action->trigger();
    else
        QFAIL(qPrintable(QStringLiteral("no control named ") + name));
}

QString captionOf(QWidget* widget)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* frame = qobject_cast<QGroupBox*>(widget))
        return frame->title();
    if (auto* box = qobject_cast<QLineEdit*>(widget))
        return box->text();
    return {};
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void windowFrame();
    void controls_data();
    void controls();
    void captionsFitAndNothingOverlaps();
    void settingsAtStart();
    void focusOrder();
    void menus();
    void accessibleNames();

    void planeAtStart();
    void planeAtDeviceResolution();
    void fieldSizeChange_data();
    void fieldSizeChange();
    void fieldSizeRedrawsCartesianOperands();

    void firstActivationBringsUpInputWindows();
    void commandsShowWindows_data();
    void commandsShowWindows();
    void syncCommands_data();
    void syncCommands();

    void buttonsLookPlain();
    void exitPaths_data();
    void exitPaths();
    void ctrlXInFieldSizeBoxCuts();
    void fieldSizeBoxAtRestShowsItsFirstDigit();
};

void TestMainWindow::windowFrame()
{
    Windows w;
    MainWindow& mainWindow = w.mainWindow;
    QCOMPARE(mainWindow.windowTitle(), QStringLiteral("Tavrelo"));

    QCOMPARE(mainWindow.minimumSize(), mainWindow.size());
    QCOMPARE(mainWindow.maximumSize(), mainWindow.size());

    const Qt::WindowFlags flags = mainWindow.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

    // The client area is the part below the menu bar.
    QVERIFY(w.showMainActive());
    QCOMPARE(mainWindow.centralWidget()->size(), QSize(655, 478));
    QCOMPARE(mainWindow.menuBar()->geometry().bottom() + 1, mainWindow.centralWidget()->geometry().top());
    QCOMPARE(mainWindow.centralWidget()->mapToGlobal(QPoint(0, 0)), QPoint(122, 112));

    // Its icon comes in the three sizes the icon themes take.
    const QList<QSize> sizes = mainWindow.windowIcon().availableSizes();
    for (const QSize size : {QSize(16, 16), QSize(32, 32), QSize(48, 48)})
        QVERIFY2(sizes.contains(size), qPrintable(QStringLiteral("no %1 px icon").arg(size.width())));
    // A light-grey tile: the face near the corner is grey, neither white nor dark.
    const QImage icon = mainWindow.windowIcon().pixmap(QSize(32, 32), 1.0).toImage();
    const QRgb face = icon.pixel(6, 26);
    QVERIFY2(qGray(face) > 170 && qGray(face) < 240 && qAlpha(face) == 255, "the icon's face is not light grey");
}

void TestMainWindow::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName"); // the client area or a frame
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips"); // an empty size: auto-size, position only

    const QString client = QStringLiteral("ClientArea");
    QTest::newRow("Field") << "Field" << client << "" << QRect(60, 60, 7000, 7000);
    QTest::newRow("Command2") << "Command2" << client << "直交形式による入力" << QRect(7440, 420, 2055, 375);
    QTest::newRow("Command3") << "Command3" << client << "極形式による入力" << QRect(7440, 960, 2055, 375);
    QTest::newRow("Frame2") << "Frame2" << client << "座標と描画の設定" << QRect(7320, 1860, 2295, 2115);
    QTest::newRow("Label1") << "Label1" << "Frame2" << "座標の最大値 ：" << QRect(240, 420, 0, 0);
    QTest::newRow("FieldSizeBox") << "FieldSizeBox" << "Frame2" << "10" << QRect(1560, 360, 495, 315);
    QTest::newRow("AnimateCheck") << "AnimateCheck" << "Frame2" << "アニメーション表示" << QRect(240, 960, 1995, 315);
    QTest::newRow("Label3") << "Label3" << "Frame2" << "速度 ：" << QRect(240, 1380, 0, 0);
    QTest::newRow("SpeedSlider") << "SpeedSlider" << "Frame2" << "" << QRect(240, 1620, 1905, 270);
    QTest::newRow("Frame1") << "Frame1" << client << "値の同期" << QRect(7320, 4200, 2295, 1635);
    QTest::newRow("Label4(0)") << "Label4_0" << "Frame1" << "直交形式" << QRect(780, 360, 855, 255);
    QTest::newRow("SyncButton(0)") << "SyncButton0" << "Frame1" << "↓" << QRect(480, 720, 600, 300);
    QTest::newRow("SyncButton(1)") << "SyncButton1" << "Frame1" << "↑" << QRect(1200, 720, 600, 300);
    QTest::newRow("Label4(1)") << "Label4_1" << "Frame1" << "極形式" << QRect(840, 1200, 735, 255);
    QTest::newRow("Command1 with two blanks") << "Command1" << client << "終  了" << QRect(7980, 6240, 1635, 375);
}

void TestMainWindow::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);

    Windows w;
    auto* control = w.mainWindow.findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parentName);
    QCOMPARE(captionOf(control), caption);
    if (twips.isEmpty())
        QCOMPARE(control->pos(), twipsPoint(twips.x(), twips.y()));
    else
        QCOMPARE(control->geometry(), twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
}

// No caption is cut, and no control covers another: the layout is fixed in
// twips while the fonts are substitutes, so this is where a font change shows.
void TestMainWindow::captionsFitAndNothingOverlaps()
{
    Windows w;
    const QList<QWidget*> widgets = w.mainWindow.centralWidget()->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        const QString name = widget->objectName();
        if (name.isEmpty())
            continue; // a control's own inner parts
        const QString caption = captionOf(widget);
        const int advance = widget->fontMetrics().horizontalAdvance(caption);
        if (qobject_cast<QPushButton*>(widget))
            QVERIFY2(advance + 8 <= widget->width(), qPrintable(name));
        else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QLabel*>(widget))
            QVERIFY2(widget->sizeHint().width() <= widget->width(), qPrintable(name));
        else if (qobject_cast<QGroupBox*>(widget))
            QVERIFY2(advance + 16 <= widget->width(), qPrintable(name));

        for (QWidget* sibling : widgets) {
            if (sibling == widget || sibling->parentWidget() != widget->parentWidget() || sibling->objectName().isEmpty())
                continue;
            QVERIFY2(!widget->geometry().intersects(sibling->geometry()),
                     qPrintable(name + QStringLiteral(" overlaps ") + sibling->objectName()));
        }
    }
}

void TestMainWindow::settingsAtStart()
{
    Windows w;
    MainWindow& mainWindow = w.mainWindow;
    QCOMPARE(mainWindow.FieldSizeBox->text(), QStringLiteral("10"));
    QCOMPARE(mainWindow.AnimateCheck->checkState(), Qt::Checked);
    QSlider* slider = mainWindow.SpeedSlider;
    QCOMPARE(slider->orientation(), Qt::Horizontal);
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 20);
    QCOMPARE(slider->value(), 10);
    QCOMPARE(slider->singleStep(), 1);
    QCOMPARE(slider->pageStep(), 5);
    QCOMPARE(slider->tickInterval(), 1);
    QCOMPARE(slider->tickPosition(), QSlider::TicksBelow);

    // The frame count follows the two controls whenever it is asked for.
    QCOMPARE(mainWindow.currentStepCount(), 90);
    slider->setValue(0);
    QCOMPARE(mainWindow.currentStepCount(), 170);
    slider->setValue(20);
    QCOMPARE(mainWindow.currentStepCount(), 10);
    mainWindow.AnimateCheck->setChecked(false);
    QCOMPARE(mainWindow.currentStepCount(), 2);
}

void TestMainWindow::focusOrder()
{
    Windows w;
    QVERIFY(w.showMainActive());
    QCOMPARE(w.mainWindow.Field->focusPolicy(), Qt::NoFocus);

    w.mainWindow.Command2->setFocus();
    const QStringList expected{"Command3",    "FieldSizeBox", "AnimateCheck", "SpeedSlider",
                               "SyncButton0", "SyncButton1",  "Command1",     "Command2"};
    QStringList walked;
    for (int k = 0; k < expected.size(); ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(walked, expected);
}

void TestMainWindow::menus()
{
    Windows w;
    QStringList titles;
    for (QAction* menu : w.mainWindow.menuBar()->actions())
        titles << menu->text();
    QCOMPARE(titles, (QStringList{"ファイル", "ウィンドウ", "値の変換"}));

    auto items = [](QMenu* menu) {
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << action->text();
        return texts;
    };
    QCOMPARE(items(w.mainWindow.FileMenu), QStringList{"終了"});
    QCOMPARE(items(w.mainWindow.WindowMenu),
             (QStringList{"Tavreloウィンドウ", "直行座標入力ウィンドウ", "極座標入力ウィンドウ"}));
    QCOMPARE(items(w.mainWindow.ConvMenu), (QStringList{"直交形式→極形式", "極形式→直交形式"}));
    QCOMPARE(w.mainWindow.ExitMenuItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
}

void TestMainWindow::accessibleNames()
{
    Windows w;
    // Every control the keyboard reaches says what it is for.
    for (QWidget* widget : w.mainWindow.centralWidget()->findChildren<QWidget*>()) {
        if (!(widget->focusPolicy() & Qt::TabFocus) || widget->objectName().isEmpty())
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(face);
        QVERIFY2(!face->text(QAccessible::Name).isEmpty(), qPrintable(widget->objectName()));
    }
    QCOMPARE(w.mainWindow.FieldSizeBox->accessibleName(), QStringLiteral("座標の最大値"));
    QCOMPARE(w.mainWindow.SyncButton[0]->accessibleName(), QStringLiteral("直交形式から極形式へ変換"));

    QAccessibleInterface* plane = QAccessible::queryAccessibleInterface(w.mainWindow.Field);
    QCOMPARE(plane->text(QAccessible::Name), QStringLiteral("複素平面"));
    QVERIFY(plane->text(QAccessible::Description).contains(QStringLiteral("10")));
    w.mainWindow.FieldSizeBox->setText(QStringLiteral("5"));
    QVERIFY(plane->text(QAccessible::Description).contains(QStringLiteral("5")));
    QVERIFY(!plane->text(QAccessible::Description).contains(QStringLiteral("10")));
}

void TestMainWindow::planeAtStart()
{
    Windows w;
    const DrawingSurface& surface = w.mainWindow.surface();
    // Kept at device resolution, the size of the view's inside.
    QCOMPARE(surface.logicalSize(), w.mainWindow.Field->contentsRect().size());
    QCOMPARE(surface.devicePixelRatio(), w.mainWindow.devicePixelRatioF());
    QCOMPARE(surface.image().size(), surface.logicalSize() * surface.devicePixelRatio());

    QCOMPARE(w.mainWindow.plane().FieldSize, 10.0);
    QCOMPARE(surface.ScaleLeft(), -11.0);
    QCOMPARE(surface.ScaleWidth(), 22.0);
    QCOMPARE(ticksOnRealAxis(surface), 21);

    // The imaginary axis runs through the centre, black, with white beside it.
    const QImage& image = surface.image();
    const QPoint origin = surface.toDevice(0, 0).toPoint();
    const int y = int(surface.toDevice(0, 5.5).y());
    bool axisFound = false;
    for (int dx = -1; dx <= 1; ++dx)
        axisFound = axisFound || isBlack(image.pixel(origin.x() + dx, y));
    QVERIFY(axisFound);
    const int beside = int(6 * surface.devicePixelRatio());
    QVERIFY(isWhite(image.pixel(origin.x() - beside, y)));
    QVERIFY(isWhite(image.pixel(origin.x() + beside, y)));
}

// Run once at the ratio 1 and once under QT_SCALE_FACTOR=2
// (tst_main_window_hidpi). The ratio is taken from the environment, so a run
// that silently fell back to one device pixel per logical one fails here
// instead of passing every check trivially. The layout's logical geometry is
// checked at both ratios by controls() and windowFrame().
void TestMainWindow::planeAtDeviceResolution()
{
    bool given = false;
    double ratio = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    if (!given)
        ratio = 1;

    Windows w;
    QVERIFY(w.showMainActive());
    const DrawingSurface& surface = w.mainWindow.surface();
    QCOMPARE(w.mainWindow.devicePixelRatioF(), ratio);
    QCOMPARE(surface.devicePixelRatio(), ratio);
    // The view's inside, 7000 twips less a 2 px frame on each side, logical px.
    const QSize logical(463, 463);
    QCOMPARE(surface.logicalSize(), logical);
    QCOMPARE(surface.image().size(), QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio)));

    // The axes are one logical pixel wide: `ratio` device pixels of pure
    // black, with pure white on both sides (crisp, no grey neighbours).
    // Measured across the real axis halfway between two ticks, and across the
    // imaginary one likewise.
    const QImage& image = surface.image();
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    auto run = [&](QPoint from, QPoint step) {
        // The one run of black along the line through `from`; its length,
        // and whether its two neighbours are pure white.
        QList<int> blacks;
        for (QPoint p = from; image.rect().contains(p); p += step)
            if ((image.pixel(p) & 0xffffff) != 0xffffff)
                blacks << (step.y() ? p.y() : p.x());
        if (blacks.isEmpty() || blacks.last() - blacks.first() + 1 != blacks.size())
            return std::pair(-1, false);
        bool crisp = true;
        for (QPoint p = from; image.rect().contains(p); p += step) {
            const int at = step.y() ? p.y() : p.x();
            if (at >= blacks.first() && at <= blacks.last())
                crisp = crisp && image.pixel(p) == black;
            else if (at == blacks.first() - 1 || at == blacks.last() + 1)
                crisp = crisp && image.pixel(p) == white;
        }
        return std::pair(int(blacks.size()), crisp);
    };
    const QPointF half = surface.toDevice(0.5, 0.5);
    const auto across = run(QPoint(int(half.x()), 0), QPoint(0, 1));
    QCOMPARE(across.first, qRound(ratio));
    QVERIFY2(across.second, "the real axis has grey edges");
    const auto down = run(QPoint(0, int(half.y())), QPoint(1, 0));
    QCOMPARE(down.first, qRound(ratio));
    QVERIFY2(down.second, "the imaginary axis has grey edges");

    // z is drawn 2 logical pixels wide: at 45° a device column crosses
    // 2·ratio·√2 device pixels of it, counted as the coverage of ColorZ
    // (96, 96, 255) over white, antialiased edges included.
    w.mainWindow.DrawParameters(6, 6, 0, 0);
    const int column = int(surface.toDevice(3.5, 0).x());
    const int top = int(surface.toDevice(0, 4.5).y());
    const int bottom = int(surface.toDevice(0, 2.5).y());
    double covered = 0;
    for (int y = top; y <= bottom; ++y)
        covered += double(255 - qRed(image.pixel(column, y))) / (255 - 96);
    const double expected = 2 * ratio * std::sqrt(2.0);
    QVERIFY2(std::abs(covered - expected) < 0.4,
             qPrintable(QStringLiteral("z covers %1 device px of a column, not %2").arg(covered).arg(expected)));
}

void TestMainWindow::fieldSizeChange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("fieldSize");
    QTest::addColumn<int>("ticks");

    QTest::newRow("5 rescales") << "5" << 5.0 << 11;
    QTest::newRow("2.5 rounds to even 2") << "2.5" << 2.0 << 5;
    QTest::newRow("3.5 rounds to even 4") << "3.5" << 4.0 << 9;
    QTest::newRow("full-width 5 from an input method") << "５" << 5.0 << 11;
    QTest::newRow("0 keeps 10") << "0" << 10.0 << 21;
    QTest::newRow("-3 keeps 10") << "-3" << 10.0 << 21;
    QTest::newRow("abc keeps 10") << "abc" << 10.0 << 21;
    QTest::newRow("empty keeps 10") << "" << 10.0 << 21;
    QTest::newRow("99999 beyond 16 bits keeps 10") << "99999" << 10.0 << 21;
}

void TestMainWindow::fieldSizeChange()
{
    QFETCH(QString, text);
    QFETCH(double, fieldSize);
    QFETCH(int, ticks);

    Windows w;
    w.mainWindow.FieldSizeBox->setText(text);
    QCOMPARE(w.mainWindow.plane().FieldSize, fieldSize);
    QCOMPARE(w.mainWindow.surface().ScaleLeft(), -1.1 * fieldSize);
    QCOMPARE(ticksOnRealAxis(w.mainWindow.surface()), ticks);
}

void TestMainWindow::fieldSizeRedrawsCartesianOperands()
{
    Windows w;
    QVERIFY(w.cartesianWindow.RealBox[0]);
    w.cartesianWindow.RealBox[0]->setText(QStringLiteral("3"));
    w.cartesianWindow.ImBox[0]->setText(QStringLiteral("4"));
    const DrawingSurface& surface = w.mainWindow.surface();
    QVERIFY(showsZAt(surface, 1.5, 2)); // z = 3 + 4i at field size 10

    // Typed as a user does: the box is emptied (the size stays), then 5.
    w.mainWindow.FieldSizeBox->selectAll();
    QTest::keyClick(w.mainWindow.FieldSizeBox, Qt::Key_Backspace);
    QCOMPARE(w.mainWindow.plane().FieldSize, 10.0);
    QVERIFY(showsZAt(surface, 1.5, 2));
    QTest::keyClicks(w.mainWindow.FieldSizeBox, QStringLiteral("5"));
    QCOMPARE(w.mainWindow.surface().ScaleLeft(), -5.5);
    QCOMPARE(ticksOnRealAxis(surface), 11);
    QVERIFY(showsZAt(surface, 1.5, 2));
    QVERIFY(showsZAt(surface, 2.7, 3.6));
    QVERIFY(!showsZAt(surface, 3.3, 4.4)); // beyond the tip

    // A half-typed number in the Cartesian window counts as 0 instead of
    // stopping the program: the plane still follows the field size.
    w.cartesianWindow.ImBox[1]->setText(QStringLiteral("-"));
    w.mainWindow.FieldSizeBox->setText(QStringLiteral("6"));
    QCOMPARE(w.mainWindow.plane().FieldSize, 6.0);
    QCOMPARE(ticksOnRealAxis(surface), 13);
    QVERIFY(showsZAt(surface, 2.7, 3.6));
}

void TestMainWindow::firstActivationBringsUpInputWindows()
{
    Windows w;
    QCOMPARE(w.mainWindow.FirstActivation, 1);
    w.mainWindow.show();
    QTRY_VERIFY(w.cartesianWindow.isVisible() && w.polarWindow.isVisible());
    QCOMPARE(w.mainWindow.FirstActivation, 0);
    QTRY_COMPARE(QApplication::activeWindow(), &w.cartesianWindow);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.cartesianWindow.RealBox[0]));

    // Later activations of the main window leave closed input windows closed.
    w.cartesianWindow.hide();
    w.polarWindow.hide();
    w.mainWindow.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.mainWindow));
    QCoreApplication::processEvents();
    QVERIFY(!w.cartesianWindow.isVisible());
    QVERIFY(!w.polarWindow.isVisible());
}

void TestMainWindow::commandsShowWindows_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("window"); // 0 main, 1 Cartesian, 2 polar

    QTest::newRow("Command2 shows the Cartesian window") << "Command2" << 1;
    QTest::newRow("InputBox1MenuItem shows the Cartesian window") << "InputBox1MenuItem" << 1;
    QTest::newRow("Command3 shows the polar window") << "Command3" << 2;
    QTest::newRow("InputBox2MenuItem shows the polar window") << "InputBox2MenuItem" << 2;
    QTest::newRow("MainWindowMenuItem shows the main window") << "MainWindowMenuItem" << 0;
    QTest::newRow("Return on Command2") << "Return Command2" << 1;
    QTest::newRow("keypad Enter on Command2") << "Enter Command2" << 1;
    QTest::newRow("Return on Command3") << "Return Command3" << 2;
    QTest::newRow("keypad Enter on Command3") << "Enter Command3" << 2;
}

void TestMainWindow::commandsShowWindows()
{
    QFETCH(QString, command);
    QFETCH(int, window);

    Windows w;
    QVERIFY(w.showMainActive());
    QWidget* const windows[] = {&w.mainWindow, &w.cartesianWindow, &w.polarWindow};
    if (window == 0) {
        // The main window behind the Cartesian one.
        w.cartesianWindow.show();
        w.cartesianWindow.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.cartesianWindow));
    }
    activate(w.mainWindow, command);
    QVERIFY(windows[window]->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), windows[window]);
    if (window != 0)
        QVERIFY(!windows[3 - window]->isVisible());
}

void TestMainWindow::syncCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("index");

    QTest::newRow("SyncButton(0) copies Cartesian to polar") << "SyncButton0" << 0;
    QTest::newRow("ChokoToKyokuMenuItem copies Cartesian to polar") << "ChokoToKyokuMenuItem" << 0;
    QTest::newRow("SyncButton(1) copies polar to Cartesian") << "SyncButton1" << 1;
    QTest::newRow("KyokuToChokoMenuItem copies polar to Cartesian") << "KyokuToChokoMenuItem" << 1;
    QTest::newRow("Return on SyncButton(0)") << "Return SyncButton0" << 0;
    QTest::newRow("keypad Enter on SyncButton(0)") << "Enter SyncButton0" << 0;
    QTest::newRow("Return on SyncButton(1)") << "Return SyncButton1" << 1;
    QTest::newRow("keypad Enter on SyncButton(1)") << "Enter SyncButton1" << 1;
}

void TestMainWindow::syncCommands()
{
    QFETCH(QString, command);
    QFETCH(int, index);

    Windows w;
    QVERIFY(w.showMainActive());
    QVERIFY(w.cartesianWindow.RealBox[0] && w.polarWindow.rBox[0]);
    w.cartesianWindow.RealBox[0]->setText(QStringLiteral("3"));
    w.cartesianWindow.ImBox[0]->setText(QStringLiteral("4"));
    w.polarWindow.rBox[0]->setText(QStringLiteral("2"));
    w.polarWindow.CosTBox[0]->setText(QStringLiteral("90"));

    activate(w.mainWindow, command);
    if (index == 0) {
        QCOMPARE(w.polarWindow.rBox[0]->text(), QStringLiteral("5.00"));
        QCOMPARE(w.polarWindow.CosTBox[0]->text(), QStringLiteral(" 53"));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&w.polarWindow));
    } else {
        QCOMPARE(w.cartesianWindow.RealBox[0]->text(), QStringLiteral("0.00"));
        QCOMPARE(w.cartesianWindow.ImBox[0]->text(), QStringLiteral("2.00"));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&w.cartesianWindow));
    }
}

// Return presses a focused button without making it a default or
// auto-default button, which some styles draw inset or with an extra frame:
// each button looks as a plain push button of its text, size and font does,
// also in a style that draws auto-default buttons differently.
void TestMainWindow::buttonsLookPlain()
{
    // Made first: the buttons use it until they go.
    std::unique_ptr<QStyle> windowsStyle(QStyleFactory::create(QStringLiteral("Windows")));
    Windows w;
    for (QStyle* style : {QApplication::style(), windowsStyle.get()}) {
        if (!style)
            continue;
        for (QPushButton* button : {w.mainWindow.Command2, w.mainWindow.Command3, w.mainWindow.SyncButton[0], w.mainWindow.SyncButton[1],
                                    w.mainWindow.Command1}) {
            QPushButton plain(button->text());
            plain.setFont(button->font());
            plain.setPalette(button->palette());
            plain.resize(button->size());
            button->setStyle(style);
            plain.setStyle(style);
            // Compared pixel by pixel: a button in a window is drawn on an
            // opaque image, a button alone on a transparent one.
            const auto pixels = [](QWidget* widget) {
                return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            };
            QVERIFY2(pixels(button) == pixels(&plain),
                     qPrintable(button->objectName() + u" in "_qs + style->name()));
        }
    }
}

void TestMainWindow::exitPaths_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("Command1 終  了") << "Command1";
    QTest::newRow("ExitMenuItem") << "ExitMenuItem";
    QTest::newRow("Ctrl+X outside a text box") << "Ctrl+X";
    QTest::newRow("close box of the main window") << "close box";
    QTest::newRow("Command1 while an animation plays") << "Command1 during an animation";
    QTest::newRow("Return on Command1") << "Return Command1";
    QTest::newRow("keypad Enter on Command1") << "Enter Command1";
    QTest::newRow("Ctrl+Q in the main window") << "Ctrl+Q main";
    QTest::newRow("Ctrl+Q in the Cartesian window") << "Ctrl+Q Cartesian";
    QTest::newRow("Ctrl+Q in the polar window") << "Ctrl+Q polar";
}

void TestMainWindow::exitPaths()
{
    QFETCH(QString, how);

    Windows w;
    QVERIFY(w.showMainActive());
    w.cartesianWindow.show();
    w.polarWindow.show();
    w.mainWindow.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.mainWindow));
    w.mainWindow.Command2->setFocus();

    const bool animating = how.endsWith(u" during an animation");
    if (animating) {
        how.chop(QStringLiteral(" during an animation").size());
        w.mainWindow.setFramePacing(true);
    }
    const int status = runUntilExit([&] {
        if (animating) {
            QTest::mouseClick(w.cartesianWindow.CalcButton, Qt::LeftButton);
            QVERIFY(w.mainWindow.animationPlaying());
        }
        if (how.startsWith(u"Ctrl+Q")) {
            QWidget& window = how.endsWith(u"main") ? static_cast<QWidget&>(w.mainWindow)
                : how.endsWith(u"Cartesian")        ? static_cast<QWidget&>(w.cartesianWindow)
                                                    : static_cast<QWidget&>(w.polarWindow);
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
        } else if (how == QLatin1String("Ctrl+X"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::ControlModifier);
        else if (how == QLatin1String("close box"))
            w.mainWindow.close();
        else
            activate(w.mainWindow, how);
    });
    QCOMPARE(status, 0);
    QVERIFY(!w.mainWindow.animationPlaying()); // ended by the press on the button, then Exit
    QVERIFY(!w.cartesianWindow.isVisible());
    QVERIFY(!w.polarWindow.isVisible());
    if (how == QLatin1String("close box"))
        QVERIFY(!w.mainWindow.isVisible());
    w.mainWindow.hide();
}

// In the field-size box Ctrl+X is the text box's Cut, as everywhere a user
// types; it does not end the program from there.
void TestMainWindow::ctrlXInFieldSizeBoxCuts()
{
    Windows w;
    QVERIFY(w.showMainActive());
    w.cartesianWindow.show();
    w.mainWindow.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.mainWindow));
    w.mainWindow.FieldSizeBox->setFocus();
    w.mainWindow.FieldSizeBox->selectAll();

    QTest::keyClick(w.mainWindow.FieldSizeBox, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(w.mainWindow.FieldSizeBox->text(), QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("10"));
    QVERIFY(w.cartesianWindow.isVisible());
    QVERIFY(w.mainWindow.isVisible());
    QCOMPARE(w.mainWindow.plane().FieldSize, 10.0);
    w.mainWindow.hide();
    w.cartesianWindow.hide();
}

// Typed into the narrow box, 20000 scrolls to its tail; once the focus moves
// on, the box shows all of it, from its first digit.
void TestMainWindow::fieldSizeBoxAtRestShowsItsFirstDigit()
{
    Windows w;
    QVERIFY(w.showMainActive());
    auto* box = qobject_cast<ValueBox*>(w.mainWindow.FieldSizeBox);
    QVERIFY(box);
    box->setFocus(Qt::TabFocusReason);
    typeInto(box, QStringLiteral("20000"));
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(w.mainWindow.plane().FieldSize, 20000.0);
    const QString fault = valueBoxFault(*box, QStringLiteral("20000"), false);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    w.mainWindow.hide();
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installFontSubstitutions();
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_main_window.moc"
