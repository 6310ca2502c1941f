/*
 * Events for the current block are either applied at once or kept in pendingEvents_ for later:
 * both ScheduleMIDIEvent overloads build a YPendingEvent, offer it to QueueIfLater, and carry out
 * the change themselves when that returns false.
 */
#include "framework/core/YException.h"
#include "plugin/core/YAudioPlugin.h"

bool YAudioPlugin::QueueIfLater(const YPendingEvent& event) noexcept
{
    // Offset 0 or below means no waiting, and without sample-accurate events every offset counts
    // as immediate. False tells the caller that nothing was stored, so it must apply the event
    // itself.
    if (event.offset <= 0 || !IsSampleAccurateEvents())
        return false;
    pendingEvents_.Append(event);
    return true;
}

void YAudioPlugin::ScheduleMIDIEvent(int32_t offset, const YMIDIMessage& message)
{
    YGuardedVoid("ScheduleMIDIEvent",
                 [&]
                 {
                     YPendingEvent event;
                     event.kind = YPendingEvent::Kind::MIDI;
                     event.offset = offset;
                     event.message = message;
                     if (!QueueIfLater(event))
                         ProcessMIDIEvent(offset, message);
                 });
}

void YAudioPlugin::ScheduleMIDIEvent(int32_t offset, int32_t index, double value)
{
    YGuardedVoid("ScheduleMIDIEvent",
                 [&]
                 {
                     YPendingEvent event;
                     event.kind = YPendingEvent::Kind::Parameter;
                     event.offset = offset;
                     event.parameterIndex = index;
                     event.value = value;
                     if (!QueueIfLater(event))
                         SetParameterIfChanged(index, false, value);
                 });
}
