#pragma once

#include <cstdint>

// Bits of YEnvelopePoint::Flags.
namespace YEnvelopePointFlags
{
constexpr uint8_t FixedX = 0x01;       // keeps its X (end points); validation does not move it
constexpr uint8_t FixedY = 0x02;       // with FixedX, the editor cannot drag it
constexpr uint8_t SidesLocked = 0x04;  // SmoothX2 always equals SmoothX1
constexpr uint8_t Proportional = 0x08; // the smoothing zone is symmetric, the smaller half-gap wide
constexpr uint8_t Selected = 0x10;     // editor state
constexpr uint8_t Locked = 0x40;       // cannot be moved or changed

constexpr uint8_t NewPoint = SidesLocked | Proportional;
constexpr uint8_t EndPoint = FixedX | SidesLocked | Proportional;
} // namespace YEnvelopePointFlags

// The shape of the segment from a point to the next (stored by name: "Mode 1"
// ... "Sines", see kEnvelopePointTypeNames).
enum class YEnvelopePointType : int32_t
{
    Quadratic = 0,     // "Mode 1": bent by c
    FourthOrder = 1,   // "Mode 2"
    Power = 2,         // "Mode 3"
    Bezier = 3,        // "Free 1": control point set by cx and c
    Double = 4,        // "Double 1": two fourth-order halves bent in opposite senses
    SmoothSlopes = 5,  // "Smooth 1": cubic continuing the neighbouring segments
    SmoothSecants = 6, // "Smooth 2": cubic averaging the neighbouring secants
    Stairs = 7,        // the repeating shapes: nint(c² · 64) repeats
    Pulses = 8,
    Saw = 9,
    Triangles = 10,
    Sines = 11,
};

// How the corner at a point is smoothed ("Mode 1", "Mode 2").
enum class YEnvelopeSmoothingType : int32_t
{
    BezierWhereTangentsCross = 0, // a quadratic Bezier where possible, else a cubic
    Cubic = 1,
};

// One control point of an envelope; owned by the envelope's point list.
struct YEnvelopePoint
{
    double x = 0.0;
    double y = 0.0;
    uint8_t Flags = YEnvelopePointFlags::NewPoint;
    double cx = 0.0;       // horizontal curvature -1..1 (Bezier segments)
    double c = 0.0;        // curvature -1..1; its square sets the repeat count of the repeating shapes
    double SmoothX1 = 0.0; // left smoothing factor 0..1
    double SmoothX2 = 0.0; // right smoothing factor 0..1
    YEnvelopePointType Type = YEnvelopePointType::FourthOrder;
    YEnvelopeSmoothingType SmoothingType = YEnvelopeSmoothingType::BezierWhereTangentsCross;
};
