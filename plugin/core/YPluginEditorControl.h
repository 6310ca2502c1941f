#pragma once

// What the plug-in core needs of its editor's root control, which the GUI
// builds: a refresh after the plug-in's settings changed, and deletion with
// the plug-in. The plug-in owns the control. Main thread.
class YPluginEditorControl
{
public:
    virtual ~YPluginEditorControl() = default;

    // Lays out and repaints the whole editor.
    virtual void Update() = 0;
};
