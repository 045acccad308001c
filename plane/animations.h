// The four operations' animations as frame sequences on the plane: the
// geometry of each operation, with no window and no clock.

#pragma once

#include "core/complex_ops.h"
#include "plane/frame_sequence.h"

#include <cstdint>
#include <optional>

struct PlaneState;

// The sectors "*" and "/" draw about the origin: a larger one for the turn
// and a smaller one for the angle of w, their radii FieldSize divided by
// these (a division, so that the radii are exactly those of F/10 and F/14).
inline constexpr double kLargeSectorDivisor = 10;
inline constexpr double kSmallSectorDivisor = 14;
// Where the multiplication's small sector starts, radians: just past 0
// rather than at 0, whose negation is no negative number and so could not
// carry the minus sign that asks for a radius line.
inline constexpr double kMulSmallSectorStart = 0.001;

// The frame count the animations start from: 2 with the animation switch
// off, (sliderMax − sliderValue)·8 + 10 with it on. Computed in 32 bits and
// narrowed to 16; nullopt when it does not fit.
std::optional<std::int16_t> StepCount(bool animateChecked, int sliderMax, int sliderValue);

// Plays the animation of the operator, each frame pushed by Refresh; any
// other operator code draws nothing. `stepCount` is the frame count n from
// StepCount. With n frames: "+" refreshes n + 1 times, "*" and "/" n + 2
// (k = 0…n and a closing frame), "-" h + (h + 1) + 1 with h = n/2 rounded
// half to even. Afterwards DrawStyle is solid; "+" leaves the line width it
// found, the others leave DrawWidth 1. The last frame stays for DrawResult.
void AnimateResult(PlaneState& plane, int stepCount, double r1, double i1, double r2, double i2, double r3,
                   double i3, OperatorCode ope);
void AnimateAdd(PlaneState& plane, int stepCount, double r1, double i1, double r2, double i2, double r3, double i3);
void AnimateSub(PlaneState& plane, int stepCount, double r1, double i1, double r2, double i2, double r3, double i3);
void AnimateMul(PlaneState& plane, int stepCount, double r1, double i1, double r2, double i2, double r3, double i3);
void AnimateDiv(PlaneState& plane, int stepCount, double r1, double i1, double r2, double i2, double r3, double i3);

// The same animations as frame sequences, to be played by someone else (an
// AnimationPlayer, from the event loop): each frame of the sequence is one
// Refresh of the animation above, and playing every frame draws exactly
// what the animation draws. The plane must outlive the sequence.
FrameSequence animationFrames(PlaneState& plane, int stepCount, double r1, double i1, double r2, double i2,
                              double r3, double i3, OperatorCode ope);
FrameSequence addFrames(PlaneState& plane, int stepCount, double r1, double i1, double r2, double i2, double r3,
                        double i3);
FrameSequence subFrames(PlaneState& plane, int stepCount, double r1, double i1, double r2, double i2, double r3,
                        double i3);
FrameSequence mulFrames(PlaneState& plane, int stepCount, double r1, double i1, double r2, double i2, double r3,
                        double i3);
FrameSequence divFrames(PlaneState& plane, int stepCount, double r1, double i1, double r2, double i2, double r3,
                        double i3);
