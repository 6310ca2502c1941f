// MIDI handling of the effect adapter: controller and note mappings, the
// preset controller, and learning.
#include <cmath>

#include "framework/core/YException.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "plugin/adapter/YAdapterPresetManager.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// The frequency of note 60, and the range the note controllers span.
constexpr double kNote60Frequency = 523.2511306011972;
// The base-ten logarithm of 20, subtracted so that 20 Hz lands on 0. For 20 kHz the logarithm is 3
// higher, hence the division by 3 in NoteToTargetValue.
constexpr double kLog20Hz = 1.3010299956639813;
constexpr double kLowestFrequency = 20.0;
constexpr double kFrequencySpan = 19980.0;

// The preset controller's travel is split into thirds: entering the lowest steps back, entering
// the highest steps forward, and the middle does nothing.
constexpr double kStepBackBelow = 1.0 / 3.0;
constexpr double kStepForwardFrom = 2.0 / 3.0;

// A bipolar control position from a 0..1 value.
double Bipolar(double value) noexcept
{
    // Maps 0 to -1, 0.5 to 0 and 1 to 1.
    return value * 2.0 - 1.0;
}

bool IsFrequencyMode(int32_t mode) noexcept
{
    return mode == YMIDINoteControllerItem::Linear || mode == YMIDINoteControllerItem::Logarithmic;
}
} // namespace

// Turns a note into a frequency, places it between 20 Hz and 20 kHz as a fraction, and uses that
// to blend from the item's off value to its on value. Note 60 without bend gives about 523.25 Hz:
// about 0.473 on the logarithmic scale but only 0.025 on the linear one. An on value below the off
// value reverses the direction.
double Adapter::NoteToTargetValue(const YMIDINoteControllerItem& item, int32_t note, double offset) noexcept
{
    // The bend offset is in semitones, so it adds to the note number directly; 12 of them double
    // the frequency.
    const double frequency = kNote60Frequency * std::pow(2.0, (note + offset - 60.0) / 12.0);
    const double d = item.mode == YMIDINoteControllerItem::Logarithmic
                         ? (std::log10(frequency) - kLog20Hz) / 3.0
                         : (frequency - kLowestFrequency) * (1.0 / kFrequencySpan);
    const double value = item.OffValue() + (item.OnValue() - item.OffValue()) * d;
    // Notes beyond 20 Hz .. 20 kHz would take the target outside its range.
    return value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value);
}

void Adapter::PostReceived(YPluginNotification::Kind kind, int32_t c, int32_t source) noexcept
{
    // Only a MIDI settings window listens; without one nothing is queued.
    if (heardListened_.load(std::memory_order_relaxed))
        PostNotification({kind, c, source});
}

// Passes a heard controller or note to its listeners and, when there are none, switches off the
// posting. The flag is worked out from both events, because PostReceived uses one flag for both:
// while the other event still has a handler, posting goes on.
void Adapter::DeliverReceived(const YPluginNotification& notification,
                              YEvent<YOnItemParams<YMIDIReceived>, YHandlerNoAdditionals>& event)
{
    if (event.HandlerCount() == 0)
    {
        heardListened_.store(controllerReceivedEvent_.HandlerCount() + noteReceivedEvent_.HandlerCount() > 0,
                             std::memory_order_relaxed);
        return;
    }
    YOnItemParams<YMIDIReceived> params;
    params.item = YMIDIReceived{notification.value, notification.extra};
    event.CallHandlers(params);
}

// Only posts the step, -1 or +1. OnNotification carries it out later, so loading a preset does not
// happen inside the MIDI handling that asked for it.
void Adapter::PostPresetChange(int direction) noexcept
{
    PostNotification({YPluginNotification::Kind::PresetChange, direction, 0});
}

void Adapter::OnNotification(const YPluginNotification& notification)
{
    switch (notification.kind)
    {
    case YPluginNotification::Kind::Bypass:
        bypassChangedEvent_.CallHandlers(YOnNotifyParams{});
        break;
    case YPluginNotification::Kind::PresetChange:
    {
        YOnItemParams<int> params;
        params.item = notification.value;
        // Without a listener of its own the main presets step.
        if (!presetChangeEvent_.CallHandlers(params) && midiFeatures_ && mainPresets_)
            YGuardedVoid("StepMainPreset", [&] { mainPresets_->LoadAdjacentPreset(notification.value); });
        break;
    }
    case YPluginNotification::Kind::ControllerHeard:
        DeliverReceived(notification, controllerReceivedEvent_);
        break;
    case YPluginNotification::Kind::NoteHeard:
        DeliverReceived(notification, noteReceivedEvent_);
        break;
    case YPluginNotification::Kind::ModulatorBuffers:
        // The negative test must come before the cast, since a negative index would turn into a
        // huge size_t. An index past the end is dropped.
        if (notification.value >= 0 && size_t(notification.value) < modulators_.size())
            modulators_[size_t(notification.value)]->PrepareBuffers();
        break;
    default:
        break;
    }
}

