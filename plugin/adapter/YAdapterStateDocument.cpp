// The settings document of the effect adapter: what a host keeps with a
// project, and the part that presets, slots and active presets carry.
#include <algorithm>
#include <cmath>

#include "framework/core/YAdapterEnumNames.h"
#include "framework/core/YEnumNameTable.h"
#include "framework/core/YException.h"
#include "framework/dsp/YSettingsAttributes.h"
#include "framework/platform/LockGuard.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/adapter/YSettingsText.h"
#include "plugin/core/YAllPluginLocks.h"
#include "plugin/core/YAudioEffectPlugin.h"
#include "plugin/core/YChannelMode.h"
#include "plugin/core/YSettingsAccess.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// The one mode with a switch per channel: Store exchanges SurroundChannelsEnable just for this
// value, and replaces it by 0 when a bus has two channels or fewer.
constexpr int32_t kSurroundMode = 11;
// What MaxLFOBlockSize falls back to when a loaded document lacks the attribute, so a different
// number here changes how such documents load.
constexpr int32_t kDefaultLFOBlockSize = 256;

const YEnumNameTable& NoteControllerModes()
{
    // Built on the first call and shared by later ones; the language makes that first construction
    // happen once even if two threads arrive together.
    static const YEnumNameTable table(kNoteControllerModeNames);
    return table;
}

// A save writes the size whatever it is. A load without the attribute leaves the size as it was,
// unlike the flags and numbers below, which fall back to a default.
void ExchangeEditorSize(const YStoreContext& context, const YString& key, YPluginEditorSize& size)
{
    YXMLItem& item = *context.item;
    if (context.IsStoring())
        item.SetAttribute(key, FormatEditorSize(size));
    else if (item.HasAttribute(key))
        size = ParseEditorSize(item.GetAttributeWithDefault(key, YString()));
}

