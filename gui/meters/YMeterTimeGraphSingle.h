#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/YList.h"
#include "gui/drawing/YColor.h"
#include "gui/graphs/YGraphStyle.h"
#include "gui/meters/YMeterTimeGraph.h"

template <class Base>
class YArrayGraphT;
template <class T>
class YArrayGraphFromListBase;
using YArrayGraph = YArrayGraphT<YArrayGraphFromListBase<float>>;

// One curve of a source's history, one value per pixel on the 0..1 scale of
// the source's ToTimeGraph, oldest at the left (or, in static mode, as the
// ring stands, with the block marking the write position). Stores "Visible",
// "Alpha" and "Color". GUI thread; SetHistoryLength and ClearHistory under
// the processing lock.
class YMeters::YTimeGraphSingle : public YMeters::YTimeGraph
{
public:
    static constexpr YGraphStyle kDefaultDrawingStyle = YGraphStyleFlag::LineWidth2 | YGraphStyleFlag::FillCustom;
    // Gain reduction, crest.
    static constexpr YGraphStyle kThinLineDrawingStyle = YGraphStyleFlag::LineWidth1 | YGraphStyleFlag::FillCustom;
    // The waveform's band.
    static constexpr YGraphStyle kBandDrawingStyle = YGraphStyleFlag::LineWidth1 | YGraphStyleFlag::FillSolid;
    static constexpr float kDefaultAlpha = 0.8f;

    explicit YTimeGraphSingle(const YString& name);
    ~YTimeGraphSingle() override;

    void UpdateGraphSettings() override;
    void ClearHistory() override;
    void SetHistoryLength(int32_t length) override;
    void TakeHistory() override;
    void AttachToEditor(YGraphEditor& editor) override;
    void Store(const YStoreContext& context) override;

    // An alpha of 0 means the style colour of the graph's colour index.
    YColor GetColor() const noexcept { return color_; }
    void SetColor(YColor color) noexcept { color_ = color; }
    // For controls that edit the colour and the opacity in place.
    YColor& EditColor() noexcept { return color_; }
    float& EditAlpha() noexcept { return alpha_; }
    float GetAlpha() const noexcept { return alpha_; }
    void SetAlpha(float alpha) noexcept { alpha_ = alpha; }
    YGraphStyle GetDrawingStyle() const noexcept { return drawingStyle_; }
    void SetDrawingStyle(YGraphStyle style) noexcept { drawingStyle_ = style; }
    // The curve the editor lists (YArrayGraphT.h has its type).
    YArrayGraph& GetGraph() noexcept { return *graph_; }
    const YArrayGraph& GetGraph() const noexcept { return *graph_; }
    bool IsCurveVisible() const noexcept;
    // The values the curve shows, oldest first.
    const YArray<float>& GetCurveValues() const noexcept;

protected:
    // A ring copy taken under the lock, into the array a curve reads.
    static void TakeCopy(const std::vector<float>& ring, YArray<float>& into);

    YColor color_{255, 255, 255, 0};
    float alpha_ = kDefaultAlpha;
    YGraphStyle drawingStyle_ = kDefaultDrawingStyle;
    // Kept apart so this header does not clash with the DSP headers' rounding.
    std::unique_ptr<YArrayGraph> graph_;
    YArray<float> historyCopy_;
    // Taken from the ring under the processing lock.
    std::vector<float> ringCopy_;
    int32_t ringStart_ = 0;
};
