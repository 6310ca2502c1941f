#pragma once

#include <cstdint>

#include "presets/YPresetManagerT.h"

class YContent;
class YControl;
class YSignalGenerator;
class YXMLItem;
struct YStoreContext;

// Which of a signal generator's settings a window's presets hold.
enum class YSignalGeneratorPresetPart
{
    HarmonicsGenerator, // the harmonics generator's settings, "YSignalGenerator_HarmonicGenerator"
    AdvancedSettings,   // the shape transformations and the custom sample, "YSignalGenerator_AdvancedSettings"
};

// What the presets ask of the window that edits that part: showing the
// generator's settings once a preset was applied, and (harmonics generator
// only) once the randomizer drew new ones. GUI thread.
class YSignalGeneratorWindowPresetOwner
{
public:
    virtual void ShowLoadedPreset() = 0;
    virtual void ShowRandomSettings() {}

protected:
    ~YSignalGeneratorWindowPresetOwner() = default;
};

// The presets of a part of a signal generator's settings, a member of the
// window that edits it; the generator and the window must outlive it. A
// randomization of the harmonics generator ends with freshly drawn settings
// unless its randomizer folder forbids post-processing. GUI thread.
class YSignalGeneratorWindowPresetManager
{
public:
    using Manager = YPresetManagerT<YSignalGeneratorWindowPresetManager>;
    static constexpr const char* kHarmonicsGeneratorName = "YSignalGenerator_HarmonicGenerator";
    static constexpr const char* kAdvancedSettingsName = "YSignalGenerator_AdvancedSettings";

    YSignalGeneratorWindowPresetManager(YSignalGenerator& generator, YSignalGeneratorPresetPart part,
                                        YSignalGeneratorWindowPresetOwner& window);
    YSignalGeneratorWindowPresetManager(const YSignalGeneratorWindowPresetManager&) = delete;
    YSignalGeneratorWindowPresetManager& operator=(const YSignalGeneratorWindowPresetManager&) = delete;

    // Adds the preset buttons to the window's caption bar.
    void AddCaptionButtons(YControl& window);
    Manager& GetPresets() noexcept { return presets_; }

    // The advanced settings of a preset element: the "Operations" child
    // (values it lacks take their defaults, curves it lacks stay) and the
    // "CustomSample" child (without one there is no custom sample).
    static void StoreAdvancedSettings(YSignalGenerator& generator, const YStoreContext& context);

    // The owner hooks: the row text, writing the part (after the name prompt
    // unless noPrompt; false when cancelled), applying it, and the random
    // step after a randomization.
    bool GetPresetName(YXMLItem& preset, YContent& caption, YControl* control);
    bool SavePreset(YXMLItem& preset, int32_t presetCount, YControl* parent, bool noPrompt);
    bool LoadPreset(YXMLItem& settings, YControl* parent);
    void PostProcessRandomSettings();

private:
    YSignalGenerator& generator_;
    YSignalGeneratorPresetPart part_;
    YSignalGeneratorWindowPresetOwner& window_;
    Manager presets_;
};
