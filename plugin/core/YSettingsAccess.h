#pragma once

#include <optional>

#include "framework/platform/LockGuard.h"
#include "plugin/core/YBlockScope.h"

class YAudioPlugin;

// How a thread reaches settings that blocks read but that are no atomics of
// their own (the compound objects of special parameters, a modulator's
// follower and shapes): a thread that holds the plug-in's processing lock (a
// block on the audio thread, a set-up, a state load) already excludes every
// other and goes on directly. Any other thread (a host's, the editor's)
// changes them under the editor and the processing lock, so no block runs
// meanwhile and the section stays a few writes long, and reads them under the
// editor lock, which every such change also holds. The audio thread never
// waits for either lock: it holds the processing lock for its whole block.
// A change outside a block also tells the plug-in that such settings may
// have changed (YAudioPlugin::NoteSettingsChange). A null plug-in takes
// nothing. Each scope lives on one thread's stack.
class YSettingsChange
{
public:
    explicit YSettingsChange(YAudioPlugin* plugin);

private:
    std::optional<YLockInterest> interest_;
    std::optional<LockGuard> editor_;
    std::optional<LockGuard> processing_;
};

class YSettingsRead
{
public:
    explicit YSettingsRead(YAudioPlugin* plugin);

private:
    std::optional<LockGuard> editor_;
};

// A modulation target list for one scope, taken after what the plug-in's own
// reads and writes take, so the order set-up, editor, processing, lists holds
// whatever the holder calls next: outside a block the editor lock first (see
// YSettingsRead), then the list's lock, both waiting; inside a block the
// list's lock by a single try. IsHeld tells whether the list may be touched.
class YTargetListAccess
{
public:
    YTargetListAccess(YAudioPlugin* plugin, YSynchronizer& list);

    bool IsHeld() const noexcept { return list_.IsHeld(); }

private:
    YSettingsRead settings_;
    YBlockAwareLock list_;
};
