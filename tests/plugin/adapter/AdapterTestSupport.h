#pragma once

// Effects, factories and fixtures for the effect adapter's tests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/module/YGlobalEventProcessor.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "plugin/adapter/YAdapterTargetListModulator.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/adapter/YTarovineStudiosAudioEffectPlugin.h"
#include "plugin/core/YAudioEffectPlugin.h"
#include "plugin/core/YPluginInterfaceEntry.h"
#include "plugin/core/YPluginSpecialParameter.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/support/YStringPrinting.h"

// The adapter's own published values in the vendor class without the
// modulation subsystem (its multiparameters publish nothing): five per MIDI
// controller mapping and three per note controller.
constexpr int32_t kOwnParameterCount = 32 * 5 + 32 * 3;

// An effect whose description a test writes before the interface function
// creates it: its records, special records and flags come from Configure.
class ConfigurableEffect : public YAudioEffectPlugin
{
public:
    // Called by every new effect's constructor; the test fills the effect.
    static inline std::function<void(ConfigurableEffect&)> Configure;
    static inline int liveCount = 0;
    static inline ConfigurableEffect* last = nullptr;

    ConfigurableEffect()
    {
        ++liveCount;
        last = this;
        if (Configure)
            Configure(*this);
    }
    ~ConfigurableEffect() override
    {
        --liveCount;
        if (last == this)
            last = nullptr;
    }

    // count records, all float 0..1 named "P<i>", published in the info.
    YPluginParameterInfo* MakeRecords(int32_t count)
    {
        records = std::make_unique<YPluginParameterInfo[]>(size_t(count));
        for (int32_t i = 0; i < count; ++i)
        {
            const std::string name = "P" + std::to_string(i);
            records[size_t(i)].SetupFloat(YString::FromUTF8Text(name.c_str()), YString::FromUTF8Text(name.c_str()), "",
                                          "", nullptr, 0.0, 1.0, 0.5);
        }
        GetInfo().parameters = records.get();
        GetInfo().parameterCount = count;
        return records.get();
    }
    // A second set of count float records named "D<i>".
    void MakeSecondSet(int32_t count, bool dynamic)
    {
        second = std::make_unique<YPluginParameterInfo[]>(size_t(count));
        YPluginInfo& info = GetInfo();
        info.secondParameters.Clear();
        for (int32_t i = 0; i < count; ++i)
        {
            const std::string name = "D" + std::to_string(i);
            second[size_t(i)].SetupFloat(YString::FromUTF8Text(name.c_str()), YString::FromUTF8Text(name.c_str()), "",
                                         "", nullptr, 0.0, 1.0, 0.5);
            info.secondParameters.Add(&second[size_t(i)]);
        }
        info.flagsA |= YPluginInfoFlagsA::SecondParameterSet;
        if (dynamic)
            info.flagsB |= YPluginInfoFlagsB::DynamicSecondSet;
        else
            info.flagsB &= uint8_t(~YPluginInfoFlagsB::DynamicSecondSet);
    }
    void MakeSpecials(std::vector<int32_t> kinds)
    {
        specials = std::make_unique<YPluginSpecialParameter[]>(kinds.size());
        for (size_t i = 0; i < kinds.size(); ++i)
        {
            specials[i].kind = kinds[i];
            specials[i].name = YString::FromUTF8Text(("S" + std::to_string(i)).c_str());
        }
        GetInfo().specialParameters = specials.get();
        GetInfo().specialParameterCount = int32_t(kinds.size());
    }

    void OnParameterChange(int32_t index) override { changes.push_back(index); }
    void Update() override { ++updates; }
    int32_t InitProcessing(int32_t channelCount, double rate) override
    {
        channels = channelCount;
        sampleRate = rate;
        return 0;
    }
    void Process(YMIDIState* /*transport*/, const float* const* inputs, float* const* outputs, int32_t count) override
    {
        pieces.push_back(count);
        for (int32_t c = 0; c < channels; ++c)
            for (int32_t i = 0; i < count; ++i)
                outputs[c][i] = inputs ? -inputs[c][i] : 0.0f; // a plug-in without inputs gets none
    }
    int32_t GetLatency() override { return latency; }
    int32_t GetTailSize() override { return tail; }

    std::unique_ptr<YPluginParameterInfo[]> records;
    std::unique_ptr<YPluginParameterInfo[]> second;
    std::unique_ptr<YPluginSpecialParameter[]> specials;
    std::unique_ptr<YAutomationAdapter> ownAdapter; // a special of kind 6 lends it
    std::vector<int32_t> changes;
    std::vector<int32_t> pieces;
    int updates = 0;
    int32_t channels = 0;
    double sampleRate = 0.0;
    int32_t latency = 0;
    int32_t tail = 300;
};

inline intptr_t ConfigurableEffectInterface(void* handle, uint64_t code, YPluginRequest* request) noexcept
{
    return YPluginInterfaceEntry<ConfigurableEffect>("ConfigurableEffectInterface", handle, code, request);
}

// An adapter without the vendor's modulators and lists, over the
// configurable effect.
inline std::unique_ptr<YAudioEffectPluginToAudioPluginAdapter> MakeConfigurableAdapter()
{
    auto adapter = std::make_unique<YAudioEffectPluginToAudioPluginAdapter>();
    adapter->Initialize({YString("Test"), YString("Test"), YString("Test"), YString("Maker")},
                        ConfigurableEffectInterface, YPluginEditorSize{100, 100});
    return adapter;
}

