// The parameter objects: how each kind maps its record to normalised values
// and texts, and how the two bases announce a change.
#include <atomic>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/core/YValueText.h"
#include "framework/values/YParameterTextCallbacks.h"
#include "plugin/adapter/CopyParameterInfo.h"
#include "plugin/adapter/ParameterKinds.h"
#include "plugin/adapter/YParameterIndexTable.h"
#include "plugin/adapter/YRangeMode.h"
#include "tests/plugin/adapter/AdapterTestSupport.h"

namespace
{
// Keeps single-control refreshes and whole-panel updates apart, so a test can tell which of the
// two a parameter object asked for, and how often.
class CountingPanel : public YParameterPanel
{
public:
    void RefreshParameterControl(int32_t index) override { refreshed.push_back(index); }
    void Update() override { ++updates; }

    std::vector<int32_t> refreshed;
    int updates = 0;
};

// A plug-in core, an effect and a panel; parameter objects over records of
// the test's own.
class KindRig
{
public:
    // Builds one parameter object of the given kind over the caller's record and hands it to the
    // plug-in. The reference is taken before the move, because the unique_ptr is empty afterwards,
    // and it stays usable while the plug-in holds the object. The index is what the effect and the
    // panel later report for a change. The map is rebuilt on each call, so a test may add several
    // objects.
    template <class Kind>
    Kind& Make(YPluginParameterInfo& record, int32_t index = 0)
    {
        auto object = std::make_unique<Kind>();
        object->Init(plugin, effect, record, index, &panelSlot, YString());
        Kind& made = *object;
        plugin.AddAutomationAdapter(std::move(object));
        plugin.BuildAutomationMap();
        return made;
    }

