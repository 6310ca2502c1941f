/*
 * Gives ADSRs and signal generators their presets through one template. DSPPresetHooks supplies
 * what differs by kind, and the owner hooks wrap those calls in the plug-in's settings access.
 * Attach builds a manager and hands it to the object, and Of finds it again or attaches one. The
 * record strings, the guard, the template and the relay are members that refer to each other, so
 * their declaration order matters.
 */
#include "plugin/presets/YDSPPresetManager.h"

#include <memory>
#include <utility>

#include "framework/dsp/YADSR.h"
#include "framework/dsp/YSignalGenerator.h"
#include "framework/module/YPresetNamePrompt.h"
#include "framework/platform/YStoreContext.h"
#include "gui/control/YControl.h"
#include "gui/control/xml/YPresetName.h"
#include "gui/widgets/YFailureBox.h"
#include "plugin/core/YPluginEditorWindow.h"
#include "plugin/core/YSettingsAccess.h"
#include "plugin/modulation/YPresetIDStore.h"

namespace
{
// What differs between the kinds of object: the manager's name and the
// object's store routine in each direction, and the randomizer's
// post-processing.
template <class Object>
struct DSPPresetHooks;

// One Store routine serves both directions: the context's first field is true to store and false
// to load.
template <>
struct DSPPresetHooks<YADSR>
{
    static constexpr const char* kName = YADSR::kPresetManagerName;
    static void Save(YADSR& adsr, YXMLItem& preset) { adsr.Store(YStoreContext{true, &preset}); }
    static void Load(YADSR& adsr, YXMLItem& settings) { adsr.Store(YStoreContext{false, &settings}); }
    static void PostProcess(YADSR& adsr) { adsr.Randomize(); }
};

// The generator has separate save and load routines, so no store context is built here.
template <>
struct DSPPresetHooks<YSignalGenerator>
{
    static constexpr const char* kName = "YSignalGenerator";
    static void Save(YSignalGenerator& generator, YXMLItem& preset) { generator.SaveSettings(preset); }
    static void Load(YSignalGenerator& generator, YXMLItem& settings) { generator.LoadSettings(settings); }
    // New harmonics in the harmonics mode; the other modes keep the mix.
    static void PostProcess(YSignalGenerator& generator) { generator.RandomizeHarmonics(); }
};

// An ADSR's tremolo shape has presets of its own, loaded under the same path.
// Attached as the shape is made: most ADSRs never show or store theirs.
void AttachDependents(YADSR& adsr, YAudioPlugin* plugin)
{
    // The callback keeps the bare plugin pointer, so the plug-in must stay valid for as long as a
    // shape can still be made.
    adsr.SetTremoloShapeMaker(
        [plugin](YSignalGenerator& tremolo)
        {
            // A shape that already has this kind of manager keeps it, since attaching again would
            // replace one that editors may hold.
            if (!dynamic_cast<YSignalGeneratorPresetManager*>(tremolo.GetPresetManager()))
                YSignalGeneratorPresetManager::Attach(tremolo, plugin);
        });
}
// Ends the chain: attaching to a tremolo generator comes here and goes no deeper.
void AttachDependents(YSignalGenerator&, YAudioPlugin*) {}
} // namespace

template <class Object>
YDSPPresetManagerT<Object>& YDSPPresetManagerT<Object>::Attach(Object& object, YAudioPlugin* plugin,
                                                               AfterLoad afterLoad)
{
    auto manager = std::make_unique<YDSPPresetManagerT>(object, plugin, std::move(afterLoad));
    // Taken before the move, which leaves the unique_ptr empty; the manager itself stays at the
    // same address.
    YDSPPresetManagerT& attached = *manager;
    object.SetPresetManager(std::move(manager));
    AttachDependents(object, plugin);
    return attached;
}

template <class Object>
YDSPPresetManagerT<Object>& YDSPPresetManagerT<Object>::Of(Object& object)
{
    // The cast also yields null for a manager of another type, which the Attach below then
    // replaces.
    if (auto* manager = dynamic_cast<YDSPPresetManagerT*>(object.GetPresetManager()))
        return *manager;
    // This manager has neither a plug-in nor a follow-up, so an owner that needs them must call
    // Attach before anything reaches Of.
    return Attach(object, nullptr);
}

