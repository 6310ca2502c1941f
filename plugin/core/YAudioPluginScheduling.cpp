#include "framework/core/YException.h"
#include "plugin/core/YAudioPlugin.h"

void YAudioPlugin::ScheduleMIDIEvent(int32_t offset, const YMIDIMessage& message)
{
    YGuardedVoid("ScheduleMIDIEvent",
                 [&]
                 {
                     if (offset > 0 && IsSampleAccurateEvents())
                     {
                         YPendingEvent event;
                         event.kind = YPendingEvent::Kind::MIDI;
                         event.offset = offset;
                         event.message = message;
                         pendingEvents_.Append(event);
                     }
                     else
                         ProcessMIDIEvent(offset, message);
                 });
}

void YAudioPlugin::ScheduleMIDIEvent(int32_t offset, int32_t index, double value)
{
    YGuardedVoid("ScheduleMIDIEvent",
                 [&]
                 {
                     if (offset > 0 && IsSampleAccurateEvents())
                     {
                         YPendingEvent event;
                         event.kind = YPendingEvent::Kind::Parameter;
                         event.offset = offset;
                         event.parameterIndex = index;
                         event.value = value;
                         pendingEvents_.Append(event);
                     }
                     else
                         SetParameterIfChanged(index, false, value);
                 });
}
