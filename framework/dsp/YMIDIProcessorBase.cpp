/*
 * Keeps count of the notes held per channel and per note while events travel down a tree of
 * processors. A note goes to the children first, then is counted here and handed to ProcessNote
 * with the new counts. While the pedal is down, note-offs are tallied in heldBack_ and the note
 * stays counted; lifting the pedal generates the note-offs that waited. Each channel's total
 * should equal the sum of its note counts, and when the two contradict each other the tables are
 * cleared through ProcessPanic.
 */
#include "framework/dsp/YMIDIProcessorBase.h"

#include <cstring>

#include "framework/core/YException.h"

namespace
{
// Volume, pan and the two all-notes-off controllers.
constexpr int32_t kControllerVolume = 7;
constexpr int32_t kControllerPan = 10;
constexpr int32_t kControllerSustain = 64;
constexpr int32_t kControllerAllNotesOff = 123;
constexpr int32_t kControllerChannelAllNotesOff = 126;

// Pedal values at or below this count as "up".
constexpr double kPedalThreshold = 1e-10;

int32_t Decrement(int32_t count) noexcept
{
    return count > 0 ? count - 1 : 0;
}
} // namespace

YMIDIProcessorBase::YMIDIProcessorBase() = default;

void YMIDIProcessorBase::ClearTables() noexcept
{
    // CountNote sets the flag when it reaches the tables, so repeated resets with no notes in
    // between skip the clearing.
    if (!counted_)
        return;
    counted_ = false;
    std::memset(heldBack_, 0, sizeof(heldBack_));
    std::memset(noteHeld_, 0, sizeof(noteHeld_));
    std::memset(channelHeld_, 0, sizeof(channelHeld_));
}

void YMIDIProcessorBase::Reset()
{
    for (YMIDIProcessorBase* child : children_)
        if (child->IsEnabled())
            child->Reset();
    pedalDown_ = false;
    ClearTables();
}

void YMIDIProcessorBase::ProcessGeneratedNote(YMIDINoteEvent& event)
{
    // Goes straight to ProcessNote without counting, since GenerateNoteOff has already lowered the
    // tables.
    ProcessNote(event);
}

void YMIDIProcessorBase::ProcessNotePerform(YMIDINoteEvent& event, bool deliver)
{
    // Parent and children share one record. A child's counting overwrites the counts and the pedal
    // flag, and CountNote sets them again for this processor before its own ProcessNote sees them.
    ForwardEventToChildren(event);
    ProcessNotePerformCore(event, deliver);
}

void YMIDIProcessorBase::ForwardEventToChildren(YMIDINoteEvent& event)
{
    ForwardByMask(event.channel, [&](YMIDIProcessorBase& child) { child.ProcessNotePerform(event, true); });
}

void YMIDIProcessorBase::ForwardMessageToChildren(int32_t offset, int32_t channel, bool down, double position)
{
    ForwardByMask(channel, [&](YMIDIProcessorBase& child) { child.ProcessSustain(offset, channel, down, position); });
}

void YMIDIProcessorBase::ProcessNotePerformCore(YMIDINoteEvent& event, bool deliver)
{
    YGuardedVoid("YMIDIProcessorBase::ProcessNotePerformCore",
                 [&]
                 {
                     // Counting happens even when deliver is false, so the tables stay in step
                     // with notes that are not passed on.
                     CountNote(event);
                     if (event.channelCount < event.noteCount)
                         ProcessPanic(); // the tables disagree: start over
                     else if (deliver)
                         ProcessNote(event);
                 });
}

// Two note-ons of one note give a count of 2. If both note-offs arrive with the pedal down, the
// count stays 2 and heldBack_ rises to 2; ReleasePedal later sends two note-offs, with counts 1
// and 0. The held-back note-offs still reach ProcessNote when they arrive, with the pedal flag set
// and the counts not lowered, so a receiver can tell that the note goes on sounding.
void YMIDIProcessorBase::CountNote(YMIDINoteEvent& event) noexcept
{
    event.noteCount = 0;
    event.channelCount = 0;
    event.pedal = pedalDown_;
    const int32_t channel = event.channel;
    const int32_t note = event.note;
    // A record outside the tables is passed on uncounted.
    if (!IsChannelIndex(channel) || !IsNoteIndex(note))
        return;
    counted_ = true;
    int32_t held = noteHeld_[channel][note];
    int32_t total = channelHeld_[channel];
    if (event.kind != YMIDINoteEvent::Kind::NoteOff)
    {
        // At the limit neither number rises; raising the total alone would leave the channel
        // counting a note that noteHeld_ does not.
        if (held < kMaxNoteHeld)
        {
            ++held;
            ++total;
        }
    }
    else if (pedalDown_)
    {
        // Only note-offs of held notes wait for the pedal: a stray one would
        // later take a note off the channel's count that another note holds.
        if (heldBack_[channel][note] < held)
            ++heldBack_[channel][note];
    }
    else if (held > 0)
    {
        --held;
        --total;
        // The pedal was lifted on another channel meanwhile: a note-off that
        // still waits for this channel's pedal cannot release more than is held.
        if (heldBack_[channel][note] > held)
            heldBack_[channel][note] = NoteCount(held);
    }
    noteHeld_[channel][note] = NoteCount(held > 0 ? held : 0);
    channelHeld_[channel] = total > 0 ? total : 0;
    event.noteCount = noteHeld_[channel][note];
    event.channelCount = channelHeld_[channel];
}

