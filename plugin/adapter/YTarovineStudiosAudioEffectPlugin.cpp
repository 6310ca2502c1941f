/*
 * Keeps eight settings slots around one live set of settings and moves settings between the slots,
 * the host's document, the clipboard and a four-corner blend. The live settings sit in the base
 * adapter, and the element of the slot in currentSlot_ may be out of date while that slot is live.
 * It is refilled when the slot is left or a morph begins, so Store skips it and leaves the live
 * settings to the base class. Slot switches and morph points load under YAllPluginLocks, then tell
 * host and toolbar once the locks are released. A morph runs as BeginMorphing, then MorphSlots for
 * each point, then EndMorphGestures.
 */
#include "plugin/adapter/YTarovineStudiosAudioEffectPlugin.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "framework/core/YException.h"
#include "framework/dsp/YSettingsAttributes.h"
#include "framework/platform/YClipboard.h"
#include "framework/platform/YStoreContext.h"
#include "plugin/adapter/YSettingsMorph.h"
#include "plugin/core/YAllPluginLocks.h"
#include "plugin/core/YAudioEffectPlugin.h"
#include "plugin/core/YSettingsAccess.h"

namespace
{
// The slots' element names, as IndexedKey("Preset", slot) spells them, borrowed
// from here: every save and load names each slot but the live one.
constexpr const char* kSlotKeys[] = {"Preset0", "Preset1", "Preset2", "Preset3",
                                     "Preset4", "Preset5", "Preset6", "Preset7"};
// Store indexes this table with each slot number, so a change of kSlotCount must change the table
// too.
static_assert(std::size(kSlotKeys) == YTarovineStudiosAudioEffectPlugin::kSlotCount);
} // namespace

YTarovineStudiosAudioEffectPlugin::~YTarovineStudiosAudioEffectPlugin()
{
    // Detached here while the members of this class still exist; the base destructor runs only
    // after this body.
    if (toolbarView_)
        toolbarView_->DetachPlugin();
    // The adapter's own teardown finds no plug-in of this class.
    if (Self* self = GetCompanions().Find<Self>())
        self->plugin = nullptr;
}

YTarovineStudiosAudioEffectPlugin*
YTarovineStudiosAudioEffectPlugin::Of(YAudioEffectPluginToAudioPluginAdapter& adapter) noexcept
{
    // Null both for an adapter without this entry and for one whose entry the destructor has
    // already cleared.
    const Self* self = adapter.GetCompanions().Find<Self>();
    return self ? self->plugin : nullptr;
}

YTarovineStudiosAudioEffectPlugin::YTarovineStudiosAudioEffectPlugin(YAdapterFactory& factory)
    : YAudioEffectPluginToAudioPluginAdapter(factory)
{
    // The entry that Of looks up, set before the rest of the setup.
    GetCompanions().Get<Self>().plugin = this;
    SetAttributeInteger(defaultSettings_, "ColorScheme", 5);
    SetAttributeInteger(defaultSettings_, "SetDefaultColors", 1);

    SetSampleAccurateEvents(false);
    SetMaxChannelsPerBus(2);
    SetMinimumChannelCount(2);
    MeterSelection& meters = GetMeterSelection();
    meters.stereoWidth = true;
    meters.stereoWidthOption = true;
    SetMeterChannelLimit(8);
    SetActivePresetAutoLoad(false); // a new instance starts in edit mode
    SetMinimumAutomationOrder(0);

    CreateMultiParameters(kMultiParameterCount);
    CreateModulators(kModulatorCount);
    CreateControllerItems(kControllerItemCount);
    CreateNoteControllerItems(kNoteControllerItemCount);
}

void YTarovineStudiosAudioEffectPlugin::Initialize(const Identity& identity, YPluginInterfaceFunction interfaceFunction,
                                                   const YPluginEditorSize& editorMinimumSize) noexcept
{
    // The base comes first: the IsInitialized test and the StoreSettings call below need its
    // result.
    YAudioEffectPluginToAudioPluginAdapter::Initialize(identity, interfaceFunction, editorMinimumSize);
    YGuardedVoid("YTarovineStudiosAudioEffectPlugin::Initialize",
                 [&]
                 {
                     currentSlot_ = 0;
                     requestedSlot_ = 0;
                     previousSlot_ = -1;
                     // Without an effect there are no settings to keep.
                     if (!IsInitialized())
                         return;
                     YXMLItem& slotA = slots_[0];
                     // The context's first member picks the direction: true writes the live
                     // settings into the element, false loads them from it.
                     StoreSettings(YStoreContext{true, &slotA});
                     furtherSettings_.Assign(slotA);
                 });
}

