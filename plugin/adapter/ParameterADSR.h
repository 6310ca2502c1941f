#pragma once

#include <array>
#include <cstdint>

#include "framework/core/YString.h"
#include "framework/dsp/YADSR.h"
#include "plugin/adapter/ParameterSpecialBase.h"

class YControl;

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

    explicit YADSRValueLayout(Kind kind) noexcept : kind_(kind) {}

    int32_t GetCount() const noexcept { return kind_ == Kind::Plain ? 11 : 21; }
    YString GetName(int32_t sub) const;
    Mapping GetMapping(int32_t sub) const noexcept;
    // The setting of the ADSR a sub-parameter shows; null for the reserved
    // values and for indices outside the layout.
    double* Setting(YADSR& adsr, int32_t sub) const noexcept;

    static double ToStored(Mapping mapping, double x) noexcept;
    static double ToNormalised(Mapping mapping, double v) noexcept;
    // The text of a stored setting and the 0..1 value a typed text gives.
    YString Text(int32_t sub, double stored) const;
    double Parse(int32_t sub, const YString& text) const;

    // New random settings (the reserved, delay and fade-in settings stay).
    void Randomize(YADSR& adsr) const;

private:
    // Whether a level is shown in decibels (the tremolo layout's sustain and
    // hold level).
    bool IsDecibelLevel(int32_t sub) const noexcept { return kind_ == Kind::Tremolo && (sub == 7 || sub == 9); }

    Kind kind_;
};

// The settings of an effect's ADSR (a special parameter of kind 2 or 3) as
// consecutive values. Writes hold the effect's lock and end with the
// effect's notification.
class ParameterADSRT : public ParameterSpecialBase<YADSR, YControl>
{
public:
    ParameterADSRT(const Binding& binding, YADSRValueLayout::Kind kind);

    void SetValue(int32_t v, bool quiet, double x) override;
    double GetValue(int32_t v) override;
    YString GetName(int32_t v) override;
    YString GetFullName(int32_t v) override;
    YString GetValueName(int32_t v) override;
    YString GetValueNameFrom01(int32_t v, double x) override;
    double ParseValueName(int32_t v, const YString& text) override;
    bool IsInterpolated(int32_t /*v*/) override { return false; }
    void Randomize(double amount) override;

    double GetReservedValue() const noexcept { return reserved_; }

private:
    YADSRValueLayout layout_;
    double reserved_ = 0.5; // the plain layout's reserved value
    // The tremolo layout's reserved settings, which the ADSR does not hold.
    std::array<double, 21> reservedSettings_{};
};
