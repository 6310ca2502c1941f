/*
 * Turns the host's tempo and song position into a cycle position and a step per sample. The
 * settings live in parameter records and an enable byte; UpdateSyncLength folds Length and Type
 * into one cached factor, which ComputeSyncPosition combines with the phase. The factor starts at
 * 0 and DeclareParameters does not compute it, so UpdateSyncLength has to run after the records
 * are declared or changed. A load through Store and a change in the panel do that themselves.
 */
#include "plugin/core/YAudioPluginHostSync.h"

#include <algorithm>
#include <cmath>

#include "framework/core/YTranslation.h"
#include "framework/dsp/YMIDIState.h"
#include "framework/dsp/YSettingsAttributes.h"
#include "framework/platform/YStoreContext.h"
#include "framework/values/YParameterTextCallbacks.h"
#include "plugin/core/YHostSyncPanel.h"

namespace
{
using Record = YPluginParameterInfo;

constexpr const char* kGroupName = "Synchronization";
constexpr const char* kGroupHelp =
    "<name>Synchronization panel</name> contains parameters for to-host synchronization.";
// Length index of one cycle per whole note ("1").
constexpr int32_t kWholeNote = 7;
// Used both as the declared default and as the default Store hands to the exchange, so changing it
// touches stored settings too.
constexpr double kDefaultPhase = 0.25;
// Indexed by Type, in the order of kTypeNames. A larger multiplier means more cycles per whole
// note: "1 / 4" gives 4 cycles straight and 4 × 1.5 = 6 as triplets.
constexpr double kTypeMultipliers[YAudioPluginHostSync::kTypeCount] = {1.0, 1.5, 1.3333333333333333, 1.25};

void SetupEnumeration(Record& record, const YString& name, const YString& id, const YString& help,
                      const char* const* names, int32_t count, int32_t defaultIndex)
{
    record.type = YPluginParameterType::Enumeration;
    record.name = name;
    record.id = id;
    record.help = help;
    record.asFloat = Record::FloatArea{};
    record.asEnum = Record::EnumArea{names, count, defaultIndex, 1};
    record.SetEnumIndex(defaultIndex);
}

// The clamp keeps the result usable as an array index whatever the record holds; a null record
// yields the fallback unclamped.
int32_t EnumIndex(const Record* record, int32_t fallback, int32_t count) noexcept
{
    return record ? std::clamp(record->GetEnumIndex(), 0, count - 1) : fallback;
}

YString WithSuffix(const char* id, const YString& suffix)
{
    YString result(id);
    result.Append(suffix);
    return result;
}
} // namespace

const char* const YAudioPluginHostSync::kLengthNames[kLengthCount] = {
    "128", "64", "32", "16", "8", "4", "2", "1", "1 / 2", "1 / 4", "1 / 8", "1 / 16", "1 / 32", "1 / 64", "1 / 128"};
const char* const YAudioPluginHostSync::kLengthNamesVariant[kLengthCount] = {
    "64",    "32",    "16",     "8",      "4",      "2",       "1",      "1 / 2",
    "1 / 4", "1 / 8", "1 / 16", "1 / 32", "1 / 64", "1 / 128", "1 / 256"};
const char* const YAudioPluginHostSync::kTypeNames[kTypeCount] = {"Straight", "Triplets", "Dotted", "Tuplets"};

// The pointers refer to this object's own records, so a memberwise copy would point into the
// source object; the class deletes copying.
YAudioPluginHostSync::YAudioPluginHostSync()
    : enableRecord(&ownEnable), lengthRecord(&ownLength), typeRecord(&ownType), phaseRecord(&ownPhase)
{
}

void YAudioPluginHostSync::DeclareParameters(YPluginParameterInfo* enable, YPluginParameterInfo* length,
                                             YPluginParameterInfo* type, YPluginParameterInfo* phase,
                                             const YString& idSuffix, bool variant)
{
    // Null is accepted for each record and stays in the pointer; the other methods then use a
    // fallback or skip that setting.
    enableRecord = enable;
    lengthRecord = length;
    typeRecord = type;
    phaseRecord = phase;
    if (enable)
    {
        enable->SetupGroupHeader(YTranslate(kGroupName), YTranslate(kGroupHelp), false, WithSuffix("sync", idSuffix),
                                 &enabled_);
        int32_t(&layout)[3] = enable->EditExtras().panelLayoutA;
        std::fill(std::begin(layout), std::end(layout), 3);
    }
    // The variant changes only the labels. The factor follows the index, so the default index 9
    // reads "1 / 8" in the variant list and still gives 2^(9 − 7) = 4 cycles per whole note.
    if (length)
        SetupEnumeration(*length, YTranslate("Length"), WithSuffix("synclength__", idSuffix),
                         YTranslate("<name>Length</name> defines note length, therefore speed."),
                         variant ? kLengthNamesVariant : kLengthNames, kLengthCount, kDefaultLength);
    if (type)
        SetupEnumeration(*type, YTranslate("Type"), WithSuffix("synctype", idSuffix),
                         YTranslate("<name>Type</name> defines note type, such as straight notes or triplets."),
                         kTypeNames, kTypeCount, 0);
    if (phase)
        phase->SetupFloat(YTranslate("Phase"), WithSuffix("syncphase", idSuffix),
                          YTranslate("<name>Phase</name> defines phase offset of the to-host synchronization."),
                          YString(), ParameterTextDegrees<Record>, 0.0, 1.0, kDefaultPhase);
}

