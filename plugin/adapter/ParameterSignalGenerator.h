#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "framework/core/YString.h"
#include "framework/dsp/YSignalGenerator.h"
#include "framework/dsp/YSpecialParameterEditors.h"
#include "framework/platform/LockGuard.h"
#include "plugin/adapter/ParameterSpecialBase.h"
#include "plugin/adapter/YSignalGeneratorValues.h"
#include "plugin/adapter/YStoredValueSource.h"
#include "plugin/core/ParameterNaming.h"
#include "plugin/core/YBlockScope.h"

// One group of a signal generator's settings as consecutive values, over
// either special base: the effect's generators (ParameterSpecialBase) and the
// modulators' shapes (ParameterSpecialBaseCustom). All groups of a generator
// share the generator and its editor slot.
//
// Writes hold the base's lock and the generator's own; they only mark the
// table for rebuilding, which the generator's owner performs on the audio
// thread once per block. Every write is announced (quiet or not). Reads take
// no lock. Hosts' ramps reach the effect's generators step by step; a
// modulator's shape takes a host's value as it is (see IsInterpolated).
template <class Base, YSignalGeneratorGroup Group>
class ParameterSignalGeneratorGroupT : public Base, public YStoredValueSource
{
public:
    using Values = YSignalGeneratorValues;
    static constexpr Values kValues{Group};
    static constexpr bool kEffectGenerator =
        std::is_base_of_v<ParameterSpecialBase<YSignalGenerator, YSignalGeneratorEditor>, Base>;
    // The harmonics groups belong to the effect's generators only.
    static_assert(kEffectGenerator ||
                  (Group != YSignalGeneratorGroup::ShapeHarmonics && Group != YSignalGeneratorGroup::Harmonics));

    template <class... BaseArguments>
    explicit ParameterSignalGeneratorGroupT(BaseArguments&&... arguments)
        : Base(std::forward<BaseArguments>(arguments)...)
    {
        this->SetValueCount(kValues.GetCount());
        this->RememberDefaults();
    }

    void SetValue(int32_t v, bool /*quiet*/, double x) override
    {
        YSignalGenerator* generator = this->Target();
        if (!generator || !kValues.IsValue(v))
            return;
        this->RunLocked(
            [&]
            {
                // Inside a block only tried: while the editor renders the
                // table, the block's write waits for its next piece.
                YBlockAwareLock settings(generator->GetLock());
                if (!settings.IsHeld())
                    return;
                const Values::HarmonicsRequest request = kValues.SetValue(*generator, v, x);
                if (request == Values::HarmonicsRequest::Cancel)
                    generator->CancelHarmonicsRegeneration();
                generator->RequestUpdate(request == Values::HarmonicsRequest::Regenerate);
            });
        this->Notify(false);
    }
    double GetValue(int32_t v) override
    {
        const YSignalGenerator* generator = this->Target();
        return generator ? this->ReadLocked([&] { return kValues.GetValue(*generator, v); }) : 0.0;
    }
    void GetValues(int32_t first, int32_t count, double* values) override
    {
        const YSignalGenerator* generator = this->Target();
        if (!generator)
        {
            std::fill(values, values + count, 0.0);
            return;
        }
        this->ReadLocked([&] { kValues.GetValues(*generator, first, count, values); });
    }
    YStoredValueSource* GetStoredValueSource() noexcept override { return this; }
    bool GetStoredValues(int32_t first, int32_t count, double* stored) override
    {
        const YSignalGenerator* generator = this->Target();
        if (!generator)
            return false;
        this->ReadLocked([&] { kValues.GetStoredValues(*generator, first, count, stored); });
        return true;
    }
    YString GetName(int32_t v) override { return kValues.GetName(v); }
    YString GetFullName(int32_t v) override
    {
        YNameParts parts;
        AddFullNameParts(v, parts);
        return parts.Joined();
    }
    void AddFullNameParts(int32_t v, YNameParts& parts) override
    {
        parts.AddKept(this->GetOwnFullName());
        parts.Add(GetName(v));
        parts.Add(YString(kValues.GetFullNameSuffix()));
    }
    YString GetValueName(int32_t v) override
    {
        const YSignalGenerator* generator = this->Target();
        return generator ? this->ReadLocked([&] { return kValues.GetText(*generator, v); }) : YString();
    }
    YString GetValueNameFrom01(int32_t v, double x) override { return kValues.GetTextAt(v, x); }
    double ParseValueName(int32_t v, const YString& text) override { return kValues.Parse(v, text); }
    // A ramp runs in the generator's settings themselves, where a host reads
    // its values back. A modulator draws its shape once per block, at the
    // block's first piece, where the ramp still stands at its start: a ramp
    // would only delay the host's value by a block and show the host values
    // it never set, so a modulator's shape takes no ramps.
    bool IsInterpolated(int32_t v) override { return kEffectGenerator && kValues.IsValue(v); }
    // The generator's settings change only through these objects and under
    // the plug-in's settings access; the harmonics also when the generator
    // regenerates them on the audio thread, so those are read every block.
    YRampTracking GetRampTracking() override
    {
        const bool regenerated =
            Group == YSignalGeneratorGroup::ShapeHarmonics || Group == YSignalGeneratorGroup::Harmonics;
        return regenerated ? YRampTracking::Polled : YRampTracking::Announced;
    }
    int32_t GetStepCount(int32_t v) override { return kValues.GetStepCount(v); }

    void Randomize(double amount) override
    {
        YSignalGenerator* generator = this->Target();
        if (!generator)
            return;
        bool changed = false;
        this->RunLocked([&] { changed = kValues.Randomize(*generator, amount); });
        if (changed)
            this->NotifyRandomized();
    }