// Sets the target of every mapping that listens to this source, so one controller can move several
// parameters. Channels are counted from 1 here, and the value runs from 0 to 1 before it is made
// bipolar.
void Adapter::MapControllerToParameters(int32_t c, int32_t source, double value)
{
    if (!controllersEnabled_)
        return;
    for (const auto& item : controllerItems_)
        if (item->Listens(c, source))
            SetParameter(item->targetIndex, false, item->Map(Bipolar(value)));
}

// Steps presets when the controller crosses a threshold, not while it rests beyond one. Going from
// 0.5 to 0.2 posts one step back, and 0.2 to 0.1 posts nothing more; a jump from 0.2 to 0.7 posts
// one step forward. Channel 0 in the settings accepts every channel.
void Adapter::UpdatePresetTrigger(int32_t c, int32_t source, double value)
{
    PresetController& trigger = presetController_;
    if (!midiControllerFeature_ || !trigger.enabled || (trigger.channel != 0 && trigger.channel != c) ||
        trigger.controller != source)
        return;
    // The old value must be read before it is replaced below, as a crossing shows only in the
    // comparison of the two.
    const double previous = trigger.lastValue;
    if (previous >= kStepBackBelow && value < kStepBackBelow)
        PostPresetChange(-1);
    else if (previous < kStepForwardFrom && value >= kStepForwardFrom)
        PostPresetChange(+1);
    // Stored on every accepted message, including those that cause no step; otherwise the next
    // comparison would use an outdated position and could step twice for one crossing.
    trigger.lastValue = value;
}

bool Adapter::ProcessMIDIController(int32_t offset, int32_t channel, int32_t controller, double position, double value)
{
    YAudioPlugin::ProcessMIDIController(offset, channel, controller, position, value);
    YGuardedVoid("YAudioEffectPluginToAudioPluginAdapter::ProcessMIDIController",
                 [&]
                 {
                     // Incoming channels start at 0. The mappings count from 1, which leaves 0
                     // free to mean any channel in the preset controller.
                     const int32_t c = channel + 1;
                     MapControllerToParameters(c, controller, value);
                     UpdatePresetTrigger(c, controller, value);
                     PostReceived(YPluginNotification::Kind::ControllerHeard, c, controller);
                 });
    return true;
}

void Adapter::ProcessAftertouch(YMIDINoteEvent& event)
{
    YAudioPlugin::ProcessAftertouch(event);
    YGuardedVoid("YAudioEffectPluginToAudioPluginAdapter::ProcessAftertouch",
                 [&]
                 {
                     const int32_t c = event.channel + 1;
                     MapControllerToParameters(c, YMIDIControllerSource::ChannelAftertouch, event.velocity);
                     // Aftertouch carries its pressure in the velocity field and is handled like a
                     // controller with a source number of its own.
                     UpdatePresetTrigger(c, YMIDIControllerSource::ChannelAftertouch, event.velocity);
                     PostReceived(YPluginNotification::Kind::ControllerHeard, c,
                                  YMIDIControllerSource::ChannelAftertouch);
                 });
}

void Adapter::ProcessPitchBend(int32_t offset, int32_t channel, double position, double bend)
{
    YAudioPlugin::ProcessPitchBend(offset, channel, position, bend);
    YGuardedVoid("YAudioEffectPluginToAudioPluginAdapter::ProcessPitchBend",
                 [&]
                 {
                     const int32_t c = channel + 1;
                     // Brings the bend from -1..1 to the 0..1 range that controllers use: no bend
                     // becomes 0.5. MapControllerToParameters turns it back into a bipolar
                     // position, so the centre maps to 0.
                     const double value = (bend + 1.0) * 0.5;
                     MapControllerToParameters(c, YMIDIControllerSource::PitchBend, value);
                     UpdatePresetTrigger(c, YMIDIControllerSource::PitchBend, value);
                     // With no note held there is no pitch to follow, and the targets keep their
                     // last value.
                     if (noteControllersEnabled_ && heldNotes_ > 0)
                         FollowBend(c);
                     PostReceived(YPluginNotification::Kind::ControllerHeard, c, YMIDIControllerSource::PitchBend);
                 });
}

// Recomputes the frequency targets from the last note that set one, now with the bend added. The
// on/off and switch modes are left out, because a bend does not change which key was pressed.
void Adapter::FollowBend(int32_t c)
{
    const double offset = GetBend() * kPitchBendSemitones;
    for (const auto& item : noteControllerItems_)
        if (item->IsEnabled() && IsFrequencyMode(item->mode) && item->ListensOn(c))
            SetParameter(item->targetIndex, false, NoteToTargetValue(*item, lastNote_, offset));
}

// Takes one of two routes. The early return keeps the base class from performing the keys
// alongside the arpeggiator's notes. The pointer is tested first because a factory may supply no
// arpeggiator.
void Adapter::ProcessNotePerform(YMIDINoteEvent& event, bool deliver)
{
    if (arpeggiator_ && arpeggiator_->IsOn())
    {
        // The arpeggiator plays the notes: the attached processors hear it, not the keys.
        ProcessNotePerformCore(event, deliver);
        arpeggiator_->ProcessNotePerform(event, deliver);
        return;
    }
    YAudioPlugin::ProcessNotePerform(event, deliver);
}

