#pragma once

#include <cstdint>

#include "framework/core/YEventTarget.h"
#include "framework/core/YString.h"
#include "plugin/core/YPluginPresetManager.h"
#include "plugin/presets/YPluginPresetRecordGuard.h"
#include "presets/YPresetManagerT.h"

class YAudioPlugin;
class YContent;
class YControl;
class YPlugin;
class YXMLItem;

// The owner of a parameter group's presets: one group of one effect, named
// by the index of its header record. A preset holds the group's records as
// the effect writes them for a group (YPlugin::SaveParameterGroup). Loading
// refuses data that holds none of the group's settings (another group's,
// another manager's), holds the plug-in's three locks while the group
// changes, puts the group back as it was when the load fails, and then
// tells the host about every parameter. GUI thread.
class YPresetManagerPluginGroupBase
{
public:
    YPresetManagerPluginGroupBase(YPlugin& plugin, int32_t groupIndex) noexcept
        : plugin_(plugin), groupIndex_(groupIndex)
    {
    }

    YPlugin& GetPlugin() const noexcept { return plugin_; }
    int32_t GetGroupIndex() const noexcept { return groupIndex_; }
    // The plug-in layer that hosts the effect; null while none does.
    YAudioPlugin* FindPluginLayer() const noexcept;

    // The owner hooks: the row text ("name"; no row without it), storing the
    // group (after the name prompt unless noPrompt; false when cancelled)
    // and loading it (throws YException for data of another owner).
    bool GetPresetName(YXMLItem& preset, YContent& caption, YControl* control);
    bool SavePreset(YXMLItem& preset, int32_t presetCount, YControl* parent, bool noPrompt);
    bool LoadPreset(YXMLItem& settings, YControl* parent);

    // Throws YException unless the element holds a setting of the group.
    void CheckBelongsToGroup(YXMLItem& settings) const;

private:
    YPlugin& plugin_; // owns the record that owns the manager
    int32_t groupIndex_;
};

// A parameter group's preset manager, owned by the group's header record.
// Its store file is "<identifier>presets.xml"; groups given the same
// identifier share it. The current preset is the group's: it travels with
// the group's settings ("PresetManager" child of the header's key). A
// failed load of a stored preset (damaged data, another owner's settings)
// is shown in an error box over the control that asked. GUI thread.
class YParameterGroupPresetManager final : public YPluginPresetManager
{
public:
    using Manager = YPresetManagerT<YPresetManagerPluginGroupBase>;

    YParameterGroupPresetManager(YPlugin& plugin, int32_t groupIndex, const YString& identifier, bool clipboardButtons);

    Manager& GetPresets() noexcept { return presets_; }
    YPresetManagerPluginGroupBase& GetOwner() noexcept { return owner_; }
    // Whether the group's box shows Copy and Paste.
    bool HasClipboardButtons() const noexcept { return clipboardButtons_; }

    // Adds Random | the presets bar | (Copy, Paste) to the caption of the
    // group's box. Random mixes presets of the randomizer folders into the
    // group and switches the group on; Paste shows why it took nothing.
    void AddCaptionButtons(YControl& groupBox);
    // What the group's Random button does; returns the number of presets
    // chosen from.
    int32_t RandomizeGroup(YControl* holder);
    // Loads the clipboard's group settings; throws YException (the
    // clipboard's failure, or data of another owner) having changed nothing.
    void PasteGroup(YControl* holder);

    // YPluginPresetManager.
    void UpdatePresetsButtonCaption() override { presets_.UpdatePresetsButtonCaption(); }
    int32_t RandomizeFromPresetTree() override { return presets_.RandomizeFromPresetTree(); }
    void LoadRandomPreset(YPluginEditorWindow* editorWindow) override;
    void StoreCurrentPresetID(const YStoreContext& context) override;

private:
    // Shows why a stored preset did not load.
    class CheckedPresets final : public Manager
    {
    public:
        bool ApplyPreset(YXMLItem& preset, YControl* parent) override;
    };
    // Receives the clicks of the buttons whose failures the box shows.
    struct ButtonRelay final : YEventTarget
    {
        explicit ButtonRelay(YParameterGroupPresetManager& manager) noexcept : manager_(manager) {}
        void OnRandomClick(const YOnItemParams<YCaptionButton*>& params);
        void OnCopyClick(const YOnItemParams<YCaptionButton*>& params);
        void OnPasteClick(const YOnItemParams<YCaptionButton*>& params);
        YParameterGroupPresetManager& manager_;
    };

    YPresetManagerPluginGroupBase owner_;
    bool clipboardButtons_;
    // The current preset's record, kept before the manager that points at it.
    YString currentKey_;
    YString currentName_;
    // A host's state load rewrites the record.
    YPluginPresetRecordGuard recordGuard_{[this] { return owner_.FindPluginLayer(); }};
    CheckedPresets presets_;
    ButtonRelay buttonRelay_{*this};
};

// Gives the group whose header is the record at groupIndex a preset manager
// of that identifier (replacing one it had) and returns it; null when the
// record is no group header. Called by the code that builds the effect's
// parameter list, or under the plug-in's set-up lock.
YParameterGroupPresetManager* AttachGroupPresetManager(YPlugin& plugin, int32_t groupIndex, const YString& identifier,
                                                       bool clipboardButtons);
// The manager AttachGroupPresetManager gave the group that its header record
// still holds; null when it holds none or another. Main thread.
YParameterGroupPresetManager* FindGroupPresetManager(YPlugin& plugin, int32_t groupIndex) noexcept;
