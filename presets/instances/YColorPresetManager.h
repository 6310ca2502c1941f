#pragma once

#include <cstdint>
#include <memory>

#include "presets/YPresetManagerT.h"

class YColorEditor;
class YContent;
class YControl;
class YXMLItem;

// The presets of a colour editor ("ycolor"): a preset holds one colour in
// its "value" attribute (RRGGBBAA) and is shown by a swatch of it. Every
// editor's manager shares the store "ycolorpresets.xml". The editor owns
// the manager and gets its caption buttons from it (Random, Presets with
// its steps, Copy, Paste); a loaded preset reaches the editor's listeners
// as the editor's change notification. GUI thread.
class YColorPresetManager final : public YPresetManagerT<YColorPresetManager>
{
public:
    static constexpr const char* kName = "ycolor";

    explicit YColorPresetManager(YColorEditor& editor);

    // The owner hooks: a row is the preset's swatch alone (nameless presets
    // included, compressed ones decoded); storing writes the colour without
    // asking anything; loading sets it. None declines.
    bool GetPresetName(YXMLItem& preset, YContent& caption, YControl* control);
    bool SavePreset(YXMLItem& preset, int32_t presetCount, YControl* parent, bool noPrompt);
    bool LoadPreset(YXMLItem& settings, YControl* parent);

private:
    void OnSettingsLoaded(const YOnItemParams<YColorPresetManager*>& params);

    YColorEditor& editor_; // owns this manager
};

// A new colour editor's presets (the window manager's colour presets
// factory).
std::unique_ptr<YObject> MakeColorPresets(YColorEditor& editor);
