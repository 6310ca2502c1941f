#pragma once

#include <memory>

class YOpenPopupMenu;
class YPluginToolbar;
class YTarovineStudiosAudioEffectPlugin;

// The plug-in's settings menu, shown at the toolbar: GPU settings, the style
// wizard, resetting the style, the MIDI settings (for a plug-in with MIDI
// mappings), the editor mode (sliders, knobs or buttons, kept with the
// style settings), the editor's keyboard input (kept with the GPU
// settings), the optimal output gain and the benchmark. The chosen command
// runs when the menu closes; a failure is shown in the error box. The
// caller keeps the handle while the menu is open (null: none was shown).
// GUI thread.
std::unique_ptr<YOpenPopupMenu> ShowPluginSettingsMenu(YPluginToolbar& toolbar,
                                                       YTarovineStudiosAudioEffectPlugin& plugin);
