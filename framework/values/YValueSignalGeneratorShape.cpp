/*
 * Shows a morph position through the installed name function, falling back to the base class's
 * number text while none is set. Both classes look the function up on each call, so names
 * installed later take effect at the next display.
 */
#include "framework/values/YValueSignalGeneratorShape.h"

#include "framework/values/YValueServices.h"

namespace
{
constexpr double kLastShape = 15.0;
} // namespace

YString YValueSignalGeneratorShape::FormatText() const
{
    if (const YShapeMorphNameFunction name = GetShapeMorphNameFunction())
        return name(variable_.Get());
    return YValueDouble::FormatText();
}

YContent YValueSignalGeneratorShape::GetContentAt(double x) const
{
    // The position is scaled by 15 rather than by the value's own range, so x = 0.5 asks for 7.5.
    if (const YShapeMorphNameFunction name = GetShapeMorphNameFunction())
        return YContent::FromText(name(x * kLastShape));
    return YValueDouble::GetContentAt(x);
}

YString YValueSignalGeneratorShapeStep::FormatText() const
{
    if (const YShapeMorphNameFunction name = GetShapeMorphNameFunction())
        return name(variable_.Get());
    return YValueStepDouble::FormatText();
}

YContent YValueSignalGeneratorShapeStep::GetContentAt(double x) const
{
    if (const YShapeMorphNameFunction name = GetShapeMorphNameFunction())
        return YContent::FromText(name(x * kLastShape));
    return YValueStepDouble::GetContentAt(x);
}
