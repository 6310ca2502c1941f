#pragma once

#include <cstdint>

#include "framework/dsp/YEqualizerBase.h"
#include "plugin/core/YAutomationAdapter.h"

// Presents an equaliser's six bands to a plug-in's automation as 42 values,
// seven per band (YEqualizerBandParameters.h). It reaches a host only once an
// owner attaches it to a plug-in. Value operations run where the plug-in
// applies automation, the audio thread included: a change redesigns the
// sections, which never waits or allocates.
class YEqualizerAutomationAdapter final : public YAutomationAdapter
{
public:
    explicit YEqualizerAutomationAdapter(YEqualizerBase& equalizer);

    // Writes the band field; unless quiet, redesigns and queues an editor refresh.
    void SetValue(int32_t v, bool quiet, double value) override;
    double GetValue(int32_t v) override;
    YString GetName(int32_t v) override;
    YString GetValueName(int32_t v) override;
    YString GetValueNameFrom01(int32_t v, double value) override;
    double ParseValueName(int32_t v, const YString& text) override;
    bool IsInterpolated(int32_t v) override;
    bool IsValueRandomizable(int32_t v) override;
    // Ramps move the filters with them.
    void SetRampValue(int32_t v, double value) override;
    void FinishRamp(int32_t v, double target) override;
    void Randomize(double amount) override;

    // Sends the band's parameters first..last (0..6) that changed since they
    // were last sent; nothing without a plug-in.
    void SendBandAutomation(int32_t band, int32_t first, int32_t last);

private:
    void SetAndRedesign(int32_t v, double value);

    YEqualizerBase& equalizer_;
};
