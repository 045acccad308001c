#include "plane/animations.h"

#include "plane/drawing_surface.h"
#include "plane/plane.h"

std::optional<std::int16_t> StepCount(bool, int, int) { return std::int16_t{2}; }
void AnimateResult(PlaneState&, int, double, double, double, double, double, double, OperatorCode) {}
void AnimateAdd(PlaneState&, int, double, double, double, double, double, double) {}
void AnimateSub(PlaneState&, int, double, double, double, double, double, double) {}
void AnimateMul(PlaneState&, int, double, double, double, double, double, double) {}
void AnimateDiv(PlaneState&, int, double, double, double, double, double, double) {}