void YTarovineStudiosAudioEffectPlugin::Store(const YStoreContext& context)
{
    YGuardedVoid("YTarovineStudiosAudioEffectPlugin::Store",
                 [&]
                 {
                     // The slots change with the live settings: no slot switch,
                     // block or other save or load meets them half-way.
                     YAllPluginLocks locks(*this);
                     YXMLItem& root = *context.item;
                     // Each exchange below works both ways: the local starts with the current
                     // value, is written when storing and may be replaced when loading. The
                     // setters therefore run only after a load, and a missing key under KeepsValue
                     // sets the same value again.
                     int32_t factor = GetOversamplingFactor();
                     ExchangeInteger(context, "upsampling", factor, 1, YWriteRule::Always, YMissingRule::KeepsValue);
                     bool highQuality = IsHighQualityOversampling();
                     ExchangeFlag(context, "hqupsampling", highQuality, true, YWriteRule::Always,
                                  YMissingRule::GivesDefault);
                     if (context.IsLoading())
                     {
                         SetHighQualityOversampling(highQuality);
                         SetOversamplingFactor(factor);
                     }
                     bool agc = IsAGC();
                     ExchangeFlag(context, "AGC", agc, false, YWriteRule::Always, YMissingRule::KeepsValue);
                     bool limiter = IsLimiter();
                     ExchangeFlag(context, "Limiter", limiter, false, YWriteRule::Always, YMissingRule::KeepsValue);
                     int32_t slot = currentSlot_;
                     ExchangeInteger(context, "PresetIndex", slot, 0, YWriteRule::Always, YMissingRule::KeepsValue);
                     if (context.IsLoading())
                     {
                         SetAGC(agc);
                         SetLimiter(limiter);
                         if (slot >= 0 && slot < kSlotCount) // outside data: other numbers are ignored
                             currentSlot_ = slot;
                     }
                     // A load drops a slot request still pending: with both numbers equal,
                     // PerformChangeAHPreset returns without switching away from the settings just
                     // loaded.
                     if (context.IsLoading())
                         requestedSlot_ = currentSlot_.load();
                     // Runs after PresetIndex is settled, because the skip below must use the
                     // loaded slot. With PresetIndex 2, the elements handled are Preset0, Preset1
                     // and Preset3 to Preset7. On loading, a slot without an element is cleared,
                     // so nothing of the former document stays in it.
                     for (int32_t i = 0; i < kSlotCount; ++i)
                     {
                         if (i == currentSlot_)
                             continue;
                         const YString key(kSlotKeys[i]);
                         if (context.IsStoring())
                         {
                             YXMLItem* element = root.GetOrCreateSubItem(key);
                             element->Assign(slots_[size_t(i)]);
                             // Put back after Assign, so that the element can be found under its
                             // key whatever the slot itself is called.
                             element->SetName(key);
                         }
                         else if (YXMLItem* element = root.FindSubItem(key))
                         {
                             // The slot keeps its own name across the load and does not take on
                             // the document's key.
                             const YString name = slots_[size_t(i)].GetName();
                             slots_[size_t(i)].Assign(*element);
                             slots_[size_t(i)].SetName(name);
                         }
                         else
                             slots_[size_t(i)].Clear();
                     }
                     // The live settings come last, when currentSlot_ already names the slot they
                     // belong to.
                     YAudioEffectPluginToAudioPluginAdapter::Store(context);
                 });
}

void YTarovineStudiosAudioEffectPlugin::ActualiseGUIAfterStore()
{
    YAudioEffectPluginToAudioPluginAdapter::ActualiseGUIAfterStore();
    YGuardedVoid("YTarovineStudiosAudioEffectPlugin::ActualiseGUIAfterStore",
                 [&]
                 {
                     if (toolbarView_)
                         toolbarView_->ShowPluginSettings();
                 });
}

