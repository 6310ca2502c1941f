/*
 * Keeps one process-wide set of hooks and looks up an object's presets through the one for its
 * type; a hook that is not installed makes the lookup return null.
 */
#include "presets/instances/YEditorPresets.h"

namespace
{
YEditorPresetsHooks& EditorPresetsHooks() noexcept
{
    static YEditorPresetsHooks hooks;
    return hooks;
}
} // namespace

void SetEditorPresetsHooks(const YEditorPresetsHooks& hooks) noexcept
{
    EditorPresetsHooks() = hooks;
}

YEditorPresets* FindEditorPresets(YADSR& adsr)
{
    auto* find = EditorPresetsHooks().adsr;
    return find ? find(adsr) : nullptr;
}

YEditorPresets* FindEditorPresets(YSignalGenerator& generator)
{
    auto* find = EditorPresetsHooks().generator;
    return find ? find(generator) : nullptr;
}
