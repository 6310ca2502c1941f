/*
 * Lets the user edit the time graph settings through controls bound to plain members or to the
 * graphs themselves. Settings of the meters are copied into members while the window is built, a
 * control changes its member through a link, and the change handler writes the member back to the
 * meters. Colour and opacity skip the copy and are edited in the graph. The constructor must
 * finish collecting rows and groups before it builds their controls, since these keep addresses
 * and indices into both lists. Visibility changes, from a check box or a group button, end in one
 * shared step that restarts histories where needed and refreshes the panel.
 */
#include "gui/meters/YMetersTimeGraphSettings.h"

#include <algorithm>
#include <memory>

#include "framework/core/YTranslation.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "framework/platform/LockGuard.h"
#include "framework/values/YValueEnum.h"
#include "framework/values/YValueScaleSqr.h"
#include "framework/values/YValueUnitKinds.h"
#include "gui/control/YCaptionButton.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/meters/YMeterSource.h"
#include "gui/meters/YMeterTimeGraphSingle.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YButtonBar.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YColorSelectButton.h"
#include "gui/widgets/YDialogBuilding.h"
#include "gui/widgets/YKnob.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/YSwitcher.h"
#include "gui/widgets/YValueButton.h"

namespace
{
constexpr int32_t kDetectRefreshMs = 500;
constexpr uint8_t kGroupNameFlags = 24;
using AxisTypeValue = YValueEnum<kAxisRendererLevelGeneralizedTypeNames>;

// The parts of a group path ("Global,Peak meter").
std::vector<YString> SplitGroupPath(const YString& path)
{
    std::vector<YString> parts;
    YString part;
    for (int32_t i = 0; i < path.Length(); ++i)
    {
        const YChar c = path.CharAt(i);
        if (c == u',')
        {
            parts.push_back(part);
            part = YString();
        }
        else
            part.Append(YString::FromChar(c));
    }
    // The last part has no comma after it, so it is added here. An empty path thus gives one empty
    // part, and "A,,B" gives an empty one in the middle; the constructor skips such parts.
    parts.push_back(part);
    return parts;
}

YString SettingsDocumentation(const char* key)
{
    YModule* module = GetModuleInstance();
    // Without a module instance the text is empty, so the button is still made, just with an empty
    // tip.
    return module ? module->LoadDocumentation(key) : YString();
}
} // namespace

YMetersTimeGraphSettings::YMetersTimeGraphSettings(YControl* parent, YMeters& meters)
    : YWindow(parent, "TimeGraphSettings", YTranslate("Time graph settings"), 1), meters_(meters)
{
    YCloseButtonBar closeBar;
    CreateCloseButtonBar(closeBar, *this);
    BuildTopControls();
    // The pointers are collected first, then walked in the order of the meters' indices, which
    // becomes the order of the rows.
    for (YMeters::YTimeGraph* graph :
         [&]
         {
             std::vector<YMeters::YTimeGraph*> graphs;
             for (int32_t i = 0; i < meters_.GetTimeGraphCount(); ++i)
                 graphs.push_back(&meters_.GetTimeGraph(i));
             return graphs;
         }())
    {
        // A graph without a visible view gets no row, so its groups are not listed on its account
        // and the group buttons leave it alone.
        if (!graph->IsViewVisible())
            continue;
        rows_.push_back(Row{graph, uint8_t(graph->IsShown() ? 1 : 0)});
        // Names compare as texts do everywhere: without regard to case.
        for (const YString& group : SplitGroupPath(graph->GetGroupPath()))
        {
            // The search finds the place that keeps the list sorted, and the test below inserts
            // only when no equal name is there. With "Peak" listed, a later "peak" adds nothing
            // and the first spelling stays.
            const auto at =
                std::lower_bound(groups_.begin(), groups_.end(), group,
                                 [](const YString& a, const YString& b) { return YString::Compare(a, b) < 0; });
            if (!group.IsEmpty() && (at == groups_.end() || YString::Compare(*at, group) != 0))
                groups_.insert(at, group);
        }
    }
    // From here on rows_ must not grow or be reordered: the check boxes link to the bytes inside
    // its elements, and their handlers hold row indices. The same goes for groups_ and the indices
    // held by the group buttons.
    BuildGroups();
    BuildRows();
}

