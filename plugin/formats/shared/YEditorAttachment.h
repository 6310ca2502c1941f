#pragma once

#include <cstdint>
#include <optional>

#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YPluginEditorSize.h"

// The steps every host format takes to show the plug-in's editor inside the
// host's native window (on Linux an X11 Window id) and to take it out again,
// and the size it reports to the host. The formats' editor glue calls them
// from the host's GUI thread; they throw what the plug-in throws, so each
// caller reports under its own label.
namespace YEditorAttachment
{
// Creates the editor when it is missing, opens its native window, embeds it
// into the parent and marks the editor active. False when no editor exists
// or it cannot be embedded (the editor then stays closed).
bool Attach(YAudioPlugin& plugin, uintptr_t parentWindow);

// Marks an active editor inactive (which hides it) and takes its window out of the host's
// window, before the host may destroy that window. Nothing when the editor
// is not active.
void Detach(YAudioPlugin& plugin);

// The editor's size as hosts are told it, the editor created first when it
// is missing: a width or height of 4 or less counts as 0. None when no
// editor can be created.
std::optional<YPluginEditorSize> ReportedSize(YAudioPlugin& plugin);
} // namespace YEditorAttachment
