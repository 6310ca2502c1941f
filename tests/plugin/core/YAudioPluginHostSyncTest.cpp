// Host tempo synchronisation: length factors, positions, records, settings
// and the settings panel.
#include "plugin/core/YAudioPluginHostSync.h"

#include <atomic>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/dsp/YMIDIState.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/core/YHostSyncPanel.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// The constructor gives the sync object the addresses of records that live inside it, so build a
// Sync in place rather than copy it. Each test then starts enabled, at the default quarter-note
// length, with the factor already computed.
struct Sync
{
    Sync()
    {
        sync.DeclareParameters(&sync.ownEnable, &sync.ownLength, &sync.ownType, &sync.ownPhase, "1", false);
        sync.UpdateSyncLength();
        sync.SetEnabled(true);
    }

    // The indices go into the records first, because UpdateSyncLength derives the factor from
    // them. Called before the assignments, it would leave the factor of the previous choice.
    void Set(int32_t length, int32_t type)
    {
        sync.lengthRecord->SetEnumIndex(length);
        sync.typeRecord->SetEnumIndex(type);
        sync.UpdateSyncLength();
    }

    YAudioPluginHostSync sync;
};

// Only tempo and position are set; the rest of the state keeps its defaults.
YMIDIState Transport(double tempo, double position)
{
    YMIDIState state;
    state.tempo = tempo;
    state.position = position;
    return state;
}

// The factor counts cycles per whole note. The cases fit 2^(length index − 7), multiplied by 1,
// 1.5, 4/3 or 1.25 for types 0 to 3. Index 9 with type 0 therefore gives 2^2 = 4.
TEST(HostSync, LengthFactorsFollowLengthAndType)
{
    Sync s;
    EXPECT_DOUBLE_EQ(s.sync.GetLengthFactor(), 4.0); // "1 / 4", straight
    struct Case
    {
        int32_t length, type;
        double factor;
    };
    // Worked out: 2^0 × 1.5 = 1.5, 2^1 × 4/3, 2^−7 × 1 = 0.0078125 and 2^7 × 1.25 = 160. The outer
    // two cover both ends of the index range, 0 and 14.
    for (const Case& c : {Case{7, 1, 1.5}, Case{8, 2, 2.0 * 4.0 / 3.0}, Case{0, 0, 0.0078125}, Case{14, 3, 160.0}})
    {
        s.Set(c.length, c.type);
        EXPECT_DOUBLE_EQ(s.sync.GetLengthFactor(), c.factor) << c.length << " " << c.type;
    }
}

TEST(HostSync, PositionAndIncrementFollowTheTransport)
{
    Sync s;
    // The −1 values are sentinels: an output that still holds −1 after a call was not written.
    double position = -1.0, increment = -1.0;
    // At 120 beats per minute a beat lasts 24000 samples at 48000 Hz, and a quarter-note length
    // makes one cycle per beat. Position 6.0 plus the default phase of 0.25 gives 6.25.
    EXPECT_DOUBLE_EQ(s.sync.ComputeSyncPosition(Transport(120.0, 6.0), position, increment, 48000.0, 9.0), 6.25);
    EXPECT_DOUBLE_EQ(increment, 1.0 / 24000.0);
    EXPECT_DOUBLE_EQ(position, 6.25);

    position = increment = -1.0;
    // A negative position yields 0 and leaves the position output alone, but the tempo is usable,
    // so the increment is still delivered.
    EXPECT_EQ(s.sync.ComputeSyncPosition(Transport(120.0, -1.0), position, increment, 48000.0, 9.0), 0.0);
    EXPECT_DOUBLE_EQ(increment, 1.0 / 24000.0);
    EXPECT_EQ(position, -1.0);

    increment = -1.0;
    // Without a usable tempo there is no increment either. NaN needs its own case because it
    // compares false with everything, so a plain "tempo <= 0" test would let it through.
    EXPECT_EQ(s.sync.ComputeSyncPosition(Transport(-5.0, 6.0), position, increment, 48000.0, 9.0), 0.0);
    EXPECT_EQ(s.sync.ComputeSyncPosition(Transport(NAN, 6.0), position, increment, 48000.0, 9.0), 0.0);
    EXPECT_EQ(increment, -1.0);

    s.sync.SetEnabled(false);
    // When the sync is off, the last argument comes back unchanged as the position to use.
    EXPECT_EQ(s.sync.ComputeSyncPosition(Transport(120.0, 6.0), position, increment, 48000.0, 9.0), 9.0);
    EXPECT_EQ(position, -1.0);
}

