// The messages the input windows show: one home for their titles and texts,
// shared by both windows and the value copy.

#pragma once

#include <QString>

class QWidget;

// The program's message boxes: modal, warning icon, one OK button. Each
// returns when the user has pressed OK.

// A division by a w whose modulus is below kLeastDivisorModulus.
void showDivisionMessage(QWidget* parent);

// A text the user typed, to be quoted inside a message: no text can change
// the message around it. It lies between FIRST STRONG ISOLATE and POP
// DIRECTIONAL ISOLATE (U+2068, U+2069), so that its direction, even a
// right-to-left override it leaves open, stays inside; its line breaks and
// other control characters are shown as visible marks (line breaks as ␤, a
// tab as ␉), so that it never splits the message. A text longer than `limit`
// characters (code points, counting a mark as one) is cut there, the
// directional formatting open at the cut is closed, and "…" ends it.
QString quotedUserText(const QString& text, int limit);

// A text that "=" cannot read as a number, quoted (quotedUserText) and cut
// at kQuotedTextLimit characters.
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