YMetersTimeGraphSettings::~YMetersTimeGraphSettings()
{
    // Ends the timer before the members that OnTimer uses are destroyed. The base classes are
    // destroyed after them, which would be too late.
    Stop();
}

void YMetersTimeGraphSettings::BuildTopControls()
{
    YContainer& top = Make<YContainer>("Top");
    MakeLayout<YLayoutTop>().Add(top);
    YLayoutGrid& grid = top.MakeLayout<YLayoutGrid>(2, 0);

    // The knob is linked to this member, so the current value must be in it before the knob is
    // made.
    secondsPerPixel_ = meters_.GetSecondsPerPixel();
    // The limits, 1e-6 to 1 second per pixel, are the ones OnResolutionChange clamps to; change
    // both together.
    auto time = std::make_unique<YValueTimeMS>(YValueLink<double>::Over(secondsPerPixel_), 1e-6, 1.0);
    auto scaled = std::make_unique<YValueScalePower<4>>(std::move(time));
    YKnob& knob = top.Make<YKnob>("value", YValueBinding::Own(std::move(scaled)));
    knob.SetHelp(YTranslate("<name>Resolution</name> controls the time it takes for the graph to move one pixel. "
                            "Therefore this actually controls speed."));
    knob.GetChangeEvent().AddHandler(this, &YMetersTimeGraphSettings::OnResolutionChange);
    CreateLabelledControl(top, YContent::FromText(YTranslate("Resolution")), knob);
    resolution_ = &knob;

    if (meters_.IsDetectionAvailable())
    {
        detect_ = meters_.GetDetectSecondsPerPixel();
        YButton& detect = top.Make<YButton>("Detect", YContent::FromText(YTranslate("Detect")));
        detect.SetSwitchable(true);
        detect.SetSwitchedLink(YBoolLink::To(detect_));
        detect.SetLayoutRatio(YPoint{0, detect.GetLayoutRatio().y});
        detect.SetHelp(YTranslate(
            "<name>Detect</name> enables automatic pitch detection, which lets the plugin detect and update the "
            "<reference>Resolution</reference> on the fly. This turns the analyser into an oscilloscope of "
            "individual signal periods; it rarely fits one period exactly and drifts slightly, more so at higher "
            "frequencies."));
        detect.GetPressEvent().AddHandler(this, &YMetersTimeGraphSettings::OnDetectClick);
        // A row of its own: the labels below stay beside their switchers.
        grid.Add(detect);
        grid.SkipCell();
        // The timer is started only where detection can be switched on, because it serves to bring
        // detected resolutions into the knob.
        Start(kDetectRefreshMs);
    }

    for (int32_t axis = 0; axis < 2; ++axis)
    {
        // Index 0 is the left axis and 1 the right one, here as in OnAxisChange. The enum is kept
        // as an int because the switcher's value links to an int.
        axisTypes_[axis] = int(meters_.GetAxisType(axis));
        auto value = std::make_unique<AxisTypeValue>(YValueLink<int>::Over(axisTypes_[axis]));
        YSwitcher& switcher =
            top.Make<YSwitcher>(axis == 0 ? "Axis1" : "Axis2", YValueBinding::Own(std::move(value)), true);
        switcher.GetChangeEvent().AddHandler(this, &YMetersTimeGraphSettings::OnAxisChange);
        CreateLabelledControl(top, YContent::FromText(YTranslate(axis == 0 ? "Left axis" : "Right axis")), switcher);
    }

    if (meters_.IsStaticModeAvailable())
    {
        staticMode_ = meters_.IsTimeGraphStatic() ? 1 : 0;
        AddSwitchCaptionButton("TimeGraphStatic", "Static mode", "FM_TimeGraphStatic", staticMode_,
                               &YMetersTimeGraphSettings::OnStaticModeClick);
    }
    processHidden_ = meters_.GetProcessHiddenGraphs() ? 1 : 0;
    AddSwitchCaptionButton("ProcessHiddenGraphs", "Process hidden graphs", "FM_ProcessHiddenGraphs", processHidden_,
                           &YMetersTimeGraphSettings::OnHiddenGraphsClick);
}

