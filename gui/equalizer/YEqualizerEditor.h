#pragma once

#include <array>
#include <memory>

#include "framework/dsp/YEqualizerBase.h"
#include "gui/equalizer/YEqualizerAreasGraph.h"
#include "gui/equalizer/YEqualizerAutoListenGraph.h"
#include "gui/equalizer/YEqualizerBandGraph.h"
#include "gui/equalizer/YEqualizerShapeGraph.h"
#include "gui/graphs/YAxisRendererLabels.h"
#include "gui/graphs/YGraphEditor.h"

// The graph editor that shows and edits one equaliser: its bands (on top),
// its response curve, its frequency areas and region listening, over 20 Hz
// ... 20 kHz and -24 ... +24 dB with frequency and level axes. It owns its
// graphs, so nothing of it outlives it; the equaliser is borrowed and must
// outlive it. Every band edit redesigns the filters through the
// equaliser's lock-free publish: the audio thread never waits for the GUI.
// GUI thread only.
class YBandSettingsWindow;

class YEqualizerEditor final : public YGraphEditor
{
public:
    YEqualizerEditor(YControl* parent, const YString& identifier, YEqualizerBase& equalizer);
    ~YEqualizerEditor() override;

    YEqualizerBase& GetEqualizer() const noexcept { return equalizer_; }
    YEqualizerBandGraph& GetBandGraph() noexcept { return bandGraph_; }
    YEqualizerAutoListenGraph& GetListenGraph() noexcept { return listenGraph_; }
    YEqualizerShapeGraph& GetShapeGraph(int32_t index) noexcept { return *shapes_[size_t(index)]; }
    YEqualizerAreasGraph& GetAreasGraph() noexcept { return areasGraph_; }

    // Shows the first response curve in the style's shape colour, or both
    // curves in their own colours.
    void UpdateResponseCurveColors(bool showCurve, bool twoCurves);
    // Redesigns the filters after an edit and shows it everywhere.
    void ApplyBandEdit();
    // Repaints and refreshes every view of the equaliser's bands.
    void RefreshEqualizerViews();
    // Replaces the open band settings window by one for the band and shows it.
    void OpenBandSettings(int32_t band);
    YBandSettingsWindow* GetBandSettingsWindow() const noexcept { return bandWindow_.get(); }

private:
    void OnBandChanged(const YOnItemParams<int32_t>& params);
    void OnBandMenu(const YOnItemParams<int32_t>& params);
    // The documentation shows the first band's settings window as a
    // sub-window of the editor; it lives only for its screenshot.
    void DocumentBandSettingsWindow(const YOnItemParams<YDocumentationContext*>& params);

    YEqualizerBase& equalizer_;
    YEqualizerBandGraph bandGraph_;
    YEqualizerAutoListenGraph listenGraph_;
    std::array<std::unique_ptr<YEqualizerShapeGraph>, 2> shapes_;
    YEqualizerAreasGraph areasGraph_;
    YAxisRendererFrequencyLog frequencyAxis_;
    YAxisRendererVolumedBValues levelAxis_;
    // Kept after it closes, until the next one opens or the editor goes.
    std::unique_ptr<YBandSettingsWindow> bandWindow_;
};

// Makes the equaliser's editor "EqEditor" in the parent.
YEqualizerEditor& SetupEqualizerEditor(YControl& parent, YEqualizerBase& equalizer);
