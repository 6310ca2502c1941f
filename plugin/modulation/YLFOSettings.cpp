// The modulator's settings exchange: the plug-in's state, the modulator's own
// presets (without Enabled and the targets) and the editor's copy and paste.
#include <algorithm>
#include <cmath>

#include "framework/core/YAdapterEnumNames.h"
#include "framework/dsp/YSettingsAttributes.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/core/YAutomationAdapter.h"
#include "plugin/modulation/YLFO.h"
#include "plugin/modulation/YPresetIDStore.h"

namespace
{

// Frequency records hold base-10 logarithms, not hertz: FollowerSource and PitchSource raise 10 to
// the stored value, so 1.30103 means 20 Hz, 4.30103 means 20000 Hz and 1.69897 means 50 Hz. A
// default passed for such a record must be a logarithm too.
constexpr double kLog10Of20 = 1.3010299956639813;
constexpr double kLog10Of20000 = 4.301029995663981;
constexpr double kLog10Of50 = 1.6989700043360187;
// The envelope parameter's reserved value in a new modulator.
constexpr double kReservedDefault = 0.5;

// Each table is a function-local static, built at the first call and shared from then on, so it
// doesn't depend on the order of static initialisation. Callers get a reference that stays valid
// while the program runs.
const YEnumNameTable& ModeNames()
{
    static const YEnumNameTable table(kLFOModeNames);
    return table;
}
const YEnumNameTable& FollowerModeNames()
{
    static const YEnumNameTable table(kLFOFollowerModeNames);
    return table;
}
const YEnumNameTable& EnvelopeModeNames()
{
    static const YEnumNameTable table(kLFOEnvelopeModeNames);
    return table;
}
const YEnumNameTable& ActionNames()
{
    static const YEnumNameTable table(kLFOEnvelopeActionNames);
    return table;
}
const YEnumNameTable& RandomModeNames()
{
    static const YEnumNameTable table(kLFORandomModeNames);
    return table;
}

// A record's plain value; a load sets both the value and the ramp start.
void Number(const YStoreContext& context, const char* key, YPluginParameterInfo& record, double defaultValue)
{
    double value = record.GetFloatValue();
    ExchangeDouble(context, key, value, defaultValue, kUnlessDefault, kDefault);
    if (context.IsLoading())
    {
        // Outside data: held to the record's range.
        value = std::clamp(value, record.asFloat.minimum, record.asFloat.maximum);
        record.SetFloatValue(value);
        record.SetPreviousValue(value);
    }
}

void LFOIntegerRecord(const YStoreContext& context, const char* key, YPluginParameterInfo& record)
{
    // The default is fixed at 0, which suits the octave and semitone shifts that use this. Unlike
    // Number, a load sets no ramp start here.
    int32_t value = record.GetIntValue();
    ExchangeInteger(context, key, value, 0, kUnlessDefault, kDefault);
    if (context.IsLoading())
        record.SetIntValue(std::clamp(value, record.asInt.minimum, record.asInt.maximum));
}

void Flag(const YStoreContext& context, const char* key, bool& value, bool defaultValue)
{
    ExchangeFlag(context, key, value, defaultValue, kUnlessDefault, kDefault);
}

template <class Enum>
void Name(const YStoreContext& context, const char* key, Enum& value, const YEnumNameTable& names, Enum defaultValue)
{
    // The enum travels as its index into the name table. On a load, an index outside the table
    // becomes 0, the first enumerator, and not defaultValue: with three names, 0 to 2 pass and 3
    // or -1 give 0.
    int32_t index = int32_t(value);
    ExchangeName(context, key, index, names, 0, kAlways, int32_t(defaultValue), kDefault);
    if (context.IsLoading())
        value = Enum(index >= 0 && index < names.GetCount() ? index : 0);
}

YStoreContext Child(const YStoreContext& context, const char* name)
{
    // The element is created on a load as well, so callers can use the returned context without
    // testing for a missing element. The direction is inherited from the parent context.
    return YStoreContext{context.store, context.item->GetOrCreateSubItem(name)};
}
} // namespace

