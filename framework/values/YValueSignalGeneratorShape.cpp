#include "framework/values/YValueSignalGeneratorShape.h"

#include "framework/values/YValueServices.h"

YString YValueSignalGeneratorShape::FormatText() const
{
    if (const YShapeMorphNameFunction name = GetShapeMorphNameFunction())
        return name(variable_.Get());
    return YValueDouble::FormatText();
}

YContent YValueSignalGeneratorShape::GetContentAt(double x) const
{
    if (const YShapeMorphNameFunction name = GetShapeMorphNameFunction())
        return YContent::FromText(name(x * 15.0));
    return YValueDouble::GetContentAt(x);
}
