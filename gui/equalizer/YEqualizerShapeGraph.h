#pragma once

#include <memory>

#include "framework/dsp/YEqualizerSections.h"
#include "gui/graphs/YFunctionGraphBaseT.h"

class YEqualizerBase;

// The equaliser's total frequency response as a curve over 20 Hz ... 20 kHz
// and -24 ... +24 dB, filled down to 0 dB. Each paint designs a private copy
// of the sections from the bands (never the audio thread's) and evaluates
// it once per pixel column; values beyond the range are drawn at its edge.
// The equaliser is borrowed. GUI thread only.
class YEqualizerShapeGraph final : public YFunctionGraphBaseT<YGraph>
{
public:
    static constexpr double kLevelRange = 24.0; // dB either side of 0

    explicit YEqualizerShapeGraph(YEqualizerBase& equalizer);

    // The response in dB at log10 Hz, from the last snapshot.
    double ComputeResponse(double log10Hz) const;
    // Designs the snapshot from the equaliser's bands now.
    void TakeSnapshot();

    YGraphRanges GetRanges() const override;
    void Paint(YGraphHost& editor, YDrawer& drawer) override;

private:
    YEqualizerBase& equalizer_;
    std::unique_ptr<YEqualizerSections> snapshot_;
    double sampleRate_ = 0.0;
};