// One routine serves both directions, so a key, its default and its place in the tree are written
// down once for save and load. Steps that belong to a load alone are guarded by IsLoading. The
// order matters where a later step overrides an earlier one, as the old follower switch does with
// Mode.
void YLFO::StoreSettings(const YStoreContext& context, bool full)
{
    YXMLItem& item = *context.item;
    // Starts from the live state. With full false the key is not exchanged, so a load then
    // requests the state the modulator already has, and a preset neither switches it on nor off.
    bool enabled = IsEnabled();
    if (full)
    {
        Flag(context, "Enabled", enabled, false);
        if (context.IsLoading())
            enabledRecord.SetBoolValue(enabled ? 1 : 0);
    }
    if (context.IsLoading())
        enableRequest = enabled; // a save writes nothing blocks read
    Number(context, "Frequency", frequency, 0.1);
    Flag(context, "HiSpeed", hiSpeed, false);
    Flag(context, "RestoreWhenDisabled", restoreWhenDisabled, false);
    ExchangeInteger(context, "PhaseSyncGroup", phaseSyncGroup, 0, kUnlessDefault, kDefault);
    // The value comes from outside and is no parameter record with a range of its own, so the
    // limits are applied here: a loaded 9 becomes 4 and -1 becomes 0.
    if (context.IsLoading())
        phaseSyncGroup = std::clamp(phaseSyncGroup, 0, 4);
    Name(context, "Mode", mode, ModeNames(), YLFOMode::Normal);
    // Without side-chain inputs the key is neither written nor read, and the record keeps its
    // value.
    if (HasSideChainInputs())
    {
        bool on = sideChain.GetBoolValue() != 0;
        Flag(context, "SideChain", on, false);
        sideChain.SetBoolValue(on ? 1 : 0);
    }
    Flag(context, "AutomationR", automationR, false);
    Flag(context, "AutomationW", automationW, false);
    StoreCurrentPresetID(currentPresetName, currentPresetID, context);

    if (full)
    {
        // The target list's preset identity goes through the same function as the modulator's own,
        // so it needs a child element to keep the two apart.
        StoreCurrentPresetID(targetListPresetName, targetListPresetID, Child(context, "ParameterListPreset"));
        StoreParameters(context);
        // What the host automates for the automation-read source.
        Number(context, "AutomatedValue", automatedValue, 0.5);
    }
    midiReset_.Store(Child(context, "MIDIReset"));

    // The level follower ("Envelope"); an older "Enabled" there chose the mode.
    {
        const YStoreContext envelopeContext = Child(context, "Envelope");
        YXMLItem& element = *envelopeContext.item;
        // Must stay after the Mode exchange, because it overwrites what that loaded: nonzero
        // selects Envelope and zero selects Normal, whatever Mode said. A save never enters here.
        if (context.IsLoading() && element.HasAttribute("Enabled"))
        {
            int32_t old = 0;
            ExchangeInteger(envelopeContext, "Enabled", old, 0, kAlways, kDefault);
            mode = old != 0 ? YLFOMode::Envelope : YLFOMode::Normal;
        }
        Number(envelopeContext, "LFOModulation", follower.lfoModulation, 0.0);
        Number(envelopeContext, "Attack", follower.attack, 0.01);
        Number(envelopeContext, "Release", follower.release, 0.1);
        Number(envelopeContext, "Hold", follower.hold, 0.0);
        Number(envelopeContext, "RMSLength", follower.rmsLength, 0.01);
        Flag(envelopeContext, "Project", follower.project, true);
        Number(envelopeContext, "PhaseShift", follower.phaseShift, 0.75);
        Number(envelopeContext, "IntervalSize", follower.intervalSize, 0.5);
        Flag(envelopeContext, "Maximize", follower.maximize, false);
        Name(envelopeContext, "FollowerMode", follower.mode, FollowerModeNames(), YLFOFollowerMode::Linear);
        // Both levels are in decibels. FollowerSource turns them into amplitudes, so the defaults
        // of -50 and 0 become about 0.00316 and 1.
        Number(envelopeContext, "LevelMin", follower.levelMin, -50.0);
        Number(envelopeContext, "LevelMax", follower.levelMax, 0.0);
        Number(envelopeContext, "Threshold", follower.threshold, 0.025);
        Number(envelopeContext, "BandPassMin", follower.bandPassMin, kLog10Of20);
        Number(envelopeContext, "BandPassMax", follower.bandPassMax, kLog10Of20000);
        Number(envelopeContext, "BandPassQ", follower.bandPassQ, 0.7071067811865476);

        // A save creates the element, while a load only looks for it. That lets a load tell an
        // absent element from an empty one and take the reset branch below.
        YXMLItem* advanced =
            context.IsStoring() ? element.GetOrCreateSubItem("Advanced") : element.FindSubItem("Advanced");
        if (advanced)
        {
            const YStoreContext advancedContext{context.store, advanced};
            if (context.IsStoring() && sampleRate > 0.0)
            {
                // Once set up, the follower runs with the records' times, which
                // the next follower update copies; a save writes them already,
                // as a load followed by that update gives them back.
                YDynamicsProcessorFollower::Settings saved = followerSettings;
                // Works on the local copy, so a save leaves the settings the running follower uses
                // untouched. Before a sample rate is known, the other branch exchanges
                // followerSettings as they are.
                CopyFollowerTimes(saved);
                YDynamicsProcessorFollower::StoreSettings(saved, advancedContext);
            }
            else
                YDynamicsProcessorFollower::StoreSettings(followerSettings, advancedContext);
            levelFollower.customAttackShape.Store(Child(advancedContext, "CustomAttackShape"));
            levelFollower.customReleaseShape.Store(Child(advancedContext, "CustomReleaseShape"));
            sideChainFilter.StoreSettings(advancedContext);
        }
        else
        {
            // Without the element, each part the branch above would have loaded goes back to its
            // initial state: follower settings, attack and release curves, side-chain filter and
            // equalizer. Otherwise they would carry over from the preset loaded before.
            YDynamicsProcessorFollower::InitSettings(followerSettings);
            levelFollower.ResetCurves();
            sideChainFilter.InitSideChainSettings();
            sideChainFilter.GetEqualizer().ResetSettings();
        }
        if (context.IsLoading())
        {
            sideChainFilter.UpdateEqualizer();
            // Zeros match no band-pass frequency, since a power of ten is positive. The next
            // FollowerSource call therefore sees a change, sets the filters up with the loaded
            // values and clears their channel states.
            appliedBandPass_ = {};
            if (sampleRate > 0.0)
                UpdateFollower();
        }
    }

    {
        const YStoreContext adsrContext = Child(context, "MIDIEnvelope");
        // The envelope, its reserved value and both actions share this one element, so their keys
        // must stay distinct.
        adsr.Store(adsrContext);
        StoreEnvelopeReserved(adsrContext);
        PrepareVoice(); // loaded drawn shapes may have more points
        Name(adsrContext, "ActionOn", envelope.actionOn, ActionNames(), YLFOEnvelopeAction::StartSingle);
        Name(adsrContext, "ActionOff", envelope.actionOff, ActionNames(), YLFOEnvelopeAction::StopSingle);
    }
    {
        const YStoreContext audio = Child(context, "AudioEnvelope");
        Number(audio, "LFOModulation", envelope.lfoModulation, 0.0);
        // Despite its key, this holds the kind of trigger, not a level. The levels are the two
        // keys that follow, and EnvelopeSource reads them only when the trigger is Audio.
        Name(audio, "Threshold", envelope.trigger, EnvelopeModeNames(), YLFOEnvelopeMode::Audio);
        // The two gate levels take their defaults from the records themselves, so a change of a
        // record's default carries over to what a missing key means.
        Number(audio, "ThresholdOn", envelope.thresholdOn, envelope.thresholdOn.asFloat.defaultValue);
        Number(audio, "ThresholdOff", envelope.thresholdOff, envelope.thresholdOff.asFloat.defaultValue);
        Number(audio, "RMSLength", envelope.rmsLength, 0.01);
        Flag(audio, "Project", envelope.project, true);
        Number(audio, "PhaseShift", envelope.phaseShift, 0.75);
        Number(audio, "IntervalSize", envelope.intervalSize, 0.5);
    }
    {
        // Project, PhaseShift, IntervalSize and LFOModulation occur under the same keys in several
        // sections. Only the separate child elements keep them from overwriting each other.
        const YStoreContext randomContext = Child(context, "Random");
        Number(randomContext, "LFOModulation", random.lfoModulation, 0.0);
        Number(randomContext, "Speed", random.speed, 0.0);
        Number(randomContext, "Smoothness", random.smoothness, 1.0);
        Name(randomContext, "Mode", random.mode, RandomModeNames(), YLFORandomMode::Smooth);
        Flag(randomContext, "SyncToLFO", random.syncToLFO, false);
        Flag(randomContext, "Project", random.project, true);
        Number(randomContext, "PhaseShift", random.phaseShift, 0.75);
        Number(randomContext, "IntervalSize", random.intervalSize, 0.5);
    }
    {
        const YStoreContext pitchContext = Child(context, "Pitch");
        Number(pitchContext, "LFOModulation", pitch.lfoModulation, 0.0);
        LFOIntegerRecord(pitchContext, "ShiftOctaves", pitch.shiftOctaves);
        LFOIntegerRecord(pitchContext, "ShiftSemitones", pitch.shiftSemitones);
        Number(pitchContext, "ShiftCents", pitch.shiftCents, 0.0);
        Number(pitchContext, "MinFrequency", pitch.minFrequency, kLog10Of20);
        Number(pitchContext, "MaxFrequency", pitch.maxFrequency, kLog10Of20000);
        // Two different ranges are stored here. The Rec pair limits what the detector searches
        // for, while MinFrequency and MaxFrequency set which pitches PitchSource maps to -1 and 1.
        Number(pitchContext, "MinFrequencyRec", pitch.minFrequencyRec, kLog10Of50);
        Number(pitchContext, "MaxFrequencyRec", pitch.maxFrequencyRec, kLog10Of20000);
        Number(pitchContext, "Stabilization", pitch.stabilization, 0.0);
        Number(pitchContext, "Speed", pitch.speed, 1.0);
        Number(pitchContext, "Threshold", pitch.threshold, 0.0);
        Number(pitchContext, "Accuracy", pitch.accuracy, 0.8);
        Flag(pitchContext, "AutoTuneEnable", pitch.autoTuneEnable, false);
        Number(pitchContext, "AutoTuneSpeed", pitch.autoTuneSpeed, 0.5);
        Number(pitchContext, "AutoTuneDepth", pitch.autoTuneDepth, 0.5);
    }
    {
        // A host sees the shape's Normal-mode values in either mode: a
        // harmonics shape keeps them beside its harmonics, so that they
        // survive a round trip.
        const YStoreContext signal = Child(context, "Signal");
        shape.Store(signal);
        // Has to follow shape.Store, because on a load the shape's mode is only known after it. A
        // load also needs the value attribute; without it the Normal-mode settings are left alone.
        if (shape.Mode == YSignalGeneratorMode::Harmonics &&
            (context.IsStoring() || signal.item->HasAttribute("value")))
            shape.StoreNormalSettings(signal);
    }
    hostSync.Store(Child(context, "Sync"));

    if (context.IsLoading())
    {
        ClearLearning();
        // The follower's and the pitch follower's derived settings follow at the next piece.
        appliedOverlap_ = -1.0;
        // PitchSource compares these with the current speed and depth and updates the quantizer on
        // a difference. The overlap mark works alike: an accuracy of 0 to 1 gives an overlap of
        // 0.7 to 0.995, which -1 can't equal, so the detector is set up again.
        appliedAutoTune_[0] = appliedAutoTune_[1] = -1.0;
    }
    (void)item;
}

// The reserved value sits in the last slot of the envelope parameter, hence the count minus one.
// With no envelope parameter yet, nothing is exchanged in either direction.
void YLFO::StoreEnvelopeReserved(const YStoreContext& context)
{
    if (!envelopeParameter_)
        return;
    const int32_t v = envelopeParameter_->GetValueCount() - 1;
    double reserved = envelopeParameter_->GetValue(v);
    ExchangeDouble(context, "Reserved", reserved, kReservedDefault, kUnlessDefault, kDefault);
    // The finite test comes first because std::clamp lets a NaN through. A loaded 1.7 becomes 1,
    // and a NaN or infinity becomes 0.5.
    if (context.IsLoading())
        envelopeParameter_->SetValue(v, true, std::isfinite(reserved) ? std::clamp(reserved, 0.0, 1.0) : 0.5);
}

// The false in the context selects loading, and the second false leaves out the enabled state, the
// targets and the automated value. The result is 1 whatever the item held.
int32_t YLFO::LoadFromPreset(YXMLItem& item)
{
    StoreSettings(YStoreContext{false, &item}, false);
    return 1;
}
