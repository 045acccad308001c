// Fonts, as desktop plumbing: the faces the layouts name are found among the
// installed ones here.

#pragma once

#include "plane/value_font_size.h" // kValueFontPoints

#include <QFont>
#include <QString>

// Control fonts by their Windows names, which no Linux system has; call
// installFontSubstitutions before the first widget exists.
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kTimes = QStringLiteral("Times New Roman");

// The face of controls that the layout gives no font of their own.
inline constexpr qreal kDefaultFontPoints = 9;

// Maps each of those names to the first installed family that can stand in
// for it: for the Japanese ones the IPA fonts, else Noto Sans CJK JP, VL
// Gothic or Takao. Without any Japanese font the captions cannot show: then
// it says so in one line on standard error, naming the Debian package to
// install, and returns false; the program goes on.
bool installFontSubstitutions();

// Makes the controls' face (kPGothic at kDefaultFontPoints) the
// application's default font. Call it after installFontSubstitutions and
// before the first widget: every widget then lays out its first text in the
// face it will show, and what has no font of its own (Qt's pop-up menus,
// message boxes, tooltips) shows its Japanese in that face too. The windows
// look the same: each gives its controls their fonts itself.
void installApplicationFont();

// A font by family and point size; sizes such as 9.75 pt stay exact.
QFont controlFont(const QString& family, qreal pointSize, bool bold = false, bool italic = false);
