/*
 * Builds the controls of a meters panel inside its host and keeps them in step with the mode of
 * the meters block. BuildPages has to run first, because SwitchPages needs the two pages and
 * BuildButtons the container and layout that it leaves in the fields; without them both return
 * early. A switch button is bound to a bool in switches_, and its press handler passes that bool
 * on to the block. ShowMode carries a mode back to the page and the buttons, and Forget drops the
 * references.
 */
#include "gui/meters/YMetersPanel.h"

#include "framework/core/YTranslation.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/control/layout/YLayoutSwitch.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/meters/YMeters.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"

namespace
{
YContent IconContent(const char* icon)
{
    YContent content;
    YContentData::ForChange(content).SetStdIcon(int32_t(ParseStdIconName(icon)));
    return content;
}
} // namespace

// The side sets the direction of the buttons and the horizontal flag that of the meters,
// independently of each other. With YSide::Left and horizontal true, both layouts are vertical.
void YMetersPanel::BuildPages(YControl& host, YSide side, bool horizontal)
{
    const bool vertical = side == YSide::Left || side == YSide::Right;
    YContainer& controls = host.Make<YContainer>("Controls");
    host.MakeLayout<YLayoutSide>(side).Add(controls);
    controls_ = &controls;
    if (vertical)
        buttonLayout_ = &controls.MakeLayout<YLayoutVertical>();
    else
        buttonLayout_ = &controls.MakeLayout<YLayoutHorizontal>();

    YContainer& disabled = host.Make<YContainer>("Disabled");
    YContainer& meters = host.Make<YContainer>("Meters");
    if (horizontal)
        metersLayout_ = &meters.MakeLayout<YLayoutVertical>();
    else
        metersLayout_ = &meters.MakeLayout<YLayoutHorizontal>();
    disabledPage_ = &disabled;
    metersPage_ = &meters;
}

void YMetersPanel::SwitchPages(YControl& host, YGraphEditor& editor, bool enabled, bool timeGraphView)
{
    // Recorded before the check below, so GetTimeGraphEditor returns the editor even when there
    // are no pages to switch.
    timeGraphEditor_ = &editor;
    YControl* meters = metersPage_;
    YControl* disabled = disabledPage_;
    if (!meters || !disabled)
        return;
    switchLayout_ = &host.MakeLayout<YLayoutSwitch>();
    switchLayout_->Add(*meters);
    switchLayout_->Add(editor);
    switchLayout_->Add(*disabled);
    // Exactly one of the three conditions holds, so one page starts visible. With enabled false,
    // the "Disabled" page shows whatever timeGraphView says.
    meters->SetVisible(enabled && !timeGraphView);
    editor.SetVisible(enabled && timeGraphView);
    disabled->SetVisible(!enabled);
}

