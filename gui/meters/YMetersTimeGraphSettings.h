#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/control/YWindow.h"
#include "gui/control/content/YTimer.h"
#include "gui/drawing/YColor.h"
#include "gui/meters/YMeters.h"

class YCaptionButton;
class YContent;
class YKnob;
class YLayoutGrid;

// The window that arranges the time graphs: time scale and its detection,
// the two level axes, static mode, the processing of hidden graphs, and per
// graph its visibility, colour and opacity, with group buttons that show or
// hide many graphs at once. It edits the block's settings and parts
// directly, so it must not outlive the panel: the block deletes it with the
// panel. GUI thread; histories are cleared or restarted under the
// processing lock.
class YMetersTimeGraphSettings : public YWindow, public YTimer
{
public:
    YMetersTimeGraphSettings(YControl* parent, YMeters& meters);
    ~YMetersTimeGraphSettings() override;

    // The groups of the rows' group paths, sorted.
    const std::vector<YString>& GetGroups() const noexcept { return groups_; }
    // The time graphs shown as rows, in the block's order.
    int32_t GetRowCount() const noexcept { return int32_t(rows_.size()); }
    YMeters::YTimeGraph& GetRow(int32_t row) const noexcept { return *rows_[size_t(row)].graph; }

    // Shows the graphs of the group and hides the others.
    void SoloGroup(int32_t group);
    // Shows or hides all graphs of the group, as the first one decides.
    void ToggleGroup(int32_t group);
    // A row's "Visible" check box changed.
    void OnRowChange(int32_t row);

    void OnTimer() override;

private:
    struct Row
    {
        YMeters::YTimeGraph* graph = nullptr; // owned by the block
        uint8_t visible = 1;                  // the check box's byte
        const YControl* opacity = nullptr;
    };

    void BuildTopControls();
    // A switch in the caption bar bound to the byte; the tip is a documentation key.
    void AddSwitchCaptionButton(const char* name, const char* caption, const char* tip, uint8_t& state,
                                void (YMetersTimeGraphSettings::*handler)(const YOnItemParams<YCaptionButton*>&));
    void BuildGroups();
    void BuildRows();
    void AddRowControls(Row& row, YControl& parent, YLayoutGrid& grid);
    // A sub-panel's caption: a square of the row's colour beside the text.
    static YContent SubPanelCaption(const YString& text, YColor color);
    void OnDetectClick(const YOnClickParams& params);
    void OnResolutionChange(const YOnNotifyParams& params);
    void OnAxisChange(const YOnNotifyParams& params);
    void OnOpacityChange(const YOnNotifyParams& params);
    void OnStaticModeClick(const YOnItemParams<YCaptionButton*>& params);
    void OnHiddenGraphsClick(const YOnItemParams<YCaptionButton*>& params);
    // After a visibility change: restart the histories unless hidden graphs
    // are processed anyway (clearing the row's graph first), then refresh.
    void AfterVisibilityChange(YMeters::YTimeGraph* cleared);
    void SetSourceStaticPositions();
    bool GroupContains(const Row& row, int32_t group) const;

    YMeters& meters_;
    YKnob* resolution_ = nullptr; // a child
    double secondsPerPixel_ = 0.005;
    int axisTypes_[2] = {0, 0};
    uint8_t staticMode_ = 1;
    uint8_t processHidden_ = 0;
    bool detect_ = false;
    std::vector<YString> groups_;
    std::vector<Row> rows_;
};
