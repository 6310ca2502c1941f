#pragma once

#include <cstdint>

#include "framework/core/YString.h"
#include "framework/dsp/YEnvelope.h"
#include "plugin/adapter/ParameterSpecialBase.h"

class YControl;

// An effect's control-point envelope (a special parameter of kind 4) as four
// values for each of its first points: X, Y, curvature and smoothness. Sub s
// is value s mod 4 of point s / 4; points beyond the envelope read 0 and take
// no writes. Reads and writes hold the effect's lock.
class ParameterEnvelopeT : public ParameterSpecialBase<YEnvelope, YControl>
{
public:
    static constexpr int32_t kValueCount = 20;

    explicit ParameterEnvelopeT(const Binding& binding);

    void SetValue(int32_t v, bool quiet, double x) override;
    double GetValue(int32_t v) override;
    YString GetName(int32_t v) override;
    YString GetFullName(int32_t v) override;
    YString GetValueName(int32_t v) override;
    YString GetValueNameFrom01(int32_t v, double x) override;
    double ParseValueName(int32_t v, const YString& text) override;
    bool IsInterpolated(int32_t /*v*/) override;
    void Randomize(double /*amount*/) override {}

private:
    YEnvelopePoint* PointOf(int32_t v) const noexcept;
    double Normalised(int32_t v) const noexcept;
};