// Buttons enter the layout in the order of the code below. Their starting states are read from the
// meters block, so its mode and flags must be set before this call.
void YMetersPanel::BuildButtons(YSide side)
{
    const bool vertical = side == YSide::Left || side == YSide::Right;
    YControl* controls = controls_;
    if (!controls || !buttonLayout_)
        return;
    auto add = [&](const char* name, const char* icon, const char* help) -> YButton&
    {
        YButton& button = controls->Make<YButton>(name, IconContent(icon));
        const YPoint ratio = button.GetLayoutRatio();
        // The ratio is kept across the button strip and set to 0 along it: on a left or right side
        // a ratio of {1, 1} becomes {1, 0}, on the others {0, 1}.
        button.SetLayoutRatio(vertical ? YPoint{ratio.x, 0} : YPoint{0, ratio.y});
        if (help)
            button.SetHelp(YTranslate(help));
        buttonLayout_->Add(button);
        return button;
    };
    using Action = void (*)(YMetersPanel&);
    // The handler outlives this call, so it captures the panel and the action by value. An action
    // is a plain function pointer and cannot capture anything; it reaches its state through the
    // panel it is given.
    auto handle = [this](YButton& button, Action action)
    { button.GetPressEvent().AddHandler(&meters_, [this, action](const YOnClickParams&) { action(*this); }); };
    // The bool must be a field of switches_, not a local, because the link and the action use it
    // after this function has returned.
    auto addSwitch = [&](const char* name, const char* icon, const char* help, bool& byte, bool value,
                         Action action) -> YButton&
    {
        YButton& button = add(name, icon, help);
        // Set before the link is made, so the button starts out showing the state of the meters
        // block.
        byte = value;
        button.SetSwitchable(true);
        button.SetSwitchedLink(YBoolLink::To(byte));
        handle(button, action);
        return button;
    };
    auto addPush = [&](const char* name, const char* icon, const char* help, Action action) -> YButton&
    {
        YButton& button = add(name, icon, help);
        handle(button, action);
        return button;
    };
    const bool timeGraphView = meters_.GetMode() == YMeters::Mode::TimeGraphView;
    YButton& timeGraphSwitch = addSwitch(
        "TimeGraphSwitch", "analyse",
        "<name><img icon=analyse> button</name> switches between metering view and "
        "time graphs.",
        switches_.timeGraphs, timeGraphView,
        [](YMetersPanel& panel)
        {
            // The action reads the linked bool to learn the new position; ApplyMode then follows
            // the mode just set.
            panel.meters_.SetMode(panel.switches_.timeGraphs ? YMeters::Mode::TimeGraphView : YMeters::Mode::MeterView);
            panel.meters_.ApplyMode();
        });
    timeGraphSwitch.SetSwitchedContent(IconContent("signal"));
    timeGraphSwitch_ = &timeGraphSwitch;
    if (timeGraphButtons_)
    {
        timePlus_ = &addPush("TimePlus", "plus", "<name><img icon=plus> button</name> increases time-graph speed.",
                             [](YMetersPanel& panel) { panel.meters_.OnTimeStep(1); });
        timeMinus_ = &addPush("TimeMinus", "minus", "<name><img icon=minus> button</name> decreases time-graph speed.",
                              [](YMetersPanel& panel) { panel.meters_.OnTimeStep(-1); });
        // Without static mode no button is made and its link stays as it was; ShowMode skips a
        // null link.
        if (meters_.IsStaticModeAvailable())
            staticModeButton_ = &addSwitch("StaticMode", "rewindright",
                                           "<name><img icon=rewindright> button</name> enables or disables the "
                                           "time-graph static mode.",
                                           switches_.staticMode, meters_.IsTimeGraphStatic(),
                                           [](YMetersPanel& panel)
                                           {
                                               // The new static flag is set first, so the graphs
                                               // are reset with it already in place.
                                               panel.meters_.SetTimeGraphStatic(panel.switches_.staticMode);
                                               panel.meters_.ResetTimeGraphs();
                                           });
        YButton& settings = addPush("TimeGraphSettings", "menu",
                                    "<name><img icon=menu> button</name> displays time graph settings. In this window "
                                    "you can control which graphs are displayed, speed and other relevant "
                                    "parameters.",
                                    [](YMetersPanel& panel) { panel.meters_.OpenTimeGraphSettings(); });
        // The same condition as in ShowMode, needed here because ShowMode leaves this button alone
        // when there is no host.
        settings.SetEnabled(meters_.IsEnabled() && timeGraphView);
        settings.generateDocEvent.AddHandler(&meters_, &YMeters::OnTimeGraphSettingsDoc);
        settingsButton_ = &settings;
    }
    if (showFreezeButton_)
        freezeButton_ = &addSwitch("Freeze", "pause", "<name><img icon=pause> button</name> pauses the processing.",
                                   switches_.freeze, meters_.IsFrozen(),
                                   [](YMetersPanel& panel) { panel.meters_.SetFrozen(panel.switches_.freeze); });
    if (showPopupButton_)
        popupButton_ = &addPush("MetersPopup", "maximize",
                                "<name><img icon=maximize> button</name> shows a popup window and moves the whole "
                                "metering system into it. You can resize the window to read the meters from a "
                                "distance or to see the time graphs more accurately.",
                                [](YMetersPanel& panel) { panel.meters_.TogglePopup(); });
    if (showEnableButton_)
        enableButton_ = &addSwitch("Enable", "enable",
                                   "<name><img icon=enable> button</name> enables or disables the metering system. "
                                   "You can disable it to save system resources.",
                                   switches_.enabled, meters_.IsEnabled(),
                                   [](YMetersPanel& panel)
                                   {
                                       // Enabling changes which page and buttons apply, so
                                       // ApplyMode follows, as it does for the time graph switch.
                                       panel.meters_.SetEnabled(panel.switches_.enabled);
                                       panel.meters_.ApplyMode();
                                   });
    // The only button without a help text of its own, hence the null.
    YButton& help = add("Help", "help", nullptr);
    handle(help,
           [](YMetersPanel& panel)
           {
               // Without a host the help is shown for the "Controls" container; if that link is
               // empty too, the press does nothing.
               YControl* host = panel.meters_.GetHost();
               if (YControl* subject = host ? host : panel.controls_.Get())
                   subject->ShowHelp(0, subject);
           });
    helpButton_ = &help;
}