TEST(HostSync, DeclaresItsFourRecords)
{
    Sync s;
    const YPluginParameterInfo& header = s.sync.ownEnable;
    EXPECT_EQ(header.type, YPluginParameterType::GroupHeader);
    EXPECT_EQ(header.name, YString("Synchronization"));
    EXPECT_EQ(header.id, YString("sync1"));
    s.sync.ownEnable.SetGroupEnable(1); // the header switches the sync itself
    EXPECT_TRUE(s.sync.IsEnabled());
    s.sync.ownEnable.SetGroupEnable(0);
    EXPECT_FALSE(s.sync.IsEnabled());
    EXPECT_EQ(header.GetExtras().panelLayoutA[0], 3);
    EXPECT_EQ(header.GetExtras().panelLayoutA[2], 3);

    const YPluginParameterInfo& length = s.sync.ownLength;
    EXPECT_EQ(length.type, YPluginParameterType::Enumeration);
    EXPECT_EQ(length.id, YString("synclength__1"));
    EXPECT_EQ(length.asEnum.count, 15);
    EXPECT_EQ(length.asEnum.defaultIndex, 9);
    EXPECT_EQ(length.GetEnumName(9), YString("1 / 4"));
    EXPECT_EQ(length.asEnum.storedByName, 1);

    EXPECT_EQ(s.sync.ownType.id, YString("synctype1"));
    EXPECT_EQ(s.sync.ownType.GetEnumName(1), YString("Triplets"));
    const YPluginParameterInfo& phase = s.sync.ownPhase;
    EXPECT_EQ(phase.id, YString("syncphase1"));
    EXPECT_DOUBLE_EQ(phase.asFloat.defaultValue, 0.25);
    EXPECT_DOUBLE_EQ(s.sync.GetPhaseOffset(), 0.25);

    YAudioPluginHostSync variant;
    // A null phase record is allowed: the offset is then 0.0, not the 0.25 that a declared record
    // starts with.
    variant.DeclareParameters(&variant.ownEnable, &variant.ownLength, &variant.ownType, nullptr, "", true);
    EXPECT_EQ(variant.ownLength.GetEnumName(14), YString("1 / 256"));
    EXPECT_EQ(variant.GetPhaseOffset(), 0.0);
}

// Length is stored as the index minus 7, so index 10 is written as "3" and a whole note as "0".
TEST(HostSync, SettingsStoreRelativeToTheWholeNote)
{
    Sync s;
    s.Set(10, 1);
    s.sync.ownPhase.SetFloatValue(0.5);
    YXMLItem item("Sync");
    s.sync.Store(YStoreContext{true, &item});
    EXPECT_EQ(item.GetAttributeWithDefault("Enabled", ""), YString("1"));
    EXPECT_EQ(item.GetAttributeWithDefault("Length", ""), YString("3"));
    EXPECT_EQ(item.GetAttributeWithDefault("Type", ""), YString("1"));
    EXPECT_TRUE(item.HasAttribute("Phase"));

    Sync loaded;
    // Switched off first, so that only the stored attribute can turn it on again.
    loaded.sync.SetEnabled(false);
    loaded.sync.Store(YStoreContext{false, &item});
    EXPECT_TRUE(loaded.sync.IsEnabled());
    EXPECT_EQ(loaded.sync.ownLength.GetEnumIndex(), 10);
    EXPECT_EQ(loaded.sync.ownType.GetEnumIndex(), 1);
    EXPECT_DOUBLE_EQ(loaded.sync.ownPhase.GetFloatValue(), 0.5);
    // 2^3 × 1.5 = 12: loading refreshes the factor itself, with no call to UpdateSyncLength here.
    EXPECT_DOUBLE_EQ(loaded.sync.GetLengthFactor(), 12.0);

    // "2" is "1 / 4"; a missing length is one whole note; defaults are not written.
    YXMLItem two("Sync");
    two.SetAttribute("Length", "2");
    // The object still holds the triplets, the 0.5 phase and the enabled state of the previous
    // load. Attributes missing from the item must reset these, not leave them standing.
    loaded.sync.Store(YStoreContext{false, &two});
    EXPECT_EQ(loaded.sync.ownLength.GetEnumIndex(), 9);
    EXPECT_FALSE(loaded.sync.IsEnabled());
    EXPECT_EQ(loaded.sync.ownType.GetEnumIndex(), 0);
    EXPECT_DOUBLE_EQ(loaded.sync.ownPhase.GetFloatValue(), 0.25);
    YXMLItem none("Sync");
    loaded.sync.Store(YStoreContext{false, &none});
    EXPECT_EQ(loaded.sync.ownLength.GetEnumIndex(), 7);
    // Length is written even for a whole note, since a new record starts at index 9 and not at 7.
    loaded.sync.Store(YStoreContext{true, &none});
    EXPECT_FALSE(none.HasAttribute("Enabled"));
    EXPECT_FALSE(none.HasAttribute("Type"));
    EXPECT_FALSE(none.HasAttribute("Phase"));
    EXPECT_EQ(none.GetAttributeWithDefault("Length", ""), YString("0"));

    YXMLItem bad("Sync");
    // The largest int32 would overflow when 7 is added, so the load has to limit the value to the
    // last index, 14. The negative type ends at 0.
    bad.SetAttribute("Length", "2147483647");
    bad.SetAttribute("Type", "-4");
    loaded.sync.Store(YStoreContext{false, &bad});
    EXPECT_EQ(loaded.sync.ownLength.GetEnumIndex(), 14);
    EXPECT_EQ(loaded.sync.ownType.GetEnumIndex(), 0);
}

