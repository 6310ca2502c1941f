/*
 * Ties an envelope editor control to the two slots of an effect and to the plug-in's settings
 * locks. The constructor hands the graph its lock and menu and then fills the slots; the
 * destructor undoes the slots and the lock.
 */
#include "plugin/editors/YEnvelopeParameterEditor.h"

#include <optional>

#include "framework/core/YSynchronizer.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/editors/YEnvelopeGraphMenu.h"
#include "plugin/core/YSettingsAccess.h"

// The plug-in's settings locks as one synchronizer: held, they are the
// editor and processing locks of a settings change. Waits without limit;
// not re-entrant (the envelope copy never nests it).
class YEnvelopeParameterEditor::SettingsLock final : public YSynchronizer
{
public:
    explicit SettingsLock(YAudioPlugin& plugin) : plugin_(plugin) {}

    int Lock(int32_t /*timeout*/) override
    {
        // The optional lets one scoped settings change span two calls: it begins here and ends at
        // the reset in Unlock. The timeout plays no part.
        change_.emplace(&plugin_);
        return kAcquired;
    }
    void Unlock() override { change_.reset(); }

private:
    YAudioPlugin& plugin_;
    std::optional<YSettingsChange> change_;
};

YEnvelopeParameterEditor::YEnvelopeParameterEditor(YControl* parent, const YString& identifier, YEnvelope& envelope,
                                                   YAudioPlugin* plugin, YEnvelopeGraphLink*& graphSlot,
                                                   YGraphView*& graphViewSlot, int32_t size)
    : YEnvelopeEditorControl(parent, identifier, &envelope, size), graphSlot_(graphSlot), graphViewSlot_(graphViewSlot)
{
    if (plugin)
    {
        // The graph gets a plain pointer, so this member must own the lock for as long as the
        // graph may use it.
        settingsLock_ = std::make_unique<SettingsLock>(*plugin);
        GetGraph().SetLock(settingsLock_.get());
    }
    GetGraph().SetMenuOpener(&OpenEnvelopeGraphMenu);
    graphSlot_ = &GetGraph();
    graphViewSlot_ = this;
}

YEnvelopeParameterEditor::~YEnvelopeParameterEditor()
{
    // A slot is cleared only if it still holds this editor. If a second editor has filled it
    // since, that one's entry stays.
    if (graphSlot_ == &GetGraph())
        graphSlot_ = nullptr;
    if (graphViewSlot_ == this)
        graphViewSlot_ = nullptr;
    // The graph belongs to the base class and outlives settingsLock_, so it must let go of the
    // lock before the members are destroyed.
    GetGraph().SetLock(nullptr);
}

void YEnvelopeParameterEditor::InvalidateGraph()
{
    GetGraphEditor().InvalidateDeferred();
}
