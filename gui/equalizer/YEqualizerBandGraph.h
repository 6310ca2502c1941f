#pragma once

#include <array>
#include <cstdint>

#include "framework/core/YEvent.h"
#include "framework/core/YEventParams.h"
#include "framework/dsp/YEqualizerBase.h"
#include "gui/graphs/YGraphWithRanges.h"

class YBitmap;

// The equaliser's bands as draggable points of a frequency graph: X is the
// band's log10 frequency, Y its gain, and the handles on either side of an
// enabled band with a Q its width. A press solos the band while the
// equaliser listens automatically; a double-click toggles a band, resets a
// width, or enables the disabled band nearest to empty space; the wheel
// widens. Every change is announced at once through the point-change event
// (whose handler redesigns the filters); a right click posts the point-menu
// event. The bands and the images are borrowed. GUI thread only.
class YEqualizerBandGraph final : public YGraphWithRanges<YGraph>
{
public:
    using PointEvent = YEvent<YOnItemParams<int32_t>, YHandlerNoAdditionals>;
    static constexpr int32_t kPointCount = YEqualizerBase::kBandCount;
    static constexpr int32_t kDefaultRadius = 5;

    explicit YEqualizerBandGraph(YEqualizerBase& equalizer);

    // One image per band, centred on the point (null: numbered circles).
    void SetPointImages(const std::array<YBitmap, kPointCount>* images) noexcept { images_ = images; }
    // Raised with the band index after every change.
    PointEvent& OnPointChange() noexcept { return pointChange_; }
    // Posted with the band index when a band is right-clicked.
    PointEvent& OnPointMenu() noexcept { return pointMenu_; }

    // The band under a point of the editor (enabled bands first), or -1.
    int32_t HitTestPoint(YPoint point) const;
    // The enabled band with a Q whose width handle is under the point, or -1.
    int32_t HitTestWidth(YPoint point, bool rememberSide);
    int32_t GetPointRadius(int32_t index) const noexcept { return radius_[size_t(index)]; }

    YGraphRanges GetRanges() const override;
    void Paint(YGraphHost& editor, YDrawer& drawer) override;
    bool ProcessMessage(YGraphHost& editor, const YControlMessage& message) override;
    std::optional<YStdCursor> GetCursorAt(YGraphHost& editor, YPoint point) override;
    void SaveHelpToXML(YXMLItem& item) override;
    void UpdateRanges(YGraphHost& editor) override { UpdateMapping(editor); }
    // "point" elements, read into the six bands in order.
    bool SaveState(YXMLItem& element) override;
    void LoadState(YXMLItem& element) override;

private:
    YEqualizerBase::BandPoint& Band(int32_t index) noexcept { return equalizer_.GetBand(index); }
    const YEqualizerBase::BandPoint& Band(int32_t index) const noexcept { return equalizer_.GetBand(index); }
    bool HasWidthHandle(int32_t index) const noexcept;
    void Changed(int32_t index) { pointChange_.CallHandlers(YOnItemParams<int32_t>{nullptr, index, 0}); }
    void ClampPoints() noexcept;
    void ResetWidth(YGraphHost& editor, int32_t index);
    int32_t NearestDisabled(double x, double y) const noexcept;
    void PaintPoint(YGraphHost& editor, YDrawer& drawer, int32_t index, YColor graphColor, YColor reference);
    void ShowDragLabel(YGraphHost& editor);

    bool OnLeftDown(YPoint point);
    bool OnLeftUp(YGraphHost& editor);
    bool OnRightUp(YGraphHost& editor, YPoint point);
    bool OnDoubleClick(YGraphHost& editor, YPoint point);
    bool OnMove(YGraphHost& editor, YPoint point, uint8_t modifiers);
    bool OnWheel(YGraphHost& editor, YPoint point, const YControlMessage& message);

    YEqualizerBase& equalizer_;
    const std::array<YBitmap, kPointCount>* images_ = nullptr;
    std::array<int32_t, kPointCount> radius_;
    bool pointDrag_ = false;
    bool widthDrag_ = false;
    bool widthMirrored_ = false;
    int32_t draggedPoint_ = -1;
    int32_t widthPoint_ = -1;
    int32_t rightClickPoint_ = -1;
    YPoint last_{};
    PointEvent pointChange_;
    PointEvent pointMenu_;
};
