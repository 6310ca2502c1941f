#pragma once

#include <cstdint>

#include "framework/core/YObject.h"
#include "plugin/presets/YPluginPresetRecordGuard.h"
#include "presets/YPresetManagerT.h"

class YArp;
class YAudioPlugin;
class YContent;
class YControl;
class YXMLItem;

// The arpeggiator's presets: a preset holds its pattern and playing settings
// (never "Enabled") and, while one is current, "CurrentPresetID"; the
// current preset lives in the arpeggiator's own record. Loads hold the
// plug-in's processing lock, so no block meets a half-loaded pattern. A
// randomization ends with fresh random matrices unless its randomizer
// folder forbids post-processing, also when there were too few presets to
// mix. The arpeggiator and the plug-in (may be null) must outlive it; the
// arpeggiator may keep it (YArp::UsePresetManager). GUI thread.
class YArpPresetManager final : public YObject
{
public:
    using Manager = YPresetManagerT<YArpPresetManager>;
    static constexpr const char* kName = "YArpeggiator";

    YArpPresetManager(YArp& arp, YAudioPlugin* plugin);
    YArpPresetManager(const YArpPresetManager&) = delete;
    YArpPresetManager& operator=(const YArpPresetManager&) = delete;

    // Adds Random | the presets bar | Copy, Paste to the editor's caption bar.
    void AddCaptionButtons(YControl& editor);
    Manager& GetPresets() noexcept { return presets_; }

    // The owner hooks: the row text, storing the settings (after the name
    // prompt unless noPrompt; false when cancelled), loading them, and the
    // random step after a randomization.
    bool GetPresetName(YXMLItem& preset, YContent& caption, YControl* control);
    bool SavePreset(YXMLItem& preset, int32_t presetCount, YControl* parent, bool noPrompt);
    bool LoadPreset(YXMLItem& settings, YControl* parent);
    void PostProcessRandomSettings();

private:
    YArp& arp_;
    YAudioPlugin* plugin_;                 // not owned
    YPluginPresetRecordGuard recordGuard_; // the arpeggiator's record: a host's state load rewrites it
    Manager presets_;
};
