#pragma once

#include "framework/platform/LockGuard.h"
#include "plugin/core/YAudioPlugin.h"

// The plug-in's three locks held for one scope, taken in their order: set-up,
// editor, processing (released the other way round); blocks give way while
// the scope waits for them (YLockInterest). What such a scope
// changes counts as a change of every setting (YAudioPlugin::NoteSettingsChange).
struct YAllPluginLocks
{
    explicit YAllPluginLocks(YAudioPlugin& plugin)
        : interest(plugin.GetLockInterest()), setup(plugin.GetSetupLock()), editor(plugin.GetEditorLock()),
          processing(plugin.GetProcessingLock())
    {
        plugin.NoteSettingsChange();
    }
    YLockInterest interest;
    LockGuard setup;
    LockGuard editor;
    LockGuard processing;
};
