#include "plugin/core/YSettingsAccess.h"

#include "plugin/core/YAudioPlugin.h"

YSettingsChange::YSettingsChange(YAudioPlugin* plugin)
{
    if (!plugin)
        return;
    if (!plugin->GetProcessingLock().IsHeldByCurrentThread())
    {
        interest_.emplace(plugin->GetLockInterest());
        editor_.emplace(plugin->GetEditorLock());
        processing_.emplace(plugin->GetProcessingLock());
    }
    // Noted while the processing lock is held, so the next block sees the
    // note only after the change. Inside a block the parameter objects that
    // change settings note it themselves.
    if (!YBlockScope::IsInsideBlock())
        plugin->NoteSettingsChange();
}

YSettingsRead::YSettingsRead(YAudioPlugin* plugin)
{
    if (!plugin || plugin->GetProcessingLock().IsHeldByCurrentThread())
        return;
    // A read inside another (an object's values read within a read of every
    // value) finds the editor lock its own already: taking it once more
    // would change nothing.
    YLock& editor = plugin->GetEditorLock();
    if (!editor.IsHeldByCurrentThread())
        editor_.emplace(editor);
}

YTargetListAccess::YTargetListAccess(YAudioPlugin* plugin, YSynchronizer& list) : settings_(plugin), list_(list) {}