// Channel and note must be valid table indices, as nothing is checked here; ReleasePedal and
// AllNotesOffOfTree see to that. The tables are lowered before the record is filled, so the event
// carries the counts that remain after the release. It is sent even if the note was no longer
// counted.
void YMIDIProcessorBase::GenerateNoteOff(int32_t offset, double position, int32_t channel, int32_t note)
{
    // The channel counts the note only while the note is held.
    if (noteHeld_[channel][note] > 0)
    {
        --noteHeld_[channel][note];
        channelHeld_[channel] = Decrement(channelHeld_[channel]);
    }
    YMIDINoteEvent event;
    event.offset = offset;
    event.position = position;
    event.channel = int8_t(channel);
    event.note = int8_t(note);
    event.kind = YMIDINoteEvent::Kind::NoteOff;
    event.velocity = 0.0;
    event.noteCount = noteHeld_[channel][note];
    event.channelCount = channelHeld_[channel];
    event.pedal = false;
    ProcessGeneratedNote(event);
}

void YMIDIProcessorBase::ProcessSustain(int32_t offset, int32_t channel, bool down, double position)
{
    // Children receive the pedal as it came, not as filtered by this processor's sustainEnabled_.
    ForwardMessageToChildren(offset, channel, down, position);
    ProcessSustainCore(offset, channel, down, position);
}

void YMIDIProcessorBase::ProcessSustainCore(int32_t offset, int32_t channel, bool down, double position)
{
    YGuardedVoid("YMIDIProcessorBase::ProcessSustain",
                 [&]
                 {
                     // One pedal for the whole processor.
                     pedalDown_ = down && sustainEnabled_;
                     // With sustain disabled a press acts like a lift. Only the message's channel
                     // is released, so note-offs waiting on other channels stay in heldBack_ until
                     // a later lift, a matching note-off or a clearing deals with them.
                     if (!pedalDown_ && IsChannelIndex(channel))
                         ReleasePedal(offset, channel, position);
                 });
}

void YMIDIProcessorBase::ReleasePedal(int32_t offset, int32_t channel, double position)
{
    for (int32_t note = 0; note < kNoteCount; ++note)
    {
        const int32_t heldBack = heldBack_[channel][note];
        if (heldBack <= 0)
            continue;
        // Cleared before the note-offs go out, so code that runs during delivery does not find
        // them still waiting.
        heldBack_[channel][note] = 0;
        for (int32_t i = 0; i < heldBack; ++i)
            GenerateNoteOff(offset, position, channel, note);
    }
}

void YMIDIProcessorBase::ProcessAllNotesOff(int32_t offset, double position)
{
    // Unlike Reset and ProcessPanic, this includes disabled children, so they are also asked to
    // release what they hold.
    for (YMIDIProcessorBase* child : children_)
        child->ProcessAllNotesOff(offset, position);
    YGuardedVoid("YMIDIProcessorBase::ProcessAllNotesOff", [&] { AllNotesOffOfTree(offset, position); });
}

void YMIDIProcessorBase::AllNotesOffOfTree(int32_t offset, double position)
{
    for (int32_t channel = 0; channel < kChannelCount; ++channel)
    {
        for (int32_t note = 0; note < kNoteCount; ++note)
        {
            heldBack_[channel][note] = 0;
            // GenerateNoteOff lowers the count by one each time, which ends the loop: a note held
            // twice gets two note-offs.
            while (noteHeld_[channel][note] > 0)
            {
                // A held note on a channel whose total is already 0 means the tables disagree, so
                // the remaining notes are dropped by the panic instead of being released one by
                // one.
                if (channelHeld_[channel] <= 0)
                {
                    ProcessPanic();
                    return;
                }
                GenerateNoteOff(offset, position, channel, note);
            }
        }
        channelHeld_[channel] = 0;
    }
    // The notes are gone by now; this also lifts the pedal and resets the enabled children.
    Reset();
}

