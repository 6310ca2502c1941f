/*
 * Supplies a small audio effect and the fakes around it, so that tests can drive the plug-in
 * interface and see what reached the effect. The effect's constructor fills its records and hands
 * them, with one special parameter, to the plug-in info. Its callbacks then mostly count calls,
 * keep their arguments or take the next number of one shared sequence counter, so comparing two
 * numbers tells which call came later and 0 means no call yet. The free functions at the end tie
 * the effect to the handle-based entry and turn a handle back into the effect.
 */
#pragma once

#include <atomic>
#include <cstdint>

#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/core/YAudioEffectPlugin.h"
#include "plugin/core/YPluginInterfaceEntry.h"
#include "plugin/core/YPluginParameterInfo.h"
#include "plugin/core/YPluginSpecialParameter.h"
#include "tests/support/YStringPrinting.h"

// A preset manager that counts what it is asked to do.
class FakePresetManager : public YPluginPresetManager
{
public:
    // The counter must outlive the manager, because the destructor writes to it; null turns the
    // counting off.
    explicit FakePresetManager(int* destroyed = nullptr) : destroyed_(destroyed) {}
    ~FakePresetManager() override
    {
        if (destroyed_)
            ++*destroyed_;
    }

    void UpdatePresetsButtonCaption() override { ++captionUpdates; }
    int32_t RandomizeFromPresetTree() override
    {
        ++treeRandomizations;
        return 3;
    }
    void LoadRandomPreset(YPluginEditorWindow* window) override
    {
        ++randomPresetLoads;
        lastWindow = window;
    }
    // Storing writes the ID and loading replaces it, so loading an item without the attribute
    // leaves an empty ID, not the one held before.
    void StoreCurrentPresetID(const YStoreContext& context) override
    {
        if (context.IsStoring())
            context.item->SetAttribute("CurrentPresetID", presetID);
        else
            presetID = context.item->GetAttributeWithDefault("CurrentPresetID", "");
    }

    int captionUpdates = 0;
    int treeRandomizations = 0;
    int randomPresetLoads = 0;
    YPluginEditorWindow* lastWindow = nullptr;
    YString presetID;

private:
    int* destroyed_;
};

// The object behind a special parameter: one integer stored as "Level".
class FakeSpecialObject : public YSpecialParameterObject
{
public:
    void Store(const YStoreContext& context) override
    {
        ++stores;
        // The hook runs on storing and loading alike, before the level is touched, so a level it
        // changes is the one that gets written.
        if (onStore)
            onStore();
        // Loading from an item without the attribute keeps the present level. GetAttribute takes
        // no name and so relies on the HasAttribute call just before it.
        if (context.IsStoring())
            SetAttributeInteger(*context.item, "Level", level);
        else if (context.item->HasAttribute("Level"))
            level = int32_t(YString::ToInteger(context.item->GetAttribute()));
    }
    YPluginPresetManager* GetPresetManager() noexcept override { return &presets; }

    int32_t level = 0;
    int stores = 0;
    void (*onStore)() = nullptr;
    FakePresetManager presets;
};

class FakeEditorWindow : public YPluginEditorWindow
{
public:
    uint8_t GetStateByte() const noexcept override { return state; }
    void SetStateByte(uint8_t value) noexcept override { state = value; }

    // Starts with all bits set, so that a stored 0 can be told from no write.
    uint8_t state = 0xff;
};

// Mode points at this table and is given its length, 3, by hand, so the two must change together.
inline constexpr const char* kTestModeNames[] = {"Linear", "Warm", "Tape"};

