// The adapter's own values as parameter objects: the modulators, the
// multiparameters, the MIDI controller and note-controller mappings and the
// preset triggers.
#include "framework/core/YException.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "framework/platform/LockGuard.h"
#include "plugin/adapter/ParameterADSR.h"
#include "plugin/adapter/ParameterKinds.h"
#include "plugin/adapter/ParameterSignalGenerator.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/adapter/YModulationLocks.h"
#include "plugin/adapter/YSharedNames.h"
#include "plugin/core/YAllPluginLocks.h"
#include "plugin/core/YBlockScope.h"
#include "plugin/core/YPluginParameterFlags.h"
#include "plugin/core/YSettingsAccess.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// Order keys of the adapter's lists.
constexpr int32_t kMultiParameterOrderKey = 3;
// The speed object is first made with the shared key 3 and then given this one, which sets it
// apart from the switch time.
constexpr int32_t kMultiParameterSpeedOrderKey = 80501;
constexpr int32_t kFurtherTargetOrderKey = 71;
constexpr int32_t kControllerOrderKey = 73;

// Applied to a multiparameter's position, first target, switch time and speed; the records of its
// further targets keep the flag they came with.
void ClearRandomizable(YPluginParameterInfo& record) noexcept
{
    record.SetFlagA(YParameterFlagsA::Randomizable, false);
}

// Gives a record a name with a prefix in front of its own ("Controller 3 Value").
void Rename(YPluginParameterInfo& record, const YString& prefix)
{
    // The new name is built from the present one, so a record may pass here only once; a second
    // pass would put the prefix in front twice. The id changes along with the name, which keeps
    // "Value" of controller 1 distinct from "Value" of controller 2.
    const YString name = YSharedNames::Joined(prefix, record.name);
    record.name = name;
    record.id = name;
}
} // namespace

// Picks the object's class from the record's type, and any type without a case of its own becomes
// a float parameter. The adapter takes the object over, the record keeps a plain pointer to it,
// and the returned reference lets the caller add tags, events and host values.
ParameterBaseCustom& Adapter::CreateCustomParameter(YPluginParameterInfo& record, const YString& groupPrefix,
                                                    int32_t orderKey)
{
    std::unique_ptr<ParameterBaseCustom> object;
    switch (record.type)
    {
    case YPluginParameterType::Int:
        object = std::make_unique<ParameterIntT<ParameterBaseCustom>>();
        break;
    case YPluginParameterType::Enumeration:
        object = std::make_unique<ParameterEnumT<ParameterBaseCustom>>();
        break;
    case YPluginParameterType::Bool:
        object = std::make_unique<ParameterBoolT<ParameterBaseCustom>>();
        break;
    default:
        object = std::make_unique<ParameterFloatT<ParameterBaseCustom>>();
        break;
    }
    object->Bind(*this, record);
    object->SetPrefix(groupPrefix);
    object->SetOrderKey(orderKey);
    // Taken before the move below, after which the unique_ptr is empty.
    ParameterBaseCustom& created = *object;
    AddAutomationAdapter(std::move(object));
    record.parameterObject = &created;
    return created;
}

// Objects are added to the adapter in the order of these calls. Preset triggers come last and
// exist only when the MIDI features are on.
void Adapter::BuildParameterLists()
{
    CreateModulatorParameters();
    CreateMultiParameterParameters();
    CreateControllerParameters();
    if (midiFeatures_)
        CreatePresetTriggerParameters();
}

