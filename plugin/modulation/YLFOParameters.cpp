// The modulator's parameter records: names, ranges, defaults, curves and
// value texts, and the reset to a fresh modulator.
#include <cmath>

#include "plugin/core/YPluginParameterFlags.h"
#include "plugin/core/YSettingsAccess.h"
#include "plugin/modulation/YLFO.h"

namespace
{
using Record = YPluginParameterInfo;

// Base-10 logarithms of 20, 20000, 50 and 2000. The records built with them hold an exponent and
// not hertz: a value of 3.0 stands for 1000 Hz, so equal steps in the value are equal frequency
// ratios.
constexpr double kLog20 = 1.3010299956639813;
constexpr double kLog20000 = 4.301029995663981;
constexpr double kLog50 = 1.6989700043360187;
constexpr double kLog2000 = 3.3010299956639813;
constexpr double kMinus15dB = 0.1778279410038923;
constexpr double kMinus25dB = 0.05623413251903491;

const YPluginParameterTextCallback kPercent = &ParameterTextPercent<Record>;
const YPluginParameterTextCallback kMilliseconds = &ParameterTextMilliseconds<Record>;
const YPluginParameterTextCallback kDegrees = &ParameterTextDegrees<Record>;
// For records that hold a base-10 logarithm. The modulator's own rate is in plain hertz and takes
// kFrequency instead; swapping the two would show a wrong number without any error.
const YPluginParameterTextCallback kLogFrequency = &ParameterTextFrequencyLog<Record>;
const YPluginParameterTextCallback kFrequency = &ParameterTextFrequency<Record>;
const YPluginParameterTextCallback kDecibels = &ParameterTextDecibels<Record>;

// Back to the record's default value, in place: the names, ranges, texts and
// the plug-in layer's parameter object stay as they were defined.
void ResetValue(Record& record) noexcept
{
    record.ClearTextValue();
    // The override is switched off here and its float and integer values are zeroed below, so
    // nothing of an earlier override outlasts the reset.
    record.SetFlagA(YParameterFlagsA::OverrideActive, false);
    record.SetLocked(0);
    // A default is read only from the member that matches the record's type; the value slots of
    // the other types get zero. An Int record with default 3 ends with integer 3, float 0.0 and
    // bool 0.
    const bool isFloat = record.type == YPluginParameterType::Float;
    const double floatDefault = isFloat ? record.asFloat.defaultValue : 0.0;
    record.SetFloatValue(floatDefault);
    record.SetFloatOverride(0.0);
    // The previous value follows the current one, so the reset leaves no difference between them.
    record.SetPreviousValue(floatDefault);
    record.SetIntValue(record.type == YPluginParameterType::Int ? record.asInt.defaultValue : 0);
    record.SetIntOverride(0);
    record.SetEnumIndex(0);
    record.SetBoolValue(record.type == YPluginParameterType::Bool ? record.asBool.defaultValue : 0);
}

// Callers give either a text callback with an empty format, or a null callback with a format such
// as "{0.2}". The name serves for both name arguments of the set-up, and the curve is assigned
// separately because SetupFloat takes none.
void DefineDouble(Record& record, const char* name, double minimum, double maximum, double defaultValue, int32_t curve,
                  YPluginParameterTextCallback text, const char* format)
{
    record.Init();
    record.SetupFloat(name, name, "", format, text, minimum, maximum, defaultValue);
    record.curve = curve;
}

// Integer records have no text callback, so their value text rests on the format alone.
void DefineInteger(Record& record, const char* name, int32_t minimum, int32_t maximum, int32_t defaultValue,
                   const char* format)
{
    record.Init();
    record.SetupInt(name, name, "", minimum, maximum, defaultValue, format, nullptr);
}

void DefineBool(Record& record, const char* name)
{
    record.Init();
    record.SetupBool(name, name, "", false, 0);
}

// Defines the records on a modulator's first set-up; a later reset (a load
// without the modulator's element) only brings their values back, and does
// so without handing over the definitions: a load resets every record of
// every modulator it finds no element for.
class RecordSetUp
{
public:
    explicit RecordSetUp(bool define) noexcept : define_(define) {}

