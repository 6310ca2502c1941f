#pragma once

// A plug-in over a configurable effect with real modulators and
// multiparameters, for the modulation's tests.
#include <memory>

#include "plugin/modulation/YLFO.h"
#include "plugin/modulation/YModulationFactory.h"
#include "plugin/modulation/YMultiParameter.h"
#include "tests/plugin/adapter/AdapterTestSupport.h"

class ModulationTest : public AdapterTest
{
protected:
    void SetUp() override
    {
        AdapterTest::SetUp();
        ConfigurableEffect::Configure = [](ConfigurableEffect& effect)
        {
            static const char* const kNames[4] = {"P0", "P1", "P2", "P3"};
            effect.records = std::make_unique<YPluginParameterInfo[]>(4);
            for (int32_t i = 0; i < 4; ++i)
                effect.records[size_t(i)].SetupFloat(kNames[i], kNames[i], "", "", nullptr, 0.0, 1.0, 0.5);
            effect.GetInfo().parameters = effect.records.get();
            effect.GetInfo().parameterCount = 4;
        };
        plugin = MakePlugin(ConfigurableEffectInterface, factory);
        ASSERT_TRUE(plugin->IsInitialized());
        plugin->SetSampleRate(48000.0);
        plugin->InitProcessing();
        // The buffers a modulator makes when first switched on or shown: the
        // tests drive the modulators directly.
        for (int32_t i = 0; i < plugin->GetModulatorCount(); ++i)
            plugin->GetModulator(i).PrepareBuffers();
    }
    void TearDown() override
    {
        plugin.reset();
        AdapterTest::TearDown();
    }

    YLFO& Modulator(int32_t i) { return static_cast<YLFO&>(plugin->GetModulator(i)); }
    YMultiParameter& Multi(int32_t i) { return static_cast<YMultiParameter&>(plugin->GetMultiParameter(i)); }
    int32_t Index(const char* id) { return plugin->FindParameterByID(YString(id)); }

    // Points the modulator's first target at the parameter with an interval
    // 0..1, so that the target reads (1 + v) / 2.
    void TargetFully(YLFOParameter& entry, int32_t index)
    {
        entry.SetTarget(*plugin, index);
        entry.enabled = true;
        entry.rangeMode = 4;
        entry.value.SetFloatValue(0.0);
        entry.maxValue.SetFloatValue(1.0);
    }

    YModulationFactory factory;
    std::unique_ptr<YTarovineStudiosAudioEffectPlugin> plugin;
};
