// Fitting a value into a fixed rectangle, one home for both value controls.

#pragma once

#include <QFont>
#include <QString>

#include <functional>

class QColor;
class QPainter;
class QRectF;

// How a value is drawn in a width that the layout fixes, without hiding
// part of it unseen: at the layout's font where it fits; otherwise in a
// smaller size of the same font, as large as fits but not below
// kMinimumValuePoints; and where even that cannot hold it, from its first
// character, cut at the right edge where "…" marks the cut, with the whole
// value in the tooltip. The value labels and the text boxes both draw so.

// 8 logical pixels: below this a value is no longer legible at 96 DPI.
inline constexpr qreal kMinimumValuePoints = 6;

struct TextFit
{
    qreal points = 0; // the size the value is drawn in
    bool cut = false; // too long even at kMinimumValuePoints
};

// The fit of `text` in `width` logical pixels, starting from `layoutFont`.
TextFit fitText(const QFont& layoutFont, const QString& text, qreal width);

// The same, measuring with `widthAt` (the text's width at a size, logical
// pixels), for a caller that lays the text out anyway.
TextFit fitText(const QFont& layoutFont, qreal width, const std::function<qreal(qreal points)>& widthAt);

// The font at `points`.
QFont atPoints(QFont font, qreal points);

// The tooltip of a value: the value where it is cut (broken into lines,
// since a tooltip does not wrap a number; a value too long for a screen as
// its first and last lines around a line that counts the characters left
// out; control characters and line breaks shown as visible marks), then
// `more`, each on lines of their own; empty where there is nothing to add.
// Plain text, unless Qt would take it for markup: then its escaped form.
QString valueToolTip(const QString& value, bool cut, const QString& more = {});

// How wide the mark of a cut is in `font`, logical pixels.
qreal cutMarkWidth(const QFont& font);

// Marks a cut at the right end of `area`, over the last characters drawn,
// in `font` and `ink` on `background`. `rightPadding` is the room between
// the text and the widget's edge that the mark's background also covers.
// `markWidth` is cutMarkWidth(font) where the caller keeps it (a box
// repainted on every key); where negative it is measured here.
void drawCutMark(QPainter& painter, const QRectF& area, const QFont& font, const QColor& background,
                 const QColor& ink, qreal rightPadding = 0, qreal markWidth = -1);

// The same at the left end of `area`, where a right-to-left text is cut.
void drawLeftCutMark(QPainter& painter, const QRectF& area, const QFont& font, const QColor& background,
                     const QColor& ink, qreal markWidth = -1);
