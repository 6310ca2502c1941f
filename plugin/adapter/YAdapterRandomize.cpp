// Randomisation of the plug-in's settings, its modulators and its
// multiparameters.
#include <algorithm>
#include <cmath>

#include "framework/core/YDepthScope.h"
#include "framework/core/YException.h"
#include "framework/core/YRandomState.h"
#include "framework/platform/LockGuard.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/adapter/YModulationLocks.h"
#include "plugin/core/YAllPluginLocks.h"
#include "plugin/core/YAudioEffectPlugin.h"
#include "plugin/core/YSettingsAccess.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// A draw of the program-wide generator: bits 16 to 31 of the new state.
uint32_t Draw() noexcept
{
    // Gives 0 to 65535: a new state of 0x12345678 gives 0x1234.
    return uint32_t(g_RandomState32.Next() >> 16) & 0xFFFFu;
}

using DepthScope = YDepthScope;

} // namespace

void Adapter::GenerateRandomLFOSettings()
{
    YGuardedVoid("GenerateRandomLFOSettings",
                 [&]
                 {
                     // Leaves before any draw; with no modulators n below would be 0 and the
                     // remainder undefined.
                     if (modulators_.empty())
                         return;
                     const bool randomise = (Draw() & 1u) != 0;
                     // All three, in their order: ResetProcessing below takes them again.
                     YAllPluginLocks locks(*this);
                     if (randomise)
                     {
                         // Targets go back before Randomize gives the modulators new settings, so
                         // that no target stays at a modulated value.
                         for (const auto& modulator : modulators_)
                             if (modulator->IsEnabled())
                                 modulator->RestoreTargets();
                         // k runs from 0 to n - 1, so at most three modulators go on. With 6
                         // modulators n is 4; a draw of 10 gives k = 2, which enables and
                         // randomises the first two and switches the other four off. With a single
                         // modulator k is 0 and it goes off.
                         const uint32_t n = uint32_t(std::min<size_t>(modulators_.size(), 4));
                         const uint32_t k = Draw() % n;
                         for (uint32_t i = 0; i < modulators_.size(); ++i)
                         {
                             YAdapterModulator& modulator = *modulators_[i];
                             modulator.SetEnabled(i < k);
                             if (i < k)
                                 modulator.Randomize();
                         }
                         ResetProcessing();
                         return;
                     }
                     // Each running modulator gives its targets back as it goes off.
                     for (const auto& modulator : modulators_)
                     {
                         YTargetListAccess targets(this, ModulatorTargetListLock());
                         // Without the target lists the loop stops, and this modulator and those
                         // after it stay as they were.
                         if (!targets.IsHeld())
                             return;
                         modulator->SetEnabled(false);
                     }
                 });
}

// Multiparameters are reset here, not randomised; that is left to
// GenerateRandomSettingsForMultiParameters. The modulators are drawn only for an effect that has
// input channels.
void Adapter::GenerateSubSystemRandomSettings()
{
    if (GetEffectInputChannelCount() > 0)
        GenerateRandomLFOSettings();
    for (const auto& multiParameter : multiParameters_)
        multiParameter->ResetSettings();
    if (arpeggiator_ && arpeggiator_->IsOn())
        arpeggiator_->LoadRandomPreset();
}

void Adapter::GenerateRandomSettings(double amount)
{
    {
        // A depth and not a flag, because GenerateRandomSettingsSmart calls this method inside its
        // own scope, which must still count after this one ends.
        DepthScope depth(randomizingDepth_);
        YGuardedVoid("YAudioEffectPluginToAudioPluginAdapter::GenerateRandomSettings",
                     [&]
                     {
                         {
                             YAllPluginLocks locks(*this);
                             for (int32_t i = 0; i < GetAutomationAdapterCount(); ++i)
                                 GetAutomationAdapterAt(i).Randomize(amount);
                             // Doubles near 1 lie about 1e-16 apart, so this means exactly 1.0; an
                             // amount of 0.99 skips the subsystems.
                             if (std::fabs(amount - 1.0) < 1e-20)
                                 GenerateSubSystemRandomSettings();
                         }
                         // The compensation follows the new settings; it measures
                         // blocks, so no lock may keep them out.
                         ComputeAGCGain();
                     });
    }
    SendAllAutomation();
}

void Adapter::GenerateRandomSettingsSmart(bool full)
{
    {
        DepthScope depth(randomizingDepth_);
        YGuardedVoid("YAudioEffectPluginToAudioPluginAdapter::GenerateRandomSettingsSmart",
                     [&]
                     {
                         bool everything = false;
                         {
                             YAllPluginLocks locks(*this);
                             const int32_t n = mainPresets_ ? mainPresets_->RandomizeFromPresetTree() : 0;
                             // With full set, everything is randomised when there are no
                             // candidates, else about one time in n. For n = 5 a draw of 10 does
                             // so and 12 does not. The test of n comes first, since a remainder by
                             // 0 is undefined.
                             everything = full && (n <= 0 || Draw() % uint32_t(n) == 0);
                         }
                         // Called with the locks released, because GenerateRandomSettings ends in
                         // ComputeAGCGain, which no lock may keep from its blocks.
                         if (everything)
                             GenerateRandomSettings(1.0);
                         {
                             // Runs in both cases; after a full pass the groups' presets go on top
                             // of the random values.
                             YAllPluginLocks locks(*this);
                             if (effect_)
                             {
                                 effect_->RandomizeGroupsFromPresets();
                                 effect_->RandomizeSpecialParameters();
                             }
                             GenerateSubSystemRandomSettings();
                         }
                         ComputeAGCGain();
                     });
    }
    SendAllAutomation();
}

void Adapter::GenerateRandomSettingsForMultiParameters(double amount)
{
    {
        DepthScope depth(randomizingDepth_);
        YGuardedVoid("YAudioEffectPluginToAudioPluginAdapter::GenerateRandomSettingsForMultiParameters",
                     [&]
                     {
                         if (multiParameters_.empty())
                             return;
                         YAllPluginLocks locks(*this);
                         for (const auto& multiParameter : multiParameters_)
                         {
                             YPluginParameterInfo* value = multiParameter->GetValueRecord();
                             // A multiparameter with no value record or no name is passed over and
                             // keeps its value.
                             if (!value || multiParameter->GetName().IsEmpty())
                                 continue;
                             YPlugin::RandomizeParameter(*value, true, amount);
                             multiParameter->ApplyValue(true);
                         }
                         ResetProcessing();
                     });
    }
    // Reached even without multiparameters, as the return above leaves only the guarded body.
    SendAllAutomation();
}
