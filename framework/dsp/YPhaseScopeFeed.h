#pragma once

#include <cstdint>

#include "framework/core/YString.h"

class YControl;

// What the widener needs of the phase scope in its editor: a stereo feed and
// a repaint. The meters provide the scope and install the factory; until
// then the editor shows no scope. Feeding runs on the audio thread under the
// effect's lock, the rest on the main thread.
class YPhaseScopeFeed
{
public:
    virtual void AddStereoBlock(const float* left, const float* right, int32_t count) noexcept = 0;
    virtual void Invalidate() = 0;

protected:
    ~YPhaseScopeFeed() = default;
};

// How the scope is placed: as the only client of the area control, inside a
// border layout, under its name, with its option value and help.
struct YPhaseScopePlacement
{
    YControl* area = nullptr;
    YString name;
    int32_t option = 0;
    int32_t border = 0; // on all four sides
    YString help;       // translated
};

// Creates the scope control in the area; the editor owns and destroys it.
// Null when no scope can be shown. Main thread.
using YPhaseScopeFactory = YPhaseScopeFeed* (*)(const YPhaseScopePlacement& placement);

// Installs the factory (null removes it); returns the previous one. Called
// once at start-up, before any editor opens.
YPhaseScopeFactory SetPhaseScopeFactory(YPhaseScopeFactory factory) noexcept;
YPhaseScopeFactory GetPhaseScopeFactory() noexcept;