void YTarovineStudiosAudioEffectPlugin::StoreSettings(const YStoreContext& context)
{
    YGuardedVoid("YTarovineStudiosAudioEffectPlugin::StoreSettings",
                 [&]
                 {
                     // Slot switches and morph points pass through here as well as the base
                     // class's own calls, so each slot carries its own flag. The attribute is
                     // written only when the flag is off; an element without it loads as on.
                     bool sampleAccurate = IsSampleAccurateEvents();
                     ExchangeFlag(context, "SampleAccurateEvents", sampleAccurate, true, YWriteRule::UnlessDefault,
                                  YMissingRule::GivesDefault);
                     if (context.IsLoading())
                         SetSampleAccurateEvents(sampleAccurate);
                     YAudioEffectPluginToAudioPluginAdapter::StoreSettings(context);
                 });
}

void YTarovineStudiosAudioEffectPlugin::SetProgram(int32_t program)
{
    YGuardedVoid("YTarovineStudiosAudioEffectPlugin::SetProgram",
                 [&]
                 {
                     // The remainder keeps the sign of the program in C++, so adding 8 and
                     // reducing again brings negative numbers into range: 10 gives slot 2, and -1
                     // gives (-1 + 8) % 8 = 7.
                     if (!SelectProgramInFolder(program))
                         SelectSlot((program % kSlotCount + kSlotCount) % kSlotCount);
                 });
}

void YTarovineStudiosAudioEffectPlugin::SelectSlot(int32_t slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    {
        // Only the request is recorded in this scope. The locks are released before the switch,
        // which takes them itself and must announce the new settings without them.
        YAllPluginLocks locks(*this);
        requestedSlot_ = slot;
    }
    PerformChangeAHPreset();
}

void YTarovineStudiosAudioEffectPlugin::PressAB()
{
    // Each switch records the slot it left, so repeated presses alternate. From slot 0 with no
    // previous slot, the first press goes to 1 and records 0; the next goes back to 0 and records
    // 1.
    const int32_t previous = previousSlot_;
    SelectSlot(previous >= 0 ? previous : 1);
}

void YTarovineStudiosAudioEffectPlugin::PerformChangeAHPreset()
{
    YGuardedVoid("PerformChangeAHPreset",
                 [&]
                 {
                     {
                         YAllPluginLocks locks(*this);
                         // Compared under the locks, since a load on another thread may just have
                         // changed both numbers. Returning here also skips the announcement.
                         if (currentSlot_ == requestedSlot_)
                             return;
                         YXMLItem& leaving = slots_[size_t(currentSlot_)];
                         // Cleared first because some attributes are written only when they differ
                         // from their default. An old SampleAccurateEvents entry would otherwise
                         // survive after the flag was turned on again.
                         leaving.Clear();
                         // Must happen before the load below, which overwrites the only current
                         // copy of these settings.
                         StoreSettings(YStoreContext{true, &leaving});
                         previousSlot_ = currentSlot_.load();
                         currentSlot_ = requestedSlot_.load();
                         YXMLItem& entering = slots_[size_t(currentSlot_)];
                         // The name does not count, so a slot that a host document left out is
                         // treated like one never used.
                         const bool empty = entering.Attributes().Count() == 0 && entering.SubItems().Count() == 0;
                         // A slot never filled gives every setting its load default.
                         YXMLItem blank;
                         StoreSettings(YStoreContext{false, empty ? &blank : &entering});
                     }
                     AnnounceLoadedSettings();
                 });
}

void YTarovineStudiosAudioEffectPlugin::AnnounceLoadedSettings()
{
    // The host reads the values again outside the locks.
    SendAllAutomation();
    if (toolbarView_)
        toolbarView_->ShowPluginSettings();
}

void YTarovineStudiosAudioEffectPlugin::BeginMorphing()
{
    YGuardedVoid("BeginMorphing",
                 [&]
                 {
                     YAllPluginLocks locks(*this);
                     YXMLItem& current = slots_[size_t(currentSlot_)];
                     // MorphSlots blends from the slot elements, and the current one may lag
                     // behind the live settings; without this refresh its corner would pull
                     // towards old values. When one of the slots E to H is current, the blend does
                     // not read what is stored here.
                     current.Clear();
                     StoreSettings(YStoreContext{true, &current});
                 });
}

