#pragma once

#include <cstdint>
#include <vector>

class YArp;
class YAudioEffectPluginToAudioPluginAdapter;
class YLFO;
class YMultiParameter;

// The modulation objects an adapter owns, in their own types, noted by the
// factory that made them (the adapter keeps them in its narrow types). An
// entry is null where the adapter's object is another (an inert one).
// Kept with the adapter's plug-in; main thread.
struct YModulationObjects
{
    std::vector<YLFO*> lfos;                       // by modulator index
    std::vector<YMultiParameter*> multiParameters; // by multiparameter index
    YArp* arp = nullptr;

    // The adapter's record, made empty on first use.
    static YModulationObjects& Of(YAudioEffectPluginToAudioPluginAdapter& adapter);
    // Notes one object at its index.
    void Note(YLFO& lfo, int32_t index);
    void Note(YMultiParameter& multiParameter, int32_t index);
    // The objects at an index, or null.
    YLFO* LFO(int32_t index) const noexcept;
    YMultiParameter* MultiParameter(int32_t index) const noexcept;
};
