// Up, Down, Page Up and Page Down in a text box step its number: the
// keyboard's way to move a value a little and watch the plane follow.

#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

class QLineEdit;

// The text a box takes when stepped by `steps` (Up 1, Down -1, Page Up 10,
// Page Down -10), or nullopt to leave it alone.
using StepRule = std::function<std::optional<QString>(QStringView text, int steps)>;

// From now on the four keys step the box's text by `rule`; the new text is
// set as if typed in whole, so the box's change handling runs. Other keys,
// and the four with Ctrl, Alt or Meta held, reach the box as before. Kept
// apart from how the box draws: only the key events are watched.
void installStepKeys(QLineEdit& box, StepRule rule);

// The steps a key stands for; 0 for any other key.
int stepsOfKey(int key);
