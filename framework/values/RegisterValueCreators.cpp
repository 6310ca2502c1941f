// The value types a GUI description may declare, in registration order.
#include <cmath>

#include "framework/core/YGuiEnumNames.h"
#include "framework/core/YLocaleNames.h"
#include "framework/core/YMemory.h"
#include "framework/values/YValueCreatorRegistry.h"
#include "framework/values/YValueEnum.h"
#include "framework/values/YValueFrequency.h"
#include "framework/values/YValuePitch.h"
#include "framework/values/YValueSignalGeneratorShape.h"
#include "framework/values/YValueStepDouble.h"
#include "framework/values/YValueUnitKinds.h"

namespace
{
// The argument types are deduced from the call and taken by value, so the creator's constructor
// receives exactly the types passed here. The type name goes first, and the new creator is handed
// to the registry as a temporary.
template <class T, class... Args>
void Add(YValueCreatorRegistry& registry, const char* typeName, Args... args)
{
    registry.Register(YMakeUnique<T>(typeName, args...));
}

// T::Stored cannot be deduced, so each call must name T. The plain literals are converted to
// T::Stored here, before Add would deduce int from them.
template <class T>
void AddNumber(YValueCreatorRegistry& registry, const char* typeName, typename T::Stored initial,
               typename T::Stored min, typename T::Stored max)
{
    Add<YNumberValueCreator<T>>(registry, typeName, initial, min, max);
}

// The name table is a template argument, so each table gives a creator type of its own, and only
// the type name is passed at run time.
template <const auto& kNames>
void AddEnum(YValueCreatorRegistry& registry, const char* typeName)
{
    Add<YEnumValueCreator<YValueEnum<kNames>>>(registry, typeName);
}
} // namespace

void RegisterValueCreators(YValueCreatorRegistry& registry)
{
    // The numbers are initial, minimum, maximum. "int" and "int32" are two names for the same
    // value class with the same range.
    AddNumber<YValueInt>(registry, "int", 0, 0, 100);
    AddNumber<YValueInt>(registry, "int32", 0, 0, 100);
    AddNumber<YValueInt64>(registry, "int64", 0, 0, 100);
    AddNumber<YValueInt16>(registry, "int16", 0, 0, 100);
    AddNumber<YValueFloat>(registry, "float", 0, 0, 100);
    AddNumber<YValueDouble>(registry, "double", 0, 0, 100);
    AddNumber<YValueStepDouble>(registry, "stepdouble", 0, 0, 100);
    // The range is the fraction 0 to 1, not 0 to 100.
    AddNumber<YValuePercents>(registry, "percents", 0, 0, 1);
    AddNumber<YValueSignalGeneratorShape>(registry, "signalgeneratorshape", 5, 0, 15);
    AddNumber<YValueFrequency>(registry, "frequency", 1000, 20, 20000);
    // All three numbers are base 10 logarithms: the bounds are about 1.301 and 4.301, for 20 and
    // 20000, and the initial 2 stands for 100.
    AddNumber<YValueFrequencyLog>(registry, "frequencylog", 2, std::log10(20.0), std::log10(20000.0));
    AddNumber<YValueFrequencyLinear>(registry, "frequencylinear", 1000, 20, 20000);
    AddNumber<YValueVolume>(registry, "volume", 1, 0, 1);
    AddNumber<YValuePan>(registry, "panorama", 0, -1, 1);
    // The bounds are reciprocal around the initial 1: a quarter and four times.
    AddNumber<YValuePitch>(registry, "pitch", 1, 0.25, 4);
    AddNumber<YValueTimeMS>(registry, "timems", 1, 0, 1);

    AddEnum<kStdIconNames>(registry, "stdicon");
    AddEnum<kStdBitmapNames>(registry, "stdbitmap");
    AddEnum<kStdCursorNames>(registry, "stdcursor");
    AddEnum<kStdFontNames>(registry, "stdfont");
    AddEnum<kStdColorNames>(registry, "stdcolor");
    AddEnum<kHorizontalObjectLayoutNames>(registry, "horizontalobjectlayout");
    AddEnum<kVerticalObjectLayoutNames>(registry, "verticalobjectlayout");
    AddEnum<kLocaleLanguageNames>(registry, "language");
    AddEnum<kLocaleCountryNames>(registry, "country");
    AddEnum<kThreadPriorityNames>(registry, "threadpriority");
    AddEnum<kControlTypeNames>(registry, "controltype");
    AddEnum<kCaptionTypeNames>(registry, "captiontype");
    AddEnum<kModalValueNames>(registry, "modalvalue");
    AddEnum<kCheckBoxStateNames>(registry, "checkboxstate");
}
