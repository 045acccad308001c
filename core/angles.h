// Angle texts of the polar window as whole degrees folded into -180…180:
// pure arithmetic on one double, so it is tested without a window.

#pragma once

// An angle text's value in degrees folded into -180…180 as a whole number:
// rounded half to even, then the remainder by 360 with the sign of the
// dividend (so -190 stays -190 before the fold and becomes 170). Exactly 360
// is not rounded and folds to a negative zero, 359.5 to +0 and -359.5 to -0.
// Defined for every finite double, those beyond the 32-bit range included;
// NaN and the infinities give +0.
double foldedAngle(double degrees);