    // When not defining, everything but the record is ignored: the default comes from what the
    // record stored at its first set-up. A range or default that differed between two calls would
    // therefore have no effect on the second.
    void Double(Record& record, const char* name, double minimum, double maximum, double defaultValue, int32_t curve,
                YPluginParameterTextCallback text, const char* format = "") const
    {
        if (define_)
            DefineDouble(record, name, minimum, maximum, defaultValue, curve, text, format);
        else
            ResetValue(record);
    }

    void Integer(Record& record, const char* name, int32_t minimum, int32_t maximum, int32_t defaultValue,
                 const char* format) const
    {
        if (define_)
            DefineInteger(record, name, minimum, maximum, defaultValue, format);
        else
            ResetValue(record);
    }

    void Bool(Record& record, const char* name) const
    {
        if (define_)
            DefineBool(record, name);
        else
            ResetValue(record);
    }

private:
    bool define_;
};
} // namespace

// Serves both the first set-up and later resets. Targets are trimmed first, under their lock, then
// records and plain fields are set group by group, and the parts that depend on them are refreshed
// at the end.
void YLFO::CreateLFOParameters()
{
    {
        // Without the lock the method leaves before it has changed anything. recordsDefined_ is
        // then still as it was, so a first set-up that fails here can be repeated in full. The
        // inner scope releases the lock before the records are touched.
        YTargetListAccess guard(plugin_, GetTargetLock());
        if (!guard.IsHeld())
            return;
        // The first target stays in the list and is only disabled, which keeps WriteTargetsLocked
        // from writing to it.
        ClearTargetsFrom(1);
        if (!targets_.empty())
            First().enabled = false;
    }
    // The flag is read here before the next line sets it. The other way round, the first set-up
    // would reset records that were never defined.
    const RecordSetUp records(!recordsDefined_);
    recordsDefined_ = true;

    records.Bool(enabledRecord, "Enabled");
    // Plain fields have no record with a stored default, so they are assigned outright on a first
    // set-up and on a reset alike.
    enableRequest = false;
    enabledLastPiece = false;
    restoreWhenDisabled = false;
    phaseSyncGroup = 0;

    // Cycles per second: the default 0.1 makes one pass of the shape last 10 seconds. RunPiece
    // multiplies the increment by 10 while hiSpeed is on, which lifts the top rate from 1 to 10
    // cycles per second.
    records.Double(frequency, "Frequency", 0.001, 1.0, 0.1, 0, kFrequency);
    hiSpeed = false;
    learning_ = false;
    envelopeValue = 0.0;
    followerValue = 0.0;
    phase = 0.0;

    records.Bool(sideChain, "Side-chain");
    // With both flags off, RunPiece computes the value from the selected source instead of playing
    // back automatedValue.
    automationR = false;
    automationW = false;

    // Stored as 0 to 1 and mapped by RunPiece to -1 to 1 as 2x - 1, so the default 0.5 is the
    // neutral 0.
    records.Double(automatedValue, "Automated value", 0.0, 1.0, 0.5, 0, kPercent);
    mode = YLFOMode::Normal;

    // The share of the LFO shape in the result, l * s + (1 - l) * source. At the default 0 the
    // follower alone counts; at 0.25 a shape value of 1 and a source of 0 give 0.25. The other
    // sources' LFO modulation records work the same way.
    records.Double(follower.lfoModulation, "Follower - LFO modulation", 0.0, 1.0, 0.0, 0, kPercent);
    // The two levels are held in decibels and need only a format, while the thresholds are linear
    // amplitudes that the decibel callback turns into text.
    records.Double(follower.levelMin, "Follower - Level min", -120.0, 0.0, -50.0, 0, nullptr, "{+0.2} dB");
    records.Double(follower.levelMax, "Follower - Level max", -120.0, 0.0, 0.0, 0, nullptr, "{+0.2} dB");
    records.Double(follower.attack, "Follower - Attack", 0.0, 1.0, 0.01, 1, kMilliseconds);
    records.Double(follower.release, "Follower - Release", 0.0, 1.0, 0.1, 1, kMilliseconds);
    records.Double(follower.hold, "Follower - Hold", 0.0, 1.0, 0.0, 1, kMilliseconds);
    records.Double(follower.rmsLength, "Follower - RMS length", 0.0, 0.1, 0.01, 1, kMilliseconds);
    records.Double(follower.phaseShift, "Follower - Phase", 0.0, 1.0, 0.75, 0, kDegrees);
    records.Double(follower.intervalSize, "Follower - Interval size", 0.0, 2.0, 0.5, 0, kDegrees);
    records.Double(follower.threshold, "Follower - Threshold", 0.0, 1.0, 0.025, 0, kDecibels);
    // The defaults sit on the two ends of the range, so the band starts out as wide as it can be,
    // 20 Hz to 20 kHz.
    records.Double(follower.bandPassMin, "Follower - Bandpass min", kLog20, kLog20000, kLog20, 0, kLogFrequency);
    records.Double(follower.bandPassMax, "Follower - Bandpass max", kLog20, kLog20000, kLog20000, 0, kLogFrequency);
    // The default is 1 / sqrt(2), the Q of a second-order Butterworth filter, which has no
    // resonant peak.
    records.Double(follower.bandPassQ, "Follower - Bandpass Q", 0.05, 10.0, 0.7071067811865476, 2, nullptr, "{0.2}");
    follower.project = false;
    follower.maximize = false;
    follower.mode = YLFOFollowerMode::Logarithmic;
    YDynamicsProcessorFollower::InitSettings(followerSettings);
    levelFollower.ResetCurves();
    sideChainFilter.InitSideChainSettings();
    sideChainFilter.GetEqualizer().ResetSettings();
    // Comes after both resets so that the equalizer is updated from the fresh settings and not
    // from the old ones.
    sideChainFilter.UpdateEqualizer();

    records.Double(envelope.lfoModulation, "Envelope - LFO modulation", 0.0, 1.0, 0.0, 0, kPercent);
    // The default on threshold lies 10 dB above the off threshold, which leaves a gap between the
    // level that starts the envelope and the one that stops it.
    records.Double(envelope.thresholdOn, "Envelope - Threshold on", 0.0, 1.0, kMinus15dB, 1, kDecibels);
    records.Double(envelope.thresholdOff, "Envelope - Threshold off", 0.0, 1.0, kMinus25dB, 1, kDecibels);
    records.Double(envelope.rmsLength, "Envelope - RMS length", 0.0, 0.1, 0.01, 1, kMilliseconds);
    records.Double(envelope.phaseShift, "Envelope - Phase", 0.0, 1.0, 0.75, 0, kDegrees);
    records.Double(envelope.intervalSize, "Envelope - Interval size", 0.0, 2.0, 0.5, 0, kDegrees);
    envelope.trigger = YLFOEnvelopeMode::Audio;
    envelope.actionOn = YLFOEnvelopeAction::StartSingle;
    envelope.actionOff = YLFOEnvelopeAction::StopSingle;
    envelope.project = false;

    records.Double(random.lfoModulation, "Randomizer - LFO modulation", 0.0, 1.0, 0.0, 0, kPercent);
    records.Double(random.speed, "Randomizer - Speed", -10.0, 10.0, 0.0, 0, kPercent);
    records.Double(random.smoothness, "Randomizer - Smoothness", 0.0, 1.0, 1.0, 0, kPercent);
    records.Double(random.phaseShift, "Randomizer - Phase", 0.0, 1.0, 0.75, 0, kDegrees);
    records.Double(random.intervalSize, "Randomizer - Interval size", 0.0, 2.0, 0.5, 0, kDegrees);
    random.project = false;
    random.mode = YLFORandomMode::Smooth;
    random.syncToLFO = false;

    records.Double(pitch.lfoModulation, "Pitch - LFO modulation", 0.0, 1.0, 0.0, 0, kPercent);
    // Octaves, semitones and cents are separate records that all default to 0, so a fresh
    // modulator applies no shift.
    records.Integer(pitch.shiftOctaves, "Pitch - Shift octaves", -10, 10, 0, "{+0}");
    records.Integer(pitch.shiftSemitones, "Pitch - Shift semitones", -24, 24, 0, "{+0}");
    records.Double(pitch.shiftCents, "Pitch - Shift cents", -100.0, 100.0, 0.0, 0, nullptr, "{+0.1}");
    records.Double(pitch.minFrequency, "Pitch - Min frequency", kLog20, kLog20000, kLog20, 0, kLogFrequency);
    records.Double(pitch.maxFrequency, "Pitch - Max frequency", kLog20, kLog20000, kLog20000, 0, kLogFrequency);
    // The recognized range is a second pair beside the one above and starts narrower, at 50 Hz to
    // 2 kHz, though it can be set across the same 20 Hz to 20 kHz.
    records.Double(pitch.minFrequencyRec, "Pitch - Min recognized frequency", kLog20, kLog20000, kLog50, 0,
                   kLogFrequency);
    records.Double(pitch.maxFrequencyRec, "Pitch - Max recognized frequency", kLog20, kLog20000, kLog2000, 0,
                   kLogFrequency);
    records.Double(pitch.stabilization, "Pitch - Stabilization", 0.0, 1.0, 0.01, 0, kMilliseconds);
    records.Double(pitch.speed, "Pitch - Speed", 0.0, 1.0, 0.75, 0, kPercent);
    records.Double(pitch.threshold, "Pitch - Threshold", 0.0, 1.0, 0.1, 0, kDecibels);
    records.Double(pitch.accuracy, "Pitch - Detection accuracy", 0.0, 1.0, 0.8, 0, kPercent);
    records.Double(pitch.autoTuneSpeed, "Pitch - Auto-tune speed", 0.0, 1.0, 0.5, 0, kPercent);
    records.Double(pitch.autoTuneDepth, "Pitch - Auto-tune depth", 0.0, 1.0, 0.5, 0, kPercent);
    pitch.autoTuneEnable = false;

    if (presets_) // the constructor attaches the first ones
        presets_->Attach(this, kPresetManagerName);
    // Last, so that the follower is updated from the values set above. Before a sample rate is
    // known the step is left out.
    if (sampleRate > 0.0)
        UpdateFollower();
}

