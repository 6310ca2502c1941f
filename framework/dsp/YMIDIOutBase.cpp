#include "framework/dsp/YMIDIOutBase.h"

void YMIDIOutBase::SendNote(int32_t offset, int32_t channel, int32_t note, double velocity, bool on)
{
    // Truncated toward zero; a velocity outside 0..1 (or NaN) is held to the
    // byte's range.
    double scaled = velocity * 127.0;
    scaled = scaled >= 0.0 ? (scaled > 127.0 ? 127.0 : scaled) : 0.0;
    YMIDIMessage message;
    message.status = uint8_t((on ? 0x90 : 0x80) | (channel & 0x0F));
    message.data1 = uint8_t(note & 0x7F);
    message.data2 = uint8_t(scaled);
    message.extra = 1;
    SendMessage(offset, message);
}