// Walks each modulator's published list in order. A Shape or Envelope entry is expanded right at
// its place, so the host values follow the order of the list. An entry of kind Record without a
// record is passed over.
void Adapter::CreateModulatorParameters()
{
    std::vector<YPublishedRecord> records;
    // Sized like modulators_, so index i means the same modulator in both.
    modulatorValues_ = std::vector<YItemHostValues>(modulators_.size());
    for (size_t i = 0; i < modulators_.size(); ++i)
    {
        records.clear();
        YAdapterModulator& modulator = *modulators_[i];
        modulator.ListPublishedRecords(records);
        // Only a first estimate, since a single Shape entry adds four objects.
        modulatorValues_[i].Reserve(records.size());
        const YString prefix = YSharedNames::Numbered("LFO ", int32_t(i + 1));
        for (const YPublishedRecord& entry : records)
        {
            if (entry.kind != YPublishedKind::Record)
            {
                CreateModulatorObjectParameters(int32_t(i), entry.kind);
                continue;
            }
            if (!entry.record)
                continue;
            ParameterBaseCustom& object = CreateCustomParameter(*entry.record, prefix, entry.orderKey);
            modulatorValues_[i].Add(object);
            YCustomParameterSignals& signals = object.Signals();
            // OnModulatorEnableSet reads this index back to learn which modulator the switch
            // belongs to.
            signals.SetTagIndex(int32_t(i));
            // Enable gets a handler on the object's own set event, because the handler must know
            // which object moved. Follower and Repaint objects join an event shared across the
            // modulators, whose handlers treat them all alike. Plain objects get neither.
            if (entry.role == YPublishedRecordRole::Enable)
                signals.GetSetEvent().AddHandler(this, &Adapter::OnModulatorEnableSet);
            else if (entry.role == YPublishedRecordRole::Follower)
                signals.ShareChangedEvent(modulatorFollowerChanged_);
            else if (entry.role == YPublishedRecordRole::Repaint)
                signals.ShareChangedEvent(modulatorEditorsChanged_);
        }
        // The shape's objects add values by the hundred.
        modulatorValues_[i].Fit();
    }
}

// Adds nothing when the modulator returns no generator or no ADSR for the entry. Each object made
// here reports to the shared editor event, is remembered by the modulator for editors that open
// later, and joins the modulator's host values.
void Adapter::CreateModulatorObjectParameters(int32_t index, YPublishedKind kind)
{
    YAdapterModulator& modulator = *modulators_[size_t(index)];
    if (kind == YPublishedKind::Shape)
    {
        if (YSignalGenerator* generator = modulator.GetShapeGenerator())
            for (ParameterSpecialBaseCustomSignalGenerator* object :
                 CreateModulatorShapeParameters(index, *generator, modulator.GetShapeEditorSlot()))
            {
                object->Signals().ShareChangedEvent(modulatorEditorsChanged_);
                modulator.AddSpecialParameter(*object);
                modulatorValues_[size_t(index)].Add(*object);
            }
    }
    else if (kind == YPublishedKind::Envelope)
    {
        if (YADSR* adsr = modulator.GetEnvelopeADSR())
        {
            ParameterSpecialBaseCustomADSR& object =
                CreateModulatorEnvelopeParameter(index, *adsr, modulator.GetEnvelopeEditorSlot());
            object.Signals().ShareChangedEvent(modulatorEditorsChanged_);
            modulator.AddSpecialParameter(object);
            // The envelope object is handed over a second time because the modulator's settings
            // keep its last value, which the ADSR itself does not hold.
            modulator.SetEnvelopeParameter(object);
            modulatorValues_[size_t(index)].Add(object);
        }
    }
}

// The event is shared and its parameters are not read, so a change in one modulator repaints the
// open controls of all of them.
void Adapter::OnModulatorEditorsChanged(const YOnNotifyParams& /*params*/)
{
    for (const auto& modulator : modulators_)
        modulator->RepaintEditor();
}

