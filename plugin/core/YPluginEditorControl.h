#pragma once

#include "plugin/core/YPluginEditorSize.h"

// What the plug-in core needs of its editor's root control, which the GUI
// builds: a refresh after the plug-in's settings changed, its size, and
// deletion with the plug-in. The plug-in owns the control. Main thread.
class YPluginEditorControl
{
public:
    virtual ~YPluginEditorControl() = default;

    // Lays out and repaints the whole editor.
    virtual void Update() = 0;

    // The control's current size in pixels; the base keeps what it was given.
    virtual YPluginEditorSize GetSize() const { return size_; }
    virtual void SetSize(const YPluginEditorSize& size) { size_ = size; }
    // The size the editor was laid out for before any scaling; (0, 0) when
    // the control keeps none, so that its current size counts.
    virtual YPluginEditorSize GetNormalSize() const { return {}; }

private:
    YPluginEditorSize size_;
};
