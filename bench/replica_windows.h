#pragma once

// tavrelo's three windows as they first appear, built from Qt's stock
// widgets and nothing else: same captions, icons, places, sizes, fonts,
// colours, menu bar, checked states and focus, and one 463 × 463 image
// painted once with the plane's axes. None of the program's own classes or
// procedures is in it (no text fitting, tooltips, caption gaps: its
// captions are plain labels, accessibility set-up, window arrangement,
// shortcuts or handlers). The start-up benchmark's reference
// (window_replica.cpp) shows them.

#include <QMainWindow>
#include <QWidget>

struct ReplicaWindows
{
    QMainWindow main;   // "Tavrelo"
    QWidget cartesian;  // "直交形式"
    QWidget polar;      // "極形式"

    ReplicaWindows();
    // Shows them as the program does at its start: the main window, then
    // both input windows, the Cartesian one in front with the focus.
    void show();
};