// A small effect that declares one record of every type and remembers in
// which order the protocol called its operations.
class TestEffect : public YAudioEffectPlugin
{
public:
    // The values are positions in the records array. A new record goes before kRecordCount, which
    // sizes the array, and needs its set-up in the constructor; Depth has to stay between Section
    // and Marker to belong to the group.
    enum Index : int32_t
    {
        Gain,    // float -24..24, default 0, no update needed
        Bands,   // int 2..100, default 20
        Mode,    // enumeration by name over a static table, default 1
        Shape,   // enumeration by name over owned names, default 0
        Steps,   // enumeration by index over owned names, default 0
        Invert,  // bool, default off
        Label,   // text
        Section, // group header with an enable byte (on), collapsible, with a preset manager
        Depth,   // float "Depth 2", 0..1, default 0.5
        Marker,  // group marker: ends the section's group
        Tail,    // float after the group
        kRecordCount
    };

    // Raised by the constructor and lowered by the destructor, so a test can tell that an effect
    // was really destroyed. It is a plain int, so effects should not be created or destroyed on
    // several threads at once.
    static inline int liveCount = 0;

    TestEffect()
    {
        ++liveCount;
        YPluginParameterInfo* r = records;
        r[Gain].SetupFloat("Gain", "Gain", "", "{+0.2} dB", nullptr, -24.0, 24.0, 0.0);
        // Drops this one flag and keeps the others; the cast holds the inverted mask to eight
        // bits.
        r[Gain].SetFlagsA(r[Gain].GetFlagsA() & uint8_t(~YParameterFlagsA::NeedsUpdate));
        r[Bands].SetupInt("Bands", "Bands", "", 2, 100, 20, "", nullptr);
        SetupEnumeration(r[Mode], "Mode", kTestModeNames, 3, 1, true);
        // With a null table the names come from the record's extras, and their order gives the
        // indices: Soft is 0, Hard is 2. The number added must match the count passed here.
        SetupEnumeration(r[Shape], "Shape", nullptr, 3, 0, true);
        r[Shape].EditExtras().enumNames.Add("Soft");
        // The first letter is one UTF-16 unit but two bytes in UTF-8, so this name shows up code
        // that mixes the two lengths.
        r[Shape].EditExtras().enumNames.Add(W(u"\u00c9cho"));
        r[Shape].EditExtras().enumNames.Add("Hard");
        SetupEnumeration(r[Steps], "Steps", nullptr, 2, 0, false);
        r[Steps].EditExtras().enumNames.Add("One");
        r[Steps].EditExtras().enumNames.Add("Two");
        r[Invert].SetupBool("Invert", "Invert", "", false, 1);
        r[Label].type = YPluginParameterType::Text;
        r[Label].id = "Label";
        // The record gets the address of the effect's own enable byte, so the two must live
        // equally long.
        r[Section].SetupGroupHeader("Section", "", false, "SectionEnabled", &sectionEnable);
        r[Section].flagsB |= YParameterFlagsB::StoresCollapsed;
        // SectionPresets casts to this type without a check, so a different manager here would
        // break it.
        r[Section].EditExtras().groupPresetManager = std::make_unique<FakePresetManager>();
        r[Depth].SetupFloat("Depth", "Depth 2", "", "", nullptr, 0.0, 1.0, 0.5);
        r[Marker].type = YPluginParameterType::GroupMarker;
        r[Tail].SetupFloat("Tail", "Tail", "", "", nullptr, 0.0, 10.0, 1.0);

        special.kind = YPluginSpecialParameter::kADSR;
        special.name = "Envelope";
        special.object = &specialObject;

        YPluginInfo& info = GetInfo();
        info.parameters = records;
        info.parameterCount = kRecordCount;
        info.specialParameters = &special;
        info.specialParameterCount = 1;
    }
    ~TestEffect() override { --liveCount; }

    // The id also serves as the display name. Names may be null for a record that owns its names,
    // which the caller then adds. The type and the enumeration data are in place before the
    // current index is set to the default.
    static void SetupEnumeration(YPluginParameterInfo& record, const char* id, const char* const* names, int32_t count,
                                 int32_t defaultIndex, bool byName)
    {
        record.type = YPluginParameterType::Enumeration;
        record.name = id;
        record.id = id;
        record.asEnum = {names, count, defaultIndex, uint8_t(byName ? 1 : 0)};
        record.SetEnumIndex(defaultIndex);
    }

