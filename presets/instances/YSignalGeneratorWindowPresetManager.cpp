/*
 * Connects one part of a signal generator's settings to its presets. The part given at
 * construction decides both the preset name and which generator calls move the settings. The same
 * calls serve saving and loading: the storing flag of the context sets the direction. After a load
 * or a random draw the window is asked to show the result.
 */
#include "presets/instances/YSignalGeneratorWindowPresetManager.h"

#include "framework/dsp/YSignalGenerator.h"
#include "framework/module/YPresetNamePrompt.h"
#include "framework/platform/LockGuard.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/xml/YPresetName.h"
#include "presets/instances/YPresetCaptionButtons.h"

namespace
{
constexpr const char* kOperations = "Operations";
} // namespace

YSignalGeneratorWindowPresetManager::YSignalGeneratorWindowPresetManager(YSignalGenerator& generator,
                                                                         YSignalGeneratorPresetPart part,
                                                                         YSignalGeneratorWindowPresetOwner& window)
    : generator_(generator), part_(part), window_(window)
{
    presets_.SetOwner(
        this, part == YSignalGeneratorPresetPart::HarmonicsGenerator ? kHarmonicsGeneratorName : kAdvancedSettingsName,
        nullptr);
}

void YSignalGeneratorWindowPresetManager::AddCaptionButtons(YControl& window)
{
    AddPresetCaptionButtons(presets_, window);
}

void YSignalGeneratorWindowPresetManager::StoreAdvancedSettings(YSignalGenerator& generator,
                                                                const YStoreContext& context)
{
    // The table is rendered from these under the generator's lock.
    LockGuard guard(generator.GetLock());
    // Stands in for a missing "Operations" child on a load: read from this empty element, the
    // transformations fall back to their defaults. Only storing creates the child, so a load adds
    // nothing to the preset.
    YXMLItem none(kOperations);
    YXMLItem* operations =
        context.IsStoring() ? context.item->GetOrCreateSubItem(kOperations) : context.item->FindSubItem(kOperations);
    generator.StoreTransformations(YStoreContext{context.store, operations ? operations : &none});
    generator.StoreCustomSample(context);
}

bool YSignalGeneratorWindowPresetManager::GetPresetName(YXMLItem& preset, YContent& caption, YControl* /*control*/)
{
    return ReadPresetName(preset, caption);
}

bool YSignalGeneratorWindowPresetManager::SavePreset(YXMLItem& preset, int32_t presetCount, YControl* /*parent*/,
                                                     bool noPrompt)
{
    // Asked first, so a cancelled prompt leaves before any settings are written.
    if (!PromptNewPresetName(preset, presetCount, noPrompt))
        return false;
    const YStoreContext context{true, &preset};
    if (part_ == YSignalGeneratorPresetPart::HarmonicsGenerator)
        generator_.StoreHarmonicsGenerator(context);
    else
        StoreAdvancedSettings(generator_, context);
    return true;
}

bool YSignalGeneratorWindowPresetManager::LoadPreset(YXMLItem& settings, YControl* /*parent*/)
{
    const YStoreContext context{false, &settings};
    if (part_ == YSignalGeneratorPresetPart::HarmonicsGenerator)
        generator_.StoreHarmonicsGenerator(context);
    else
    {
        StoreAdvancedSettings(generator_, context);
        // The table is rendered from the settings just read, so it has to follow them;
        // StoreAdvancedSettings has released the generator's lock by now.
        generator_.UpdateTable();
    }
    window_.ShowLoadedPreset();
    return true;
}

void YSignalGeneratorWindowPresetManager::PostProcessRandomSettings()
{
    if (part_ != YSignalGeneratorPresetPart::HarmonicsGenerator)
        return;
    // The order matters: the harmonics are generated from the settings just drawn, and the window
    // shows them last.
    generator_.RandomizeHarmonicsGenerator(1.0);
    generator_.GenerateHarmonics();
    // The path, "SampleAvailable" and the analysed harmonics stay.
    generator_.SourceSample.Clear();
    window_.ShowRandomSettings();
}
