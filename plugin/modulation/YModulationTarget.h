#pragma once

#include <cstdint>

#include "framework/core/YString.h"
#include "framework/dsp/YEnvelope.h"
#include "framework/dsp/YEnvelopeComputer.h"
#include "plugin/adapter/YRangeMode.h"
#include "plugin/core/YPluginParameterInfo.h"

class YAudioPlugin;
struct YStoreContext;

// The source value −1..1 mapped through a target's settings (V, M, G normalised,
// the range mode an index, unknown modes give V).
inline double ComputeTargetValue(double value, double maximum, double range, int32_t rangeMode, bool invert,
                                 double x) noexcept
{
    return MapThroughRange(value, maximum, range, rangeMode, invert, x);
}

// One target of a modulation source: the plug-in parameter it drives and how
// a source value −1..1 maps onto that parameter's normalised range (Value,
// MaxValue and Range with a range mode, invert, an optional transformation
// shape). Owned by its source's target list; guarded by the source's lock.
struct YLFOParameter
{
    static constexpr int32_t kDefaultRangeMode = 4; // "Interval"

    int32_t parameterIndex = 0; // −1: the stored name matched no parameter
    YString parameterName;      // the parameter's identifier, to find it again on load
    YPluginParameterInfo value;
    YPluginParameterInfo maxValue;
    YPluginParameterInfo range;
    int32_t rangeMode = kDefaultRangeMode;
    bool invert = false;
    bool useFirstRange = false; // take the first target's Value, MaxValue, Range and mode
    bool enabled = true;
    bool shapeEnabled = false;
    YEnvelope shape; // straight line (0, 0)-(1, 1) until edited
    YEnvelopeComputer shapeComputer;
    double learnMinimum = -1.0;
    double learnMaximum = -1.0;
    bool learnClear = false;
    double backup = -1.0;         // the parameter's value before the source took over; −1 none
    int32_t adapterPosition = -1; // where WriteTarget found the parameter's adapter last; −1 none

    YLFOParameter();
    YLFOParameter(const YLFOParameter&) = delete;
    YLFOParameter& operator=(const YLFOParameter&) = delete;
    virtual ~YLFOParameter() = default;

    // Everything of the entry, as a settings load copies it.
    void CopyFrom(const YLFOParameter& other);
    // Points the entry at a parameter and backs up its current value.
    void SetTarget(YAudioPlugin& plugin, int32_t index);
    // The normalised value for source value x (−1..1); first is the list's
    // first entry (for UseFirstRange). Audio thread; allocates nothing.
    // Inline: modulators map every target each piece.
    [[gnu::always_inline]] double ComputeValue(const YLFOParameter& first, double x) noexcept
    {
        const double source = shapeEnabled ? ShapedSource(x) : x;
        const YLFOParameter& ranges = (useFirstRange && &first != this) ? first : *this;
        return ComputeTargetValue(ranges.value.GetFloatValue(), ranges.maxValue.GetFloatValue(),
                                  ranges.range.GetFloatValue(), ranges.rangeMode, invert, source);
    }
    // Source value x (−1..1) through the transformation shape.
    double ShapedSource(double x) noexcept;
    // Looks the parameter up by its stored identifier; false (and the entry
    // then on parameter 0) when there is none or it may not be a target.
    bool ResolveTarget(YAudioPlugin& plugin);
    // Whether the entry captured a range while learning.
    bool HasCapturedRange() const noexcept;
    // Writes a normalised value into the target parameter as
    // YAudioPlugin::SetParameter does, for a writer that holds the settings
    // access (YSettingsChange) and the source's lock: the audio thread piece
    // by piece. The automation adapter found for the parameter is kept and
    // checked again at the next write, so that writes do not search the
    // plug-in's list each time. owingRefresh (on the thread of the
    // plug-in's running block) leaves the editor refresh to the block's end
    // (YAudioPlugin::SetValueOwingRefresh). Allocates nothing.
    void WriteTarget(YAudioPlugin& plugin, double normalised, bool owingRefresh = false) noexcept;
    // WriteTarget's way when the kept adapter does not hold the index: the
    // plug-in's lookup, which the entry keeps for the next write. Apart, so
    // that the usual write needs no stack of its own.
    void WriteThroughLookup(YAudioPlugin& plugin, int32_t index, double normalised);

    // The assignment keys and "ValueBackup" with the context's item; a load
    // finds the parameter by its stored name, with the plug-in's name
    // matching (YAudioPlugin::FindParameterByName), and leaves the entry
    // without a parameter (-1) when the name matches none.
    void Store(const YStoreContext& context, YAudioPlugin* plugin);
    // The assignment keys alone (a multiparameter's target keeps no backup).
    void StoreAssignment(const YStoreContext& context, YAudioPlugin* plugin);
};
