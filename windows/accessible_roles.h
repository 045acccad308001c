// The roles a screen reader is told the program's windows and controls
// have. It names the windows' own classes, so it lives with them.

#pragma once

// The input windows are windows (not fillers), the plane is a graphic with
// its description, the announcer a notification; the windows and the main
// window's client area list their controls in reading order
// (desktop/reading_order.h). Call once, before the first window exists.
void installAccessibleRoles();
