#include "gui/meters/YMetersTimeGraphSettings.h"

#include "framework/core/YTranslation.h"

YMetersTimeGraphSettings::YMetersTimeGraphSettings(YControl* parent, YMeters& meters)
    : YWindow(parent, "TimeGraphSettings", YTranslate("Time graph settings"), 1), meters_(meters)
{
}
