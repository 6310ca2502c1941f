#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "framework/core/YString.h"
#include "framework/dsp/YADSR.h"
#include "framework/dsp/YSpecialParameterEditors.h"
#include "plugin/adapter/ParameterSpecialBase.h"
#include "plugin/adapter/YStoredValueSource.h"
#include "plugin/core/ParameterNaming.h"

// How the settings of an ADSR appear to a host: each setting a value 0..1
// with a name, a text and a parser. Two layouts: the plain one (11 values,
// the last a reserved number) and the one with tremolo (21 values). Any
// thread; the caller holds the lock that guards the ADSR.
class YADSRValueLayout
{
public:
    enum class Kind
    {
        Plain,   // 11 values
        Tremolo, // 21 values
    };
    // How a stored setting maps to 0..1.
    enum class Mapping
    {
        Time,  // 10 x^4 seconds
        Level, // x
        Shape, // 2x - 1
        Rate,  // log10 of Hz: -2 + 4x
        Reserved,
    };

    explicit constexpr YADSRValueLayout(Kind kind) noexcept : kind_(kind) {}

    int32_t GetCount() const noexcept { return kind_ == Kind::Plain ? 11 : 21; }
    YString GetName(int32_t sub) const;
    Mapping GetMapping(int32_t sub) const noexcept;
    // The setting of the ADSR a sub-parameter shows; null for the reserved
    // values and for indices outside the layout. Inline: every value read of
    // a state save and load asks.
    double* Setting(YADSR& adsr, int32_t sub) const noexcept
    {
        Member member = nullptr;
        if (kind_ == Kind::Plain)
            member = sub >= 0 && sub < 10 ? kPlainSettings[sub] : nullptr;
        else
            member = sub >= 0 && sub < 21 ? kTremoloSettings[sub] : nullptr;
        return member ? &(adsr.*member) : nullptr;
    }

    static double ToStored(Mapping mapping, double x) noexcept;
    static double ToNormalised(Mapping mapping, double v) noexcept;
    // The text of a stored setting and the 0..1 value a typed text gives.
    YString Text(int32_t sub, double stored) const;
    double Parse(int32_t sub, const YString& text) const;

    // New random settings (the reserved, delay and fade-in settings stay).
    void Randomize(YADSR& adsr) const;

private:
    // Tables of members, not of addresses: a read builds nothing.
    using Member = double YADSR::*;
    static constexpr Member kPlainSettings[10] = {
        &YADSR::Delay,   &YADSR::Attack,    &YADSR::Hold,        &YADSR::Decay,      &YADSR::Release,
        &YADSR::Sustain, &YADSR::Smoothing, &YADSR::AttackShape, &YADSR::DecayShape, &YADSR::ReleaseShape};
    static constexpr Member kTremoloSettings[21] = {&YADSR::Delay,
                                                    &YADSR::Attack,
                                                    &YADSR::Hold,
                                                    &YADSR::Decay,
                                                    &YADSR::Release,
                                                    &YADSR::TremoloFadeIn,
                                                    nullptr,
                                                    &YADSR::Sustain,
                                                    &YADSR::Smoothing,
                                                    &YADSR::HoldLevel,
                                                    &YADSR::Tremolo,
                                                    nullptr,
                                                    nullptr,
                                                    &YADSR::AttackShape,
                                                    &YADSR::DecayShape,
                                                    &YADSR::ReleaseShape,
                                                    nullptr,
                                                    nullptr,
                                                    &YADSR::TremoloRate,
                                                    nullptr,
                                                    nullptr};

    // Whether a level is shown in decibels (the tremolo layout's sustain and
    // hold level).
    bool IsDecibelLevel(int32_t sub) const noexcept { return kind_ == Kind::Tremolo && (sub == 7 || sub == 9); }

    Kind kind_;
};

// The settings of an ADSR as consecutive values, over either special base:
// an effect's ADSR (a special parameter of kind 2, or of kind 3 with the
// tremolo layout) or a modulator's envelope-follower ADSR (the plain layout).
// Writes hold the base's lock and end with the base's notification; reads
// take no lock.
template <class Base, YADSRValueLayout::Kind Layout>
class ParameterADSRLayoutT : public Base, public YStoredValueSource
{
public:
    // The tremolo layout belongs to the effect's ADSRs only.
    static_assert(std::is_base_of_v<ParameterSpecialBase<YADSR, YADSREditor>, Base> ||
                  Layout == YADSRValueLayout::Kind::Plain);

    template <class... BaseArguments>
    explicit ParameterADSRLayoutT(BaseArguments&&... arguments) : Base(std::forward<BaseArguments>(arguments)...)
    {
        this->SetValueCount(layout_.GetCount());
        this->RememberDefaults();
    }

