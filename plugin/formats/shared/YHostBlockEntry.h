#pragma once

#include <cstdint>
#include <vector>

#include "framework/platform/YLock.h"
#include "plugin/core/YAudioPlugin.h"

// The start of a host's block on the audio thread, which never waits: the
// plug-in's set-up and processing locks are each tried once (not at all while
// another thread waits for them), and the block takes the host's changes and
// MIDI only when both were taken (the processing entry takes them again,
// re-entering). Released with the scope, processing first. Lives on the audio
// thread's stack.
class YHostBlockEntry
{
public:
    explicit YHostBlockEntry(YAudioPlugin& plugin) noexcept
    {
        // A thread waiting for them goes first (YLockInterest).
        if (plugin.GetLockInterest().IsAwaited() || !plugin.GetSetupLock().TryLock())
            return;
        setup_ = &plugin.GetSetupLock();
        if (plugin.GetProcessingLock().TryLock())
            processing_ = &plugin.GetProcessingLock();
    }
    ~YHostBlockEntry()
    {
        if (processing_)
            processing_->Unlock();
        if (setup_)
            setup_->Unlock();
    }
    YHostBlockEntry(const YHostBlockEntry&) = delete;
    YHostBlockEntry& operator=(const YHostBlockEntry&) = delete;

    bool Runs() const noexcept { return processing_ != nullptr; }

private:
    YLock* setup_ = nullptr;
    YLock* processing_ = nullptr;
};

// Parameter changes the audio thread received while it could not apply them
// (a set-up kept the block out, or the host called between blocks): the
// latest value per parameter, applied at the start of the next block that
// runs. Audio thread only, once reserved; a change beyond the room is lost.
class YHeldParameterChanges
{
public:
    // Packed to four bytes: the room kept for every identifier takes 12
    // bytes a change instead of 16.
#pragma pack(push, 4)
    struct Change
    {
        uint32_t id;
        double value;
    };
#pragma pack(pop)
    static_assert(sizeof(Change) == 12);

    // Main thread, before processing starts.
    void Reserve(size_t count)
    {
        changes_.reserve(count);
    }

    void Hold(uint32_t id, double value) noexcept
    {
        for (Change& held : changes_)
            if (held.id == id)
            {
                held.value = value;
                return;
            }
        if (changes_.size() < changes_.capacity())
            changes_.push_back(Change{id, value});
    }

    // apply(id, value) for each, in the order they came; then none is held.
    template <class Apply>
    void ApplyAll(Apply&& apply)
    {
        for (const Change& held : changes_)
            apply(held.id, held.value);
        changes_.clear();
    }

private:
    std::vector<Change> changes_;
};