// The event's value carries the address of the parameter object that was set. The work goes in
// three steps: buffers are made without locks, the switch is applied under them, and automation is
// sent after they are released.
void Adapter::OnModulatorEnableSet(const YOnNotifyParams& params)
{
    auto* object = reinterpret_cast<ParameterBaseCustom*>(intptr_t(params.value));
    if (!object)
        return;
    const int64_t index = object->Signals().GetTagIndex();
    // A switch outside a block makes the buffers at once, before the locks
    // (it allocates); a block's switch asks the main thread for them.
    if (!YBlockScope::IsInsideBlock() && index >= 0 && size_t(index) < modulators_.size() &&
        modulators_[size_t(index)]->IsEnabled())
        modulators_[size_t(index)]->PrepareBuffers();
    bool changed = false;
    {
        // The braces end the settings change before SendAllAutomation runs below.
        YSettingsChange access(this);
        for (size_t i = 0; i < modulators_.size(); ++i)
        {
            // The target list is taken anew for each modulator. If it cannot be had, the handler
            // gives up without sending automation; ApplyEnableChange compares with the state last
            // applied, so a modulator not reached here is still applied by a later switch.
            YTargetListAccess targets(this, ModulatorTargetListLock());
            if (!targets.IsHeld())
                return;
            const bool applied = modulators_[i]->ApplyEnableChange();
            // Every pending switch is applied, but only that of the tagged modulator counts. If
            // modulators 0 and 2 are both pending and the event came from 2, both are applied and
            // the automation of 2 is sent.
            changed = changed || (applied && int64_t(i) == index);
        }
    }
    if (changed)
        object->SendAllAutomation();
}

// A modulator that is off but has stored targets gets its buffers too, so that switching it on
// during a block finds them ready.
void Adapter::PrepareModulatorsInUse()
{
    // Which ones are in use is read as a settings reader (a host's thread may
    // load a state meanwhile); their buffers are made after, under the locks
    // PrepareBuffers takes itself.
    std::vector<YAdapterModulator*> inUse;
    {
        YSettingsRead read(this);
        for (const auto& modulator : modulators_)
            if (modulator->IsEnabled() || modulator->IsInUse())
                inUse.push_back(modulator.get());
    }
    for (YAdapterModulator* modulator : inUse)
        modulator->PrepareBuffers();
}

// Repaints at once but posts the restart to the global event processor, because the restart takes
// all the plug-in's locks and may allocate. The posted parameters are empty since the restart does
// not read them.
void Adapter::OnModulatorFollowerChanged(const YOnNotifyParams& params)
{
    OnModulatorEditorsChanged(params);
    followerRestartEvent_.PostSynchronized(GetGlobalEventProcessor(), YOnNotifyParams{});
}

void Adapter::RestartModulatorsForFollower(const YOnNotifyParams& /*params*/)
{
    // Follower settings take effect when the modulators start afresh, which
    // may allocate: a set-up, with no block running.
    YAllPluginLocks locks(*this);
    const double rate = GetInternalSampleRate();
    // Without a positive rate there is nothing to start the modulators at, so they are left as
    // they are.
    if (rate > 0.0)
        for (const auto& modulator : modulators_)
            modulator->Reinitialize(rate);
}