void YMetersTimeGraphSettings::AddSwitchCaptionButton(
    const char* name, const char* caption, const char* tip, uint8_t& state,
    void (YMetersTimeGraphSettings::*handler)(const YOnItemParams<YCaptionButton*>&))
{
    // The button keeps the address of the byte, so the state passed in must be a member of the
    // window and not a local. The click handlers read the new state from that same byte.
    auto button = std::make_unique<YCaptionButton>(name, -1, true, &state);
    button->caption = YTranslate(caption);
    button->toolTip = SettingsDocumentation(tip);
    button->clickEvent.AddHandler(this, handler);
    AddCaptionButton(std::move(button));
}

void YMetersTimeGraphSettings::BuildGroups()
{
    if (groups_.empty())
        return;
    YPanel& panel = Make<YPanel>("Groups", true);
    panel.SetCaption(YTranslate("Groups"), YCaptionType::Small);
    panel.SetLayoutRatio(YPoint{0, panel.GetLayoutRatio().y});
    panel.SetHelp(YTranslate("<name>Groups panel</name> lets you show or hide multiple graphs at once using "
                             "provided groups."));
    MakeLayout<YLayoutLeft>().Add(panel);
    YLayoutGrid& grid = panel.MakeLayout<YLayoutGrid>(3, 0);
    // One grid line for each group, filling the three columns: the name, Solo, and Show/Hide.
    for (int32_t g = 0; g < int32_t(groups_.size()); ++g)
    {
        grid.Add(panel.Make<YStatic>("Group", YContent::FromText(groups_[size_t(g)], kGroupNameFlags), false));
        for (const bool solo : {true, false})
        {
            YButton& button = panel.Make<YButton>(solo ? "Solo" : "Show",
                                                  YContent::FromText(YTranslate(solo ? "Solo" : "Show/Hide")));
            // g and solo are captured by value, as the button is pressed long after both loop
            // variables are gone. The index stays valid because groups_ is filled only in the
            // constructor.
            button.GetPressEvent().AddHandler(this,
                                              [this, g, solo](const YOnClickParams& /*params*/)
                                              {
                                                  if (solo)
                                                      SoloGroup(g);
                                                  else
                                                      ToggleGroup(g);
                                              });
            grid.Add(button);
        }
    }
}

YContent YMetersTimeGraphSettings::SubPanelCaption(const YString& text, YColor color)
{
    YString markup("<tr><td width=16 valign=center><rectangle color=");
    markup.Append(ColorToHexText(color));
    markup.Append(YString(" width=12 height=12 /></td><td>"));
    markup.Append(text);
    markup.Append(YString("</td>"));
    YContent content(std::make_unique<YContentData>());
    YContentData::ForChange(content).SetSTMLText(markup);
    return content;
}

void YMetersTimeGraphSettings::BuildRows()
{
    YPanel& graphs = Make<YPanel>("Graphs", true);
    graphs.SetCaption(YTranslate("Graphs"), YCaptionType::Small);
    graphs.SetHelp(YTranslate("<name>Graphs panel</name> contains all available graphs and lets you show or hide "
                              "each of them, and change visual properties."));
    MakeLayout<YLayoutClient>(YStackDirection::Column).Add(graphs);
    YContainer& global = graphs.Make<YContainer>("GlobalGraphs");
    graphs.MakeLayout<YLayoutTop>().Add(global);
    YControl* rowParent = &global;
    // Rows ahead of the first non-empty second text go into this grid; rowParent and grid then
    // move on to each new sub-panel.
    YLayoutGrid* grid = &global.MakeLayout<YLayoutGrid>(3, 0);
    // A run of rows with the same second text gets a collapsed panel of its own.
    YLayoutGrid* subPanels = nullptr;
    YString previousText;
    for (Row& row : rows_)
    {
        YMeters::YTimeGraph& graph = *row.graph;
        auto* single = dynamic_cast<YMeters::YTimeGraphSingle*>(&graph);
        const YString& text = graph.GetSecondText();
        // A new panel opens when the text differs from the row before, so equal texts must be
        // neighbours to share one. Second texts A, A, B give two panels, while A, B, A gives
        // three.
        if (!text.IsEmpty() && text != previousText)
        {
            // The grid for the sub-panels is made with the first of them, so a panel whose graphs
            // have no second text has no empty grid.
            if (!subPanels)
                subPanels = &graphs.MakeLayout<YLayoutGrid>(2, 0);
            YPanel& panel = graphs.Make<YPanel>(text, true);
            panel.SetCaption(text, YCaptionType::Small);
            // The square takes the colour of the run's first graph, or a default colour when that
            // graph is not a single one.
            panel.SetCaptionContent(SubPanelCaption(text, single ? single->GetColor() : YColor()));
            panel.EditFlags().collapsable = true;
            panel.SetCollapsed(true);
            subPanels->Add(panel);
            rowParent = &panel;
            grid = &panel.MakeLayout<YLayoutGrid>(3, 0);
        }
        previousText = text;
        AddRowControls(row, *rowParent, *grid);
    }
}