// Records what the panel is asked to build.
struct FakePanel final : YHostSyncPanel
{
    void SetCaption(const YString& text) override { calls.push_back("caption " + text.ToStdString()); }
    void SetHelpText(const YString&) override { calls.push_back("help"); }
    YControl* AddCheckButton(const YString& caption, std::atomic<uint8_t>&) override
    {
        calls.push_back("check " + caption.ToStdString());
        return Next();
    }
    YControl* AddSwitcher(const YString& name, const YString&, const char* const*, int32_t count,
                          YPluginParameterInfo& record) override
    {
        calls.push_back("switcher " + name.ToStdString() + " " + std::to_string(count));
        // Each switcher overwrites this, so after CreatePanel it refers to the type record, the
        // last one added.
        lastRecord = &record;
        return Next();
    }
    YControl* AddDegreesTracker(const YString& name, const YString&, YPluginParameterInfo&) override
    {
        calls.push_back("tracker " + name.ToStdString());
        return Next();
    }
    void ConnectChange(YControl*, YAudioPluginHostSync& sync) override { connected = &sync; }

    // Makes a distinct non-null handle that must never be dereferenced, as no control exists
    // behind it. The caller records its call first; the third call thus gets &controls[3]. The
    // array has room for 15 calls.
    YControl* Next() { return reinterpret_cast<YControl*>(&controls[calls.size()]); }

    std::vector<std::string> calls;
    char controls[16] = {};
    YPluginParameterInfo* lastRecord = nullptr;
    YAudioPluginHostSync* connected = nullptr;
};

struct ChangeCounter : YEventTarget
{
    void OnChange(const YOnNotifyParams&) { ++count; }
    int count = 0;
};

TEST(HostSync, PanelChangesUpdateTheFactorAndNotify)
{
    Sync s;
    FakePanel panel;
    s.sync.CreatePanel(panel, true);
    EXPECT_EQ(panel.calls,
              (std::vector<std::string>{"caption Synchronization", "help", "check Enable", "switcher synclength 15",
                                        "switcher synctype 4", "tracker syncphase"}));
    // The handles returned by the panel end up in the records.
    EXPECT_NE(s.sync.ownLength.control, nullptr);
    EXPECT_NE(s.sync.ownPhase.control, nullptr);
    ASSERT_EQ(panel.connected, &s.sync);
    ASSERT_EQ(panel.lastRecord, &s.sync.ownType);

    ChangeCounter counter;
    s.sync.OnChange.AddHandler(&counter, &ChangeCounter::OnChange);
    // Setting the record alone is not enough: OnPanelChange, called by hand because the fake panel
    // forwards no events, recomputes the factor to 4 × 1.5 = 6 and notifies the handler once.
    panel.lastRecord->SetEnumIndex(1); // the user picks triplets
    s.sync.OnPanelChange(YOnNotifyParams{});
    EXPECT_DOUBLE_EQ(s.sync.GetLengthFactor(), 6.0);
    EXPECT_EQ(counter.count, 1);

    FakePanel plain;
    s.sync.CreatePanel(plain, false);
    // With false the panel gets five calls instead of six.
    EXPECT_EQ(plain.calls.size(), 5u);
}
} // namespace
