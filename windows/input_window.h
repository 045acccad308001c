// What the two input windows share: the window itself, the operator group,
// "=" and what follows it once z and w are read.

#pragma once

#include "core/calculation.h"
#include "plane/plane_host.h"

#include <QWidget>

#include <array>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ResultAnnouncer;
class ValueBox;

// What the Cartesian and the polar input window share: the window itself,
// the operator group and "=", and what "=" does once z and w are read: the
// calculation, the refusal or the result shown and announced, then the
// animation and the final picture on the main window. Ctrl+Shift+C copies
// the window's result as one line.
class InputWindow : public QWidget
{
    Q_OBJECT
public:
    // Named as in the windows' layout.
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 4> Operater{}; // indexed by OperatorCode
    QPushButton* CalcButton = nullptr;

    // "=": reads z and w, draws them, and ends in calculateAndShow.
    virtual void CalcButton_Click() = 0;
    // The last result shown, on one line (core/result_text.h), as a screen
    // reader is told it after "=".
    virtual QString resultLine() const = 0;
    // The same as Ctrl+Shift+C copies it: a line that pastes as a number
    // where the spoken one does not; by default the spoken line.
    virtual QString copiedLine() const { return resultLine(); }
    // The result calculateAndShow last showed, in both forms as calculated
    // (core/calculation.h); 0 + 0i before the first.
    const Calculation& shownResult() const { return m_shown; }

signals:
    // A result of "=" is shown in this window's labels (not a refused one).
    void resultShown(const Calculation& result);

public:
    // What dragging an operand on the plane writes. The texts of the point
    // (x, y) in this window's form, snapped to its grid when `snap`.
    virtual std::array<QString, 2> pointTexts(double x, double y, bool snap) const = 0;
    // The two boxes of operand k (0 z, 1 w), in the order they are written.
    virtual std::array<ValueBox*, 2> operandBoxes(std::size_t k) const = 0;
    std::array<QString, 2> operandTexts(std::size_t k) const;
    // Writes the texts into operand k's boxes, then runs the window's change
    // handling once, as typing into the last box that changed would: one
    // redraw of the plane for both texts.
    void writeOperand(std::size_t k, const std::array<QString, 2>& texts);

protected:
    // The live redraw's drawing: z and w on the plane, from this window.
    void drawOperands(double r1, double i1, double r2, double i2);
    // The live redraw: z and w as typed (read leniently), no result.
    virtual void redrawOperands() = 0;

    // A fixed-size top-level window named `caption`, with a close box only,
    // whose client area lies at `twips` on the screen. Closing it (the close
    // box, or Ctrl+W as on every desktop) only hides it: the main window's
    // Exit ends the process.
    // `mainWindow` is the window that holds the plane, `plane` what this
    // window asks of it.
    InputWindow(QWidget& mainWindow, PlaneHost& plane, const QString& caption, const QRect& twips,
                const QString& iconResource);

    // The load handling: the first time the window is shown, the main
    // window is shown too, should it be hidden.
    void showEvent(QShowEvent* event) override;
    // Up and Down on an operator button.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The operator group (a frame at 120, 540 twips without a caption, with
    // "+", "-", "*", "/" at the given left edges, "+" selected) and "=",
    // made where the subclass's layout order puts them.
    void addOperatorGroup(int frameWidth, const std::array<int, 4>& lefts);
    void addCalcButton(const QRect& twips);
    // The keyboard focus order of both windows: z's two boxes, the operator
    // group (one stop), w's two boxes, "="; the caret starts in z's first.
    void setFocusOrder(const std::array<QLineEdit*, 2>& zBoxes, const std::array<QLineEdit*, 2>& wBoxes);
    // Last in a subclass's constructor, once the start texts are set (they
    // must not draw): "=", Return and keypad Enter run CalcButton_Click (a
    // held key once: its repeats press nothing), choosing an operator
    // redraws, and Ctrl+Shift+C copies copiedLine(); no text box uses that
    // key (their Copy is Ctrl+C).
    void connectCommands();

    // The end of "=" once z and w are read and drawn: calculates with the
    // selected operator; a division by a nearly-zero w shows its message and
    // returns false. Otherwise `show` puts the result in the labels, a
    // screen reader is told it, and the main window animates and draws it;
    // `whenShown` runs once the final picture is complete.
    bool calculateAndShow(double r1, double i1, double r2, double i2,
                          const std::function<void(const Calculation&)>& show,
                          std::function<void()> whenShown = {});
    QWidget& m_mainWindow;
    PlaneHost& m_plane;

private:
    QButtonGroup* m_operators = nullptr; // ids are the operator codes
    ResultAnnouncer* m_announcer = nullptr;
    Calculation m_shown;
    bool m_loaded = false; // shown once already
};
