#pragma once

#include <cstdint>
#include <memory>

class YBitmap;
class YControl;

// The picture of one of the signal generator's step shapes (0 .. 36) for
// its button: 32 × 32, transparent, the area under the shape in the style's
// shape colour at full brightness and the outline in the shape colour.
// GUI thread only.
std::unique_ptr<YBitmap> PaintStepShapeIcon(YControl& control, int32_t type);

// The shape menu's picture of one of the signal generator's predefined
// shapes (0 .. 15): 54 × 25, transparent, the area between the middle row
// and the wave in the style's shape colour at full brightness and the wave
// in the shape colour. GUI thread only.
std::unique_ptr<YBitmap> PaintSignalShapeIcon(YControl& control, int32_t shape);