// The position object is built by hand instead of through CreateCustomParameter, since it has no
// group prefix, is a float whatever its record's type, and must be made known to the
// multiparameter. The remaining records take the common path, grouped under the position's title.
void Adapter::CreateMultiParameterParameters()
{
    multiParameterValues_ = std::vector<YItemHostValues>(multiParameters_.size());
    for (size_t i = 0; i < multiParameters_.size(); ++i)
    {
        YAdapterMultiParameter& multiParameter = *multiParameters_[i];
        YMultiParameterRecords records;
        // A multiparameter without records or without a position gets no parameters. Its entry in
        // multiParameterValues_ stays empty, so the later indices still match.
        if (!multiParameter.GetPublishedRecords(records) || !records.value)
            continue;
        const YString title = YSharedNames::Numbered("MultiParameter ", int32_t(i + 1));
        // The position: named after the multiparameter, no group prefix.
        YPluginParameterInfo& position = *records.value;
        position.name = title;
        position.id = title;
        ClearRandomizable(position);
        auto value = std::make_unique<ParameterFloatT<ParameterBaseCustom>>();
        value->Bind(*this, position);
        // OnMultiParameterValueSet finds the multiparameter by this index.
        value->Signals().SetTagIndex(int32_t(i));
        value->Signals().GetSetEvent().AddHandler(this, &Adapter::OnMultiParameterValueSet);
        // The record, the multiparameter and the host values all take their reference here, before
        // the move into AddAutomationAdapter empties the pointer.
        position.parameterObject = value.get();
        multiParameter.SetValueParameter(value.get());
        multiParameterValues_[i].Add(*value);
        AddAutomationAdapter(std::move(value));

        for (YPluginParameterInfo* record : {records.firstTarget[0], records.firstTarget[1], records.firstTarget[2],
                                             records.switchTime, records.speed})
        {
            if (!record)
                continue;
            ClearRandomizable(*record);
            ParameterBaseCustom& object = CreateCustomParameter(*record, title, kMultiParameterOrderKey);
            object.Signals().SetTagIndex(int32_t(i));
            multiParameterValues_[i].Add(object);
            if (record == records.speed)
                object.SetOrderKey(kMultiParameterSpeedOrderKey);
        }
        // Targets 2 to 4, of which absent records are skipped; they sort under key 71, apart from
        // the first target's key 3.
        for (YPluginParameterInfo* record : records.furtherTargets)
            if (record)
            {
                ParameterBaseCustom& object = CreateCustomParameter(*record, title, kFurtherTargetOrderKey);
                object.Signals().SetTagIndex(int32_t(i));
                multiParameterValues_[i].Add(object);
            }
    }
}

// Each item's records are renamed before their objects are made, so the objects are bound to
// records that already carry the final name. The item's number goes into the name, while the group
// prefix is shared by all items of a kind.
void Adapter::CreateControllerParameters()
{
    const YString controllers("MIDI controllers");
    controllerValues_ = std::vector<YItemHostValues>(controllerItems_.size());
    for (size_t i = 0; i < controllerItems_.size(); ++i)
    {
        YMIDIControllerItem& item = *controllerItems_[i];
        // The closing space separates the number from the record's own name, as in "Controller 3
        // Value".
        const YString prefix = YSharedNames::Joined(YSharedNames::Numbered("Controller ", int32_t(i + 1)), " ");
        const auto records = {&item.enabled, &item.value, &item.maxValue, &item.range, &item.invert};
        controllerValues_[i].Reserve(records.size());
        for (YPluginParameterInfo* record : records)
        {
            Rename(*record, prefix);
            controllerValues_[i].Add(CreateCustomParameter(*record, controllers, kControllerOrderKey));
        }
    }
    const YString notes("MIDI note controllers");
    noteControllerValues_ = std::vector<YItemHostValues>(noteControllerItems_.size());
    for (size_t i = 0; i < noteControllerItems_.size(); ++i)
    {
        YMIDINoteControllerItem& item = *noteControllerItems_[i];
        const YString prefix = YSharedNames::Joined(YSharedNames::Numbered("Note controller ", int32_t(i + 1)), " ");
        // Note controllers publish three records, without the range and invert of the controllers
        // above, and share their order key.
        const auto records = {&item.enabled, &item.value, &item.maxValue};
        noteControllerValues_[i].Reserve(records.size());
        for (YPluginParameterInfo* record : records)
        {
            Rename(*record, prefix);
            noteControllerValues_[i].Add(CreateCustomParameter(*record, notes, kControllerOrderKey));
        }
    }
}

// Carries a new position on to the targets. The event's value is the address of the position's
// parameter object, and the tag set when it was made leads to the multiparameter; a null object or
// an index outside the list ends the call before any lock is taken.
void Adapter::OnMultiParameterValueSet(const YOnNotifyParams& params)
{
    auto* object = reinterpret_cast<ParameterBaseCustom*>(intptr_t(params.value));
    if (!object)
        return;
    const int64_t index = object->Signals().GetTagIndex();
    if (index < 0 || index >= int64_t(multiParameters_.size()))
        return;
    YSettingsChange access(this);
    // With false the targets follow, but the position is not sent to the host from here.
    multiParameters_[size_t(index)]->ApplyValue(false);
}