    YAudioPlugin plugin;
    ConfigurableEffect effect;
    CountingPanel panel;
    // Objects get the address of this slot, not the panel itself.
    YParameterPanel* panelSlot = &panel;
};

// Passing null for the names is allowed: the record copy test does so and puts the names in the
// extras instead.
void SetupEnumeration(YPluginParameterInfo& record, int32_t count, const char* const* names)
{
    record.type = YPluginParameterType::Enumeration;
    record.name = "Mode";
    record.asEnum = {names, count, 0, 1};
    record.SetEnumIndex(0);
}

constexpr const char* kFourNames[] = {"Soft", "Warm", "Hard", "Tape"};

TEST(ParameterKinds, FloatFollowsItsCurveAndRange)
{
    KindRig rig;
    YPluginParameterInfo record;
    record.SetupFloat("Level", "Level", "", "", nullptr, 0.0, 100.0, 25.0);
    // With curve 1 half of the control's travel lands on a quarter of the range: 0.5 stores 25 of
    // 0..100. The default of 25 therefore reads back as 0.5 and not as 0.25.
    record.curve = 1;
    auto& level = rig.Make<ParameterFloatT<ParameterBase>>(record);
    level.SetValue(0, true, 0.5);
    EXPECT_DOUBLE_EQ(record.GetFloatValue(), 25.0);
    EXPECT_DOUBLE_EQ(level.GetValue(0), 0.5);
    EXPECT_DOUBLE_EQ(level.GetDefaultValue(0), 0.5);
    EXPECT_EQ(level.GetType(0), YPluginParameterType::Float);
    EXPECT_EQ(level.GetValueName(0), YString("25.000000"));
    // Outside 0..1 a float is not clamped.
    record.curve = 0;
    // With curve 0 the mapping is linear, so 1.2 gives 1.2 * 100 = 120, above the record's
    // maximum.
    level.SetValue(0, true, 1.2);
    EXPECT_DOUBLE_EQ(record.GetFloatValue(), 120.0);
    // Value index 1 is not one of the object's values.
    level.SetValue(1, true, 0.0);
    // Still the 120 from the write before: a write to a value index the object does not have is
    // ignored.
    EXPECT_DOUBLE_EQ(record.GetFloatValue(), 120.0);
}

TEST(ParameterKinds, IntRoundsHalfUpAndStaysInItsRange)
{
    KindRig rig;
    YPluginParameterInfo record;
    record.SetupInt("Shift", "Shift", "", -24, 24, 0, "", nullptr);
    auto& shift = rig.Make<ParameterIntT<ParameterBase>>(record);
    // The range is 48 steps wide, so x stands for -24 + 48 * x before rounding. 0.51 gives 0.48
    // and rounds to 0, while 0.52 gives 0.96 and rounds to 1. Positions beyond 0..1 stop at the
    // nearer end, and a NaN ends at the minimum instead of reaching the integer conversion
    // unchecked.
    const struct
    {
        double x;
        int32_t stored;
    } cases[] = {{0.5, 0},
                 {0.51, 0},
                 {0.52, 1},
                 {1.0, 24},
                 {1.5, 24},
                 {-1.0, -24},
                 {std::numeric_limits<double>::quiet_NaN(), -24}};
    for (const auto& c : cases)
    {
        shift.SetValue(0, true, c.x);
        EXPECT_EQ(record.GetIntValue(), c.stored) << c.x;
    }
    record.SetIntValue(12);
    // (12 + 24) / 48 = 0.75. In the same way the text "-12" parses to (-12 + 24) / 48 = 0.25.
    EXPECT_DOUBLE_EQ(shift.GetValue(0), 0.75);
    EXPECT_EQ(shift.GetValueName(0), YString("12"));
    EXPECT_EQ(shift.GetValueNameFrom01(0, 0.0), YString("-24"));
    EXPECT_DOUBLE_EQ(shift.ParseValueName(0, YString("-12")), 0.25);
    // Naming another position and parsing a text are pure queries, so the stored 12 has to survive
    // both.
    EXPECT_EQ(record.GetIntValue(), 12);
}

TEST(ParameterKinds, EnumerationPicksOneOfItsNames)
{
    KindRig rig;
    YPluginParameterInfo record;
    SetupEnumeration(record, 4, kFourNames);
    auto& mode = rig.Make<ParameterEnumT<ParameterBase>>(record);
    // Half-way lies between indices 1 and 2 of 0..3, and the higher one is taken. Reading back
    // gives index / (count - 1) = 2/3, so an enumeration does not return the position that was
    // written.
    mode.SetValue(0, true, 0.5);
    EXPECT_EQ(record.GetEnumIndex(), 2);
    EXPECT_DOUBLE_EQ(mode.GetValue(0), 2.0 / 3.0);
    EXPECT_EQ(mode.GetValueName(0), YString("Hard"));
    EXPECT_EQ(mode.GetValueNameFrom01(0, 1.0), YString("Tape"));
    // Names are matched without regard to case. An unknown text gives 0.0, which is also the
    // position of the first name, so a caller can't tell the two apart by the result.
    EXPECT_DOUBLE_EQ(mode.ParseValueName(0, YString("hARD")), 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(mode.ParseValueName(0, YString("Loud")), 0.0);
    // Unlike a float, an enumeration is held inside its range: 7.0 picks the last name and -3.0
    // the first.
    mode.SetValue(0, true, 7.0);
    EXPECT_EQ(record.GetEnumIndex(), 3);
    mode.SetValue(0, true, -3.0);
    EXPECT_EQ(record.GetEnumIndex(), 0);
}

TEST(ParameterKinds, SwitchesAreOnFromOneHalf)
{
    KindRig rig;
    YPluginParameterInfo record;
    record.SetupBool("Invert", "Invert", "", false, 0);
    auto& invert = rig.Make<ParameterBoolT<ParameterBase>>(record);
    // The threshold itself counts as on. A switch keeps just its state, so writing 0.5 reads back
    // as 1.0.
    EXPECT_EQ(invert.GetValueNameFrom01(0, 0.3), YString("Off"));
    EXPECT_EQ(invert.GetValueNameFrom01(0, 0.5), YString("On"));
    invert.SetValue(0, true, 0.5);
    EXPECT_EQ(record.GetBoolValue(), 1);
    EXPECT_EQ(invert.GetValueName(0), YString("On"));
    EXPECT_DOUBLE_EQ(invert.GetValue(0), 1.0);
    EXPECT_EQ(invert.GetType(0), YPluginParameterType::Bool);
}

TEST(ParameterKinds, EmptyRangesNormaliseToZero)
{
    KindRig rig;
    // Minimum and maximum are equal, so normalising would divide by a width of zero. Each kind has
    // to answer a plain 0.0 here instead of a NaN or an infinity.
    YPluginParameterInfo flat;
    flat.SetupFloat("Flat", "Flat", "", "", nullptr, 3.0, 3.0, 3.0);
    flat.curve = 2;
    YPluginParameterInfo fixed;
    fixed.SetupInt("Fixed", "Fixed", "", 5, 5, 5, "", nullptr);
    YPluginParameterInfo single;
    // With one name the last index is 0, so index / (count - 1) would be 0 / 0.
    SetupEnumeration(single, 1, kFourNames);
    EXPECT_EQ(rig.Make<ParameterFloatT<ParameterBase>>(flat).GetValue(0), 0.0);
    EXPECT_EQ(rig.Make<ParameterFloatT<ParameterBase>>(flat).GetDefaultValue(0), 0.0);
    EXPECT_EQ(rig.Make<ParameterIntT<ParameterBase>>(fixed).GetValue(0), 0.0);
    EXPECT_EQ(rig.Make<ParameterIntT<ParameterBase>>(fixed).ParseValueName(0, YString("9")), 0.0);
    EXPECT_EQ(rig.Make<ParameterEnumT<ParameterBase>>(single).GetValue(0), 0.0);
}

TEST(ParameterKinds, RampsWriteTheOverrideValue)
{
    KindRig rig;
    YPluginParameterInfo record;
    record.SetupFloat("Spread", "Spread", "", "", nullptr, 0.0, 1.0, 0.2);
    record.SetFlagA(YParameterFlagsA::Interpolated, true);
    auto& spread = rig.Make<ParameterFloatT<ParameterBase>>(record);
    EXPECT_TRUE(spread.IsInterpolated(0));
    spread.SetInterpolating(0, true);
    // Starting a ramp seeds the override with the stored value, so the sound does not jump before
    // the first ramp step.
    EXPECT_DOUBLE_EQ(record.GetFloatOverride(), 0.2);
    spread.SetRampValue(0, 0.6);
    EXPECT_DOUBLE_EQ(record.GetFloatOverride(), 0.6);
    // While the override is active the effective value follows the ramp, and the stored value
    // keeps the target.
    EXPECT_DOUBLE_EQ(record.GetEffectiveFloat(), 0.6);
    EXPECT_DOUBLE_EQ(record.GetFloatValue(), 0.2);
    EXPECT_DOUBLE_EQ(spread.GetValue(0), 0.2); // the host sees the target
    // The order matters: interpolation is switched off first, then FinishRamp stores the final
    // value and leaves the override inactive.
    spread.SetInterpolating(0, false);
    spread.FinishRamp(0, 0.7);
    EXPECT_FALSE(record.HasFlagA(YParameterFlagsA::OverrideActive));
    EXPECT_DOUBLE_EQ(record.GetFloatValue(), 0.7); // nobody wrote: the ramp lands
    // A locked record keeps its value, but the change is still announced.
    record.SetLocked(1);
    spread.SetValue(0, false, 0.9);
    EXPECT_DOUBLE_EQ(record.GetFloatValue(), 0.7);
    // A single entry, from the loud write just above. None of the ramp calls told the effect
    // anything.
    EXPECT_EQ(rig.effect.changes, std::vector<int32_t>{0});
}

// A host's or an editor's write while a ramp runs goes to the value, and the
// ramp's end does not undo it: both number kinds.
TEST(ParameterKinds, AWriteDuringARampOutlivesItsEnd)
{
    KindRig rig;
    YPluginParameterInfo floatRecord;
    floatRecord.SetupFloat("Spread", "Spread", "", "", nullptr, 0.0, 1.0, 0.2);
    YPluginParameterInfo intRecord;
    intRecord.SetupInt("Bands", "Bands", "", 0, 100, 10, "", nullptr);
    auto& spread = rig.Make<ParameterFloatT<ParameterBase>>(floatRecord);
    auto& bands = rig.Make<ParameterIntT<ParameterBase>>(intRecord, 1);
    // The cast to the common base gives the list one element type, so both number kinds run
    // through the same steps.
    for (YAutomationAdapter* kind :
         {static_cast<YAutomationAdapter*>(&spread), static_cast<YAutomationAdapter*>(&bands)})
    {
        kind->SetInterpolating(0, true);
        kind->SetRampValue(0, 0.3);
        // This write goes to the stored value although the override is active. It is also what
        // makes FinishRamp drop its 0.4 below; without a write in between, the ramp's last value
        // would be stored, as the previous test shows.
        kind->SetValue(0, true, 0.9); // the host, mid-block
        kind->SetRampValue(0, 0.35);
        kind->SetInterpolating(0, false);
        kind->FinishRamp(0, 0.4); // the target taken at the block's start
        EXPECT_DOUBLE_EQ(kind->GetValue(0), 0.9);
    }
    EXPECT_FALSE(floatRecord.HasFlagA(YParameterFlagsA::OverrideActive));
    // 0.9 of the range 0..100 is 90. The effective value shows that the integer's override has
    // ended too.
    EXPECT_EQ(intRecord.GetEffectiveInt(), 90);
}

// A quiet change (a ramp's, a restore's) reaches only the editor, so no
// control needs to poll.
TEST(ParameterKinds, OnlyALoudChangeReachesTheEffectEveryChangeTheEditor)
{
    KindRig rig;
    YPluginParameterInfo record;
    record.SetupFloat("Freq", "Freq", "", "", nullptr, 0.0, 1.0, 0.5);
    auto& freq = rig.Make<ParameterFloatT<ParameterBase>>(record, 6);
    // The second argument marks the change as quiet. The value is stored at once, while the panel
    // hears of it at the next timer tick.
    freq.SetValue(0, true, 0.25);
    EXPECT_DOUBLE_EQ(record.GetFloatValue(), 0.25);
    rig.plugin.OnTimer();
    EXPECT_TRUE(rig.effect.changes.empty());
    EXPECT_EQ(rig.panel.refreshed, std::vector<int32_t>{6});
    EXPECT_FALSE(rig.effect.GetInfo().IsUpdatePending());

    // Three loud writes reach the effect three times, at once and in order, but they leave a
    // single refresh in the panel's queue. The tick below therefore adds one 6 to the list, not
    // three.
    for (double x : {0.3, 0.4, 0.5})
        freq.SetValue(0, false, x);
    EXPECT_EQ(rig.effect.changes, (std::vector<int32_t>{6, 6, 6}));
    EXPECT_TRUE(rig.effect.GetInfo().IsUpdatePending());
    rig.plugin.OnTimer();
    EXPECT_EQ(rig.panel.refreshed, (std::vector<int32_t>{6, 6})); // queued once
    // The queue was emptied by the tick before, so this one refreshes nothing.
    rig.plugin.OnTimer();
    EXPECT_EQ(rig.panel.refreshed.size(), 2u);
    // A value within 1e-20 is no change.
    freq.SetValueIfChanged(0, false, 0.5);
    EXPECT_EQ(rig.effect.changes.size(), 3u);
}

TEST(ParameterKinds, TextsOfOtherValuesUseACopyOfTheRecord)
{
    KindRig rig;
    YPluginParameterInfo record;
    record.SetupFloat("Spread", "Spread", "", "", ParameterTextPercent<YPluginParameterInfo>, 0.0, 2.0, 1.0);
    // A previous value different from the current one, so that a text query that disturbed it
    // would show in the checks at the end.
    record.SetPreviousValue(0.75);
    const uint8_t flags = record.GetFlagsA();
    auto& spread = rig.Make<ParameterFloatT<ParameterBase>>(record);
    // The range is 0..2, so position 0.25 is the value 0.5 and the text is that of 50 percent, not
    // 25.
    EXPECT_EQ(spread.GetValueNameFrom01(0, 0.25), FormatPercent(0.5));
    const YString shown = FormatPercent(0.37 * 2.0);
    // The text shows 0.74, and parsing divides by the range again to reach 0.37. The check allows
    // a tolerance because the number has passed through text.
    EXPECT_NEAR(spread.ParseValueName(0, shown), 0.37, 1e-9);
    EXPECT_DOUBLE_EQ(record.GetFloatValue(), 1.0);
    EXPECT_DOUBLE_EQ(record.GetPreviousValue(), 0.75);
    EXPECT_EQ(record.GetFlagsA(), flags);
}

TEST(ParameterKinds, AGroupSwitchesItsEnableByteAndRefreshesThePanel)
{
    KindRig rig;
    std::atomic<uint8_t> enable{0};
    YPluginParameterInfo record;
    record.SetupGroupHeader("Section", "", false, "SectionEnabled", &enable);
    auto& group = rig.Make<ParameterGroupT<ParameterBase>>(record, 3);
    // 0.7 lies above the switch threshold, so the byte outside the record becomes 1.
    group.SetValue(0, false, 0.7);
    EXPECT_EQ(enable, 1);
    EXPECT_EQ(group.GetValueName(0), YString("On"));
    EXPECT_EQ(group.GetType(0), YPluginParameterType::Bool);
    rig.plugin.OnTimer();
    // A group asks for an update of the whole panel, not for a refresh of its own control; the
    // list of refreshed controls stays empty.
    EXPECT_EQ(rig.panel.updates, 1);
    EXPECT_TRUE(rig.panel.refreshed.empty());
}

// Counts the calls of a custom parameter object's events.
class EventCounter : public YEventTarget
{
public:
    // The event's value carries the address of the parameter object that sent it, as an integer.
    void OnSet(const YOnNotifyParams& params) { senders.push_back(params.value); }
    void OnChanged(const YOnNotifyParams&) { ++changed; }

    std::vector<int64_t> senders;
    int changed = 0;
};

// Adds one to the caller's counter when it is destroyed, which shows when its owner lets go of it.
class TagObject : public YObject
{
public:
    explicit TagObject(int* destroyed) : destroyed_(destroyed) {}
    ~TagObject() override { ++*destroyed_; }

private:
    int* destroyed_;
};

TEST_F(AdapterTest, CustomObjectsAnnounceThroughTheirEvents)
{
    YAudioPlugin plugin;
    YPluginParameterInfo record;
    record.SetupFloat("Value", "Value", "", "", nullptr, 0.0, 1.0, 0.0);
    auto object = std::make_unique<ParameterFloatT<ParameterBaseCustom>>();
    auto& value = *object;
    // A custom object is bound to a plug-in and a record without an effect or a panel slot, so its
    // events are the way to follow its changes.
    value.Bind(plugin, record);
    plugin.AddAutomationAdapter(std::move(object));
    plugin.BuildAutomationMap();
    // Neither event is made before a handler asks for it: a change announces to nobody.
    value.SetValue(0, false, 0.3);
    plugin.OnTimer();
    Deliver();
    EXPECT_DOUBLE_EQ(record.GetFloatValue(), 0.3);

    EventCounter counter;
    value.Signals().GetSetEvent().AddHandler(&counter, &EventCounter::OnSet);

    // Nobody listens to the changed event: no refresh, but the set handler runs.
    value.SetValue(0, false, 0.4);
    EXPECT_DOUBLE_EQ(record.GetFloatValue(), 0.4);
    EXPECT_EQ(counter.senders, std::vector<int64_t>{int64_t(reinterpret_cast<intptr_t>(&value))});
    plugin.OnTimer();
    Deliver();
    EXPECT_EQ(counter.changed, 0);

    value.Signals().GetChangedEvent().AddHandler(&counter, &EventCounter::OnChanged);
    // Quiet holds back the changed event, not the set event: the set handler runs for this write
    // as well.
    value.SetValue(0, true, 0.5); // quiet: no refresh
    plugin.OnTimer();
    Deliver();
    EXPECT_EQ(counter.changed, 0);
    // Two loud writes before one tick are gathered into one changed event, while the set event
    // runs for each of them.
    value.SetValue(0, false, 0.6);
    value.SetValue(0, false, 0.7);
    plugin.OnTimer();
    Deliver();
    EXPECT_EQ(counter.changed, 1);
    // The writes of 0.4, 0.5, 0.6 and 0.7. The 0.3 came before the handler was added and is not
    // counted.
    EXPECT_EQ(counter.senders.size(), 4u);
}

TEST(ParameterKinds, ACustomObjectsTagIsAnIndexOrAnObjectItOwns)
{
    int destroyed = 0;
    {
        ParameterBoolT<ParameterBaseCustom> parameter;
        parameter.Signals().SetTagIndex(5);
        EXPECT_EQ(parameter.Signals().GetTagKind(), YParameterTagKind::Index);
        EXPECT_EQ(parameter.Signals().GetTagIndex(), 5);
        // The object replaces the index as the tag, so the index reads -1 from here on. The
        // parameter takes ownership and destroys the tag with itself at the end of this block.
        parameter.Signals().SetTagObject(std::make_unique<TagObject>(&destroyed));
        EXPECT_EQ(parameter.Signals().GetTagKind(), YParameterTagKind::Object);
        EXPECT_EQ(parameter.Signals().GetTagIndex(), -1);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(ParameterKinds, ARecordCopyCarriesNamesValuesAndTexts)
{
    YPluginParameterInfo source;
    // No name table is given, so the record has to find its names in the extras.
    SetupEnumeration(source, 2, nullptr);
    source.EditExtras().enumNames.Add(YString("One"));
    source.EditExtras().enumNames.Add(YString("Two"));
    source.SetEnumIndex(1);
    source.EditExtras().firstNamePart = "Band";
    source.EditExtras().groupPresetManager = nullptr;
    YPluginParameterInfo copy;
    CopyParameterInfo(copy, source);
    EXPECT_EQ(copy.GetEnumName(1), YString("Two"));
    EXPECT_EQ(copy.GetEnumIndex(), 1);
    EXPECT_EQ(copy.GetExtras().firstNamePart, YString("Band"));
    // The copy has a name list of its own; if the lists were shared, this edit would show up in
    // the source.
    copy.EditExtras().enumNames[0] = YString("Changed");
    EXPECT_EQ(source.GetEnumName(0), YString("One"));
}

TEST(MapThroughRange, EachModeMapsTheControlPosition)
{
    // UpAndDown keeps the value as the centre and shrinks the swing to the nearer end: 0.9 leaves
    // 0.1 on each side, so 0.8..1.0. FullRange keeps the width and moves the window inside: 0.4
    // around 0.1 becomes 0..0.4, around 0.95 it becomes 0.6..1.0. UpOnly and DownOnly stop at 1
    // and 0. Interval runs from value to maximum, reversed when inverted. An unknown mode returns
    // the value unchanged.
    const struct
    {
        YRangeMode mode;
        double value, maximum, range;
        bool invert;
        double x, expected;
    } cases[] = {
        {YRangeMode::UpAndDown, 0.9, 1.0, 1.0, false, -1.0, 0.8},
        {YRangeMode::UpAndDown, 0.9, 1.0, 1.0, false, 1.0, 1.0},
        {YRangeMode::UpAndDown, 0.5, 1.0, 1.0, false, -1.0, 0.0},
        {YRangeMode::FullRange, 0.1, 1.0, 0.4, false, -1.0, 0.0},
        {YRangeMode::FullRange, 0.1, 1.0, 0.4, false, 1.0, 0.4},
        {YRangeMode::FullRange, 0.95, 1.0, 0.4, false, -1.0, 0.6},
        {YRangeMode::UpOnly, 0.7, 1.0, 0.5, false, 1.0, 1.0},
        {YRangeMode::DownOnly, 0.3, 1.0, 0.5, false, 1.0, 0.0},
        {YRangeMode::Interval, 0.2, 0.6, 1.0, false, 0.0, 0.4},
        {YRangeMode::Interval, 0.2, 0.6, 1.0, true, 1.0, 0.2},
        {YRangeMode(9), 0.3, 1.0, 1.0, false, 1.0, 0.3},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(MapThroughRange(c.value, c.maximum, c.range, int32_t(c.mode), c.invert, c.x), c.expected, 1e-12)
            << int32_t(c.mode) << " " << c.x;
}

TEST(ParameterIndexTable, BucketsStaySortedByIndex)
{
    YParameterIndexTable table;
    // Made-up addresses: the test just compares pointers, so no parameter objects have to exist
    // behind them.
    auto* a = reinterpret_cast<ParameterBase*>(intptr_t(0x10));
    auto* b = reinterpret_cast<ParameterBase*>(intptr_t(0x20));
    auto* c = reinterpret_cast<ParameterBase*>(intptr_t(0x30));
    // Register returns the position inside the bucket. 17, 1 and 9 share bucket 1: index 1 goes in
    // front of 17 at position 0, and 9 goes between them at position 1.
    EXPECT_EQ(table.Register(17, a), 0);
    EXPECT_EQ(table.Register(1, b), 0);
    EXPECT_EQ(table.Register(9, c), 1);
    EXPECT_EQ(table.GetTotalCount(), 3);
    EXPECT_EQ(table.Find(9), c);
    // 25 is eight above 17 and continues the series 1, 9, 17, but it was not registered. Sharing a
    // bucket must not be enough for a match.
    EXPECT_EQ(table.Find(25), nullptr);
    EXPECT_EQ(table.GetBucket(1).size(), 3u);
    table.Clear();
    EXPECT_EQ(table.GetTotalCount(), 0);
    EXPECT_EQ(table.Find(1), nullptr);
}
} // namespace
