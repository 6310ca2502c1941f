#pragma once

#include <cstdint>
#include <functional>

#include "framework/core/YEventTarget.h"
#include "framework/core/YString.h"
#include "framework/dsp/YSettingsPresetManager.h"
#include "gui/control/YEditorPresets.h"
#include "plugin/core/YPluginPresetManager.h"
#include "plugin/presets/YPluginPresetRecordGuard.h"
#include "presets/YPresetManagerT.h"

class YADSR;
class YAudioPlugin;
class YContent;
class YControl;
class YSignalGenerator;
class YXMLItem;

// The presets of a DSP settings object, an ADSR or a signal generator: its
// settings as the object's store routine writes them, with the current
// preset as "CurrentPresetID", in the store "<name>presets.xml" that every
// object of the kind shares ("YADSR", "YSignalGenerator"). The object owns
// its manager (see Attach) and reaches it when it stores its settings; the
// editors, the plug-in's randomiser and the preset window reach the object
// through it. Loads hold the owner plug-in's settings-change path (when the
// owner gives a plug-in), so no block meets a half-loaded object, and run
// the owner's follow-up (an ADSR's voice preparation) under it. GUI thread
// (and the plug-in's randomiser on its own thread).
template <class Object>
class YDSPPresetManagerT final : public YSettingsPresetManager, public YPluginPresetManager, public YEditorPresets
{
public:
    using Manager = YPresetManagerT<YDSPPresetManagerT>;
    using AfterLoad = std::function<void()>;

    // Gives the object a new manager (replacing the one it had) and returns
    // it; plugin (may be null) is the owner whose settings-change path loads
    // take. An ADSR's tremolo shape gets the generator's manager too when it
    // has none. Attach before any editor of the object is built: editors
    // keep the manager they found.
    static YDSPPresetManagerT& Attach(Object& object, YAudioPlugin* plugin, AfterLoad afterLoad = {});
    // The object's manager, attaching one without a plug-in when it has none.
    static YDSPPresetManagerT& Of(Object& object);

    YDSPPresetManagerT(Object& object, YAudioPlugin* plugin, AfterLoad afterLoad);

    Object& GetObject() const noexcept { return object_; }
    Manager& GetPresets() noexcept { return presets_; }

    // YSettingsPresetManager: the current preset travels with the settings;
    // a new preset is named through the prompt.
    void StoreCurrentPresetID(const YStoreContext& context) override;
    bool PromptNewPresetName(YXMLItem& element) override;

    // YPluginPresetManager.
    void UpdatePresetsButtonCaption() override { presets_.UpdatePresetsButtonCaption(); }
    int32_t RandomizeFromPresetTree() override { return presets_.RandomizeFromPresetTree(); }
    void LoadRandomPreset(YPluginEditorWindow* editorWindow) override;

    // YEditorPresets.
    void AddCaptionButtons(YControl& control) override;
    void OpenPresetWindow(YControl& parent) override;
    void RandomizeFromPresets(YControl& parent) override;

    // The owner hooks: the row text ("name"; no row without it), storing the
    // object's settings (after the name prompt unless noPrompt; false when
    // cancelled), loading them (ranges checked by the object's store
    // routine) and the randomizer's post-processing.
    bool GetPresetName(YXMLItem& preset, YContent& caption, YControl* control);
    bool SavePreset(YXMLItem& preset, int32_t presetCount, YControl* parent, bool noPrompt);
    bool LoadPreset(YXMLItem& settings, YControl* parent);
    void PostProcessRandomSettings();

private:
    // Passes the template's loaded event on to the editors.
    struct LoadedRelay final : YEventTarget
    {
        explicit LoadedRelay(YEditorChangeEvent& event) : event_(event) {}
        void OnLoaded(const YOnItemParams<YDSPPresetManagerT*>&) { event_.CallHandlers(YOnNotifyParams{}); }
        YEditorChangeEvent& event_;
    };

    Object& object_; // owns this manager
    YAudioPlugin* plugin_;
    AfterLoad afterLoad_;
    // The current preset's record, kept before the manager that points at it.
    YString currentKey_;
    YString currentName_;
    // A host's state load rewrites the record.
    YPluginPresetRecordGuard recordGuard_{[this] { return plugin_; }};
    Manager presets_;
    LoadedRelay relay_{OnLoaded};
};

using YADSRPresetManager = YDSPPresetManagerT<YADSR>;
using YSignalGeneratorPresetManager = YDSPPresetManagerT<YSignalGenerator>;

extern template class YDSPPresetManagerT<YADSR>;
extern template class YDSPPresetManagerT<YSignalGenerator>;

// The presets of an ADSR or a signal generator, attaching a manager to one
// that has none: the window manager's finders for the editors of those.
YEditorPresets* FindADSRPresets(YADSR& adsr);
YEditorPresets* FindSignalGeneratorPresets(YSignalGenerator& generator);
