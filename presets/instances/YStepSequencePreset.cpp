/*
 * Converts a step sequence to and from the numbered entries of one preset element. Writing stores
 * every step value but only the shapes of steps in use. Reading also accepts an entry as a child
 * element, forces each number into its range and works on a copy, which replaces the caller's
 * sequence only once everything was read.
 */
#include "presets/instances/YStepSequencePreset.h"

#include <algorithm>
#include <cmath>

#include "framework/core/YString.h"
#include "framework/dsp/YSettingsAttributes.h"
#include "framework/platform/YXMLItem.h"

namespace
{
constexpr const char* kCount = "Count";
constexpr const char* kQuantization = "Quantization";
constexpr const char* kValuePrefix = "Item";
constexpr const char* kShapePrefix = "Types";
constexpr const char* kChildValue = "value";
constexpr int32_t kValueDecimals = 6;

// The child element of exactly that name, or null.
YXMLItem* FindExactChild(const YXMLItem& element, const YString& name)
{
    for (YXMLItem* child : element.SubItems())
        if (child->GetName() == name)
            return child;
    return nullptr;
}

// The text of a numbered entry: the child's required "value", else the
// attribute, else empty.
YString EntryText(YXMLItem& element, const YString& key)
{
    // A child of that name wins even if the attribute exists too. If it lacks "value" this throws,
    // which ends Read before it assigns anything.
    if (const YXMLItem* child = FindExactChild(element, key))
        return child->GetRequiredAttribute(kChildValue);
    return element.GetAttributeWithDefault(key, YString());
}

// Leading decimal digits after an optional minus, then into the range.
int32_t ReadInteger(const YString& text, int32_t minimum, int32_t maximum)
{
    // Clamped as 64 bits before narrowing: for a count, "99" gives 32 and "-5" gives 2.
    return int32_t(std::clamp<int64_t>(YString::ToInteger(text), minimum, maximum));
}

float ReadValue(const YString& text)
{
    const double value = YString::ToDouble(text);
    // Not-a-number has to be caught before the clamp, whose comparisons would all be false and let
    // it through.
    return std::isnan(value) ? 0.0f : float(std::clamp(value, -1.0, 1.0));
}
} // namespace

void YStepSequencePreset::Write(const YStepSequence& sequence, bool withShapes, YXMLItem& element)
{
    element.SetAttribute(kCount, YString::FromInteger(sequence.count));
    // Reading takes a missing attribute as 1, so an older value must be removed from a reused
    // element.
    if (sequence.quantization == 1)
        element.RemoveAttribute(kQuantization);
    else
        element.SetAttribute(kQuantization, YString::FromInteger(sequence.quantization));
    for (int32_t i = 0; i < YStepSequence::kMaxSteps; ++i)
        element.SetAttribute(IndexedKey(kValuePrefix, i),
                             YString::FromDouble(sequence.values[size_t(i)], kValueDecimals));
    if (!withShapes)
        return;
    // The count is written as it stands above; the clamp keeps the index inside the 32 shapes.
    const int32_t used = std::clamp(sequence.count, 0, YStepSequence::kMaxSteps);
    for (int32_t i = 0; i < used; ++i)
    {
        const YString key = IndexedKey(kShapePrefix, i);
        // As with the quantisation, a zero shape removes what an earlier save may have left.
        if (sequence.shapes[size_t(i)] != 0)
            element.SetAttribute(key, YString::FromInteger(sequence.shapes[size_t(i)]));
        else
            element.RemoveAttribute(key);
    }
}

void YStepSequencePreset::Read(YXMLItem& element, bool withShapes, YStepSequence& sequence)
{
    // Read aside: a child without its value leaves the sequence as it was.
    YStepSequence read = sequence;
    // GetAttribute without a name reads the attribute that HasAttribute just found, so no other
    // lookup may come between the two.
    if (element.HasAttribute(kCount))
        read.count = ReadInteger(element.GetAttribute(), YStepSequence::kMinSteps, YStepSequence::kMaxSteps);
    else
        read.count = std::clamp(read.count, YStepSequence::kMinSteps, YStepSequence::kMaxSteps);
    read.quantization = element.HasAttribute(kQuantization)
                            ? ReadInteger(element.GetAttribute(), 1, YStepSequence::kMaxQuantization)
                            : 1;
    for (int32_t i = 0; i < YStepSequence::kMaxSteps; ++i)
        read.values[size_t(i)] = ReadValue(EntryText(element, IndexedKey(kValuePrefix, i)));
    // Runs up to the count read above, which is already in range and so a valid bound for the
    // array.
    if (withShapes)
        for (int32_t i = 0; i < read.count; ++i)
            read.shapes[size_t(i)] = uint8_t(
                ReadInteger(EntryText(element, IndexedKey(kShapePrefix, i)), 0, YStepSequence::kShapeCount - 1));
    sequence = read;
}