void YTarovineStudiosAudioEffectPlugin::MorphSlots(double x, double y)
{
    YGuardedVoid("MorphSlots",
                 [&]
                 {
                     const std::vector<YString> continuous =
                         GetEffect() ? GetEffect()->GetContinuousStateKeys() : std::vector<YString>();
                     // Blended under the editor lock alone (slot writers take it too), so
                     // blocks give way only for the load itself.
                     YXMLItem blended;
                     {
                         YSettingsRead slots(this);
                         // The slots are listed in the order A, B, C, D that the weights follow: x
                         // = 1, y = 0 is the corner of B, and x = 1, y = 1 that of D.
                         BlendSettings({&slots_[0], &slots_[1], &slots_[2], &slots_[3]}, MorphWeights(x, y), continuous,
                                       blended);
                     }
                     // Taken before the load, so that the comparison below can pick out the
                     // parameters this point moved.
                     const std::vector<double> before = ReadAllParameters();
                     {
                         YAllPluginLocks locks(*this);
                         // The blend goes into its own element and the four slots stay as they
                         // are. Each later point therefore starts from the same corners, and the
                         // blends do not build on one another.
                         furtherSettings_.Assign(blended);
                         StoreSettings(YStoreContext{false, &furtherSettings_});
                     }
                     if (toolbarView_)
                         toolbarView_->ShowPluginSettings();
                     // Each changed parameter goes as a knob's drag step does: its
                     // gesture opens at its first change and stays open.
                     const std::vector<double> after = ReadAllParameters();
                     // Limited to the indices present in both readings, in case the parameter
                     // count changed with the load.
                     for (size_t i = 0; i < std::min(before.size(), after.size()); ++i)
                     {
                         if (before[i] == after[i])
                             continue;
                         const auto index = int32_t(i);
                         SendAutomation(index, after[i]);
                         // The list stays sorted and free of duplicates, so each gesture is ended
                         // once. With 2 and 7 in it, index 5 finds the place of 7 and goes in
                         // before it, while a second 7 finds itself and is left out.
                         const auto place =
                             std::lower_bound(morphedParameters_.begin(), morphedParameters_.end(), index);
                         if (place == morphedParameters_.end() || *place != index)
                             morphedParameters_.insert(place, index);
                     }
                 });
}

void YTarovineStudiosAudioEffectPlugin::EndMorphGestures()
{
    // The list is emptied afterwards, so a second call without a morph in between ends nothing.
    for (const int32_t index : morphedParameters_)
        EndEditorAutomation(index);
    morphedParameters_.clear();
}

std::vector<double> YTarovineStudiosAudioEffectPlugin::ReadAllParameters()
{
    // A negative count is read as none, and the elements start at 0.
    std::vector<double> values(size_t(std::max(GetParameterCount(), 0)));
    // The values arrive in blocks, each copied to the place of its first index: a block of 32
    // starting at 64 fills 64 to 95.
    ReadParameters(int32_t(values.size()), [&](int32_t first, const double* read, int32_t count)
                   { std::copy(read, read + count, values.begin() + first); });
    return values;
}

namespace
{
// Used for the root element, for the clipboard format and for the check on pasting, so copying and
// pasting must keep sharing it.
constexpr const char* kSettingsClipboardRoot = "YAudioPluginSettings";
constexpr double kGainSettingWindowSeconds = 3.0;
} // namespace

void YTarovineStudiosAudioEffectPlugin::UpdateUpsamplingFactor(int32_t factor)
{
    YGuardedVoid("UpdateUpsamplingFactor",
                 [&]
                 {
                     SetOversamplingFactor(factor);
                     if (toolbarView_)
                         toolbarView_->ShowPluginSettings();
                 });
}

void YTarovineStudiosAudioEffectPlugin::StartGainSetting()
{
    // InitProcessing comes last, so that processing starts over with the window and the gain
    // compensation already in place.
    GetGainCompensation().SetWindowDuration(kGainSettingWindowSeconds);
    SetAGC(true);
    InitProcessing();
}

void YTarovineStudiosAudioEffectPlugin::CopySettingsToClipboard()
{
    YXMLItem settings(kSettingsClipboardRoot);
    SavePreset(settings, 0, true);
    CopyXMLToClipboard(ClipboardFormatName(kSettingsClipboardRoot), settings);
}

void YTarovineStudiosAudioEffectPlugin::PasteSettingsFromClipboard()
{
    // Unlike most actions here this one has no YGuardedVoid around it, so the exception below
    // reaches the caller, which can show its text.
    YXMLItem settings;
    PasteXMLFromClipboard(ClipboardFormatName(kSettingsClipboardRoot), settings);
    // Tested before LoadPreset, so foreign content is refused while the live settings are still
    // untouched.
    if (settings.GetName() != kSettingsClipboardRoot)
        YThrowTranslated("The clipboard holds no plug-in settings.");
    LoadPreset(settings);
}
