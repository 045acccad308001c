// The main window: the plane, its settings, the commands that bring up the
// input windows, the value synchronisation buttons and Exit.

#pragma once

#include "plane/animation_player.h"
#include "plane/drawing_surface.h"
#include "plane/plane.h"
#include "plane/plane_host.h"
#include "windows/cartesian_window.h"
#include "windows/field_description.h"
#include "windows/polar_window.h"
#include "windows/value_sync.h"

#include <QIcon>
#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class FieldView;
class InputWindow;
class PlanePointer;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSlider;

// The program's icon: a light-grey bevelled tile with an engraved italic i,
// at 16, 32 and 48 pixels. The main window and the application both use it.
QIcon tavreloIcon();

// The main window: the plane, its settings, the commands that bring up the
// input windows, the value synchronisation buttons and Exit. It owns the two
// input windows, so the three live and die together; they reach it only as
// the window that holds the plane (PlaneHost).
class MainWindow : public QMainWindow, public PlaneHost
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    CartesianWindow& cartesianWindow() { return m_cartesianWindow; }
    PolarWindow& polarWindow() { return m_polarWindow; }
    // The last result "=" showed in either input window; 0 + 0i before the first.
    const Calculation& lastResult() const { return m_lastResult; }

    // What the plane holds and shows; only this window draws on it.
    const PlaneState& plane() const { return m_plane; }
    const DrawingSurface& surface() const { return m_surface; }
    // Animation frames at the display's pace (the default), or as fast as
    // they can be drawn.
    void setFramePacing(bool on) { m_surface.setPacing(on); }

    // The frame count for the next animation, read from AnimateCheck and SpeedSlider.
    int currentStepCount() const;

    // "↓" or "↑" between the input windows (value_sync.h), messages on this window.
    void SyncButton_Click(SyncDirection direction)
    {
        ::SyncButton_Click(*this, m_cartesianWindow, m_polarWindow, direction);
    }

    // Exit: hides both input windows and ends the event loop with status 0.
    void exitProgram();

    // 1 until the first activation has brought up the input windows.
    std::int16_t FirstActivation = 1;

    // Controls, named as in the window's layout.
    FieldView* Field = nullptr;
    QPushButton* Command1 = nullptr; // "終  了"
    QPushButton* Command2 = nullptr; // shows the Cartesian window
    QPushButton* Command3 = nullptr; // shows the polar window
    QGroupBox* Frame2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* FieldSizeBox = nullptr;
    QCheckBox* AnimateCheck = nullptr;
    QLabel* Label3 = nullptr;
    QSlider* SpeedSlider = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QLabel*, 2> Label4{};
    std::array<QPushButton*, 2> SyncButton{};

    QMenu* FileMenu = nullptr;
    QAction* ExitMenuItem = nullptr;
    QMenu* WindowMenu = nullptr;
    QAction* MainWindowMenuItem = nullptr;
    QAction* InputBox1MenuItem = nullptr;
    QAction* InputBox2MenuItem = nullptr;
    QMenu* ConvMenu = nullptr;
    QAction* ChokoToKyokuMenuItem = nullptr;
    QAction* KyokuToChokoMenuItem = nullptr;
    // "画像をコピー(&C)", Ctrl+Shift+C: the plane's menu and this window.
    QAction* CopyPictureAction = nullptr;

    // The plane's picture to the clipboard as it is drawn, at the screen's
    // device-pixel ratio, offered as image/png.
    void copyPicture();
    // What the plane shows, as last drawn, and the input window whose
    // operands it drew last (none before any was drawn).
    const FieldPicture& fieldPicture() const { return m_fieldPicture; }
    InputWindow* operandSource() const { return m_operandSource; }
    void operandsFrom(QWidget& window) override;
    const PlanePointer& planePointer() const { return *m_planePointer; }

    // The field-size change: clears the plane, rescales it from FieldSizeBox
    // and redraws the Cartesian window's operands.
    void FieldSizeBox_Change();

    // The plane procedures as the input windows call them on this window:
    // each draws (plane.h) and then brings the plane's accessible description
    // up to date with the numbers it drew.
    void DrawParameters(double r1, double i1, double r2, double i2) override;
    void DrawResult(double r1, double i1, double r2, double i2, double r3, double i3, OperatorCode operater);
    // The end of "=" in both input windows: the operation's animation (its
    // frame sequence, plane/animations.h), then the final picture
    // (DrawResult); `whenShown` runs once the picture is complete. The
    // animation plays from the event
    // loop at the display's pace, so this returns at once; the user's first
    // input that acts (input_ends_animation.h), or anything else that draws
    // on the plane, ends it first (the final picture and `whenShown` come at
    // once then).
    void showResult(double r1, double i1, double r2, double i2, double r3, double i3, OperatorCode operater,
                    std::function<void()> whenShown) override;
    // Ends the animation that plays, if any, as input would.
    void finishAnimation() override { m_player.finishNow(); }
    bool animationPlaying() const { return m_player.isPlaying(); }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createMenus();
    void setFocusOrder();
    void Form_Load();
    void Form_Activate();
    void updateFieldDescription();
    void openMenuBarFromKeyboard();
    void followDevicePixelRatio();

    DrawingSurface m_surface;
    PlaneState m_plane{m_surface};
    AnimationPlayer m_player{m_surface};
    // What the plane shows, for its accessible description.
    FieldPicture m_fieldPicture;
    Calculation m_lastResult;
    bool m_watchingScreen = false;
    InputWindow* m_operandSource = nullptr;
    // Owned here rather than as a child object, so that it stops watching
    // the plane before the window's controls go: ~QWidget deletes them once
    // this window is no MainWindow any more.
    std::unique_ptr<PlanePointer> m_planePointer;
    // Last: they refer to this window, whose other members must exist first.
    CartesianWindow m_cartesianWindow{*this, *this};
    PolarWindow m_polarWindow{*this, *this};
};
