#pragma once

// Editors, a host recorder and the objects an effect publishes as special
// parameters, for the special parameter kinds' tests.
#include <utility>
#include <vector>

#include "framework/core/YEventTarget.h"
#include "framework/dsp/YADSR.h"
#include "framework/dsp/YEnvelope.h"
#include "framework/dsp/YSignalGenerator.h"
#include "framework/dsp/YSpecialParameterEditors.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YAudioPluginAdapter.h"
#include "plugin/core/YSpecialParameterObject.h"

// Records the values a plug-in sends to its host.
class AutomationRecorder : public YAudioPluginAdapter
{
public:
    void SendAutomation(int32_t index, double value) override { sent.emplace_back(index, value); }
    void SendAllAutomation() override {}
    void SendBypassAutomation() override {}
    void GenerateMIDIEvent(int32_t, const YMIDIMessage&) override {}
    void ReportLatency() override {}
    bool ChangeEditorSize(const YPluginEditorSize&) override { return true; }

    std::vector<std::pair<int32_t, double>> sent;
};

class FakeSignalGeneratorEditor : public YSignalGeneratorEditor
{
public:
    void Repaint() override { ++repaints; }
    void InvalidateViewer() override { ++viewerInvalidations; }
    void InvalidateStepSequencer() override { ++stepInvalidations; }
    void UpdateHarmonicsView() override { ++harmonicsUpdates; }
    void ResetCounts() { repaints = viewerInvalidations = stepInvalidations = harmonicsUpdates = 0; }

    int repaints = 0;
    int viewerInvalidations = 0;
    int stepInvalidations = 0;
    int harmonicsUpdates = 0;
};

class FakeADSREditor : public YADSREditor
{
public:
    void Repaint() override { ++repaints; }
    int repaints = 0;
};

class FakeGraphEditor : public YGraphView
{
public:
    void InvalidateGraph() override { ++invalidations; }
    int invalidations = 0;
};

// Counts the change notifications of an event it listens to.
class ChangeCounter : public YEventTarget
{
public:
    void OnChange(const YOnNotifyParams& /*params*/) { ++changes; }
    int changes = 0;
};

// A generator an effect publishes as a special parameter of kind 0 or 1.
class EffectGenerator : public YSignalGenerator, public YSpecialParameterObject
{
public:
    void Store(const YStoreContext& context) override { YSignalGenerator::Store(context); }
    YPluginPresetManager* GetPresetManager() noexcept override { return nullptr; }
};

// An ADSR an effect publishes as a special parameter of kind 2 or 3.
class EffectADSR : public YADSR, public YSpecialParameterObject
{
public:
    void Store(const YStoreContext& context) override { YADSR::Store(context); }
    YPluginPresetManager* GetPresetManager() noexcept override { return nullptr; }
};

// An envelope an effect publishes as a special parameter of kind 4.
class EffectEnvelope : public YEnvelope, public YSpecialParameterObject
{
public:
    EffectEnvelope()
    {
        AddPoint(0.0, 0.0, YEnvelopePointFlags::EndPoint);
        AddPoint(1.0, 1.0, YEnvelopePointFlags::EndPoint);
    }
    void Store(const YStoreContext& context) override { YEnvelope::Store(context); }
    YPluginPresetManager* GetPresetManager() noexcept override { return nullptr; }
};

// A graph an effect publishes as a special parameter of kind 5.
class EffectEnvelopeGraph : public YEnvelopeGraphLink, public YSpecialParameterObject
{
public:
    void SetData(YEnvelope* envelope) noexcept { envelope_ = envelope; }
    YEnvelope* GetEnvelope() const override { return envelope_; }
    void Store(const YStoreContext& context) override
    {
        if (YEnvelope* envelope = GetEnvelope())
            envelope->Store(context);
    }
    YPluginPresetManager* GetPresetManager() noexcept override { return nullptr; }

private:
    YEnvelope* envelope_ = nullptr;
};
