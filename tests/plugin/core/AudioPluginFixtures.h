#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/module/YGlobalEventProcessor.h"
#include "plugin/core/YAudioPlugin.h"

// A parameter object with its values in a vector. Every value operation checks
// the value index first and fails the test for one outside the values, so a
// caller that passes a bad index is caught without touching the vector.
class FakeParameter : public YAudioPlugin::AutomationAdapter
{
public:
    struct Set
    {
        int32_t v;
        bool quiet;
        double value;
    };

    explicit FakeParameter(std::vector<std::string> valueNames, std::string prefix = "", std::string fullName = "")
        : names(std::move(valueNames)), values(names.size(), 0.5), interpolated(names.size(), false)
    {
        SetValueCount(int32_t(names.size()));
        SetPrefix(YString::FromUTF8Text(prefix.c_str()));
        SetFullName(YString::FromUTF8Text(fullName.c_str()));
        sets.reserve(4096);
    }
    ~FakeParameter() override
    {
        if (destroyed)
            ++*destroyed;
    }

    void SetValue(int32_t v, bool quiet, double value) override
    {
        if (Check(v))
        {
            sets.push_back({v, quiet, value});
            values[size_t(v)] = value;
        }
    }
    double GetValue(int32_t v) override
    {
        ++reads;
        return Check(v) ? values[size_t(v)] : -1.0;
    }
    YString GetName(int32_t v) override
    {
        return Check(v) ? YString::FromUTF8Text(names[size_t(v)].c_str()) : YString("bad");
    }
    YString GetValueName(int32_t v) override { return Check(v) ? YString("value") : YString("bad"); }
    YString GetValueNameFrom01(int32_t v, double) override { return Check(v) ? YString("value") : YString("bad"); }
    double ParseValueName(int32_t v, const YString& text) override
    {
        return Check(v) ? YAutomationAdapter::ParseValueName(v, text) : -1.0;
    }
    YString GetUnitsName(int32_t v) override { return Check(v) ? YString("dB") : YString("bad"); }
    bool IsInterpolated(int32_t v) override { return Check(v) && interpolated[size_t(v)]; }
    YRampTracking GetRampTracking() override { return tracking; }
    int32_t GetType(int32_t v) override { return Check(v) ? YPluginParameterType::Int : -1; }
    double GetDefaultValue(int32_t v) override { return Check(v) ? 0.25 : -1.0; }
    bool IsRandomizable() override { return randomizable; }

    bool Check(int32_t v)
    {
        if (IsValueIndex(v) && size_t(v) < values.size())
            return true;
        ADD_FAILURE() << "value index " << v << " outside " << values.size() << " values";
        return false;
    }

    std::vector<std::string> names;
    std::vector<double> values;
    std::vector<bool> interpolated;
    std::vector<Set> sets;
    bool randomizable = true;
    int* destroyed = nullptr;
    YRampTracking tracking = YRampTracking::Polled;
    int reads = 0; // calls of GetValue
};

// The host side: records what the plug-in sends, into storage reserved ahead
// so that recording allocates nothing.
class FakeHost : public YAudioPluginAdapter
{
public:
    FakeHost()
    {
        automation.reserve(4096);
        midi.reserve(4096);
    }

    void SendAutomation(int32_t index, double value) override { automation.emplace_back(index, value); }
    void SendAllAutomation() override { ++allAutomation; }
    void SendBypassAutomation() override { ++bypassAutomation; }
    void GenerateMIDIEvent(int32_t offset, const YMIDIMessage& message) override { midi.emplace_back(offset, message); }
    void ReportLatency() override { ++latencyReports; }
    bool ChangeEditorSize(const YPluginEditorSize&) override { return acceptsEditorSize; }

    std::vector<std::pair<int32_t, double>> automation;
    std::vector<std::pair<int32_t, YMIDIMessage>> midi;
    int allAutomation = 0;
    int bypassAutomation = 0;
    int latencyReports = 0;
    bool acceptsEditorSize = true;
};

class FakeEditor : public YPluginEditorControl
{
public:
    explicit FakeEditor(int* updates) : updates_(updates) {}
    void Update() override { ++*updates_; }

private:
    int* updates_;
};

// A plug-in that counts the calls its notifications make and records the
// notes its MIDI processor receives.
class TestPlugin : public YAudioPlugin
{
public:
    TestPlugin()
    {
        SetPluginAdapter(&host);
        notes.reserve(4096);
    }

    void InitProcessingGUI() override { ++initGUICalls; }
    void ActualiseGUIAfterStore() override
    {
        ++actualiseCalls;
        YAudioPlugin::ActualiseGUIAfterStore();
    }
    void ResetProcessing() override
    {
        ++resetCalls;
        YAudioPlugin::ResetProcessing();
    }
    void SetProgram(int32_t program) override { programs.push_back(program); }
    void ProcessNote(YMIDINoteEvent& event) override { notes.push_back(event); }

    // Adds a parameter and numbers the map again; the plug-in owns it.
    FakeParameter& Add(std::unique_ptr<FakeParameter> parameter, bool temporary = false, int32_t orderKey = 0)
    {
        FakeParameter& added = *parameter;
        parameter->SetPlugin(this);
        parameter->SetTemporary(temporary);
        parameter->SetOrderKey(orderKey);
        AddAutomationAdapter(std::move(parameter));
        BuildAutomationMap();
        return added;
    }

    FakeHost host;
    int initGUICalls = 0;
    int actualiseCalls = 0;
    int resetCalls = 0;
    std::vector<int32_t> programs;
    std::vector<YMIDINoteEvent> notes;
};

// Tests that need the framework's event processor; the posts of one test do
// not leak into the next.
class EventProcessorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!GetGlobalEventProcessor())
            CreateGlobalEventProcessor();
        Deliver();
    }
    void TearDown() override { Deliver(); }

    static void Deliver() { GetGlobalEventProcessor()->ProcessEvents(); }
};