// Without a host the selected page and the four time graph buttons keep their state, while the
// freeze button and the time graph switch still follow enabled. The enable button is never touched
// here: turned off with the rest, it could not switch a disabled panel on again.
void YMetersPanel::ShowMode(bool enabled, bool timeGraphView, bool hasHost)
{
    // A disabled panel shrinks to its "Disabled" page.
    if (switchLayout_)
        switchLayout_->SetMeasureAll(enabled);
    if (switchLayout_ && hasHost)
    {
        // Disabled wins over the mode: enabled false with timeGraphView true still selects this
        // page.
        YControl* page = disabledPage_;
        if (enabled && timeGraphView)
            page = timeGraphEditor_;
        else if (enabled)
            page = metersPage_;
        switchLayout_->Select(page, false);
    }
    if (YControl* freeze = freezeButton_)
        freeze->SetEnabled(enabled);
    if (YControl* toggle = timeGraphSwitch_)
        toggle->SetEnabled(enabled);
    if (hasHost)
        for (YControl* button : {timePlus_.Get(), timeMinus_.Get(), staticModeButton_.Get(), settingsButton_.Get()})
            if (button)
                button->SetEnabled(enabled && timeGraphView);
    if (YControl* meters = metersPage_)
        meters->Update();
}

// Destroys nothing, since the controls belong to the host. It must run when the panel goes,
// because the three layout pointers are raw and would dangle. The values in switches_ survive, and
// SwitchPages, BuildButtons and AddMeterColumn do nothing until BuildPages runs again.
void YMetersPanel::Forget()
{
    timeGraphEditor_ = nullptr;
    timeGraphSwitch_ = nullptr;
    timePlus_ = nullptr;
    timeMinus_ = nullptr;
    staticModeButton_ = nullptr;
    settingsButton_ = nullptr;
    popupButton_ = nullptr;
    controls_ = nullptr;
    disabledPage_ = nullptr;
    metersPage_ = nullptr;
    freezeButton_ = nullptr;
    enableButton_ = nullptr;
    helpButton_ = nullptr;
    switchLayout_ = nullptr;
    buttonLayout_ = nullptr;
    metersLayout_ = nullptr;
}

YGraphEditor* YMetersPanel::GetTimeGraphEditor() const noexcept
{
    // The unchecked cast holds because only SwitchPages stores a control in this link, and it
    // takes a YGraphEditor.
    return static_cast<YGraphEditor*>(timeGraphEditor_.Get());
}

void YMetersPanel::AddMeterColumn(YControl& control)
{
    // Null before BuildPages and after Forget; the control is then not added.
    if (metersLayout_)
        metersLayout_->Add(control);
}