void ExchangeRecordFlag(const YStoreContext& context, const YString& key, YPluginParameterInfo& record)
{
    // The record keeps its switch as a number while ExchangeFlag works on a bool, so the value
    // passes through a local. The write back also runs on a save, where it puts back the value
    // just read.
    bool on = record.GetBoolValue() != 0;
    ExchangeFlag(context, key, on, false, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    record.SetBoolValue(on ? 1 : 0);
}

// A normalised record from outside: within 0..1.
void ExchangeRecord01(const YStoreContext& context, const YString& key, YPluginParameterInfo& record,
                      double defaultValue)
{
    ExchangeRecord(context, key, record, defaultValue, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    if (context.IsLoading())
    {
        // The test is written so that a value that is not a number fails it and becomes 0;
        // std::min alone would not catch that. So 1.7 loads as 1, -0.2 as 0 and 0.4 stays 0.4.
        const double v = record.GetFloatValue();
        record.SetFloatValue(v >= 0.0 ? std::min(v, 1.0) : 0.0);
        // The previous value is set to the clamped one, not the raw one, so that the record shows
        // no change left over from before the load.
        record.SetPreviousValue(record.GetFloatValue());
    }
}

void StoreControllerSettings(YMIDIControllerItem& item, const YStoreContext& context, YAudioPlugin& plugin)
{
    ExchangeRecordFlag(context, "Enabled", item.enabled);
    // The name is what the document keeps; the index is only looked up from it. A mapping
    // therefore still finds its parameter when the indices differ from those at the time of the
    // save, and the name has to be read before the lookup.
    ExchangeTextAlways(context, "ParameterName", item.targetName);
    if (context.IsLoading())
        item.targetIndex = plugin.FindParameterByName(item.targetName);
    ExchangeRecord01(context, "Value", item.value, 0.0);
    // A missing MaxValue loads as 0 here but as 1 for a note controller, so the two routines
    // cannot share this default.
    ExchangeRecord01(context, "MaxValue", item.maxValue, 0.0);
    ExchangeRecord01(context, "Range", item.range, 1.0);
    ExchangeInteger(context, "Channel", item.channel, 0, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    ExchangeInteger(context, "Controller", item.controller, 1, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    // Despite its key this is a number, not a flag: it carries rangeMode, which takes other values
    // too, such as the 4 that TargetMultiParameter sets. It is written even when it equals the
    // default 2.
    ExchangeInteger(context, "FullRange", item.rangeMode, 2, YWriteRule::Always, YMissingRule::GivesDefault);
    ExchangeRecordFlag(context, "Invert", item.invert);
}

void StoreNoteControllerSettings(YMIDINoteControllerItem& item, const YStoreContext& context, YAudioPlugin& plugin)
{
    ExchangeRecordFlag(context, "Enabled", item.enabled);
    ExchangeTextAlways(context, "ParameterName", item.targetName);
    if (context.IsLoading())
        item.targetIndex = plugin.FindParameterByName(item.targetName);
    // The mode is kept as a word from the NoteControllerModes table rather than as a number, so
    // renaming an entry there affects documents that hold the old word.
    ExchangeName(context, "Mode", item.mode, NoteControllerModes(), 0, YWriteRule::Always,
                 YMIDINoteControllerItem::Logarithmic, YMissingRule::GivesDefault);
    // Must follow the exchange of Mode, because this flag overrides it: a document with both
    // attributes ends up Logarithmic or Linear by the flag alone. A save does not write the flag,
    // so it is tested for presence first; otherwise its default would turn a loaded Mode into
    // Linear.
    if (context.IsLoading() && context.item->HasAttribute("Logarithmic"))
    {
        bool logarithmic = false;
        ExchangeFlag(context, "Logarithmic", logarithmic, false, YWriteRule::Always, YMissingRule::GivesDefault);
        item.mode = logarithmic ? YMIDINoteControllerItem::Logarithmic : YMIDINoteControllerItem::Linear;
    }
    ExchangeInteger(context, "Channel", item.channel, 0, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    ExchangeInteger(context, "Note", item.note, 48, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    ExchangeRecord01(context, "Value", item.value, 0.0);
    ExchangeRecord01(context, "MaxValue", item.maxValue, 1.0);
}

// The array routine shared by the mappings, note controllers,
// multiparameters and modulators: one element per item in use, or whose
// values the host sees moved from those of a new item (a host's values
// survive although they drive nothing), named by the word and the item's
// index; on load a missing element resets the item, its host values
// included.
template <class Item, class InUse, class StoreItem, class ResetItem>
void StoreItemArray(const YStoreContext& context, std::vector<std::unique_ptr<Item>>& items,
                    const std::vector<YItemHostValues>& hostValues, const char* word, InUse inUse, StoreItem storeItem,
                    ResetItem resetItem)
{
    YXMLItem& parent = *context.item;
    for (size_t i = 0; i < items.size(); ++i)
    {
        Item& item = *items[i];
        // The list of host values may be shorter than the items. An item beyond its end has none,
        // so being in use is then its sole reason to be stored, and a reset leaves out
        // RestoreFresh.
        const YItemHostValues* values = i < hostValues.size() ? &hostValues[i] : nullptr;
        // An element without children needs no key to be searched or cleared.
        if (context.IsStoring())
        {
            // An idle item whose host values have not moved gets no element, and one left in the
            // parent under its key is removed. Otherwise a later load would bring the old settings
            // back.
            if (inUse(item) || (values && values->AnyMoved()))
                storeItem(item, YStoreContext{true, parent.AddSubItem(IndexedKey(word, int32_t(i)))});
            else if (!parent.SubItems().IsEmpty())
                parent.RemoveSubItems(IndexedKey(word, int32_t(i)));
            continue;
        }
        YXMLItem* element = nullptr;
        if (!parent.SubItems().IsEmpty())
        {
            // The key is built once, ahead of the walk over the children. The first child with
            // exactly this name is taken, and later ones of the same name are ignored.
            const YString key = IndexedKey(word, int32_t(i));
            for (YXMLItem* child : parent.SubItems())
                if (child->GetName().Equals(key))
                {
                    element = child;
                    break;
                }
        }
        if (element)
            storeItem(item, YStoreContext{false, element});
        else
        {
            // The item is reset first and its host values after it, so what RestoreFresh sets is
            // not overwritten by resetItem.
            resetItem(item);
            if (values)
                values->RestoreFresh();
        }
    }
}
// Runs a part of a settings exchange as YGuardedVoid does; a load that
// fails in it is marked, so that a preset load can report it.
template <class Body>
void GuardSettingsPart(const char* label, const YStoreContext& context, std::atomic<bool>& loadFailed,
                       Body&& body) noexcept
{
    // The body returns true when it runs to its end, so the fallback false can only mean that it
    // failed. The failure stops here: the caller goes on with its next part, and a save that fails
    // leaves the flag alone. The flag is only set here, not cleared. Relaxed order is enough
    // because no other data is published through it.
    if (!YGuarded(label, false,
                  [&]
                  {
                      body();
                      return true;
                  }) &&
        context.IsLoading())
        loadFailed.store(true, std::memory_order_relaxed);
}
} // namespace

// Handles what belongs to the project alone (version, channel mode, MIDI preset switching, bypass,
// block size, editor sizes) and then passes on to StoreSettings for the part shared with presets.
// One routine serves both directions, so a setting's key and default stand in one place; values
// with a setter go through a local that is applied after the exchange.
void Adapter::Store(const YStoreContext& context)
{
    YGuardedVoid("YAudioEffectPluginToAudioPluginAdapter::Store",
                 [&]
                 {
                     // A load replaces what blocks read and a save reads what
                     // blocks write: no block, slot switch or other load runs
                     // meanwhile.
                     YAllPluginLocks locks(*this);
                     YXMLItem& root = *context.item;
                     if (context.IsLoading())
                         for (const auto& multiParameter : multiParameters_)
                             multiParameter->ForgetPreset();
                     // A document without a version counts as the oldest one. This comes before
                     // the other exchanges, so stateVersion_ already describes the document while
                     // they run.
                     ExchangeUnsigned(context, "Version", stateVersion_, kOldestStateVersion, YWriteRule::Always,
                                      YMissingRule::GivesDefault);
                     // Starts from the current mode, so a load that finds no ChannelMode attribute
                     // keeps it.
                     int32_t mode = int32_t(GetChannelMode());
                     if (context.IsStoring())
                         root.SetAttribute("ChannelMode", GetChannelModeName(mode));
                     else if (root.HasAttribute("ChannelMode"))
                         mode = int32_t(ParseChannelModeName(root.GetAttributeWithDefault("ChannelMode", YString())));
                     if (mode == kSurroundMode)
                     {
                         if (context.IsStoring())
                         {
                             // One character per channel, channel 0 first: with only the first two
                             // channels on, the text is 11000000.
                             YString flags;
                             for (int32_t c = 0; c < 8; ++c)
                                 flags.AppendText(IsSurroundChannelEnabled(c) ? "1" : "0");
                             root.SetAttribute("SurroundChannelsEnable", flags);
                         }
                         else
                         {
                             const YString flags = root.GetAttributeWithDefault("SurroundChannelsEnable", YString());
                             // Channels beyond the end of the text keep their state, and any
                             // character but 0 switches a channel on. The text 10 turns channel 0
                             // on and channel 1 off and leaves channels 2 to 7 alone; an empty
                             // text changes nothing.
                             for (int32_t c = 0; c < std::min(flags.Length(), 8); ++c)
                                 SetSurroundChannelEnabled(c, flags[c] != YChar('0'));
                         }
                     }
                     // When present, this attribute decides the mode over ChannelMode, so it has
                     // to be read after it: non-zero selects kSurroundMode, zero selects mode 0.
                     if (context.IsLoading() && root.HasAttribute("EnableSurroundProcessing"))
                     {
                         int32_t surround = 0;
                         ExchangeInteger(context, "EnableSurroundProcessing", surround, 0, YWriteRule::Always,
                                         YMissingRule::GivesDefault);
                         mode = surround != 0 ? kSurroundMode : 0;
                     }
                     // Stands after both ways of loading a mode so that it covers either: on a
                     // two-channel bus a loaded 11 becomes 0 before it is applied.
                     if (mode == kSurroundMode && GetChannelsPerBus() <= 2)
                         mode = 0;
                     SetChannelMode(YChannelMode(mode));

                     if (midiFeatures_)
                     {
                         // On a load this creates the element if the document lacks it. The
                         // exchanges below then find no attributes and set their defaults, rather
                         // than keeping the values of the previous state.
                         YXMLItem* previousNext = root.GetOrCreateSubItem("PreviousNextPresetController");
                         const YStoreContext pn{context.store, previousNext};
                         ExchangeFlag(pn, "Enabled", presetController_.enabled, false, YWriteRule::UnlessDefault,
                                      YMissingRule::GivesDefault);
                         ExchangeInteger(pn, "Controller", presetController_.controller, 0, YWriteRule::UnlessDefault,
                                         YMissingRule::GivesDefault);
                         ExchangeInteger(pn, "Channel", presetController_.channel, 0, YWriteRule::UnlessDefault,
                                         YMissingRule::GivesDefault);
                         StorePresetTriggers(pn);
                         const YStoreContext pc{context.store, root.GetOrCreateSubItem("ProgramChange")};
                         ExchangeFlag(pc, "Enabled", programChangeEnabled_, false, YWriteRule::UnlessDefault,
                                      YMissingRule::GivesDefault);
                         // Relies on the Enabled flag exchanged just above. The folder is kept
                         // only while the feature is on: a save with it off removes the attribute,
                         // and a load with it off does not touch the folder in memory. A load with
                         // it on but without a Folder attribute keeps the current folder too.
                         if (programChangeEnabled_)
                         {
                             if (context.IsStoring())
                                 pc.item->SetAttribute("Folder", programChangeFolder_);
                             else if (pc.item->HasAttribute("Folder"))
                                 programChangeFolder_ = pc.item->GetAttributeWithDefault("Folder", YString());
                         }
                         else if (context.IsStoring())
                             pc.item->RemoveAttribute("Folder");
                     }
                     bool bypass = IsBypassed();
                     ExchangeFlag(context, "Bypass", bypass, false, YWriteRule::UnlessDefault,
                                  YMissingRule::GivesDefault);
                     if (context.IsLoading())
                         YAudioPlugin::SetBypass(bypass); // directly: no event, no automation
                     // Exchanged through a local so that a load applies the number by
                     // SetMaxLFOBlockSize instead of writing the member directly.
                     int32_t blockSize = maxLFOBlockSize_;
                     ExchangeInteger(context, "MaxLFOBlockSize", blockSize, kDefaultLFOBlockSize,
                                     YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
                     if (context.IsLoading())
                         SetMaxLFOBlockSize(blockSize);
                     // A save writes the sizes the main thread recorded
                     // (RecordEditorSize); it never reads the editor's controls.
                     if (context.IsLoading())
                         editorSizePending_.store(true, std::memory_order_relaxed);
                     ExchangeEditorSize(context, "EditorSizeEasy", editorSizeEasy_);
                     ExchangeEditorSize(context, "EditorSize", editorSize_);
                     StoreSettings(context);
                 });
}

void Adapter::StorePresetTriggers(const YStoreContext& context)
{
    // The levels a host set; a load takes them as the levels the next block
    // starts from, so that it steps through no preset.
    const char* const keys[2] = {"PreviousTrigger", "NextTrigger"};
    YPluginParameterInfo* triggers[2] = {&previousPresetTrigger_, &nextPresetTrigger_};
    for (int k = 0; k < 2; ++k)
    {
        double level = triggers[k]->GetFloatValue();
        ExchangeDouble(context, keys[k], level, 0.0, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
        if (context.IsStoring())
            continue;
        // The finite test comes first because std::clamp passes a value that is not a number
        // through unchanged. Infinity therefore gives 0, not 1, while 1.5 gives 1.
        level = std::isfinite(level) ? std::clamp(level, 0.0, 1.0) : 0.0;
        triggers[k]->SetFloatValue(level);
        triggers[k]->SetPreviousValue(level);
    }
}

// Store calls this with YAllPluginLocks already held and the body takes them again, so the locks
// must allow nested entry by the same thread. A failure is caught here and, on a load, noted in
// settingsLoadFailed_.
void Adapter::StoreSettings(const YStoreContext& context)
{
    GuardSettingsPart("YAudioEffectPluginToAudioPluginAdapter::StoreSettings", context, settingsLoadFailed_,
                      [&]
                      {
                          {
                              // A save reads what blocks write, a load replaces it.
                              YAllPluginLocks locks(*this);
                              // The effect's state comes first. If it throws, the rest of this
                              // body is skipped, standard settings included; a failure within
                              // StoreStandardSettings is caught there instead, and ResetProcessing
                              // still runs.
                              if (effect_)
                              {
                                  if (context.IsStoring())
                                      effect_->SaveState(*context.item);
                                  else
                                      effect_->LoadState(*context.item);
                              }
                              StoreStandardSettings(context);
                              if (context.IsLoading())
                                  ResetProcessing(); // the next block starts its ramps from the loaded values
                          }
                          // Outside the inner scope, so the locks taken there are released by now;
                          // only those of a caller such as Store are still held.
                          YAudioPlugin::Store(context);
                          // Waits until the modulators have their loaded settings, since these
                          // decide which of them are in use.
                          if (context.IsLoading())
                              PrepareModulatorsInUse();
                      });
}

void Adapter::ResetPresetStatesForLoad()
{
    for (const auto& modulator : modulators_)
        modulator->ForgetPreset();
    for (const auto& multiParameter : multiParameters_)
        multiParameter->ForgetPreset();
    if (arpeggiator_)
        arpeggiator_->ForgetPreset();
}

// Each of the larger parts called here has a guard of its own, so if StoreLFO fails, the
// controllers, multiparameters and arpeggiator are still exchanged.
void Adapter::StoreStandardSettings(const YStoreContext& context)
{
    GuardSettingsPart("YAudioEffectPluginToAudioPluginAdapter::StoreStandardSettings", context, settingsLoadFailed_,
                      [&]
                      {
                          YXMLItem& root = *context.item;
                          // Has to come before the parts are read; run after them, it would drop
                          // the preset state they had just loaded.
                          if (context.IsLoading())
                              ResetPresetStatesForLoad();
                          StoreLFO(context);
                          StoreControllers(context);
                          StoreMultiParameters(context);
                          StoreActivePresets(context);
                          StoreArp(context);
                          StoreCurrentPreset(context, currentPresetID_, currentPresetName_);
                          // The element is made even when there are no meters; only its content
                          // depends on them.
                          YXMLItem* meters = root.GetOrCreateSubItem("Meters");
                          if (meters_)
                              meters_->StoreSettings(YStoreContext{context.store, meters});
                          // The two panels differ in their defaults: without the attributes, the
                          // right panel loads as collapsed and the other one as open.
                          ExchangeFlag(context, "CollapsedRightPanel", collapsedRightPanel_, true,
                                       YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
                          ExchangeFlag(context, "CollapsedMultiParamLFOPanel", collapsedMultiParamLFOPanel_, false,
                                       YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
                      });
}

void Adapter::StoreLFO(const YStoreContext& context)
{
    GuardSettingsPart(
        "YAudioEffectPluginToAudioPluginAdapter::StoreLFO", context, settingsLoadFailed_,
        [&]
        {
            // Without modulators nothing is touched, so no LFOs element is created and one already
            // in the document is left as it is.
            if (modulators_.empty())
                return;
            YXMLItem* element = context.item->GetOrCreateSubItem("LFOs");
            const YStoreContext lfos{context.store, element};
            StoreItemArray(
                lfos, modulators_, modulatorValues_, "LFO", [](YAdapterModulator& m) { return m.IsInUse(); },
                [this](YAdapterModulator& m, const YStoreContext& c) { m.StoreSettings(c, *this); },
                [](YAdapterModulator& m) { m.ResetSettings(); });
            // The common switch sits on the LFOs element beside the modulators. On a save, the
            // setter below just receives the value that was read here.
            bool enabled = AreModulatorsEnabled();
            ExchangeFlag(lfos, "Enabled", enabled, true, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
            SetModulatorsEnabled(enabled);
        });
}

void Adapter::StoreControllers(const YStoreContext& context)
{
    GuardSettingsPart(
        "YAudioEffectPluginToAudioPluginAdapter::StoreControllers", context, settingsLoadFailed_,
        [&]
        {
            YXMLItem& root = *context.item;
            // Outside the keepMappings test: note controllers are loaded from presets even when
            // the mappings are protected.
            ExchangeFlag(context, "NoteControllersEnabled", noteControllersEnabled_, false, YWriteRule::UnlessDefault,
                         YMissingRule::GivesDefault);
            // Uses the flag as it stands before this load, so an incoming preset cannot lift the
            // protection by its own DoNotLoadFromPresets. At depth 0, as when a host restores a
            // project, the mappings are loaded whatever the flag says. When they are kept,
            // ControllersEnabled, their preset name and the flag itself stay as well.
            const bool keepMappings = context.IsLoading() && GetPresetLoadDepth() > 0 && doNotLoadFromPresets_;
            if (!keepMappings)
            {
                ExchangeFlag(context, "ControllersEnabled", controllersEnabled_, true, YWriteRule::UnlessDefault,
                             YMissingRule::GivesDefault);
                if (!controllerItems_.empty())
                {
                    const YStoreContext controllers{context.store, root.GetOrCreateSubItem("Controllers")};
                    StoreCurrentPreset(controllers, controllersPresetID_, controllersPresetName_);
                    // A mapping whose element is missing is only switched off by the reset here;
                    // its target name, channel and controller number stay.
                    StoreItemArray(
                        controllers, controllerItems_, controllerValues_, "Controller",
                        [](YMIDIControllerItem& item) { return item.IsEnabled(); },
                        [this](YMIDIControllerItem& item, const YStoreContext& c)
                        { StoreControllerSettings(item, c, *this); },
                        [](YMIDIControllerItem& item) { item.enabled.SetBoolValue(0); });
                    // Read only along with the mappings, so a loaded value first matters for the
                    // next preset load.
                    ExchangeFlag(controllers, "DoNotLoadFromPresets", doNotLoadFromPresets_, false,
                                 YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
                }
            }
            if (!noteControllerItems_.empty())
            {
                const YStoreContext notes{context.store, root.GetOrCreateSubItem("NoteControllers")};
                StoreItemArray(
                    notes, noteControllerItems_, noteControllerValues_, "NoteController",
                    [](YMIDINoteControllerItem& item) { return item.IsEnabled(); },
                    [this](YMIDINoteControllerItem& item, const YStoreContext& c)
                    { StoreNoteControllerSettings(item, c, *this); },
                    [](YMIDINoteControllerItem& item) { item.enabled.SetBoolValue(0); });
            }
        });
}

void Adapter::StoreMultiParameters(const YStoreContext& context)
{
    GuardSettingsPart(
        "YAudioEffectPluginToAudioPluginAdapter::StoreMultiParameters", context, settingsLoadFailed_,
        [&]
        {
            // As with the modulators, an adapter without multiparameters neither creates nor
            // changes the element.
            if (multiParameters_.empty())
                return;
            const YStoreContext element{context.store, context.item->GetOrCreateSubItem("MultiParameters")};
            StoreItemArray(
                element, multiParameters_, multiParameterValues_, "MultiParameter",
                [](YAdapterMultiParameter& m) { return m.IsInUse(); },
                [](YAdapterMultiParameter& m, const YStoreContext& c) { m.StoreSettings(c); },
                [](YAdapterMultiParameter& m) { m.ResetSettings(); });
        });
}

void Adapter::StoreArp(const YStoreContext& context)
{
    GuardSettingsPart(
        "YAudioEffectPluginToAudioPluginAdapter::StoreArp", context, settingsLoadFailed_,
        [&]
        {
            // The Arp element is created only if there is an arpeggiator to fill it.
            if (arpeggiator_)
                arpeggiator_->StoreSettings(YStoreContext{context.store, context.item->GetOrCreateSubItem("Arp")});
        });
}

void Adapter::ActualiseGUIAfterStore()
{
    YGuardedVoid("YAudioEffectPluginToAudioPluginAdapter::ActualiseGUIAfterStore",
                 [&]
                 {
                     // A host's thread may load a state or set up meanwhile:
                     // what the editor shows is read as a settings reader.
                     YSettingsRead access(this);
                     ActualiseActivePresetsAfterLoading();
                     if (meters_)
                         meters_->Refresh();
                     // The loaded state names its own current preset.
                     if (mainPresets_)
                         mainPresets_->UpdatePresetsButtonCaption();
                     // With no editor, editorSizePending_ stays set, so the loaded size still
                     // waits to be shown; with one, the request made by Store is met here.
                     if (YPluginEditorControl* editor = GetEditor())
                     {
                         editorSizePending_.store(false, std::memory_order_relaxed);
                         editor->ShowLoadedSettings();
                     }
                     YAudioPlugin::ActualiseGUIAfterStore();
                 });
}
