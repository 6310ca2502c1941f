/*
 * Carries step sequences between the sequencer window and its presets: a save writes the window's
 * current sequence, a load hands it a new one. Shapes take part only when the window says its
 * steps have them.
 */
#include "presets/instances/YStepSequencePresetManager.h"

#include "framework/module/YPresetNamePrompt.h"
#include "gui/control/xml/YPresetName.h"
#include "presets/instances/YPresetCaptionButtons.h"

YStepSequencePresetManager::YStepSequencePresetManager(YStepSequencePresetOwner& owner) : owner_(owner)
{
    presets_.SetOwner(this, kName, nullptr);
}

void YStepSequencePresetManager::AddCaptionButtons(YControl& window)
{
    AddPresetCaptionButtons(presets_, window);
}

bool YStepSequencePresetManager::GetPresetName(YXMLItem& preset, YContent& caption, YControl* /*control*/)
{
    return ReadPresetName(preset, caption);
}

bool YStepSequencePresetManager::SavePreset(YXMLItem& preset, int32_t presetCount, YControl* /*parent*/, bool noPrompt)
{
    if (!PromptNewPresetName(preset, presetCount, noPrompt))
        return false;
    YStepSequencePreset::Write(owner_.GetStepSequence(), owner_.HasStepShapes(), preset);
    return true;
}

bool YStepSequencePresetManager::LoadPreset(YXMLItem& settings, YControl* /*parent*/)
{
    // Starts from the window's sequence, so a missing count and the shapes beyond it stay. If Read
    // throws, the window is not touched.
    YStepSequence sequence = owner_.GetStepSequence();
    YStepSequencePreset::Read(settings, owner_.HasStepShapes(), sequence);
    owner_.ShowStepSequence(sequence);
    return true;
}
