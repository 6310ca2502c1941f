/*
 * Maps a modulation source onto one plug-in parameter, and stores and reloads that assignment. A
 * source computes a normalised value with ComputeValue, which reads the settings and the shape
 * computer, and hands it to WriteTarget, which finds the automation adapter and sets the value.
 * The entry holds its parameter both as an index for writing and as a name for finding it again
 * after a load. The shape computer is derived from the shape and has to be rebuilt when the shape
 * changes.
 */
#include "plugin/modulation/YModulationTarget.h"

#include <algorithm>
#include <cmath>

#include "framework/core/YException.h"
#include "framework/dsp/YSettingsAttributes.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/adapter/YRangeMode.h"
#include "plugin/core/YAudioPlugin.h"

namespace
{
void SetUpRecord(YPluginParameterInfo& record, const char* name, double defaultValue)
{
    record.SetupFloat(name, name, "", "", &ParameterTextPercent<YPluginParameterInfo>, 0.0, 1.0, defaultValue);
}

// Current and previous value are set together, so the two do not differ after a load.
void SetBoth(YPluginParameterInfo& record, double value) noexcept
{
    record.SetFloatValue(value);
    record.SetPreviousValue(value);
}

// Infinities and NaN become 0 rather than an end of the range: 1.7 gives 1, NaN gives 0.
double Clamp01(double value) noexcept
{
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

// The parameter a stored name stands for, by the plug-in's name matching,
// which also finds older forms of a name and may rewrite it into its present
// form; -1 for an empty name or one that matches nothing at all, so that the
// entry drives no parameter rather than the first one.
int32_t FindStoredTarget(YAudioPlugin& plugin, YString& name)
{
    if (name.IsEmpty())
        return -1;
    YString found;
    const int32_t index = plugin.FindParameterByName(name, &found);
    // The lookup answers 0 when nothing matched; the first parameter's own
    // identifier, or a match in its later steps, is a match.
    if (index == 0 && found.IsEmpty() && plugin.FindParameterByID(name) != 0)
        return -1;
    return index;
}
} // namespace

YLFOParameter::YLFOParameter()
{
    SetUpRecord(value, "Value", 0.5);
    SetUpRecord(maxValue, "MaxValue", 0.5);
    SetUpRecord(range, "Range", 1.0);
    shape.InitEndPoints(0.0, 1.0);
    // Built at once, because ShapedSource reads the computer without checking that it exists.
    BuildEnvelopeComputer(shapeComputer, shape);
}

// adapterPosition is left out: it is only a hint that WriteTarget checks before use, so an old one
// costs at most one lookup.
void YLFOParameter::CopyFrom(const YLFOParameter& other)
{
    parameterIndex = other.parameterIndex;
    parameterName = other.parameterName;
    value.CopyFrom(other.value);
    maxValue.CopyFrom(other.maxValue);
    range.CopyFrom(other.range);
    rangeMode = other.rangeMode;
    invert = other.invert;
    useFirstRange = other.useFirstRange;
    enabled = other.enabled;
    shapeEnabled = other.shapeEnabled;
    shape = other.shape;
    shapeComputer.CopyFrom(other.shapeComputer);
    learnMinimum = other.learnMinimum;
    learnMaximum = other.learnMaximum;
    learnClear = other.learnClear;
    backup = other.backup;
}

void YLFOParameter::SetTarget(YAudioPlugin& plugin, int32_t index)
{
    parameterIndex = index;
    parameterName = plugin.GetParameterID(index);
    backup = plugin.GetParameter(index);
}

// The shape works on 0..1, so x is moved there and the result back: x = 0 is looked up at 0.5, and
// a curve value of 0.75 returns as 0.5. The untouched straight line gives x back. Seek moves the
// computer's state, so two threads must not call this at once on one entry.
double YLFOParameter::ShapedSource(double x) noexcept
{
    const double w = (1.0 + x) * 0.5;
    shapeComputer.Seek(w);
    return 2.0 * shapeComputer.GetValue(w) - 1.0;
}

bool YLFOParameter::ResolveTarget(YAudioPlugin& plugin)
{
    const int32_t index = plugin.FindParameterByID(parameterName);
    if (index >= 0 && plugin.IsRandomTargetAllowed(index))
    {
        parameterIndex = index;
        return true;
    }
    // After a failure the entry holds a valid index, that of the first parameter, so a caller has
    // to act on the false result or later writes go there.
    parameterIndex = 0;
    parameterName = plugin.GetParameterID(0);
    return false;
}

void YLFOParameter::WriteTarget(YAudioPlugin& plugin, double normalised, bool owingRefresh) noexcept
{
    YGuardedVoid("YLFOParameter::WriteTarget",
                 [&]
                 {
                     const int32_t index = parameterIndex;
                     // An entry without a parameter (-1) ends here, as does an index the plug-in
                     // does not have.
                     if (index < 0 || index >= plugin.GetTotalValueCount())
                         return;
                     // The adapter that holds the index is the one the plug-in's
                     // lookup finds: the numbering leaves no gaps.
                     if (adapterPosition >= 0 && adapterPosition < plugin.GetAutomationAdapterCount())
                     {
                         YAutomationAdapter& adapter = plugin.GetAutomationAdapterAt(adapterPosition);
                         // The index becomes a position within the adapter: with a first index of
                         // 40, parameter 43 is value 3. If the adapter does not hold that value,
                         // the kept position is out of date and the lookup below replaces it.
                         const int32_t v = index - adapter.GetFirstIndex();
                         if (adapter.IsValueIndex(v))
                         {
                             if (owingRefresh)
                                 plugin.SetValueOwingRefresh(adapter, v, normalised);
                             else
                                 adapter.SetValue(v, false, normalised);
                             return;
                         }
                     }
                     WriteThroughLookup(plugin, index, normalised);
                 });
}

// The lookup gives the adapter and, in v, the value's place within it. When no adapter is found
// the kept position goes back to -1 and nothing is written.
void YLFOParameter::WriteThroughLookup(YAudioPlugin& plugin, int32_t index, double normalised)
{
    int32_t v = 0;
    YAutomationAdapter* adapter = plugin.FindAutomationAdapter(index, v);
    adapterPosition = adapter ? adapter->GetListPosition() : -1;
    if (adapter)
        adapter->SetValue(v, false, normalised);
}

bool YLFOParameter::HasCapturedRange() const noexcept
{
    // With learnClear set, only a real spread between the learned ends counts: 0.2 to 0.6 does,
    // 0.2 to 0.2 does not.
    if (learnClear)
        return learnMaximum - learnMinimum > 1e-20;
    // Otherwise an entry fails only if learnMinimum is at least -0.5 and not below learnMaximum,
    // and Value equals MaxValue.
    return learnMinimum < -0.5 || learnMinimum < learnMaximum || value.GetFloatValue() != maxValue.GetFloatValue();
}

void YLFOParameter::Store(const YStoreContext& context, YAudioPlugin* plugin)
{
    StoreAssignment(context, plugin);
    YXMLItem& item = *context.item;
    // -1 means no backup; the attribute is removed so that an item used before does not keep an
    // old one.
    if (context.IsStoring() && backup == -1.0)
        item.RemoveAttribute("ValueBackup");
    else
        ExchangeDouble(context, "ValueBackup", backup, -1.0, YWriteRule::Always, YMissingRule::GivesDefault);
}

void YLFOParameter::StoreAssignment(const YStoreContext& context, YAudioPlugin* plugin)
{
    YXMLItem& item = *context.item;

    ExchangeFlag(context, "ParameterEnabled", enabled, true, kUnlessDefault, kDefault);
    if (context.IsStoring())
        item.SetAttribute("ParameterName", parameterName);
    else
    {
        parameterName = item.GetAttributeWithDefault("ParameterName", YString());
        // An entry without a parameter is skipped, never written.
        parameterIndex = plugin ? FindStoredTarget(*plugin, parameterName) : -1;
    }

    double v = value.GetFloatValue();
    double m = maxValue.GetFloatValue();
    double g = range.GetFloatValue();
    // The records are exchanged through local copies, so that a loaded number is clamped before it
    // reaches a record.
    ExchangeDouble(context, "Value", v, 0.5, kUnlessDefault, kDefault);
    // The default here is 1.0 while a new entry starts at 0.5, so an untouched entry still has its
    // MaxValue written.
    ExchangeDouble(context, "MaxValue", m, 1.0, kUnlessDefault, kDefault);
    ExchangeDouble(context, "Range", g, 1.0, kUnlessDefault, kDefault);
    if (context.IsLoading())
    {
        SetBoth(value, Clamp01(v));
        SetBoth(maxValue, Clamp01(m));
        SetBoth(range, Clamp01(g));
    }
    // Always written, since a missing mode loads as 0 and not as the 4 a new entry starts with.
    ExchangeInteger(context, "FullRange", rangeMode, 0, YWriteRule::Always, kDefault);
    ExchangeFlag(context, "Invert", invert, false, kUnlessDefault, kDefault);
    ExchangeFlag(context, "UseFirstRange", useFirstRange, false, kUnlessDefault, kDefault);
    // Without a "Shape" child the shape and its switch stay as they are.
    YXMLItem* shapeItem = context.IsStoring() ? nullptr : item.FindSubItem("Shape");
    if (context.IsLoading() && !shapeItem)
        return;
    ExchangeFlag(context, "ShapeEnabled", shapeEnabled, false, kUnlessDefault, kDefault);
    if (context.IsStoring())
    {
        shape.Store(YStoreContext{true, item.GetOrCreateSubItem("Shape")});
        return;
    }
    shape.Store(YStoreContext{false, shapeItem});
    // The computer still describes the former shape until it is rebuilt from the loaded one.
    BuildEnvelopeComputer(shapeComputer, shape);
}
