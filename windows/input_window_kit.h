#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <array>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class ValueLabel;

// Building blocks shared by the two input windows. Positions and sizes are
// twips relative to the parent's client area (or the enclosing frame).

// A fixed-size top-level window with a title and a close box only, whose
// client area lies at (x, y) twips on the screen. Closing it (the close box,
// or Ctrl+W as on every desktop) only hides it: it never ends the process;
// the main window's Exit does that. The first time the window is shown it
// shows the main window too, should that be hidden.
void setUpInputWindow(QWidget& window, QWidget& mainWindow, const QString& caption, int x, int y, int width,
                      int height, const QString& iconResource);

// Return, and Enter on the keypad, anywhere in the window press the button.
void pressOnReturn(QWidget& window, QPushButton& button);

// Ctrl+Shift+C anywhere in the window puts `line()` on the clipboard: the
// window's whole result as one line. No text box uses the key (their Copy
// is Ctrl+C), so it works wherever the focus is.
void copyOnCtrlShiftC(QWidget& window, std::function<QString()> line);

QLineEdit* makeTextBox(QWidget* parent, const char* objectName, int x, int y, int width, int height,
                       const QString& text, const QString& accessibleName);
// A caption that sizes itself to its text; the size given only places it.
QLabel* makeAutoSizeLabel(QWidget* parent, const char* objectName, int x, int y, const QString& caption,
                          const QFont& font);
// A label that shows a value on a white background (see ValueLabel). Its
// accessible name is always its text.
ValueLabel* makeValueLabel(QWidget* parent, const char* objectName, int x, int y, int width, int height,
                           const QString& caption, const QString& accessibleDescription);
// A value label for a part of the result: red, bold, starting at "0".
ValueLabel* makeResultLabel(QWidget* parent, const char* objectName, int x, int y, int width,
                            const QString& accessibleDescription);
// The operator group: a frame without a caption at (120, 540) with the four
// option buttons "+", "-", "*", "/" (Operater(0…3), "+" selected) at the
// given left edges, in twips within the frame. The buttons join `group`
// with their operator codes as ids: group.checkedId() is the operator.
QGroupBox* makeOperatorGroup(QWidget* window, int frameWidth, const std::array<int, 4>& lefts,
                             std::array<QRadioButton*, 4>& operater, QButtonGroup& group);
QPushButton* makeCalcButton(QWidget* parent, int x, int y, int width, int height);

void setTextColor(QWidget* widget, QColor color);
