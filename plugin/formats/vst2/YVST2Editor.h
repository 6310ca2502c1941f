#pragma once

#include "plugin/formats/vst2/YAudioPluginVSTAdapter.h"

namespace Vst2
{
// The editor a VST 2.4 host opens in its window: effEditOpen gives the
// host's X11 Window id, effEditGetRect asks the size, effEditIdle drives the
// X connection's events and the editors' timers (the plug-in starts no
// thread of its own), effEditClose takes the editor out of the host's window.
// The adapter's SDK base owns it. Host GUI thread only.
class YAudioPluginVSTAdapter::YEditor final : public AEffEditor
{
public:
    explicit YEditor(YAudioPluginVSTAdapter& adapter) : AEffEditor(&adapter), adapter_(adapter) {}

    // *rect points to one record shared by every instance, rewritten on
    // each call; a side of 4 pixels or less is given as 0.
    bool getRect(ERect** rect) override;
    bool open(void* ptr) override;
    void close() override;
    void idle() override;
    // The host keeps its keys.
    bool onKeyDown(VstKeyCode&) override { return false; }
    bool onKeyUp(VstKeyCode&) override { return false; }

private:
    YAudioPluginVSTAdapter& adapter_;
};
} // namespace Vst2
