// The meters' "Meters" settings: what the block and its parts store, and
// where a save or a load goes while the panel is absent or busy.
#include <optional>

#include "framework/dsp/YSettingsAttributes.h"
#include "framework/platform/YStoreContext.h"
#include "gui/graphs/YAxisRendererLevelGeneralized.h"
#include "gui/meters/YMeterBar.h"
#include "gui/meters/YMeterTimeGraph.h"
#include "gui/meters/YMeters.h"

namespace
{
// A save leaves out a value equal to this and a load that finds none uses it, so changing it also
// changes what existing settings mean.
constexpr double kDefaultSecondsPerPixel = 0.005;

// The child element of a part: the kind letter and the part's key.
YString ChildKey(const char* kind, const YString& name)
{
    // A meter named "Left 1" gets the key "MLeft1", a time graph of that name "TLeft1"; the letter
    // keeps the two apart.
    YString key(kind);
    key.Append(YMeters::PartKey(name));
    return key;
}
} // namespace

const YEnumNameTable& YMeters::AxisTypeNames()
{
    return GetEnumNameTable<kAxisRendererLevelGeneralizedTypeNames>();
}

// Keeps ASCII letters and digits only. "L-R" and "LR" both give "LR", so parts of one kind need
// names that differ in these characters to have separate elements.
YString YMeters::PartKey(const YString& name)
{
    YString key;
    for (int32_t i = 0; i < name.Length(); ++i)
    {
        const YChar c = name.CharAt(i);
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            key.Append(YString::FromChar(c));
    }
    return key;
}

// Without a panel the settings keeper answers both saves and loads, as there are no parts to
// exchange with.
void YMeters::Store(const YStoreContext& context)
{
    if (!context.item)
        return;
    if (!IsPanelCreated())
    {
        settingsKeeper_.ExchangeKept(context);
        return;
    }
    // The keeper takes every load and any save made while a load is pending. Only a save with
    // nothing pending reads the live parts here; loads reach them later through
    // ApplyLoadedSettings.
    if (!settingsKeeper_.ExchangeLoaded(context))
        ExchangeSettings(context);
}

void YMeters::ApplyLoadedSettings()
{
    if (!IsPanelCreated())
        return;
    // A private copy, so the parts are updated without the keeper's lock being held.
    YXMLItem loaded{"Meters"};
    const std::optional<uint64_t> generation = settingsKeeper_.TakeLoaded(loaded);
    if (!generation)
        return;
    ExchangeSettings(YStoreContext{false, &loaded});
    ApplySettings();
    // Until the parts hold the load, a save gives the loaded settings back;
    // a newer load waits for the next update.
    settingsKeeper_.LoadTaken(*generation);
}

// One routine serves both directions. Each value is first read from the block, which is what a
// save writes; on a load the exchange replaces the local, which is then set back into the block.
void YMeters::ExchangeSettings(const YStoreContext& context)
{
    double seconds = GetSecondsPerPixel();
    ExchangeDouble(context, "SecondsPerPixel", seconds, kDefaultSecondsPerPixel, YWriteRule::UnlessDefault,
                   YMissingRule::GivesDefault);
    if (detectionAvailable_)
    {
        bool detect = GetDetectSecondsPerPixel();
        ExchangeFlag(context, "DetectSecondsPerPixel", detect, false, YWriteRule::UnlessDefault,
                     YMissingRule::GivesDefault);
        if (context.IsLoading())
            SetDetectSecondsPerPixel(detect);
    }
    // Without a host or the time graph buttons, the mode is neither saved nor loaded.
    if (host_ && panel_.HasTimeGraphButtons())
    {
        int32_t mode = int32_t(GetMode());
        ExchangeInteger(context, "Mode", mode, 0, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
        if (context.IsLoading())
        {
            // Any number other than 1 falls back to the meter view, so a stored 7 is harmless. The
            // linked bool is set as well, to keep the switch button in step with the mode.
            SetMode(mode == 1 ? Mode::TimeGraphView : Mode::MeterView);
            panel_.GetSwitches().timeGraphs = mode == 1;
        }
    }
    bool enabled = IsEnabled();
    ExchangeFlag(context, "Enabled", enabled, true, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    if (staticModeAvailable_)
    {
        bool on = IsTimeGraphStatic();
        ExchangeFlag(context, "TimeGraphStatic", on, true, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
        if (context.IsLoading())
        {
            SetTimeGraphStatic(on);
            panel_.GetSwitches().staticMode = on;
        }
    }
    bool hidden = GetProcessHiddenGraphs();
    ExchangeFlag(context, "ProcessHiddenGraphs", hidden, false, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    for (int32_t axis = 0; axis < 2; ++axis)
    {
        // Stored by name; the name table is indexed by the type's number.
        int32_t type = int32_t(GetAxisType(axis));
        // Unlike the values above, the axis types are always written, and one missing from a load
        // keeps the current type.
        ExchangeName(context, axis == 0 ? "Axis1" : "Axis2", type, AxisTypeNames(), 0, YWriteRule::Always, 0,
                     YMissingRule::KeepsValue);
        if (context.IsLoading())
            SetAxisType(axis, YAxisRendererLevelGeneralizedType(type));
    }
    if (context.IsLoading())
    {
        SetEnabled(enabled);
        panel_.GetSwitches().enabled = enabled;
        SetProcessHiddenGraphs(hidden);
        SetSecondsPerPixel(seconds);
    }
    // A save creates the child element, while a load only looks for it; a meter without one is
    // skipped and keeps its state.
    for (const auto& meter : meters_)
        if (YXMLItem* child = context.IsStoring() ? context.item->GetOrCreateSubItem(ChildKey("M", meter->GetName()))
                                                  : context.item->FindSubItem(ChildKey("M", meter->GetName())))
            meter->Store(YStoreContext{context.store, child});
    for (const auto& timeGraph : timeGraphs_)
        if (YXMLItem* child = context.IsStoring()
                                  ? context.item->GetOrCreateSubItem(ChildKey("T", timeGraph->GetName()))
                                  : context.item->FindSubItem(ChildKey("T", timeGraph->GetName())))
            timeGraph->Store(YStoreContext{context.store, child});
}
