// The layout's size for the plane's names, which it gives the result values
// and the polar window's captions too: in a header of its own, so that the
// fonts of the windows need not include the drawing surface for one number.

#pragma once

inline constexpr double kValueFontPoints = 9.75;
