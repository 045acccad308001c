// Twips, the unit of the windows' layouts, to logical pixels.

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Window layouts are laid out in twips: 1440 to the inch, so 15 to a logical
// pixel at 96 DPI. Qt's device-pixel ratio takes care of denser screens.
inline constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }
inline QPoint twipsPoint(int x, int y) { return {twipsToPixels(x), twipsToPixels(y)}; }
inline QSize twipsSize(int w, int h) { return {twipsToPixels(w), twipsToPixels(h)}; }
inline QRect twipsRect(int x, int y, int w, int h) { return {twipsPoint(x, y), twipsSize(w, h)}; }
