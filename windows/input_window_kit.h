// Builders for the input windows' controls at their places in twips, so that
// both windows make a box or a label the same way.

#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;
class ValueBox;
class ValueLabel;

// The controls the two input windows build themselves from. Positions and
// sizes are twips relative to the parent's client area (or the enclosing
// frame). What the windows share beyond their controls is InputWindow's.
// A text box that shows its whole value while it is not being edited (see
// ValueBox).
ValueBox* makeTextBox(QWidget* parent, const char* objectName, int x, int y, int width, int height,
                       const QString& text, const QString& accessibleName);
// A caption that sizes itself to its text; the size given only places it.
QLabel* makeAutoSizeLabel(QWidget* parent, const char* objectName, int x, int y, const QString& caption,
                          const QFont& font);
// A label that shows a value in black on a white background (see
// ValueLabel). Its accessible name is always its text.
ValueLabel* makeValueLabel(QWidget* parent, const char* objectName, int x, int y, int width, int height,
                           const QString& caption, const QString& accessibleDescription);
// A value label for a part of the result: red, bold, starting at "0".
ValueLabel* makeResultLabel(QWidget* parent, const char* objectName, int x, int y, int width,
                            const QString& accessibleDescription);
// A text colour that the layout fixes, on the white it is meant to be read
// on (a text box's ground; a value label's is white already).
void setTextColor(QWidget* widget, QColor color);
