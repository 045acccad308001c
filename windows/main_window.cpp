// The main window's controls, menus, start-up and plane procedures.

#include "windows/main_window.h"

#include "core/number_step.h"
#include "core/number_text.h"
#include "desktop/button_keys.h"
#include "desktop/fonts.h"
#include "desktop/held_keys.h"
#include "desktop/input_ends_animation.h"
#include "desktop/window_handling.h"
#include "plane/animations.h"
#include "plane/field_view.h"
#include "plane/layout_colors.h"
#include "widgets/step_keys.h"
#include "widgets/value_box.h"
#include "windows/accessible_roles.h"
#include "windows/plane_pointer.h"
#include "windows/twips.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QTimer>
#include <QWindow>

namespace {

// The client area (below the menu bar) on the screen, twips.
constexpr int kClientLeft = 1830;
constexpr int kClientTop = 1680;
constexpr int kClientWidth = 9825;
constexpr int kClientHeight = 7170;
// The plane's picture box, square; its image is FieldView::kImageSize.
constexpr int kFieldTwips = 7000;
static_assert(twipsToPixels(kFieldTwips) == FieldView::kFieldSide);

// Puts a control at its place in twips, relative to its parent's top-left
// corner (the client area or the enclosing frame).
template <class Control>
Control* placed(Control* control, const char* name, int x, int y, int width, int height)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(twipsRect(x, y, width, height));
    return control;
}

void setBlackText(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(palette);
}

// A frame whose captions are black fills itself with the light face, so
// that they stay black on light under a dark desktop palette too; its
// controls take both colours from it, the boxes, buttons and slider keep
// the desktop's.
void setBlackOnLightFace(QWidget* frame)
{
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Window, QColor(kLightFaceColor));
    frame->setPalette(palette);
    frame->setAutoFillBackground(true);
}

// An auto-size label: placed at its corner, then as large as its text.
QLabel* autoSizeLabel(QLabel* label, const char* name, int x, int y)
{
    label->setObjectName(QLatin1String(name));
    label->move(twipsPoint(x, y));
    label->adjustSize();
    return label;
}

// A menu item made, named and connected in one place, so that reading it
// tells what the item does.
template <class Action>
QAction* addMenuItem(QMenu* menu, const char* name, const QString& caption, Action&& action)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    QObject::connect(item, &QAction::triggered, menu, std::forward<Action>(action));
    return item;
}

} // namespace

QIcon tavreloIcon()
{
    QIcon icon;
    for (const char* size : {"16", "32", "48"})
        icon.addFile(QStringLiteral(":/icons/tavrelo-%1.png").arg(QLatin1String(size)));
    return icon;
}

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowCloseButtonHint)
{
    installAccessibleRoles();
    installHeldKeys();
    setWindowTitle(QStringLiteral("Tavrelo"));
    // The program's icon, which this window shows as the application's; the
    // input windows have their own.
    QGuiApplication::setWindowIcon(tavreloIcon());
    setFont(controlFont(kPGothic, kDefaultFontPoints));

    createControls();
    createMenus();
    setFocusOrder();

    // The menu bar sits above the client area, so the window is that much
    // taller and starts that much higher than the client area.
    const QSize client = twipsSize(kClientWidth, kClientHeight);
    int menuHeight = menuBar()->heightForWidth(client.width());
    if (menuHeight < 0)
        menuHeight = menuBar()->sizeHint().height();
    const QSize frame(client.width(), client.height() + menuHeight);
    setFixedSize(frame);
    setGeometry(QRect(twipsPoint(kClientLeft, kClientTop) - QPoint(0, menuHeight), frame));

    Form_Load();
    m_cartesianWindow.setPolarWindow(m_polarWindow);
    new InputEndsAnimation(m_player); // owned by the player
    m_planePointer = std::make_unique<PlanePointer>(*this);
    keepArrangedOnScreen({this, &m_cartesianWindow, &m_polarWindow});

    connect(FieldSizeBox, &QLineEdit::textChanged, this, &MainWindow::FieldSizeBox_Change);
    connect(Command1, &QPushButton::clicked, this, &MainWindow::exitProgram);
    for (InputWindow* window : std::initializer_list<InputWindow*>{&m_cartesianWindow, &m_polarWindow})
        connect(window, &InputWindow::resultShown, this, [this](const Calculation& result) { m_lastResult = result; });
    connect(Command2, &QPushButton::clicked, this, [this] { bringToFront(m_cartesianWindow); });
    connect(Command3, &QPushButton::clicked, this, [this] { bringToFront(m_polarWindow); });
    for (const SyncDirection direction : {SyncDirection::CartesianToPolar, SyncDirection::PolarToCartesian})
        connect(SyncButton[int(direction)], &QPushButton::clicked, this,
                [this, direction] { SyncButton_Click(direction); });
    for (QPushButton* button : {Command2, Command3, SyncButton[0], SyncButton[1], Command1})
        pressOnReturn(*button);
}

