#pragma once

#include <cstdint>

class YContent;
class YControl;
class YXMLItem;

// What the preset window asks of a manager's owner, whatever its type: the
// caption of a preset, storing the owner's settings into a new or emptied
// preset element, and loading a preset into the owner. The manager template
// implements it for its owner. GUI thread only.
class YPresetOwnerAccess
{
public:
    // False leaves the preset out of the window's list.
    virtual bool NamePreset(YXMLItem& preset, YContent& caption, YControl* window) = 0;
    // Without noPrompt the owner may ask for the name (false: cancelled).
    virtual bool StorePreset(YXMLItem& preset, int32_t presetCount, YControl* parent, bool noPrompt) = 0;
    // True when the owner took the preset's settings.
    virtual bool ApplyPreset(YXMLItem& preset, YControl* parent) = 0;

protected:
    ~YPresetOwnerAccess() = default;
};
