#pragma once

#include <memory>

#include "framework/core/YString.h"

class YAudioPlugin;
class YPluginEditorControl;
class YPluginTimer;
class YProgressWindowFactory;

// What the plug-in core asks of the GUI side of a module when a host opens an
// editor: the window system, the editor's root control and its timer, and
// the progress windows of a plug-in whose editor is closed. The
// plug-in core knows no GUI; a module that carries an editor installs its
// side once at start-up (before the first plug-in is made), and a module
// without one has none, so that its plug-ins report that no editor can be
// opened. Main thread.
class YPluginEditorSide
{
public:
    virtual ~YPluginEditorSide();

    virtual bool IsWindowSystemStarted() const = 0;
    // Starts the window manager for the plug-in's module; throws the
    // framework's exception when that fails.
    virtual void StartWindowSystem(YAudioPlugin& plugin) = 0;
    // The root control of a new editor, named by the identifier.
    virtual std::unique_ptr<YPluginEditorControl> CreateEditorControl(YAudioPlugin& plugin,
                                                                      const YString& identifier) = 0;
    // A timer on the GUI's main loop whose tick calls the plug-in's OnTimer.
    virtual std::unique_ptr<YPluginTimer> CreateEditorTimer(YAudioPlugin& plugin) = 0;
    // What opens the progress windows of a plug-in without an editor; null
    // (the base): none, its long operations run without a window.
    virtual YProgressWindowFactory* GetProgressWindows() noexcept { return nullptr; }
};

// The installed side, or null. Not owned.
YPluginEditorSide* GetPluginEditorSide() noexcept;
// Installs the side (null removes it); returns the previous one.
YPluginEditorSide* SetPluginEditorSide(YPluginEditorSide* side) noexcept;
