#pragma once

#include <QString>

class QWidget;

// The message boxes of the two input windows: modal, warning icon, one OK
// button. Both return when the user has pressed OK.

// A division by a w whose squared modulus is below kNearZeroDivisor.
void showDivisionMessage(QWidget* parent);

// A text that "=" cannot read as a number. A text longer than
// kQuotedTextLimit characters (code points) is cut there and ends in "…".
inline constexpr int kQuotedTextLimit = 20;
QString unreadableNumberText(const QString& text);
void showUnreadableNumberMessage(QWidget* parent, const QString& text);
