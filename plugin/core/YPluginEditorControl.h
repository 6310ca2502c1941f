#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/YString.h"
#include "framework/module/YProgressWindowFactory.h"
#include "plugin/core/YPluginEditorSize.h"

// What the plug-in core and the format adapters need of the editor's root
// control, which the GUI builds: a refresh after the plug-in's settings
// changed, its size, its native window inside the host's window, and
// deletion with the plug-in. The plug-in owns the control; the adapters only
// borrow it. Main thread.
class YPluginEditorControl
{
public:
    virtual ~YPluginEditorControl() = default;

    // Lays out and repaints the whole editor.
    virtual void Update() = 0;
    // The windows the editor opened beside it (a modulator's, the
    // arpeggiator's, a multiparameter's) show the settings a load put in
    // place of the ones they showed; nothing in the base.
    virtual void ShowLoadedSettings() {}

    // The control's current size in pixels; the base keeps what it was given.
    virtual YPluginEditorSize GetSize() const { return size_; }
    virtual void SetSize(const YPluginEditorSize& size) { size_ = size; }
    // The size the editor was laid out for before any scaling; (0, 0) when
    // the control keeps none, so that its current size counts.
    virtual YPluginEditorSize GetNormalSize() const { return {}; }

    // Turns the control into a visible native window of the window system (a
    // no-op when it is one already); false when no window can be made.
    virtual bool OpenWindow() { return false; }
    // Embeds the native window into the host's native window (on Linux an
    // X11 Window id); 0 detaches it. False when it cannot be embedded.
    virtual bool SetParentWindowHandle(uintptr_t /*parentWindow*/) { return false; }
    // Hides the native window; the control and its contents stay.
    virtual void HideWindow() {}
    // The progress window of a long operation of the plug-in, over the
    // editor; null (the base): none, and the plug-in asks its editor side.
    virtual std::unique_ptr<YProgressReport> OpenProgressWindow(const YString& /*title*/, double /*range*/)
    {
        return nullptr;
    }

    // --- Steps of the editor's creation (YAudioPlugin::CreateEditor) -------
    // Stops updates from laying out and repainting while contents are built;
    // returns whether they were on, for ResumeUpdates.
    virtual bool SuspendUpdates() { return false; }
    virtual void ResumeUpdates(bool /*wasOn*/) {}
    // Builds the plug-in's standard editor into the control (the effect
    // adapter's contents); nothing in the base.
    virtual void BuildStandardContents() {}
    // Deletes every child control, the focus and the tab order.
    virtual void ClearContents() {}
    // Forgets the laid-out and the kept size and lays out again.
    virtual void ResetLayout() {}
    // Makes the control a host's editor: no centring, no state file, no
    // closing by Escape, the help button, and the smallest client size.
    virtual void PrepareForHost(const YPluginEditorSize& /*minimumClientSize*/) {}
    // Lays the editor out and returns the smallest size it needs.
    virtual YPluginEditorSize LayOutForMinimalSize() { return GetSize(); }
    // Sets a size that later layouts keep.
    virtual void KeepSize(const YPluginEditorSize& size) { SetSize(size); }
    // Checks that the first editor since the window manager started fits the
    // screen, making it smaller (through the rebuild when its controls must
    // change) when it does not; an editor whose look changed takes that
    // look's own size. True when the check ran and the editor fits.
    virtual bool FitFirstEditorToScreen(const std::function<void()>& /*rebuild*/) { return false; }
    // The same check for any editor (after the user chose another look);
    // an editor whose look changed takes that look's own size.
    virtual bool FitToScreen(const std::function<void()>& /*rebuild*/) { return false; }
    // Links the controls into the tab order.
    virtual void BuildTabOrder() {}
    // Shows the editor at the style's size step nearest the host's screen
    // scale, or at a smaller step or look where that does not fit the
    // screen, at the size it then needs; false when nothing changed.
    virtual bool SetContentScale(double /*factor*/) { return false; }

    // The help the editor's own help shows (the documentation's text of
    // its page); the base keeps none.
    virtual YString GetHelp() const { return YString(); }
    virtual void SetHelp(const YString& /*help*/) {}

private:
    YPluginEditorSize size_;
};
