// The widener shared by three threads as a host shares it: the audio thread
// processes blocks, a second thread automates every parameter the way the
// plug-in layer does, a third loads and saves the state. tools/test.sh runs
// this program under ThreadSanitizer, which reports every access that is
// neither atomic nor under the processing lock.
#include <atomic>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/platform/YLock.h"
#include "framework/platform/YXMLItem.h"
#include "tests/effect/EffectRig.h"

namespace
{
using namespace SolvimbraParameter;

constexpr int kAutomationRounds = 150;
constexpr int kStateLoads = 40;

// One value for the record, as the plug-in layer writes it: floats as
// normalised positions (now and then ramped through the override value, now
// and then typed as text), the others as their own type.
void Automate(YPluginParameterInfo& record, int round, double position)
{
    switch (record.type)
    {
    case YPluginParameterType::Float:
        if (round % 4 == 0)
        {
            record.SetFlagA(YParameterFlagsA::OverrideActive, true);
            record.SetNormalizedValue(position);
            record.SetNormalizedValue(1.0 - position);
            record.SetFlagA(YParameterFlagsA::OverrideActive, false);
        }
        else if (round % 4 == 1 && record.textCallback)
        {
            YString result;
            record.textCallback(result, record, YString::FromDouble(position * 100.0, 2));
        }
        else
            record.SetNormalizedValue(position);
        break;
    case YPluginParameterType::Int:
    {
        const YPluginParameterInfo::IntArea& area = record.asInt;
        record.SetIntValue(area.minimum + int32_t(position * (area.maximum - area.minimum)));
        break;
    }
    case YPluginParameterType::Bool:
        record.SetBoolValue(position > 0.5 ? 1 : 0);
        break;
    case YPluginParameterType::GroupHeader:
        record.SetGroupEnable(position > 0.3 ? 1 : 0);
        break;
    default:
        break;
    }
}

TEST(SolvimbraConcurrency, AutomationAndStateLoadsWhileBlocksRun)
{
    std::unique_ptr<Effect> effect = CreateEffect();
    YLock processingLock; // as the plug-in layer redirects the effect's guards
    effect->SetLock(&processingLock);
    effect->SetUpProcessing(2, 48000.0);

    // A state with both generators on, saved from another effect.
    YXMLItem state("state");
    {
        std::unique_ptr<Effect> other = CreateEffect();
        other->Parameter(CombEnabled).SetGroupEnable(1);
        other->Parameter(SpectralBands).SetIntValue(60);
        other->Parameter(CombSecondaryDepth).SetFloatValue(0.5);
        ASSERT_EQ(Send(*other, YPluginRequestCode::SaveState, YPluginArguments::State{&state}), 0);
    }

    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::atomic<bool> finite{true};
    std::thread audio(
        [&]
        {
            StereoBlock block(2, 256);
            for (uint32_t seed = 0; !stop.load(std::memory_order_relaxed) || blocks.load() < 10; ++seed)
            {
                block.FillNoise(seed);
                effect->RunPendingUpdate();
                const YPluginArguments::Process process{nullptr, block.Data(), block.Data(), block.Length()};
                EXPECT_EQ(Send(*effect, YPluginRequestCode::Process, process), 0);
                for (const std::vector<float>& channel : block.channels)
                    for (float sample : channel)
                        if (!std::isfinite(sample))
                            finite = false;
                ++blocks;
            }
        });
    std::thread automation(
        [&]
        {
            std::mt19937 random(7);
            std::uniform_real_distribution<double> position(0.0, 1.0);
            for (int round = 0; round < kAutomationRounds; ++round)
            {
                for (int32_t i = 0; i < Count; ++i)
                {
                    YPluginParameterInfo& record = effect->Parameter(Index(i));
                    Automate(record, round, position(random));
                    if (!record.HasFlagA(YParameterFlagsA::NeedsUpdate))
                        continue;
                    // Either Update before the next block, or at once through the protocol.
                    if (round % 2)
                        effect->GetInfo().RequestUpdate();
                    else
                        Send(*effect, YPluginRequestCode::ParameterChanged, YPluginArguments::ParameterChanged{i});
                }
                std::this_thread::yield();
            }
        });
    std::thread stateThread(
        [&]
        {
            for (int round = 0; round < kStateLoads; ++round)
            {
                EXPECT_EQ(Send(*effect, YPluginRequestCode::LoadState, YPluginArguments::State{&state}), 0);
                YXMLItem saved("state");
                EXPECT_EQ(Send(*effect, YPluginRequestCode::SaveState, YPluginArguments::State{&saved}), 0);
                EXPECT_TRUE(saved.HasAttribute("parameterGain"));
                std::this_thread::yield();
            }
        });
    automation.join();
    stateThread.join();
    stop = true;
    audio.join();

    EXPECT_TRUE(finite);
    EXPECT_GE(effect->GetSpectral().GetBandCount(), SolvimbraSpectral::kMinBands);
    EXPECT_LE(effect->GetSpectral().GetBandCount(), SolvimbraSpectral::kMaxBands);
}
} // namespace