void YMetersTimeGraphSettings::AddRowControls(Row& row, YControl& parent, YLayoutGrid& grid)
{
    YMeters::YTimeGraph& graph = *row.graph;
    // The check box writes straight into the row's byte, so OnRowChange finds the new state there.
    YCheckBox& check =
        parent.Make<YCheckBox>(graph.GetName(), YContent::FromText(graph.GetName()), YByteLink::To(row.visible));
    check.SetLayoutRatio(YPoint{0, check.GetLayoutRatio().y});
    // The index is the distance from the start of the list, so row must be a reference to an
    // element of rows_ and not to a copy.
    const int32_t index = int32_t(&row - rows_.data());
    check.GetChangeEvent().AddHandler(this, [this, index](const YOnNotifyParams& /*params*/) { OnRowChange(index); });
    grid.Add(check);
    auto* single = dynamic_cast<YMeters::YTimeGraphSingle*>(&graph);
    if (!single)
    {
        // Other graphs offer no colour or opacity here. Two empty cells fill their columns, so
        // that the next check box starts a new line of the three-column grid.
        grid.Add(parent.Make<YStatic>("None", YContent::FromText(YString()), false));
        grid.Add(parent.Make<YStatic>("None", YContent::FromText(YString()), false));
        return;
    }
    YString colorName = graph.GetName();
    colorName.Append(YString("Color"));
    // Linked to the graph's own colour, as the opacity below is linked to its alpha. There is no
    // copy to write back, so the shared handler just refreshes the parts.
    YColorSelectButton& color = parent.Make<YColorSelectButton>(colorName, YColorLink::To(single->EditColor()));
    color.SetControlType(YControlType::NoBackground);
    color.SetDefaultSizeByStyle();
    color.SetLayoutRatio(YPoint{0, color.GetLayoutRatio().y});
    color.GetChangeEvent().AddHandler(this, &YMetersTimeGraphSettings::OnOpacityChange);
    grid.Add(color);
    auto opacity = std::make_unique<YValuePercentsF>(YValueLink<float>::Over(single->EditAlpha()), 0.0f, 1.0f);
    YValueButton& button = parent.Make<YValueButton>("Opacity", YValueBinding::Own(std::move(opacity)), true);
    button.GetChangeEvent().AddHandler(this, &YMetersTimeGraphSettings::OnOpacityChange);
    grid.Add(button);
    // Set for single graphs only; for the others it stays null.
    row.opacity = &button;
}

// --- Handlers ---------------------------------------------------------------------------

void YMetersTimeGraphSettings::OnTimer()
{
    // While detection is on, the resolution can change without the user, so the member behind the
    // knob is read again and the knob redrawn. With detection off the member is left alone and
    // keeps what the user set.
    if (meters_.GetDetectSecondsPerPixel() && resolution_)
    {
        secondsPerPixel_ = meters_.GetSecondsPerPixel();
        resolution_->Invalidate();
    }
}

void YMetersTimeGraphSettings::OnDetectClick(const YOnClickParams& /*params*/)
{
    // The switch is linked to detect_, so the member already holds the new state.
    meters_.SetDetectSecondsPerPixel(detect_);
}

void YMetersTimeGraphSettings::OnResolutionChange(const YOnNotifyParams& /*params*/)
{
    // Keeps the value within the knob's own range: 2.0 would be passed on as 1.0.
    meters_.SetSecondsPerPixel(std::clamp(secondsPerPixel_, 1e-6, 1.0));
}

void YMetersTimeGraphSettings::OnAxisChange(const YOnNotifyParams& /*params*/)
{
    // One handler serves both switchers, so both types are written whichever changed; the
    // unchanged one gets its old value again. The axes are attached after that, once both types
    // are in place.
    meters_.SetAxisType(0, YAxisRendererLevelGeneralizedType(axisTypes_[0]));
    meters_.SetAxisType(1, YAxisRendererLevelGeneralizedType(axisTypes_[1]));
    meters_.ApplyAxes();
}