    void SetValue(int32_t v, bool quiet, double x) override
    {
        YADSR* adsr = this->Target();
        if (!adsr || !this->IsValueIndex(v))
            return;
        double* setting = layout_.Setting(*adsr, v);
        if (!setting && Layout == YADSRValueLayout::Kind::Plain)
        {
            std::atomic_ref<double>(reserved_).store(x, std::memory_order_relaxed); // no update, no notification
            return;
        }
        if (!setting)
            setting = &reservedSettings_[size_t(v)]; // the reserved settings of the tremolo layout
        this->RunLocked(
            [&]
            {
                // Crosses atomically: other threads read it under the editor lock only.
                std::atomic_ref<double>(*setting).store(YADSRValueLayout::ToStored(layout_.GetMapping(v), x),
                                                        std::memory_order_relaxed);
                adsr->Update();
            });
        this->Notify(quiet);
    }
    double GetValue(int32_t v) override
    {
        return this->ReadLocked(
            [&]
            {
                const double* setting = StoredSetting(v);
                return setting ? YADSRValueLayout::ToNormalised(layout_.GetMapping(v), LoadSetting(setting)) : 0.0;
            });
    }
    void GetValues(int32_t first, int32_t count, double* values) override
    {
        this->ReadLocked(
            [&]
            {
                for (int32_t k = 0; k < count; ++k)
                {
                    const double* setting = StoredSetting(first + k);
                    values[k] =
                        setting ? YADSRValueLayout::ToNormalised(layout_.GetMapping(first + k), LoadSetting(setting))
                                : 0.0;
                }
            });
    }
    YStoredValueSource* GetStoredValueSource() noexcept override { return this; }
    bool GetStoredValues(int32_t first, int32_t count, double* stored) override
    {
        return this->ReadLocked(
            [&]
            {
                for (int32_t k = 0; k < count; ++k)
                {
                    const double* setting = StoredSetting(first + k);
                    if (!setting)
                        return false;
                    stored[k] = LoadSetting(setting);
                }
                return true;
            });
    }
    YString GetName(int32_t v) override { return layout_.GetName(v); }
    YString GetFullName(int32_t v) override { return JoinWithDash(YAutomationAdapter::GetFullName(v), GetName(v)); }
    void AddFullNameParts(int32_t v, YNameParts& parts) override
    {
        parts.AddKept(this->GetOwnFullName());
        parts.Add(GetName(v));
    }
    YString GetValueName(int32_t v) override
    {
        return this->ReadLocked(
            [&]
            {
                const double* setting = StoredSetting(v);
                return setting ? layout_.Text(v, LoadSetting(setting)) : YString();
            });
    }
    YString GetValueNameFrom01(int32_t v, double x) override
    {
        return this->IsValueIndex(v) ? layout_.Text(v, YADSRValueLayout::ToStored(layout_.GetMapping(v), x))
                                     : YString();
    }
    double ParseValueName(int32_t v, const YString& text) override
    {
        return this->IsValueIndex(v) ? layout_.Parse(v, text) : 0.0;
    }
    bool IsInterpolated(int32_t /*v*/) override { return false; }
    void Randomize(double /*amount*/) override
    {
        YADSR* adsr = this->Target();
        if (!adsr)
            return;
        this->RunLocked(
            [&]
            {
                layout_.Randomize(*adsr);
                adsr->Update();
            });
        this->NotifyRandomized();
    }

    // An edit in the ADSR editor sends every value to the host.
    void ConnectEditor() override
    {
        if (YADSREditor* editor = this->GetEditor())
        {
            editor->OnChange.RemoveHandlersOf(this);
            editor->OnChange.AddHandler(this, &ParameterADSRLayoutT::SendEverything);
        }
    }
    void UpdateEditor() override
    {
        if (YADSREditor* editor = this->GetEditor())
            editor->Repaint();
    }

    double GetReservedValue() const noexcept { return reserved_; }

private:
    // The stored setting behind a value (the reserved ones included); null
    // outside the layout or without an ADSR.
    static double LoadSetting(const double* setting) noexcept
    {
        return std::atomic_ref<double>(*const_cast<double*>(setting)).load(std::memory_order_relaxed);
    }
    const double* StoredSetting(int32_t v)
    {
        YADSR* adsr = this->Target();
        if (!adsr || !this->IsValueIndex(v))
            return nullptr;
        if (const double* setting = layout_.Setting(*adsr, v))
            return setting;
        return Layout == YADSRValueLayout::Kind::Plain ? &reserved_ : &reservedSettings_[size_t(v)];
    }
    void SendEverything(const YOnNotifyParams& /*params*/) { this->SendAllAutomation(); }

    YADSRValueLayout layout_{Layout};
    double reserved_ = 0.5; // the plain layout's reserved value
    // The tremolo layout's reserved settings, which the ADSR does not hold.
    std::array<double, 21> reservedSettings_{};
};

// The effect's ADSRs and the modulators' envelope-follower ADSRs.
using ParameterSpecialBaseADSR = ParameterSpecialBase<YADSR, YADSREditor>;
using ParameterSpecialBaseCustomADSR = ParameterSpecialBaseCustom<YADSR, YADSREditor>;

// 11 values, over either base.
template <class Base>
using ParameterADSRT = ParameterADSRLayoutT<Base, YADSRValueLayout::Kind::Plain>;
// 21 values with the tremolo settings, the effect's ADSRs only.
using ParameterADSR2T = ParameterADSRLayoutT<ParameterSpecialBaseADSR, YADSRValueLayout::Kind::Tremolo>;
