#pragma once

#include <atomic>
#include <cstdint>

#include "framework/core/YList.h"
#include "framework/core/YString.h"
#include "framework/dsp/YMIDINoteEvent.h"

// A receiver of typed MIDI operations and the node of a processor tree: it
// keeps per channel the notes held and the note-offs held back by the sustain
// pedal, and passes every operation on to its attached children before acting
// on it itself.
//
// Channels are indices 0..16 (the sixteen MIDI channels and one more that
// all-notes-off walks like the others). Everything runs on the audio thread
// inside the plug-in's processing lock, or while processing is set up; nothing
// allocates. Children are attached at set-up and borrowed.
class YMIDIProcessorBase
{
public:
    static constexpr int32_t kChannelCount = 17;
    static constexpr int32_t kNoteCount = 128;
    static constexpr uint32_t kAllChannels = 0xFFFFFFFFu;

    YMIDIProcessorBase();
    YMIDIProcessorBase(const YMIDIProcessorBase&) = delete;
    YMIDIProcessorBase& operator=(const YMIDIProcessorBase&) = delete;
    virtual ~YMIDIProcessorBase() = default;

    // Forwards to every enabled child, then lifts the pedal and forgets every
    // held and held-back note. Volume, pan and bend stay.
    virtual void Reset();
    // The hook for subclasses; empty here.
    virtual void ProcessNote(YMIDINoteEvent& /*event*/) {}
    // Receives the note-offs the processor generates itself (all notes off,
    // pedal release).
    virtual void ProcessGeneratedNote(YMIDINoteEvent& event);
    // Children first (by channel mask), then this processor's bookkeeping.
    virtual void ProcessNotePerform(YMIDINoteEvent& event, bool deliver);
    // Every child (whatever its mask or enable flag), then one generated
    // note-off per held note of every channel, then Reset.
    virtual void ProcessAllNotesOff(int32_t offset, double position);
    virtual void ProcessSustain(int32_t offset, int32_t channel, bool down, double position);
    // Every enabled child, then Reset.
    virtual void ProcessPanic();
    // Children by mask, then this processor's all notes off (every channel).
    virtual void ChannelAllNotesOff(int32_t offset, int32_t channel, double position);
    virtual void ProcessAftertouch(YMIDINoteEvent& event);
    virtual void ProcessProgramChange(int32_t offset, int32_t channel, int32_t program, double position);
    virtual void ProcessVolume(int32_t offset, int32_t channel, double position, double value);
    virtual void ProcessPan(int32_t offset, int32_t channel, double position, double value);
    virtual void ProcessPitchBend(int32_t offset, int32_t channel, double position, double bend);
    // Children by mask first; then controllers 7 (volume), 10 (pan), 64
    // (sustain), 123 (all notes off) and 126 (channel all notes off). True when
    // this processor or a child took the controller.
    virtual bool ProcessMIDIController(int32_t offset, int32_t channel, int32_t controller, double position,
                                       double value);

    // Every enabled child whose mask has the event's channel gets the event.
    void ForwardEventToChildren(YMIDINoteEvent& event);
    // Every enabled child whose mask has the channel gets the pedal change.
    void ForwardMessageToChildren(int32_t offset, int32_t channel, bool down, double position);
    // The note bookkeeping of this processor alone.
    void ProcessNotePerformCore(YMIDINoteEvent& event, bool deliver);
    // The pedal of this processor alone.
    void ProcessSustainCore(int32_t offset, int32_t channel, bool down, double position);

    // Attaches a child (not owned); call at set-up, never while a block runs.
    void AddChild(YMIDIProcessorBase* child) { children_.Add(child); }
    void RemoveChild(YMIDIProcessorBase* child);
    int32_t GetChildCount() const noexcept { return children_.Count(); }

    const YString& GetName() const noexcept { return name_; }
    void SetName(const YString& name) { name_ = name; }
    uint32_t GetChannelMask() const noexcept { return channelMask_; }
    void SetChannelMask(uint32_t mask) noexcept { channelMask_ = mask; }
    bool IsSustainEnabled() const noexcept { return sustainEnabled_; }
    void SetSustainEnabled(bool enabled) noexcept { sustainEnabled_ = enabled; }
    // The flag that enables this processor, owned by whoever owns the
    // processor and written on any thread; null means always enabled.
    void SetEnableFlag(const std::atomic<bool>* flag) noexcept { enableFlag_ = flag; }
    bool IsEnabled() const noexcept { return !enableFlag_ || enableFlag_->load(std::memory_order_relaxed); }

    double GetVolume() const noexcept { return volume_; }
    double GetPan() const noexcept { return pan_; }
    double GetBend() const noexcept { return bend_; }
    bool IsPedalDown() const noexcept { return pedalDown_; }
    // How often the note is held on the channel, and how many notes the
    // channel holds; 0 outside the tables.
    int32_t GetNoteHeldCount(int32_t channel, int32_t note) const noexcept;
    int32_t GetChannelHeldCount(int32_t channel) const noexcept;
    int32_t GetHeldBackCount(int32_t channel, int32_t note) const noexcept;

    static bool IsChannelIndex(int32_t channel) noexcept { return channel >= 0 && channel < kChannelCount; }
    static bool IsNoteIndex(int32_t note) noexcept { return note >= 0 && note < kNoteCount; }

private:
    bool ReceivesChannel(const YMIDIProcessorBase& child, int32_t channel) const noexcept
    {
        return child.IsEnabled() && IsChannelIndex(channel) && (child.channelMask_ & (1u << channel)) != 0;
    }
    // Calls call(child) for every enabled child whose mask has the channel.
    template <class Call>
    void ForwardByMask(int32_t channel, Call call)
    {
        for (YMIDIProcessorBase* child : children_)
            if (ReceivesChannel(*child, channel))
                call(*child);
    }
    // Updates the tables for a note event and writes the counts into it.
    void CountNote(YMIDINoteEvent& event) noexcept;
    // A note-off the processor generates for a note that was held, counted
    // down first.
    void GenerateNoteOff(int32_t offset, double position, int32_t channel, int32_t note);
    void ReleasePedal(int32_t offset, int32_t channel, double position);
    void AllNotesOffOfTree(int32_t offset, double position);
    void ClearTables() noexcept;

    YString name_;
    double volume_ = 0.5;
    double pan_ = 0.0;
    double bend_ = 0.0;
    YArray<YMIDIProcessorBase*> children_;
    uint32_t channelMask_ = kAllChannels;
    bool sustainEnabled_ = true;
    bool pedalDown_ = false;
    // Per note: half the size of full integers, since a plug-in instance
    // holds a processor for each of its MIDI-driven parts; a note's count
    // stops at kMaxNoteHeld.
    using NoteCount = int16_t;
    static constexpr int32_t kMaxNoteHeld = INT16_MAX;
    NoteCount heldBack_[kChannelCount][kNoteCount] = {};
    NoteCount noteHeld_[kChannelCount][kNoteCount] = {};
    int32_t channelHeld_[kChannelCount] = {};
    // Whether a note was counted since the tables were last cleared: counts
    // only ever rise there, so clean tables need no clearing on a reset.
    bool counted_ = false;
    const std::atomic<bool>* enableFlag_ = nullptr;
};