MainWindow::~MainWindow() = default;

void MainWindow::createControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);

    Field = placed(new FieldView(m_surface, client), "Field", 60, 60, kFieldTwips, kFieldTwips);
    Field->setFont(controlFont(kPGothic, kValueFontPoints, true));
    Field->setFocusPolicy(Qt::NoFocus);
    Field->setAccessibleName(QStringLiteral("複素平面"));

    Command2 = placed(new QPushButton(QStringLiteral("直交形式による入力"), client), "Command2", 7440, 420, 2055, 375);
    Command2->setAccessibleName(QStringLiteral("直交形式の入力ウィンドウを表示"));
    Command3 = placed(new QPushButton(QStringLiteral("極形式による入力"), client), "Command3", 7440, 960, 2055, 375);
    Command3->setAccessibleName(QStringLiteral("極形式の入力ウィンドウを表示"));

    Frame2 = placed(new QGroupBox(QStringLiteral("座標と描画の設定"), client), "Frame2", 7320, 1860, 2295, 2115);
    setBlackOnLightFace(Frame2);
    Label1 = autoSizeLabel(new QLabel(QStringLiteral("座標の最大値 ："), Frame2), "Label1", 240, 420);
    setBlackText(Label1);
    FieldSizeBox = placed(new ValueBox(QStringLiteral("10"), Frame2), "FieldSizeBox", 1560, 360, 495, 315);
    FieldSizeBox->setAccessibleName(QStringLiteral("座標の最大値"));
    FieldSizeBox->setAccessibleDescription(QStringLiteral("複素平面の実軸と虚軸に表示する最大の座標"));
    Label1->setBuddy(FieldSizeBox);
    installStepKeys(*FieldSizeBox, steppedFieldSizeText);
    AnimateCheck = placed(new QCheckBox(QStringLiteral("アニメーション表示"), Frame2), "AnimateCheck", 240, 960, 1995, 315);
    AnimateCheck->setChecked(true);
    AnimateCheck->setAccessibleName(QStringLiteral("アニメーション表示"));
    setBlackText(AnimateCheck);
    Label3 = autoSizeLabel(new QLabel(QStringLiteral("速度 ："), Frame2), "Label3", 240, 1380);
    setBlackText(Label3);
    SpeedSlider = placed(new QSlider(Qt::Horizontal, Frame2), "SpeedSlider", 240, 1620, 1905, 270);
    SpeedSlider->setRange(0, 20);
    SpeedSlider->setValue(10);
    SpeedSlider->setSingleStep(1);
    SpeedSlider->setPageStep(5);
    SpeedSlider->setTickInterval(1);
    SpeedSlider->setTickPosition(QSlider::TicksBelow);
    SpeedSlider->setAccessibleName(QStringLiteral("アニメーションの速度"));
    SpeedSlider->setAccessibleDescription(QStringLiteral("右へ動かすほどアニメーションが速くなる"));
    Label3->setBuddy(SpeedSlider);

    Frame1 = placed(new QGroupBox(QStringLiteral("値の同期"), client), "Frame1", 7320, 4200, 2295, 1635);
    setBlackOnLightFace(Frame1);
    Label4[0] = placed(new QLabel(QStringLiteral("直交形式"), Frame1), "Label4_0", 780, 360, 855, 255);
    SyncButton[0] = placed(new QPushButton(QStringLiteral("↓"), Frame1), "SyncButton0", 480, 720, 600, 300);
    SyncButton[0]->setAccessibleName(QStringLiteral("直交形式から極形式へ変換"));
    SyncButton[1] = placed(new QPushButton(QStringLiteral("↑"), Frame1), "SyncButton1", 1200, 720, 600, 300);
    SyncButton[1]->setAccessibleName(QStringLiteral("極形式から直交形式へ変換"));
    Label4[1] = placed(new QLabel(QStringLiteral("極形式"), Frame1), "Label4_1", 840, 1200, 735, 255);

    Command1 = placed(new QPushButton(QStringLiteral("終  了"), client), "Command1", 7980, 6240, 1635, 375);
    Command1->setAccessibleName(QStringLiteral("終了"));
}