// An effect that answers the information request with nothing.
inline intptr_t SilentEffectInterface(void* handle, uint64_t code, YPluginRequest* request) noexcept
{
    if (YPluginRequestCode{code} == YPluginRequestCode::GetInfo)
        return 0;
    return ConfigurableEffectInterface(handle, code, request);
}

// A multiparameter with a name that moves while told to.
class FakeMultiParameter : public YAdapterMultiParameter
{
public:
    YString GetName() const override { return name; }
    bool IsMoving() const noexcept override { return moving; }
    bool IsLearning() const noexcept override { return false; }
    void Prepare(double rate) override { preparedRate = rate; }
    void LearnTarget(int32_t parameterIndex, double value) override { learnt.emplace_back(parameterIndex, value); }
    YAdapterPresetManager* GetPresetManager() noexcept override { return &presets; }
    void ProcessPiece(int32_t count) override { pieces.push_back(count); }

    YString name;
    bool moving = false;
    double preparedRate = 0.0;
    std::vector<std::pair<int32_t, double>> learnt;
    std::vector<int32_t> pieces;
    YNamedPresetManager presets;
};

// A modulator a test switches on and off.
class FakeModulator : public YAdapterTargetListModulator
{
public:
    bool IsEnabled() const noexcept override { return enabled; }
    bool IsLearning() const noexcept override { return learning; }
    bool RestoresWhenDisabled() const noexcept override { return restores; }
    void RestoreTargets() override { ++restorations; }
    void Reinitialize(double rate) override { reinitializedRate = rate; }
    void LearnTarget(int32_t parameterIndex, double value) override { learnt.emplace_back(parameterIndex, value); }
    YMIDIProcessorBase* GetMIDIResetProcessor() noexcept override { return &resetProcessor; }
    YAdapterPresetManager* GetPresetManager() noexcept override { return &presets; }
    void ProcessPiece(float* const* /*inputs*/, int32_t count, const YMIDIState& /*transport*/) override
    {
        pieces.push_back(count);
    }
    void ListPublishedRecords(std::vector<YPublishedRecord>& records) override
    {
        if (publishesEnabled)
            records.push_back({&enabledRecord, 0});
    }

    bool enabled = false;
    bool publishesEnabled = false;
    YPluginParameterInfo enabledRecord;
    bool learning = false;
    bool restores = true;
    int restorations = 0;
    double reinitializedRate = 0.0;
    std::vector<std::pair<int32_t, double>> learnt;
    std::vector<int32_t> pieces;
    YMIDIProcessorBase resetProcessor;
    YNamedPresetManager presets;
};

// Makes fake modulators and multiparameters named "MP 1", "MP 2", … and
// keeps pointers to them.
class FakeFactory : public YAdapterFactory
{
public:
    std::unique_ptr<YAdapterModulator> NewModulator(YAudioEffectPluginToAudioPluginAdapter&, int32_t) override
    {
        auto modulator = std::make_unique<FakeModulator>();
        modulator->pieces.reserve(1024);
        modulator->publishesEnabled = publishModulatorRecords;
        modulator->enabledRecord.SetupBool("Enabled", "Enabled", "", false, 0);
        modulators.push_back(modulator.get());
        return modulator;
    }
    std::unique_ptr<YAdapterMultiParameter> NewMultiParameter(YAudioEffectPluginToAudioPluginAdapter&,
                                                              int32_t index) override
    {
        auto multiParameter = std::make_unique<FakeMultiParameter>();
        multiParameter->name = YString::FromUTF8Text(("MP " + std::to_string(index + 1)).c_str());
        multiParameter->pieces.reserve(1024);
        multiParameters.push_back(multiParameter.get());
        return multiParameter;
    }

    std::vector<FakeModulator*> modulators;
    std::vector<FakeMultiParameter*> multiParameters;
    bool publishModulatorRecords = false; // each modulator publishes its "Enabled"
};

// A temporary home and data folders, a framework module and an event
// processor for every test; configured effects start empty.
class AdapterTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        YModule* module = YModule::EnsureInstance();
        ASSERT_NE(module, nullptr);
        module->SetName("Solvimbra");
        if (!GetGlobalEventProcessor())
            CreateGlobalEventProcessor();
        Deliver();
        ConfigurableEffect::Configure = nullptr;
    }
    void TearDown() override
    {
        Deliver();
        ConfigurableEffect::Configure = nullptr;
        YDestroyModuleInstance();
        TempFolderTest::TearDown();
    }

    static void Deliver() { GetGlobalEventProcessor()->ProcessEvents(); }

    static YAudioEffectPluginToAudioPluginAdapter::Identity ProductIdentity()
    {
        return {YString("Solvimbra"), YString("Solvimbra"), YString("Solvimbra"), YString("TarovineStudios")};
    }

    // A vendor plug-in initialised over the interface function.
    static std::unique_ptr<YTarovineStudiosAudioEffectPlugin>
    MakePlugin(YPluginInterfaceFunction function, YAdapterFactory& factory = YAdapterFactory::Inert())
    {
        auto plugin = std::make_unique<YTarovineStudiosAudioEffectPlugin>(factory);
        plugin->Initialize(ProductIdentity(), function, YPluginEditorSize{100, 100});
        return plugin;
    }
};

// Runs on the main thread what posted events reach: counts the preset
// changes by direction.
class PresetChangeListener : public YEventTarget
{
public:
    void OnPresetChange(const YOnItemParams<int>& params) { directions.push_back(params.item); }
    std::vector<int> directions;
};
