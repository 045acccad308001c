#pragma once

#include <QFont>
#include <QString>

// Control fonts by their Windows names; installFontSubstitutions maps them to
// the IPA fonts shipped by Debian. Call it before the first widget exists.
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kTimes = QStringLiteral("Times New Roman");

void installFontSubstitutions();

// A font by family and point size; sizes such as 9.75 pt stay exact.
QFont controlFont(const QString& family, qreal pointSize, bool bold = false, bool italic = false);
