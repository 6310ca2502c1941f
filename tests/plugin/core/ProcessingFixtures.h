#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "plugin/core/YAudioPlugin.h"
#include "tests/plugin/core/AudioPluginFixtures.h"

// A plug-in whose effect multiplies every processed channel by a gain (1
// passes the signal through) and delays it by a latency in internal samples.
// It records the length of every piece and, when it has one, the value of
// its parameter at each piece; recording allocates nothing (storage reserved).
class GainPlugin : public YAudioPlugin
{
public:
    // Declares inputBuses input buses (0: no inputs) and one output bus of
    // channelsPerBus channels each.
    explicit GainPlugin(int32_t inputBuses = 1, int32_t channelsPerBus = 2)
    {
        for (int32_t b = 0; b < inputBuses; ++b)
            for (int32_t c = 0; c < channelsPerBus; ++c)
                GetInputChannelNames().Add("In");
        for (int32_t c = 0; c < channelsPerBus; ++c)
            GetOutputChannelNames().Add("Out");
        SetChannelsPerBus(channelsPerBus);
        SetPluginAdapter(&host);
        pieces.reserve(1 << 16);
        seen.reserve(1 << 16);
    }

    // The host's layout and rate, then processing set up.
    void Start(int32_t hostChannels, double rate, int32_t maximumBlock = 1024)
    {
        SetSampleRate(rate);
        SetMaximumBlockSize(maximumBlock);
        SetChannelCounts(hostChannels, hostChannels);
        InitProcessing();
    }

    // An interpolated parameter whose value the pieces record.
    FakeParameter& AddParameter()
    {
        FakeParameter& added = AddFake({"Width"});
        added.interpolated[0] = true;
        BuildAutomationMap();
        parameter = &added;
        return added;
    }

    // A parameter object with these values; the map is numbered again.
    FakeParameter& AddFake(std::vector<std::string> names)
    {
        auto added = std::make_unique<FakeParameter>(std::move(names));
        FakeParameter& result = *added;
        added->SetPlugin(this);
        AddAutomationAdapter(std::move(added));
        BuildAutomationMap();
        return result;
    }

    void InitProcessing() override
    {
        YAudioPlugin::InitProcessing();
        ++initCalls;
        const size_t length = size_t(std::max(latency, 1));
        for (auto& line : delayLines)
            line.assign(length, 0.0f);
        std::fill(std::begin(delayPositions), std::end(delayPositions), size_t(0));
    }

    void Process(float** inputs, float** outputs, int32_t count) override
    {
        pieces.push_back(count);
        if (parameter)
            seen.push_back(parameter->values[0]);
        const int32_t ins = GetEffectInputChannelCount();
        const int32_t outs = std::min(GetEffectOutputChannelCount(), int32_t(kSlotsPerBus));
        for (int32_t c = 0; c < outs; ++c)
        {
            for (int32_t i = 0; i < count; ++i)
            {
                const float x = inputs && c < ins ? inputs[c][i] * gain : 0.0f;
                outputs[c][i] = latency > 0 ? Delay(c, x) : x;
            }
        }
    }

    int32_t GetLatency() override { return latency; }
    int32_t GetTailSize() override { return tail; }
    double GetOutputClipLevel() override { return clipLevel; }

    // Exposes the parts of the road that tests drive directly.
    using YAudioPlugin::FixAudioBuffers;
    using YAudioPlugin::ProcessEventSplit;

    FakeHost host;
    float gain = 1.0f;
    int32_t latency = 0;
    int32_t tail = -1;
    double clipLevel = -1.0;
    FakeParameter* parameter = nullptr;
    std::vector<int32_t> pieces;
    std::vector<double> seen;
    int initCalls = 0;

private:
    float Delay(int32_t channel, float x)
    {
        std::vector<float>& line = delayLines[size_t(channel)];
        size_t& position = delayPositions[size_t(channel)];
        const float y = line[position];
        line[position] = x;
        position = (position + 1) % line.size();
        return y;
    }

    std::vector<float> delayLines[kSlotsPerBus];
    size_t delayPositions[kSlotsPerBus] = {};
};

// The buffers a host passes for one block: channel vectors and the bus arrays
// of 8 slots per bus that point at them. Bind points the arrays at the
// vectors again (the plug-in repairs the arrays in place).
struct HostBlock
{
    HostBlock(int32_t inputChannels, int32_t outputChannels, int32_t length, int32_t inputBuses = 1)
        : count(length), in(size_t(YAudioPlugin::kChannelSlots)), out(size_t(YAudioPlugin::kChannelSlots))
    {
        for (int32_t b = 0; b < inputBuses; ++b)
            for (int32_t c = 0; c < inputChannels; ++c)
                in[size_t(b * YAudioPlugin::kSlotsPerBus + c)].assign(size_t(length), 0.0f);
        for (int32_t c = 0; c < outputChannels; ++c)
            out[size_t(c)].assign(size_t(length), 0.0f);
        Bind();
    }

    void Bind()
    {
        for (int32_t slot = 0; slot < YAudioPlugin::kChannelSlots; ++slot)
        {
            inputs[slot] = in[size_t(slot)].empty() ? nullptr : in[size_t(slot)].data();
            outputs[slot] = out[size_t(slot)].empty() ? nullptr : out[size_t(slot)].data();
        }
    }

    // Fills input channel c of bus 0 with a sine of the frequency (cycles per
    // sample), phase-shifted by the channel, continuing at sample start.
    void FillSine(int32_t c, double cyclesPerSample, double amplitude, int64_t start = 0)
    {
        for (int32_t i = 0; i < count; ++i)
            in[size_t(c)][size_t(i)] =
                float(amplitude * std::sin(2.0 * 3.14159265358979323846 * cyclesPerSample * double(start + i) + c));
    }

    void Process(YAudioPlugin& plugin, bool replacing = true)
    {
        Bind();
        plugin.ProcessFromHost(inputs, outputs, count, replacing);
    }

    int32_t count;
    std::vector<std::vector<float>> in;
    std::vector<std::vector<float>> out;
    float* inputs[YAudioPlugin::kChannelSlots] = {};
    float* outputs[YAudioPlugin::kChannelSlots] = {};
};
