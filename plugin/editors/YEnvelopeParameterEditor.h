#pragma once

#include <cstdint>
#include <memory>

#include "framework/dsp/YSpecialParameterEditors.h"
#include "gui/graphs/envelope/YEnvelopeEditorControl.h"

class YAudioPlugin;
class YEnvelope;

// The editor of an effect's envelope parameter (its special parameter of
// the envelope kind): an envelope editor control over the effect's
// envelope that fills the effect's two editor slots while it lives, its
// graph in the envelope-graph slot and itself in the graph-view slot. The
// parameter then repaints it after a host change and, once connected
// (YAutomationAdapter::ConnectEditor, which the plug-in runs for every
// parameter after a load), sends the host every edit made in it. Edits are
// published under the plug-in's settings locks, the ones every change of
// a special parameter's object holds (YSettingsChange), so a block never
// sees half an edit and never waits. The slots belong to the effect and
// outlive the control; a null plug-in locks nothing. GUI thread only.
class YEnvelopeParameterEditor final : public YEnvelopeEditorControl, public YGraphView
{
public:
    YEnvelopeParameterEditor(YControl* parent, const YString& identifier, YEnvelope& envelope, YAudioPlugin* plugin,
                             YEnvelopeGraphLink*& graphSlot, YGraphView*& graphViewSlot, int32_t size);
    ~YEnvelopeParameterEditor() override;

    // From the parameter (GUI thread, or the plug-in's editor refresh).
    void InvalidateGraph() override;

private:
    class SettingsLock;

    std::unique_ptr<SettingsLock> settingsLock_;
    YEnvelopeGraphLink*& graphSlot_;
    YGraphView*& graphViewSlot_;
};
