#pragma once

// The widener as a plug-in, driven block by block through the processing
// entry, with a modulator that moves its Widening.
#include <cmath>
#include <memory>
#include <vector>

#include "effect/SolvimbraAudioEffectPlugin.h"
#include "effect/SolvimbraAudioEffectPluginInterface.h"
#include "framework/dsp/YSignalGenerator.h"
#include "plugin/adapter/YAdapterTargetListModulator.h"
#include "tests/plugin/core/ProcessingFixtures.h"
#include "tests/plugin/modulation/ModulationTestSupport.h"

// Moves Widening by hand, piece by piece, with the values an LFO of the
// default shape at rate hertz would write through "Up and down" around 0.5.
class HandModulator : public YAdapterTargetListModulator
{
public:
    bool IsEnabled() const noexcept override { return true; }
    bool IsLearning() const noexcept override { return false; }
    bool RestoresWhenDisabled() const noexcept override { return false; }
    void RestoreTargets() override {}
    void Reinitialize(double rate) override { sampleRate = rate; }
    void LearnTarget(int32_t, double) override {}
    YMIDIProcessorBase* GetMIDIResetProcessor() noexcept override { return nullptr; }
    YAdapterPresetManager* GetPresetManager() noexcept override { return &presets; }
    void ProcessPiece(float* const*, int32_t count, const YMIDIState&) override
    {
        const float* table = shape.GetTable();
        const double p = phase > 1.0 ? phase - std::trunc(phase) : phase;
        const double x = 8192.0 * p;
        const int32_t k = int32_t(std::trunc(x)) % 8192;
        const float f = float(x - std::trunc(x));
        const double s = (1.0f - f) * table[k] + f * table[k + 1];
        plugin->SetParameter(SolvimbraParameter::Widening, false, 0.5 + s * 0.5);
        phase += double(count) * (frequency / sampleRate);
    }

    YAudioPlugin* plugin = nullptr;
    double frequency = 1.0;
    double sampleRate = 48000.0;
    double phase = 0.0;
    YSignalGenerator shape;
    YNamedPresetManager presets;
};

// Makes the hand modulators in place of the real ones.
class HandFactory : public YAdapterFactory
{
public:
    std::unique_ptr<YAdapterModulator> NewModulator(YAudioEffectPluginToAudioPluginAdapter& owner,
                                                    int32_t index) override
    {
        if (index != 0)
            return YAdapterFactory::NewModulator(owner, index);
        auto modulator = std::make_unique<HandModulator>();
        modulator->plugin = &owner;
        modulator->shape.PrepareBuffers();
        return modulator;
    }
};

// Points modulator i at a parameter, "Up and down" around 0.5 over the
// range, at rate hertz, switched on unless told otherwise.
inline YLFO& AimLFO(YAudioEffectPluginToAudioPluginAdapter& plugin, int32_t i, int32_t parameter, double range,
                    double rate, bool on = true)
{
    YLFO& lfo = static_cast<YLFO&>(plugin.GetModulator(i));
    YLFOParameter& target = lfo.First();
    target.SetTarget(plugin, parameter);
    target.enabled = true;
    target.rangeMode = 0;
    target.value.SetFloatValue(0.5);
    target.range.SetFloatValue(range);
    lfo.frequency.SetFloatValue(rate);
    lfo.ApplyEnable(on);
    return lfo;
}

// Widening moved by the first modulator at one hertz, "Up and down" around 0.5.
inline void AimFirstLFOAtWidening(YAudioEffectPluginToAudioPluginAdapter& plugin)
{
    AimLFO(plugin, 0, SolvimbraParameter::Widening, 1.0, 1.0);
}

// One host block of count samples of the two-channel test signal, from
// sample start on; both output channels are appended to result.
inline void RunWidenerBlock(YAudioPlugin& plugin, HostBlock& block, int32_t count, int64_t start,
                            std::vector<float>& result)
{
    block.count = count;
    block.FillSine(0, 0.011, 0.5, start);
    block.FillSine(1, 0.017, 0.4, start);
    block.Process(plugin);
    for (int c = 0; c < 2; ++c)
        result.insert(result.end(), block.out[size_t(c)].begin(), block.out[size_t(c)].begin() + count);
}

// Runs the plug-in for a number of samples of a two-channel signal in host
// blocks of varied sizes and returns both output channels one after the other.
inline std::vector<float> RunWidener(YAudioPlugin& plugin, int32_t samples)
{
    const int32_t sizes[] = {512, 256, 100, 1024, 37};
    std::vector<float> result;
    result.reserve(size_t(samples) * 2);
    HostBlock block(2, 2, 1024);
    int64_t done = 0;
    for (int b = 0; done < samples; ++b)
    {
        const int32_t count = int32_t(std::min<int64_t>(sizes[b % 5], samples - done));
        RunWidenerBlock(plugin, block, count, done, result);
        done += count;
    }
    return result;
}