// Clears the state without generating note-offs here, unlike ProcessAllNotesOff.
void YMIDIProcessorBase::ProcessPanic()
{
    for (YMIDIProcessorBase* child : children_)
        if (child->IsEnabled())
            child->ProcessPanic();
    Reset();
}

void YMIDIProcessorBase::ChannelAllNotesOff(int32_t offset, int32_t channel, double position)
{
    ForwardByMask(channel, [&](YMIDIProcessorBase& child) { child.ChannelAllNotesOff(offset, channel, position); });
    // The channel only steers the forwarding above; this step releases the notes of all channels
    // and reaches all children.
    ProcessAllNotesOff(offset, position);
}

void YMIDIProcessorBase::ProcessAftertouch(YMIDINoteEvent& event)
{
    // Pressure does not pass through CountNote here, so it leaves the held counts alone.
    ForwardByMask(event.channel, [&](YMIDIProcessorBase& child) { child.ProcessAftertouch(event); });
}

void YMIDIProcessorBase::ProcessProgramChange(int32_t offset, int32_t channel, int32_t program, double position)
{
    ForwardByMask(channel,
                  [&](YMIDIProcessorBase& child) { child.ProcessProgramChange(offset, channel, program, position); });
}

void YMIDIProcessorBase::ProcessVolume(int32_t offset, int32_t channel, double position, double value)
{
    // Stored whatever the channel, so the processor keeps one volume; pan and bend work the same
    // way.
    volume_ = value;
    ForwardByMask(channel, [&](YMIDIProcessorBase& child) { child.ProcessVolume(offset, channel, position, value); });
}

void YMIDIProcessorBase::ProcessPan(int32_t offset, int32_t channel, double position, double value)
{
    pan_ = value;
    ForwardByMask(channel, [&](YMIDIProcessorBase& child) { child.ProcessPan(offset, channel, position, value); });
}

void YMIDIProcessorBase::ProcessPitchBend(int32_t offset, int32_t channel, double position, double bend)
{
    bend_ = bend;
    ForwardByMask(channel, [&](YMIDIProcessorBase& child) { child.ProcessPitchBend(offset, channel, position, bend); });
}

bool YMIDIProcessorBase::ProcessMIDIController(int32_t offset, int32_t channel, int32_t controller, double position,
                                               double value)
{
    bool handled = false;
    // The child's call stands left of the || on purpose: the other way round, the first child that
    // handled the controller would keep the later ones from getting it. Children are reached again
    // through ProcessVolume, ProcessSustain and the like below, so handlers must bear repeats; a
    // second pedal lift, for example, finds nothing held back.
    ForwardByMask(channel, [&](YMIDIProcessorBase& child)
                  { handled = child.ProcessMIDIController(offset, channel, controller, position, value) || handled; });
    return YGuarded("YMIDIProcessorBase::ProcessMIDIController", handled,
                    [&]
                    {
                        switch (controller)
                        {
                        case kControllerVolume:
                            ProcessVolume(offset, channel, position, value);
                            return true;
                        case kControllerPan:
                            // Maps 0..1 to -1..1; data byte 64 arrives as 64/127 and gives about
                            // 0.008, just right of centre.
                            ProcessPan(offset, channel, position, 2.0 * value - 1.0);
                            return true;
                        case kControllerSustain:
                            ProcessSustain(offset, channel, value > kPedalThreshold, position);
                            return true;
                        case kControllerAllNotesOff:
                            ProcessAllNotesOff(offset, position);
                            return true;
                        case kControllerChannelAllNotesOff:
                            ChannelAllNotesOff(offset, channel, position);
                            return true;
                        default:
                            // A controller unknown here still counts as handled if a child took
                            // it.
                            return handled;
                        }
                    });
}

void YMIDIProcessorBase::RemoveChild(YMIDIProcessorBase* child)
{
    // Runs from the end so that a removal does not shift entries still to be visited; a child
    // listed twice is removed twice.
    for (int32_t i = children_.Count() - 1; i >= 0; --i)
        if (children_[i] == child)
            children_.RemoveAt(i);
}

int32_t YMIDIProcessorBase::GetNoteHeldCount(int32_t channel, int32_t note) const noexcept
{
    // Indices outside the tables read as 0, in keeping with CountNote, which leaves such records
    // uncounted.
    return IsChannelIndex(channel) && IsNoteIndex(note) ? noteHeld_[channel][note] : 0;
}

int32_t YMIDIProcessorBase::GetChannelHeldCount(int32_t channel) const noexcept
{
    return IsChannelIndex(channel) ? channelHeld_[channel] : 0;
}

int32_t YMIDIProcessorBase::GetHeldBackCount(int32_t channel, int32_t note) const noexcept
{
    return IsChannelIndex(channel) && IsNoteIndex(note) ? heldBack_[channel][note] : 0;
}