// Appends to the list without clearing it. Entries hold the records' addresses, so the records
// must stay where they are for as long as the list is used; ResetValue works in place and keeps
// them valid.
void YLFO::ListPublishedRecords(std::vector<YPublishedRecord>& records)
{
    using Role = YPublishedRecordRole;
    // Order keys of the modulator's host parameters.
    constexpr int32_t kOrderMain = 0;
    // Keys are independent of the sequence of the calls below and several records share one, so a
    // key alone does not identify a record.
    constexpr int32_t kOrderMaxValue = 3;
    constexpr int32_t kOrderTimes = 5;
    constexpr int32_t kOrderBandPass = 6;
    constexpr int32_t kOrderLevels = 9;
    constexpr int32_t kOrderMix = 10;
    constexpr int32_t kOrderPitch = 50;
    constexpr int32_t kOrderPitchDetection = 51;
    constexpr int32_t kOrderPitchRecognized = 54;
    constexpr int32_t kOrderPitchStabilization = 55;
    constexpr int32_t kOrderSideChain = 61;
    constexpr int32_t kOrderFollowerHold = 62;
    constexpr int32_t kOrderFurtherTargets = 71;
    constexpr int32_t kOrderPitchSpeed = 74;
    constexpr int32_t kOrderHostSync = 75;
    constexpr int32_t kOrderAutomated = 76;

    // Takes the record by reference because its address is stored; a copy would leave a dangling
    // pointer.
    auto add = [&records](YPluginParameterInfo& record, int32_t orderKey, Role role = Role::Plain) {
        records.push_back({&record, orderKey, role});
    };

    add(enabledRecord, kOrderMain, Role::Enable);
    add(GetTargetRecord(0, kValue), kOrderMain, Role::Repaint);
    add(GetTargetRecord(0, kMaxValue), kOrderMaxValue, Role::Repaint);
    add(GetTargetRecord(0, kRange), kOrderMain, Role::Repaint);
    // Starts at 1, since the first target is added above with its own keys and the repaint role.
    // Each further target adds its value, maximum and range in that sequence, all under one key.
    for (int32_t j = 1; j < kExposedTargets; ++j)
        for (Kind kind : {kValue, kMaxValue, kRange})
            add(GetTargetRecord(j, kind), kOrderFurtherTargets);
    add(frequency, kOrderMain, Role::Repaint);
    add(hostSync.ownLength, kOrderHostSync, Role::Repaint);
    add(hostSync.ownType, kOrderHostSync, Role::Repaint);
    add(hostSync.ownPhase, kOrderHostSync, Role::Repaint);
    // An entry without a record: the pointer is null and the kind says what is published, so a
    // reader must look at the kind before using the pointer. The envelope's entry further down is
    // built the same way.
    records.push_back({nullptr, 0, Role::Repaint, YPublishedKind::Shape});
    add(sideChain, kOrderSideChain, Role::Repaint);
    add(automatedValue, kOrderAutomated);

    // The follower's records carry their own role where the other sources use Repaint, so a new
    // follower setting belongs under this role too.
    add(follower.lfoModulation, kOrderMix, Role::Follower);
    add(follower.attack, kOrderTimes, Role::Follower);
    add(follower.release, kOrderTimes, Role::Follower);
    add(follower.hold, kOrderFollowerHold, Role::Follower);
    add(follower.rmsLength, kOrderFollowerHold, Role::Follower);
    add(follower.phaseShift, kOrderTimes, Role::Follower);
    add(follower.intervalSize, kOrderTimes, Role::Follower);
    add(follower.threshold, kOrderTimes, Role::Follower);
    add(follower.levelMin, kOrderLevels, Role::Follower);
    add(follower.levelMax, kOrderLevels, Role::Follower);
    add(follower.bandPassMin, kOrderBandPass, Role::Follower);
    add(follower.bandPassMax, kOrderBandPass, Role::Follower);
    add(follower.bandPassQ, kOrderBandPass, Role::Follower);

    add(envelope.lfoModulation, kOrderMix, Role::Repaint);
    // The loop runs over pointers because an initializer list cannot hold references; add then
    // takes each record by its address again.
    for (YPluginParameterInfo* record : {&envelope.thresholdOn, &envelope.thresholdOff, &envelope.rmsLength,
                                         &envelope.phaseShift, &envelope.intervalSize})
        add(*record, kOrderTimes, Role::Repaint);
    records.push_back({nullptr, 0, Role::Repaint, YPublishedKind::Envelope});

    for (YPluginParameterInfo* record :
         {&random.lfoModulation, &random.speed, &random.smoothness, &random.phaseShift, &random.intervalSize})
        add(*record, kOrderMix, Role::Repaint);

    for (YPluginParameterInfo* record : {&pitch.lfoModulation, &pitch.shiftOctaves, &pitch.shiftSemitones,
                                         &pitch.shiftCents, &pitch.minFrequency, &pitch.maxFrequency})
        add(*record, kOrderPitch, Role::Repaint);
    add(pitch.minFrequencyRec, kOrderPitchRecognized, Role::Repaint);
    add(pitch.maxFrequencyRec, kOrderPitchRecognized, Role::Repaint);
    add(pitch.stabilization, kOrderPitchStabilization, Role::Repaint);
    add(pitch.speed, kOrderPitchSpeed, Role::Repaint);
    add(pitch.threshold, kOrderPitchDetection, Role::Repaint);
    add(pitch.accuracy, kOrderPitchDetection, Role::Repaint);
    add(pitch.autoTuneSpeed, kOrderPitch, Role::Repaint);
    add(pitch.autoTuneDepth, kOrderPitch, Role::Repaint);
}

void YLFO::RepaintEditor()
{
    // Either editor may be absent, so each is checked on its own.
    if (shapeEditor)
        shapeEditor->Repaint();
    if (envelopeEditor)
        envelopeEditor->Repaint();
}
