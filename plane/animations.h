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
// off, (sliderMax − sliderValue)·8 + 10 with it on. Computed in 64 bits, so
// that no slider range overflows, and narrowed to 16; nullopt when it does
// not fit.
std::optional<std::int16_t> StepCount(bool animateChecked, int sliderMax, int sliderValue);

// The animation of the operator as a frame sequence, to be played by an
// AnimationPlayer from the event loop (or drawn at once): each frame ends
// where the surface is to be shown with Refresh. Any other operator code has
// no frames. `stepCount` is the frame count n from StepCount. With n frames:
// "+" has n + 1 frames, "*" and "/" n + 2 (k = 0…n and a closing frame), "-"
// h + (h + 1) + 1 with h = n/2 rounded half to even. After the last frame
// DrawStyle is solid; "+" leaves the line width it found, the others leave
// DrawWidth 1. The last frame stays for DrawResult. The plane must outlive
// the sequence.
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