    // A repaint of the editor and of the view that shows this group.
    void UpdateEditor() override
    {
        YSignalGeneratorEditor* editor = this->GetEditor();
        if (!editor)
            return;
        editor->Repaint();
        switch (Group)
        {
        case YSignalGeneratorGroup::StepValues:
        case YSignalGeneratorGroup::StepTypes:
            editor->InvalidateStepSequencer();
            break;
        case YSignalGeneratorGroup::Harmonics:
            editor->UpdateHarmonicsView();
            break;
        default:
            editor->InvalidateViewer();
            break;
        }
    }

    // Edits in the editor are sent to the host: this group's handlers on the
    // editor's events replace any added before.
    void ConnectEditor() override
    {
        YSignalGeneratorEditor* editor = this->GetEditor();
        if (!editor)
            return;
        editor->RemoveHandlersOf(this);
        using Self = ParameterSignalGeneratorGroupT;
        switch (Group)
        {
        case YSignalGeneratorGroup::Shape:
            editor->OnChange.AddHandler(this, &Self::SendEverything);
            break;
        case YSignalGeneratorGroup::StepValues:
            editor->OnStepValue.AddHandler(this, &Self::SendStepValue);
            break;
        case YSignalGeneratorGroup::StepTypes:
            editor->OnStepType.AddHandler(this, &Self::SendStepType);
            break;
        case YSignalGeneratorGroup::Transformations:
            editor->OnTransformationChange.AddHandler(this, &Self::SendEverything);
            editor->OnPhaseChange.AddHandler(this, &Self::SendPhase);
            break;
        case YSignalGeneratorGroup::ShapeHarmonics:
            editor->OnShapeHarmonicLevel.AddHandler(this, &Self::SendShapeHarmonicLevel);
            editor->OnShapeHarmonicPhase.AddHandler(this, &Self::SendShapeHarmonicPhase);
            break;
        case YSignalGeneratorGroup::Harmonics:
            editor->OnHarmonicsGeneratorChange.AddHandler(this, &Self::SendGeneratorSettings);
            editor->OnHarmonicLevel.AddHandler(this, &Self::SendHarmonicLevel);
            editor->OnHarmonicPhase.AddHandler(this, &Self::SendHarmonicPhase);
            break;
        }
    }

private:
    static constexpr int32_t kGeneratorSettings = 10;
    static constexpr int32_t kPublishedHarmonics = 64;

    void SendEverything(const YOnNotifyParams& /*params*/) { this->SendAllAutomation(); }
    void SendPhase(const YOnNotifyParams& /*params*/) { this->SendAutomation(0); }
    void SendGeneratorSettings(const YOnNotifyParams& /*params*/)
    {
        for (int32_t s = 0; s < kGeneratorSettings; ++s)
            this->SendAutomation(s);
    }
    void SendStepValue(const YOnItemParams<int>& params) { this->SendAutomation(params.item); }
    // The host registers the new type even when it equals the last one sent.
    void SendStepType(const YOnItemParams<int>& params)
    {
        if (kValues.IsValue(params.item))
            this->SendAutomationValueWithChange(params.item, GetValue(params.item));
    }
    void SendShapeHarmonicLevel(const YOnItemParams<int>& params)
    {
        if (params.item >= 0)
            this->SendAutomation(2 * params.item);
    }
    void SendShapeHarmonicPhase(const YOnItemParams<int>& params)
    {
        if (params.item >= 0)
            this->SendAutomation(2 * params.item + 1);
    }
    void SendHarmonicLevel(const YOnItemParams<int>& params)
    {
        if (params.item >= 0 && params.item < kPublishedHarmonics)
            this->SendAutomation(2 * params.item + kGeneratorSettings);
    }
    void SendHarmonicPhase(const YOnItemParams<int>& params)
    {
        if (params.item >= 0 && params.item < kPublishedHarmonics)
            this->SendAutomation(2 * params.item + kGeneratorSettings + 1);
    }
};

// The effect's generators.
using ParameterSpecialBaseSignalGenerator = ParameterSpecialBase<YSignalGenerator, YSignalGeneratorEditor>;
// The modulators' shapes.
using ParameterSpecialBaseCustomSignalGenerator = ParameterSpecialBaseCustom<YSignalGenerator, YSignalGeneratorEditor>;

// The groups by name; the first four exist over both bases, the harmonics
// groups only over the effect's.
template <class Base>
using ParameterSignalGeneratorT = ParameterSignalGeneratorGroupT<Base, YSignalGeneratorGroup::Shape>;
template <class Base>
using ParameterSignalGeneratorStepSequencerT = ParameterSignalGeneratorGroupT<Base, YSignalGeneratorGroup::StepValues>;
template <class Base>
using ParameterSignalGeneratorStepSequencerTypesT =
    ParameterSignalGeneratorGroupT<Base, YSignalGeneratorGroup::StepTypes>;
template <class Base>
using ParameterSignalGeneratorTransformationsT =
    ParameterSignalGeneratorGroupT<Base, YSignalGeneratorGroup::Transformations>;
using ParameterSignalGeneratorShapeHarmonicsT =
    ParameterSignalGeneratorGroupT<ParameterSpecialBaseSignalGenerator, YSignalGeneratorGroup::ShapeHarmonics>;
using ParameterSignalGeneratorHarmonicsT =
    ParameterSignalGeneratorGroupT<ParameterSpecialBaseSignalGenerator, YSignalGeneratorGroup::Harmonics>;