void YMetersTimeGraphSettings::OnStaticModeClick(const YOnItemParams<YCaptionButton*>& /*params*/)
{
    // The mode is set before the reset, so that the graphs start again under the new mode.
    meters_.SetTimeGraphStatic(staticMode_ != 0);
    meters_.ResetTimeGraphs();
}

void YMetersTimeGraphSettings::OnHiddenGraphsClick(const YOnItemParams<YCaptionButton*>& /*params*/)
{
    meters_.SetProcessHiddenGraphs(processHidden_ != 0);
    // Switching on hands the static position to the sources under the processing lock. Switching
    // off needs no more than the flag.
    if (processHidden_ != 0)
    {
        LockGuardOptional lock(meters_.GetProcessingSynchronizer());
        SetSourceStaticPositions();
    }
}

void YMetersTimeGraphSettings::OnOpacityChange(const YOnNotifyParams& /*params*/)
{
    meters_.RefreshParts();
}

// --- Rows and groups -------------------------------------------------------------------------

bool YMetersTimeGraphSettings::GroupContains(const Row& row, int32_t group) const
{
    // An index out of range contains no row: SoloGroup then hides the graphs of all rows, and
    // ToggleGroup changes none. The search ignores case, as the merging of the group names does.
    return group >= 0 && group < int32_t(groups_.size()) &&
           row.graph->GetGroupPath().FindNoCase(groups_[size_t(group)]) >= 0;
}

// Covers the graphs of the meters, with or without a row, and skips those without a source.
// Outside static mode the position sent is -1. Both callers hold the processing lock when there is
// a synchronizer.
void YMetersTimeGraphSettings::SetSourceStaticPositions()
{
    const int32_t position = meters_.IsTimeGraphStatic() ? meters_.GetStaticPosition() : -1;
    for (int32_t i = 0; i < meters_.GetTimeGraphCount(); ++i)
        if (YMeters::YSource* source = meters_.GetTimeGraph(i).GetSource())
            source->SetStaticPosition(position);
}

void YMetersTimeGraphSettings::AfterVisibilityChange(YMeters::YTimeGraph* cleared)
{
    // When hidden graphs are processed, a change of visibility leaves their histories running, and
    // only the refresh is needed. Callers must have called SetShown already.
    if (!meters_.GetProcessHiddenGraphs())
    {
        LockGuardOptional lock(meters_.GetProcessingSynchronizer());
        // A single row passes its graph to have its history cleared; the group buttons pass null
        // and clear none.
        if (cleared)
            cleared->ClearHistory();
        SetSourceStaticPositions();
    }
    // Placed after the scope above, so the processing lock is not held during the refresh.
    meters_.RefreshParts();
}

void YMetersTimeGraphSettings::OnRowChange(int32_t row)
{
    // The method is public and takes any index; one out of range changes nothing.
    if (row < 0 || row >= GetRowCount())
        return;
    Row& changed = rows_[size_t(row)];
    changed.graph->SetShown(changed.visible != 0);
    AfterVisibilityChange(changed.graph);
}

void YMetersTimeGraphSettings::SoloGroup(int32_t group)
{
    for (Row& row : rows_)
    {
        const bool shown = GroupContains(row, group);
        // The byte and the graph are set together: the byte is what the check box shows, the flag
        // is what the meters use.
        row.visible = shown ? 1 : 0;
        row.graph->SetShown(shown);
    }
    // Called once after the loop, so the lock is taken and the parts refreshed once for the whole
    // group.
    AfterVisibilityChange(nullptr);
    Invalidate();
}

void YMetersTimeGraphSettings::ToggleGroup(int32_t group)
{
    bool decided = false;
    bool shown = false;
    for (Row& row : rows_)
    {
        if (!GroupContains(row, group))
            continue;
        if (!decided)
        {
            // The first row of the group decides for the rest, which get the opposite of its
            // state. If the first is shown and the second hidden, one press hides both and the
            // next shows both. A graph marked as shown whose view is not visible counts as hidden.
            shown = !(row.graph->IsShown() && row.graph->IsViewVisible());
            decided = true;
        }
        row.visible = shown ? 1 : 0;
        row.graph->SetShown(shown);
    }
    AfterVisibilityChange(nullptr);
    Invalidate();
}