void MainWindow::createMenus()
{
    FileMenu = menuBar()->addMenu(QStringLiteral("ファイル"));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    ExitMenuItem = addMenuItem(FileMenu, "ExitMenuItem", QStringLiteral("終了"), [this] { exitProgram(); });
    // Window-wide, as a menu shortcut is. FieldSizeBox, while it has the
    // focus, claims Ctrl+X for its own Cut before the shortcut sees it:
    // a user typing there means to cut text, not to end the program.
    ExitMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    // Ctrl+Q quits from any of the program's windows, as it does across
    // the desktop; the menu keeps showing the program's own Ctrl+X.
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    quit->setContext(Qt::ApplicationShortcut);
    connect(quit, &QShortcut::activated, this, &MainWindow::exitProgram);

    WindowMenu = menuBar()->addMenu(QStringLiteral("ウィンドウ"));
    WindowMenu->setObjectName(QStringLiteral("WindowMenu"));
    MainWindowMenuItem = addMenuItem(WindowMenu, "MainWindowMenuItem", QStringLiteral("Tavreloウィンドウ"),
                                     [this] { bringToFront(*this); });
    InputBox1MenuItem = addMenuItem(WindowMenu, "InputBox1MenuItem", QStringLiteral("直行座標入力ウィンドウ"),
                                    [this] { bringToFront(m_cartesianWindow); });
    InputBox2MenuItem = addMenuItem(WindowMenu, "InputBox2MenuItem", QStringLiteral("極座標入力ウィンドウ"),
                                    [this] { bringToFront(m_polarWindow); });

    ConvMenu = menuBar()->addMenu(QStringLiteral("値の変換"));
    ConvMenu->setObjectName(QStringLiteral("ConvMenu"));
    ChokoToKyokuMenuItem = addMenuItem(ConvMenu, "ChokoToKyokuMenuItem", QStringLiteral("直交形式→極形式"),
                                       [this] { SyncButton_Click(SyncDirection::CartesianToPolar); });
    KyokuToChokoMenuItem = addMenuItem(ConvMenu, "KyokuToChokoMenuItem", QStringLiteral("極形式→直交形式"),
                                       [this] { SyncButton_Click(SyncDirection::PolarToCartesian); });

    // Window-wide like a menu shortcut; no box of this window uses the key.
    CopyPictureAction = new QAction(QStringLiteral("画像をコピー(&C)"), this);
    CopyPictureAction->setObjectName(QStringLiteral("CopyPictureAction"));
    CopyPictureAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    CopyPictureAction->setShortcutContext(Qt::WindowShortcut);
    addAction(CopyPictureAction);
    connect(CopyPictureAction, &QAction::triggered, this, &MainWindow::copyPicture);

    // A screen reader announces an opened menu by the menu's own name, which
    // Qt leaves empty: give each the title of its entry in the menu bar.
    for (QMenu* menu : {FileMenu, WindowMenu, ConvMenu})
        menu->setAccessibleName(menu->title());

    // The titles carry no mnemonic (they must read exactly as they do), so
    // Alt+letter opens nothing. F10, the usual key on Linux desktops, opens
    // the first menu; the arrow keys then reach every item of every menu.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setContext(Qt::WindowShortcut);
    connect(f10, &QShortcut::activated, this, &MainWindow::openMenuBarFromKeyboard);
}

// Opens the first menu with no item highlighted, so that F10 followed by an
// unlucky Return cannot end the program; Down highlights the first item.
void MainWindow::openMenuBarFromKeyboard()
{
    menuBar()->setActiveAction(FileMenu->menuAction());
}

void MainWindow::setFocusOrder()
{
    const std::array<QWidget*, 8> order{Command2,     Command3,      FieldSizeBox,  AnimateCheck,
                                        SpeedSlider, SyncButton[0], SyncButton[1], Command1};
    for (std::size_t k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);
}

// Load: the palette, the first scale and axes, and the note that the input
// windows have not been brought up. The caller shows the window.
void MainWindow::Form_Load()
{
    // The plane's image is kept at device resolution: logical size of the
    // view's inside times the screen's device-pixel ratio.
    m_surface.resize(Field->contentsRect().size(), devicePixelRatioF());
    m_surface.Font = controlFont(kPGothic, kValueFontPoints, true);
    m_surface.setView(Field);
    InitColors(m_plane);
    SetFieldScale(m_plane, FieldSizeBox->text());
    updateFieldDescription();
    FirstActivation = 1;
}

int MainWindow::currentStepCount() const
{
    // The slider's range (0…20) keeps the count within 16 bits; the fallback
    // is the count of an animation that is switched off.
    return StepCount(AnimateCheck->checkState() != Qt::Unchecked, SpeedSlider->maximum(), SpeedSlider->value())
        .value_or(2);
}

