// What the benchmarks that count their own instructions share: each runs
// itself again under callgrind, with the measured part alone collected.

#pragma once

#include <QString>
#include <QStringList>

// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise;
// call it before the QApplication exists.
void useOffscreenUnlessChosen();

// Whether valgrind is on the PATH; where it is not, says so on standard
// error in the name of `benchmark`.
bool valgrindFound(const char* benchmark);

// This program run again under callgrind with `arguments`, collecting only
// the functions that match `collected` (callgrind's --toggle-collect
// pattern); the instructions counted, or -1 when the run or its count
// failed.
double instructionsOfSelf(const QString& collected, const QStringList& arguments);
