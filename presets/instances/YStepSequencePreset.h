#pragma once

#include <array>
#include <cstdint>

class YXMLItem;

// A step sequence as its presets hold it: the step count, the quantisation
// (n > 1 snaps values to n levels), 32 step values and, with a signal
// generator, 32 step shapes.
struct YStepSequence
{
    static constexpr int32_t kMinSteps = 2;
    static constexpr int32_t kMaxSteps = 32;
    static constexpr int32_t kMaxQuantization = 100;
    static constexpr int32_t kShapeCount = 37;

    int32_t count = 8;
    int32_t quantization = 1;
    std::array<float, kMaxSteps> values{};
    std::array<uint8_t, kMaxSteps> shapes{};
};

// The flat preset element of a step sequence: "Count", "Quantization"
// (absent when 1), "Item0" to "Item31" with six decimals, and with shapes
// "Types0" ... for the steps in use (absent when 0). Any thread.
namespace YStepSequencePreset
{
// Writes the attributes; shapes of steps beyond the count are left alone.
void Write(const YStepSequence& sequence, bool withShapes, YXMLItem& element);

// Reads the element over the sequence: a missing "Count" keeps the count, a
// missing "Quantization" gives 1, a missing value or shape 0; shapes beyond
// the count keep theirs. A child element "Item3" or "Types3" (exact name)
// with its "value" wins over the attribute. Integers read their leading
// decimal digits after an optional minus ("12abc" is 12, " 12" is 0).
// Every number comes out in range: count 2..32, quantisation 1..100, values
// -1..1 (not a number: 0), shapes 0..36. A child without "value" throws
// "Could not find required attribute ({0})." and changes nothing.
void Read(YXMLItem& element, bool withShapes, YStepSequence& sequence);
} // namespace YStepSequencePreset
