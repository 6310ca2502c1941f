/*
 * Answers the host's editor calls by passing them to the one plug-in behind the adapter, with each
 * call's work run under a guard that gives the host a plain failure or nothing. The host's window
 * is held in systemWindow from open to close, and the plug-in is attached to it and detached again
 * in step. Between the two, the host's idle calls drive the editor and carry its news back.
 */
#include "plugin/formats/vst2/YVST2Editor.h"

#include <algorithm>

#include "framework/core/YException.h"
#include "plugin/core/YPluginGuiLoop.h"
#include "plugin/formats/shared/YEditorAttachment.h"

namespace Vst2
{
namespace
{
// The hosts ask every instance from their one GUI thread.
ERect g_editorRect{};
} // namespace

bool YAudioPluginVSTAdapter::YEditor::getRect(ERect** rect)
{
    if (!rect)
        return false;
    return YGuarded(
        "YAudioPluginVSTAdapter::YEditor::getRect", false,
        [&]
        {
            const auto size = YEditorAttachment::ReportedSize(adapter_.GetPlugin());
            if (!size)
                return false;
            // The sides are top, left, bottom, right in 16 bits, hence the limit: a width of 40000
            // is given as 32767, where a bare cast would give -25536.
            g_editorRect = ERect{0, 0, VstInt16(std::min(size->height, 32767)), VstInt16(std::min(size->width, 32767))};
            *rect = &g_editorRect;
            return true;
        });
}

bool YAudioPluginVSTAdapter::YEditor::open(void* ptr)
{
    systemWindow = ptr;
    return YGuarded("YAudioPluginVSTAdapter::YEditor::open", false,
                    [&]
                    {
                        // The host's X11 Window id travels as the pointer's value.
                        const bool opened =
                            YEditorAttachment::Attach(adapter_.GetPlugin(), reinterpret_cast<uintptr_t>(ptr));
                        if (!opened)
                            systemWindow = nullptr;
                        return opened;
                    });
}

void YAudioPluginVSTAdapter::YEditor::close()
{
    YGuardedVoid("YAudioPluginVSTAdapter::YEditor::close",
                 [this]
                 {
                     YTarovineStudiosAudioEffectPlugin& plugin = adapter_.GetPlugin();
                     // A close with no active editor skips the gestures and the detaching; only
                     // the window below is still cleared.
                     if (!plugin.IsEditorActive())
                         return;
                     // Without the editor's idle calls no gesture could end later.
                     adapter_.EndEditorGestures();
                     YEditorAttachment::Detach(plugin);
                 });
    systemWindow = nullptr;
}

void YAudioPluginVSTAdapter::YEditor::idle()
{
    YGuardedVoid("YAudioPluginVSTAdapter::YEditor::idle",
                 [this]
                 {
                     // Notifications go last, so what the update and the GUI loop raise can reach
                     // the host in the same idle call.
                     adapter_.GetPlugin().ProcessUpdate();
                     RunPluginGuiLoopOnce();
                     adapter_.DeliverNotifications();
                 });
}
} // namespace Vst2
