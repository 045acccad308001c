#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Window layouts are laid out in twips: 1440 to the inch, so 15 to a logical
// pixel at 96 DPI. Qt's device-pixel ratio takes care of denser screens.
inline constexpr int kTwipsPerPixel = 15;

constexpr int Twips(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }
inline QPoint TwipsPoint(int x, int y) { return {Twips(x), Twips(y)}; }
inline QSize TwipsSize(int w, int h) { return {Twips(w), Twips(h)}; }
inline QRect TwipsRect(int x, int y, int w, int h) { return {TwipsPoint(x, y), TwipsSize(w, h)}; }