    FakePresetManager& SectionPresets()
    {
        return static_cast<FakePresetManager&>(*records[Section].GetExtras().groupPresetManager);
    }

    void Open() override { opened = ++sequence; }
    void OnParameterChange(int32_t index) override { changedIndex = index; }
    void Update() override
    {
        // The count covers all calls, while the sequence number is that of the latest. After one
        // Open, one SettingsLoaded and one Update in that order, opened is 1, settingsLoadedAt is
        // 2 and updatedAt is 3.
        ++updates;
        updatedAt = ++sequence;
        if (onUpdate)
            onUpdate(*this);
    }
    void SettingsLoaded() override { settingsLoadedAt = ++sequence; }
    void SyncParameterValues() override
    {
        // The base runs first, so any call it makes back into this effect gets a smaller number
        // than the sync itself.
        YAudioEffectPlugin::SyncParameterValues();
        syncedAt = ++sequence;
    }
    void OnReset() override { ++resets; }
    void StoreParameterGroupExtra(int32_t groupIndex, const YStoreContext& context) override
    {
        extraGroupIndex = groupIndex;
        extraStored = context.IsStoring();
        // Kept as a bare pointer that the caller's item may not outlast; it serves to compare
        // addresses after the call.
        extraItem = context.item;
    }
    int32_t InitProcessing(int32_t channelCount, double rate) override
    {
        // Process loops over this count, so until this call has set it no output is written.
        channels = channelCount;
        sampleRate = rate;
        initializedAt = ++sequence;
        return 7;
    }
    void Process(YMIDIState* /*transport*/, const float* const* inputs, float* const* outputs, int32_t count) override
    {
        ++processedBlocks;
        // Read once per block and used as a plain factor: 2 doubles the signal, and the default of
        // 0 gives silence.
        const float gain = float(records[Gain].GetFloatValue());
        for (int32_t c = 0; c < channels; ++c)
            for (int32_t i = 0; i < count; ++i)
                outputs[c][i] = inputs[c][i] * gain;
    }
    void ProcessUpdate() override { ++processUpdates; }
    int32_t GetProcessingFlags() override { return 1; }
    int32_t GetLatency() override { return 12; }
    int32_t GetTailSize() override { return 2048; }
    void SetProcessingOption(int32_t option) override { processingOption = option; }

    YPluginParameterInfo records[kRecordCount];
    std::atomic<uint8_t> sectionEnable{1};
    YPluginSpecialParameter special;
    FakeSpecialObject specialObject;

    int sequence = 0;
    int opened = 0;
    int updates = 0;
    void (*onUpdate)(TestEffect& effect) = nullptr; // runs at the end of every Update
    int updatedAt = 0;
    int settingsLoadedAt = 0;
    int syncedAt = 0;
    int initializedAt = 0;
    int resets = 0;
    int processedBlocks = 0;
    int processUpdates = 0;
    // An index no record has, and different from -1, so even a change reported with -1 is noticed.
    int32_t changedIndex = -100;
    int32_t channels = 0;
    double sampleRate = 0.0;
    int32_t processingOption = -1;
    int32_t extraGroupIndex = -1;
    bool extraStored = false;
    YXMLItem* extraItem = nullptr;
};

// Being noexcept, it ends the program if an exception gets out of the entry template.
inline intptr_t TestEffectInterface(void* handle, uint64_t code, YPluginRequest* request) noexcept
{
    return YPluginInterfaceEntry<TestEffect>("TestEffectInterface", handle, code, request);
}

// Takes the handle as the integer type the entry returns. The downcast is unchecked, so the handle
// must belong to a TestEffect.
inline TestEffect* AsTestEffect(intptr_t handle)
{
    return static_cast<TestEffect*>(YPlugin::FromHandle(reinterpret_cast<void*>(handle)));
}