template <class Object>
YDSPPresetManagerT<Object>::YDSPPresetManagerT(Object& object, YAudioPlugin* plugin, AfterLoad afterLoad)
    : object_(object), plugin_(plugin), afterLoad_(std::move(afterLoad))
{
    // The strings and the guard are declared before presets_, so they exist before it and are
    // destroyed after it.
    presets_.UseCurrentPresetRecord(currentKey_, currentName_, &recordGuard_);
    presets_.SetOwner(this, DSPPresetHooks<Object>::kName, nullptr);
    // relay_ is declared after presets_, but members are complete before the constructor body
    // runs, so it can be registered here.
    presets_.GetSettingsLoadedEvent().AddHandler(&relay_, &LoadedRelay::OnLoaded);
}

// The leading :: below is needed: inside the class the member's name hides the free function that
// does the work.
template <class Object>
void YDSPPresetManagerT<Object>::StoreCurrentPresetID(const YStoreContext& context)
{
    ::StoreCurrentPresetID(currentName_, currentKey_, context);
}

template <class Object>
bool YDSPPresetManagerT<Object>::PromptNewPresetName(YXMLItem& element)
{
    // Loaded first so that the count given to the prompt comes from the store.
    presets_.LoadPresetStore();
    YPresetElementList presets;
    presets_.CollectPresets(presets, false);
    return ::PromptNewPresetName(element, presets.Count(), false);
}

template <class Object>
void YDSPPresetManagerT<Object>::LoadRandomPreset(YPluginEditorWindow* editorWindow)
{
    // A null window, or one that is not a YControl, is passed on as null.
    presets_.LoadRandomPreset(dynamic_cast<YControl*>(editorWindow));
}

template <class Object>
void YDSPPresetManagerT<Object>::AddCaptionButtons(YControl& control)
{
    presets_.CreateRandomButton(control, true);
    presets_.BuildPresetsButtonBar(control, 1, false);
    presets_.CreateClipboardButtons(control);
}

template <class Object>
void YDSPPresetManagerT<Object>::OpenPresetWindow(YControl& parent)
{
    RunShowingFailures(&parent, [&] { presets_.OpenPresetWindow(&parent, false); });
}

template <class Object>
void YDSPPresetManagerT<Object>::RandomizeFromPresets(YControl& parent)
{
    RunShowingFailures(&parent, [&] { presets_.RandomizeFromPresetTree(); });
}

template <class Object>
bool YDSPPresetManagerT<Object>::GetPresetName(YXMLItem& preset, YContent& caption, YControl* /*control*/)
{
    return ReadPresetName(preset, caption);
}

template <class Object>
bool YDSPPresetManagerT<Object>::SavePreset(YXMLItem& preset, int32_t presetCount, YControl* /*parent*/, bool noPrompt)
{
    // A cancelled prompt returns before the access is taken, so the object is not read and no
    // access is held while the user types.
    if (!::PromptNewPresetName(preset, presetCount, noPrompt))
        return false;
    YSettingsRead access(plugin_);
    DSPPresetHooks<Object>::Save(object_, preset);
    return true;
}

template <class Object>
bool YDSPPresetManagerT<Object>::LoadPreset(YXMLItem& settings, YControl* /*parent*/)
{
    YSettingsChange access(plugin_);
    DSPPresetHooks<Object>::Load(object_, settings);
    // access lives until the return, so the follow-up runs within the same settings change as the
    // load. The test is needed because Attach's default is an empty function, and calling that
    // would throw.
    if (afterLoad_)
        afterLoad_();
    return true;
}

template <class Object>
void YDSPPresetManagerT<Object>::PostProcessRandomSettings()
{
    YSettingsChange access(plugin_);
    DSPPresetHooks<Object>::PostProcess(object_);
}

// The member bodies are in this file and the header declares these instantiations extern, so the
// code for both kinds is generated here. A further kind needs its own DSPPresetHooks, an
// AttachDependents overload and a line in both places.
template class YDSPPresetManagerT<YADSR>;
template class YDSPPresetManagerT<YSignalGenerator>;

// The result is not null, because Of attaches a manager when it finds none. The object owns it, so
// callers must not delete it, and a later Attach replaces it.
YEditorPresets* FindADSRPresets(YADSR& adsr)
{
    return &YADSRPresetManager::Of(adsr);
}

// Ownership is the same as for an ADSR's presets: the generator keeps the manager.
YEditorPresets* FindSignalGeneratorPresets(YSignalGenerator& generator)
{
    return &YSignalGeneratorPresetManager::Of(generator);
}
