// The messages the input windows show: one home for their titles and texts,
// shared by both windows and the value copy.

#pragma once

#include <QString>

class QWidget;

// The program's message boxes: modal, warning icon, one OK button. Each
// returns when the user has pressed OK.

// A division by a w whose squared modulus is below kNearZeroDivisor.
void showDivisionMessage(QWidget* parent);

// A text that "=" cannot read as a number. A text longer than
// kQuotedTextLimit characters (code points) is cut there and ends in "…".
inline constexpr int kQuotedTextLimit = 20;
QString unreadableNumberText(const QString& text);
void showUnreadableNumberMessage(QWidget* parent, const QString& text);

// A box that "=" finds empty (or holding only blanks), named as a screen
// reader names it ("z の実部").
QString emptyBoxText(const QString& boxName);
void showEmptyBoxMessage(QWidget* parent, const QString& boxName);

// A conversion that would write a value beyond the range of a double, such
// as the modulus of 1.7e308 + 1.7e308i, into the box named `valueName`.
QString unconvertibleValueText(const QString& valueName);
void showUnconvertibleValueMessage(QWidget* parent, const QString& valueName);
