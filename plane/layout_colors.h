// Every colour the layout gives, named once: the plane's pens and sectors,
// the input windows' inks and the faces behind black captions. The plane,
// the windows and the start-up benchmark's replica all take them from here.
// Kept below the windows (in plane/, the lowest room that draws) and free of
// anything but QRgb, so that any file may include it for a colour.

#pragma once

#include <QRgb>

// The plane (InitColors).
inline constexpr QRgb kZSegmentColor = qRgb(96, 96, 255);    // the segment of z
inline constexpr QRgb kWSegmentColor = qRgb(0, 255, 0);      // the segment of w
inline constexpr QRgb kResultSegmentColor = qRgb(255, 64, 64); // the result and the animations' moving segments
inline constexpr QRgb kGuideColor = qRgb(160, 160, 160);     // dotted guide lines
inline constexpr QRgb kTurnSectorColor = qRgb(255, 150, 150); // the larger sector of "*" and "/": the turn
inline constexpr QRgb kWAngleSectorColor = qRgb(96, 225, 96); // the smaller sector of "*" and "/": w's angle

// The input windows.
inline constexpr QRgb kZTextColor = qRgb(0, 0, 255);        // z's boxes in the Cartesian window
inline constexpr QRgb kWTextColor = qRgb(0, 192, 0);        // w's boxes in the Cartesian window
inline constexpr QRgb kResultTextColor = qRgb(255, 0, 0);   // the result labels of both windows
inline constexpr QRgb kCalcButtonColor = qRgb(192, 192, 192); // the face of "="

// The main window: the face its frames with black captions fill themselves
// with, the light grey of a light desktop's windows.
inline constexpr QRgb kLightFaceColor = qRgb(239, 239, 239);
