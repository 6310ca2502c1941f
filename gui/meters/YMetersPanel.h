#pragma once

#include "gui/control/YControlGeometry.h"
#include "gui/control/YControlLink.h"

class YControl;
class YGraphEditor;
class YLayout;
class YLayoutSwitch;
class YMeters;

// The controls of a meters panel in its host: the column of buttons on a
// side, and the pages a switch layout shows one at a time (the meter bars,
// the time graph editor, the "Disabled" page). It builds them, shows the page
// and enables the buttons of a mode, and forgets them when the panel goes;
// the host owns them. The buttons act on the meters block. GUI thread.
class YMetersPanel
{
public:
    // The switch buttons' bound values.
    struct Switches
    {
        bool timeGraphs = false;
        bool staticMode = true;
        bool freeze = false;
        bool enabled = true;
    };

    explicit YMetersPanel(YMeters& meters) noexcept : meters_(meters) {}
    YMetersPanel(const YMetersPanel&) = delete;
    YMetersPanel& operator=(const YMetersPanel&) = delete;

    // The "Controls" column on a side of the host, then the "Disabled" and
    // "Meters" pages; the bars stack vertically when horizontal.
    void BuildPages(YControl& host, YSide side, bool horizontal);
    // The switch layout over the pages, with the editor as the time graph
    // page, showing the page of the mode.
    void SwitchPages(YControl& host, YGraphEditor& editor, bool enabled, bool timeGraphView);
    // The buttons in the "Controls" column.
    void BuildButtons(YSide side);
    // Shows the page of the mode (with a host) and enables its buttons.
    void ShowMode(bool enabled, bool timeGraphView, bool hasHost);
    // The panel went: its controls are forgotten.
    void Forget();

    YControl* GetControls() const noexcept { return controls_; }
    YControl* GetMetersPage() const noexcept { return metersPage_; }
    YGraphEditor* GetTimeGraphEditor() const noexcept;
    // Adds a control (a bar or an axis column) to the "Meters" page's layout.
    void AddMeterColumn(YControl& control);
    bool HasPageSwitch() const noexcept { return switchLayout_ != nullptr; }
    bool HasTimeGraphButtons() const noexcept { return timeGraphButtons_; }
    Switches& GetSwitches() noexcept { return switches_; }

private:
    YMeters& meters_; // the owner
    YControlLink controls_;
    YControlLink disabledPage_;
    YControlLink metersPage_;
    YControlLink timeGraphEditor_;
    YLayoutSwitch* switchLayout_ = nullptr; // owned by the host
    YLayout* buttonLayout_ = nullptr;       // owned by "Controls"
    YLayout* metersLayout_ = nullptr;       // owned by "Meters"
    YControlLink freezeButton_;
    YControlLink enableButton_;
    YControlLink helpButton_;
    YControlLink timeGraphSwitch_;
    YControlLink timePlus_;
    YControlLink timeMinus_;
    YControlLink staticModeButton_;
    YControlLink settingsButton_;
    YControlLink popupButton_;
    Switches switches_;
    bool showPopupButton_ = true;
    bool timeGraphButtons_ = true;
    bool showEnableButton_ = true;
    bool showFreezeButton_ = true;
};
