// The copy of z and w between the two input windows ("↓" and "↑"), a
// procedure of the main window kept apart because it reads and writes both
// input windows.

#pragma once

class CartesianWindow;
class PolarWindow;
class QWidget;

// Which way "↓" and "↑" copy; the values are the buttons' indices in the
// main window's layout.
enum class SyncDirection {
    CartesianToPolar = 0, // "↓": moduli and angles from the Cartesian boxes
    PolarToCartesian = 1, // "↑": real and imaginary parts from the polar boxes
};

// Copies z and w the given way, read leniently, in the forms
// core/result_text.h gives copied values, then folds both angles to whole
// degrees (which redraws the plane); a code that names no direction only
// folds them. A value that is no finite number is
// named in a message on `owner` and nothing is written. The window copied
// into comes to the front, the other one just behind it.
void SyncButton_Click(QWidget& owner, CartesianWindow& cartesian, PolarWindow& polar, SyncDirection direction);
