#include "plugin/formats/shared/YEditorAttachment.h"

#include "framework/platform/LockGuard.h"

namespace YEditorAttachment
{
bool Attach(YAudioPlugin& plugin, uintptr_t parentWindow)
{
    if (parentWindow == 0 || !plugin.CreateEditor())
        return false;
    plugin.OpenEditorWindow();
    YPluginEditorControl* editor = plugin.GetEditor();
    if (!editor || !editor->SetParentWindowHandle(parentWindow))
        return false;
    plugin.SetEditorActive(true);
    return true;
}

void Detach(YAudioPlugin& plugin)
{
    if (!plugin.IsEditorActive())
        return;
    plugin.SetEditorActive(false);
    // Out of the host's window now: destroying a parent takes the embedded
    // window with it.
    if (YPluginEditorControl* editor = plugin.GetEditor())
        editor->SetParentWindowHandle(0);
}

std::optional<YPluginEditorSize> ReportedSize(YAudioPlugin& plugin)
{
    if (!plugin.CreateEditor())
        return std::nullopt;
    YPluginEditorSize size;
    {
        LockGuard guard(plugin.GetEditorLock());
        if (const YPluginEditorControl* editor = plugin.GetEditor())
            size = editor->GetSize();
    }
    // Hosts take a sliver of a few pixels for a broken size.
    if (size.width <= 4)
        size.width = 0;
    if (size.height <= 4)
        size.height = 0;
    return size;
}
} // namespace YEditorAttachment