void MainWindow::exitProgram()
{
    m_cartesianWindow.hide();
    m_polarWindow.hide();
    QCoreApplication::exit(0);
}

bool MainWindow::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    switch (event->type()) {
    case QEvent::WindowActivate:
        Form_Activate();
        break;
    case QEvent::Show:
        // A window system may never activate this window (an X server
        // without a window manager, a compositor that refuses focus), so the
        // input windows are also brought up once the window is on the screen.
        QTimer::singleShot(0, this, &MainWindow::Form_Activate);
        if (!m_watchingScreen && windowHandle()) {
            m_watchingScreen = true;
            connect(windowHandle(), &QWindow::screenChanged, this, &MainWindow::followDevicePixelRatio);
        }
        break;
    default:
        break;
    }
    return handled;
}

// Activate: the first time only, both input windows come up and the
// Cartesian one ends in front with the focus.
void MainWindow::Form_Activate()
{
    if (FirstActivation != 1)
        return;
    // Cleared first: the windows shown below may activate this one again.
    FirstActivation = 0;
    showInFront(m_cartesianWindow, m_polarWindow);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The close box ends the program as Exit does: a main window that
    // vanished while the process and its input windows lived on could not
    // be brought back.
    event->accept();
    exitProgram();
}

void MainWindow::FieldSizeBox_Change()
{
    m_player.finishNow();
    operandsFrom(m_cartesianWindow);
    m_surface.Cls();
    // Read leniently: a half-typed number in the Cartesian window ("-",
    // "1.") counts as 0 here instead of stopping the program.
    const double r1 = ValueOf(m_cartesianWindow.RealBox[0]->text());
    const double r2 = ValueOf(m_cartesianWindow.RealBox[1]->text());
    const double i1 = ValueOf(m_cartesianWindow.ImBox[0]->text());
    const double i2 = ValueOf(m_cartesianWindow.ImBox[1]->text());
    SetFieldScale(m_plane, FieldSizeBox->text());
    DrawParameters(r1, i1, r2, i2);
}

void MainWindow::DrawParameters(double r1, double i1, double r2, double i2)
{
    m_player.finishNow();
    ::DrawParameters(m_plane, r1, i1, r2, i2);
    m_fieldPicture = FieldPicture{FieldPicture::Operands, r1, i1, r2, i2, 0, 0, 0};
    updateFieldDescription();
}

void MainWindow::operandsFrom(QWidget& window)
{
    m_operandSource = &window == &m_polarWindow ? static_cast<InputWindow*>(&m_polarWindow) : &m_cartesianWindow;
}

void MainWindow::copyPicture()
{
    const QImage& image = m_surface.image();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    auto* data = new QMimeData;
    // The PNG itself for the programs that ask for it by name; the image for
    // those that take whatever form the clipboard converts it to.
    data->setData(QStringLiteral("image/png"), png);
    data->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(data);
}

void MainWindow::DrawResult(double r1, double i1, double r2, double i2, double r3, double i3, OperatorCode operater)
{
    ::DrawResult(m_plane, r1, i1, r2, i2, r3, i3, operater);
    m_fieldPicture = FieldPicture{FieldPicture::Result, r1, i1, r2, i2, r3, i3, operater};
    updateFieldDescription();
}

void MainWindow::showResult(double r1, double i1, double r2, double i2, double r3, double i3, OperatorCode operater,
                       std::function<void()> whenShown)
{
    m_player.play(animationFrames(m_plane, currentStepCount(), r1, i1, r2, i2, r3, i3, operater),
                  [=, this, whenShown = std::move(whenShown)] {
                      DrawResult(r1, i1, r2, i2, r3, i3, operater);
                      if (whenShown)
                          whenShown();
                  });
}

void MainWindow::updateFieldDescription()
{
    // Set only when it changes: setAccessibleDescription sends a
    // DescriptionChanged event each time, and typing redraws the plane on
    // every keystroke, often with the same numbers.
    const QString description = fieldDescription(m_fieldPicture, m_plane.FieldSize);
    if (description != Field->accessibleDescription())
        Field->setAccessibleDescription(description);
}

// A move to a screen of another pixel density: the image is reallocated at
// the new resolution and the plane redrawn as a field-size change would.
void MainWindow::followDevicePixelRatio()
{
    if (qFuzzyCompare(m_surface.devicePixelRatio(), devicePixelRatioF()))
        return;
    m_player.finishNow();
    m_surface.resize(Field->contentsRect().size(), devicePixelRatioF());
    FieldSizeBox_Change();
}