void Adapter::ProcessSustain(int32_t offset, int32_t channel, bool down, double position)
{
    // The pedal follows the same rule as the notes: while the arpeggiator is on it receives the
    // pedal, and the base class's full handling is bypassed.
    if (arpeggiator_ && arpeggiator_->IsOn())
    {
        ForwardMessageToChildren(offset, channel, false, position);
        arpeggiator_->ProcessSustain(offset, channel, down, position);
        ProcessSustainCore(offset, channel, down, position);
        return;
    }
    YAudioPlugin::ProcessSustain(offset, channel, down, position);
}

// Uses one note in three ways: as a controller value through its velocity, as a preset step, and
// as a note mapping. Both note-on and note-off events come here; mappings to AnyNote react to
// both, those to NoteOn only to the first.
void Adapter::ProcessNote(YMIDINoteEvent& event)
{
    YGuardedVoid(
        "YAudioEffectPluginToAudioPluginAdapter::ProcessNote",
        [&]
        {
            const int32_t c = event.channel + 1;
            const bool on = event.kind == YMIDINoteEvent::Kind::NoteOn;
            if (controllersEnabled_)
                for (const auto& item : controllerItems_)
                    if (item->Listens(c, YMIDIControllerSource::AnyNote) ||
                        (on && item->Listens(c, YMIDIControllerSource::NoteOn)))
                        SetParameter(item->targetIndex, false, item->Map(Bipolar(event.velocity)));
            const PresetController& trigger = presetController_;
            if (midiControllerFeature_ && trigger.enabled && (trigger.channel == 0 || trigger.channel == c) &&
                (trigger.controller == YMIDIControllerSource::AnyNote ||
                 (on && trigger.controller == YMIDIControllerSource::NoteOn)))
                PostPresetChange(+1); // a note always steps forward
            PostReceived(YPluginNotification::Kind::ControllerHeard, c, YMIDIControllerSource::NoteOn);
            if (noteControllersEnabled_)
            {
                // Counts the held notes for ProcessPitchBend. The count stops at 0, so a note-off
                // whose note-on was not counted, for example because mappings were disabled then,
                // cannot make it negative and upset later counts.
                heldNotes_ = on ? heldNotes_ + 1 : (heldNotes_ > 0 ? heldNotes_ - 1 : 0);
                const double offset = GetBend() * kPitchBendSemitones;
                for (const auto& item : noteControllerItems_)
                {
                    if (!item->IsEnabled() || !item->ListensOn(c))
                        continue;
                    const bool octaves = item->mode == YMIDINoteControllerItem::OnOffAllOctaves ||
                                         item->mode == YMIDINoteControllerItem::SwitchAllOctaves;
                    // In the octave modes only the position within the octave counts: a mapping to
                    // note 40 also answers note 64, since both leave 4 when divided by 12.
                    const bool sameNote =
                        octaves ? event.note % 12 == item->note % 12 : int32_t(event.note) == item->note;
                    switch (item->mode)
                    {
                    case YMIDINoteControllerItem::Linear:
                    case YMIDINoteControllerItem::Logarithmic:
                        if (on)
                        {
                            SetParameter(item->targetIndex, false, NoteToTargetValue(*item, event.note, offset));
                            // Remembered so that FollowBend can recompute the target while the
                            // note sounds. A note-off leaves it alone, so the parameter stays
                            // where the last key put it.
                            lastNote_ = event.note;
                        }
                        break;
                    case YMIDINoteControllerItem::OnOff:
                    case YMIDINoteControllerItem::OnOffAllOctaves:
                        if (sameNote)
                            SetParameter(item->targetIndex, false, on ? item->OnValue() : item->OffValue());
                        break;
                    case YMIDINoteControllerItem::Switch:
                    case YMIDINoteControllerItem::SwitchAllOctaves:
                        // Toggles on the press and ignores the release. The current value decides
                        // the direction: below 0.5 the target gets the on value, from 0.5 upwards
                        // the off value.
                        if (on && sameNote)
                            SetParameter(item->targetIndex, false,
                                         GetParameter(item->targetIndex) < 0.5 ? item->OnValue() : item->OffValue());
                        break;
                    default:
                        break;
                    }
                }
            }
            PostReceived(YPluginNotification::Kind::NoteHeard, c, event.note);
        });
}

// After the base class has handled the change, offers it to every modulator and multiparameter, so
// that one that is learning can take this parameter as a target. The inert ones ignore it.
void Adapter::SendAutomation(int32_t index, double value)
{
    YAudioPlugin::SendAutomation(index, value);
    for (const auto& modulator : modulators_)
        modulator->LearnTarget(index, value);
    for (const auto& multiParameter : multiParameters_)
        multiParameter->LearnTarget(index, value);
}