void YAudioPluginHostSync::UpdateSyncLength()
{
    const int32_t length = EnumIndex(lengthRecord, kDefaultLength, kLengthCount);
    const int32_t type = EnumIndex(typeRecord, 0, kTypeCount);
    // Index 9 with Triplets gives 2^2 × 1.5 = 6. Relaxed order is enough because the factor is one
    // self-contained value that publishes no other data.
    lengthFactor_.store(std::ldexp(1.0, length - kWholeNote) * kTypeMultipliers[type], std::memory_order_relaxed);
}

double YAudioPluginHostSync::GetPhaseOffset() const noexcept
{
    return phaseRecord ? phaseRecord->GetFloatValue() : 0.0;
}

double YAudioPluginHostSync::ComputeSyncPosition(const YMIDIState& transport, double& position, double& increment,
                                                 double sampleRate, double fallback) const noexcept
{
    if (!IsEnabled())
        return fallback;
    // Written as a negated comparison so that NaN, which fails every ordered comparison, is caught
    // along with negative tempos.
    if (!(transport.tempo >= 0.0))
        return 0.0;
    const double lengthFactor = GetLengthFactor();
    // A whole note of four beats lasts 240 / tempo seconds. At tempo 120, 48000 Hz and factor 4
    // the step is 120 / 11520000 × 4, or one cycle in 24000 samples (half a second).
    increment = sampleRate > 0.0 ? transport.tempo / (sampleRate * 240.0) * lengthFactor : 0.0;
    if (!(transport.position >= 0.0))
        return 0.0;
    // The song position counts quarter notes, hence the 0.25 to get whole notes. Position 6 with
    // factor 4 and phase 0.25 gives 0.25 + 6 = 6.25.
    position = GetPhaseOffset() + transport.position * lengthFactor * 0.25;
    return position;
}

// Saving and loading share one path: each setting is copied to a local, exchanged, and written
// back only on a load.
void YAudioPluginHostSync::Store(const YStoreContext& context)
{

    int32_t enabledValue = IsEnabled() ? 1 : 0;
    ExchangeInteger(context, "Enabled", enabledValue, 0, kUnlessDefault, kDefault);
    // Stored relative to the whole note.
    int32_t length = EnumIndex(lengthRecord, kDefaultLength, kLengthCount) - kWholeNote;
    // The default here is 0, the whole note, and not kDefaultLength, which would be 9 − 7 = 2.
    ExchangeInteger(context, "Length", length, 0, kAlways, kDefault);
    int32_t type = EnumIndex(typeRecord, 0, kTypeCount);
    ExchangeInteger(context, "Type", type, 0, kUnlessDefault, kDefault);
    if (phaseRecord)
    {
        double phase = phaseRecord->GetFloatValue();
        ExchangeDouble(context, "Phase", phase, kDefaultPhase, kUnlessDefault, kDefault);
        if (context.IsLoading())
            phaseRecord->SetFloatValue(std::clamp(phase, 0.0, 1.0));
    }
    if (!context.IsLoading())
        return;
    SetEnabled(enabledValue != 0);
    // The sum is made in 64 bits because a loaded length near the int32_t maximum would overflow
    // when 7 is added; the clamp then brings it into 0 to 14.
    if (lengthRecord)
        lengthRecord->SetEnumIndex(int32_t(std::clamp<int64_t>(int64_t(length) + kWholeNote, 0, kLengthCount - 1)));
    if (typeRecord)
        typeRecord->SetEnumIndex(std::clamp(type, 0, kTypeCount - 1));
    // Comes last, since it reads the Length and Type records just set.
    UpdateSyncLength();
}

void YAudioPluginHostSync::CreatePanel(YHostSyncPanel& panel, bool withEnable)
{
    panel.SetCaption(YTranslate(kGroupName));
    panel.SetHelpText(YTranslate(kGroupHelp));
    if (withEnable)
        panel.ConnectChange(panel.AddCheckButton(YTranslate("Enable"), enabled_), *this);
    if (lengthRecord)
    {
        // The record keeps a pointer to its control, which is also what gets connected to this
        // object's change handler.
        lengthRecord->control =
            panel.AddSwitcher("synclength", YTranslate("Length"), kLengthNames, kLengthCount, *lengthRecord);
        panel.ConnectChange(lengthRecord->control, *this);
    }
    if (typeRecord)
    {
        typeRecord->control = panel.AddSwitcher("synctype", YTranslate("Type"), kTypeNames, kTypeCount, *typeRecord);
        panel.ConnectChange(typeRecord->control, *this);
    }
    if (phaseRecord)
    {
        phaseRecord->control = panel.AddDegreesTracker("syncphase", YTranslate("Phase"), *phaseRecord);
        panel.ConnectChange(phaseRecord->control, *this);
    }
}

void YAudioPluginHostSync::OnPanelChange(const YOnNotifyParams& parameters)
{
    // Runs before the handlers so that a subscriber reading GetLengthFactor sees the new value.
    UpdateSyncLength();
    OnChange.CallHandlers(parameters);
}
