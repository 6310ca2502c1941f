#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/dsp/YMIDIProcessor.h"
#include "framework/dsp/YMIDIResetProcessor.h"
#include "fuzz/FuzzExpectations.h"

// Feeds arbitrary host MIDI, four bytes a message, to a processor tree (the
// root, a masked child and a reset processor) and checks the bookkeeping:
// counts are never negative, a channel's count is the sum of its notes'
// counts, and no note waits for the pedal more often than it is held.
inline void FuzzMIDIEvents(const uint8_t* data, size_t size)
{
    class Counter : public YMIDIResetProcessor
    {
    public:
        void OnMIDIReset(YMIDINoteEvent& event) override
        {
            FuzzCheck(event.noteCount >= 0 && event.channelCount >= 0, "negative count reported");
        }
    };

    YMIDIProcessor root;
    YMIDIProcessorBase masked;
    Counter reset;
    reset.GetSettings().enabled = true;
    reset.GetSettings().noteOff = true;
    masked.SetChannelMask(0x5);
    root.AddChild(&masked);
    root.AddChild(&reset);
    root.sampleRate = 48000.0;

    for (size_t i = 0; i + 4 <= size && i < (size_t(1) << 16); i += 4)
    {
        const YMIDIMessage message{data[i], data[i + 1], data[i + 2], 1};
        root.ProcessMIDIEvent(int32_t(data[i + 3]) - 16, message);
    }
    for (const YMIDIProcessorBase* processor :
         {static_cast<const YMIDIProcessorBase*>(&root), static_cast<const YMIDIProcessorBase*>(&masked),
          static_cast<const YMIDIProcessorBase*>(&reset)})
        for (int32_t channel = 0; channel < YMIDIProcessorBase::kChannelCount; ++channel)
        {
            int32_t sum = 0;
            for (int32_t note = 0; note < YMIDIProcessorBase::kNoteCount; ++note)
            {
                const int32_t count = processor->GetNoteHeldCount(channel, note);
                const int32_t heldBack = processor->GetHeldBackCount(channel, note);
                FuzzCheck(count >= 0, "negative note count");
                FuzzCheck(heldBack >= 0 && heldBack <= count, "held-back count outside the note's");
                sum += count;
            }
            FuzzCheck(processor->GetChannelHeldCount(channel) == sum, "channel count is not the sum of its notes");
        }
}
