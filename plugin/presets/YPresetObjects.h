#pragma once

#include <cstdint>
#include <vector>

class YArpPresetManager;
class YAudioEffectPluginToAudioPluginAdapter;
class YMainPresetManager;
class YModulatorPresetManager;
class YModulatorSetPresetManager;
class YMultiParameterPresetManager;

// The preset managers of an adapter and of its modulation objects, in their
// own types, noted by the factory that made them (the adapter and the
// modulation objects keep them in narrow types). An entry is null where the
// manager is another (an inert one). Kept with the adapter's plug-in; main
// thread.
struct YPresetObjects
{
    YMainPresetManager* main = nullptr;
    YModulatorSetPresetManager* modulatorSets = nullptr;
    // By modulator index: a modulator's settings and its target list.
    std::vector<YModulatorPresetManager*> modulatorSettings;
    std::vector<YModulatorPresetManager*> modulatorTargetLists;
    std::vector<YMultiParameterPresetManager*> multiParameters; // by multiparameter index
    YArpPresetManager* arp = nullptr;

    // The adapter's record, made empty on first use.
    static YPresetObjects& Of(YAudioEffectPluginToAudioPluginAdapter& adapter);

    void NoteModulator(YModulatorPresetManager& settings, YModulatorPresetManager& targetList, int32_t index);
    void NoteMultiParameter(YMultiParameterPresetManager& presets, int32_t index);
    // The managers at an index, or null.
    YModulatorPresetManager* ModulatorSettings(int32_t index) const noexcept;
    YModulatorPresetManager* ModulatorTargetList(int32_t index) const noexcept;
    YMultiParameterPresetManager* MultiParameter(int32_t index) const noexcept;
};
