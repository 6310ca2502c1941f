/*
 * Tests the record that describes one plug-in parameter: its texts, flags, typed value and less
 * common extras. A Setup call fixes the type and fills the matching value area, after which values
 * are written directly, by a normalised position or by a text callback. An override can stand in
 * for the value without replacing it, and the previous value marks where the next ramp starts. The
 * remaining cases cover what Init, CopyFrom and Release reset, keep or free.
 */
#include "plugin/core/YPluginParameterInfo.h"

#include <atomic>
#include <cmath>
#include <gtest/gtest.h>

#include "tests/plugin/core/TestEffect.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Text callbacks work both ways: an empty text asks for the value to be shown, any other text is
// to be parsed. The host index records which way was taken, 1 for showing and 2 for parsing.
YString& EchoCallback(YString& result, YPluginParameterInfo& parameter, const YString& text)
{
    result = text.IsEmpty() ? YString("shown") : YString();
    parameter.hostIndex = text.IsEmpty() ? 1 : 2;
    return result;
}

// Returns the record it was given, so that a test can set one more property in the same statement.
YPluginParameterInfo& FloatRecord(YPluginParameterInfo& record, double minimum, double maximum, double value)
{
    record.SetupFloat("Level", "Level", "", "", nullptr, minimum, maximum, value);
    return record;
}
} // namespace

TEST(YPluginParameterInfo, NewRecordIsEmptyWithConstructionFlags)
{
    YPluginParameterInfo record;
    EXPECT_EQ(record.GetFlagsA(), 0x61);
    EXPECT_EQ(record.flagsB, 0x05);
    EXPECT_EQ(record.flagsC, 0x64);
    EXPECT_EQ(record.flagsD, 0x03);
    EXPECT_EQ(record.type, YPluginParameterType::None);
    EXPECT_TRUE(record.name.IsEmpty() && record.id.IsEmpty() && record.help.IsEmpty() && record.format.IsEmpty());
    EXPECT_EQ(record.asFloat.minimum, 0.0);
    EXPECT_EQ(record.GetPreviousValue(), 0.0);
    EXPECT_EQ(record.curve, 0);
    EXPECT_EQ(record.textCallback, nullptr);
    EXPECT_EQ(record.GetExtras().groupPresetManager, nullptr);
    EXPECT_EQ(record.GetExtras().panelLayoutA[0] + record.GetExtras().panelLayoutA[1] +
                  record.GetExtras().panelLayoutA[2],
              0);
    EXPECT_EQ(record.GetExtras().panelLayoutB[0], 1);
    EXPECT_EQ(record.GetExtras().panelLayoutB[1], 1);
    EXPECT_EQ(record.GetExtras().panelLayoutB[2], 1);
}

TEST(YPluginParameterInfo, InitResetsAFilledRecordAndDeletesItsManager)
{
    int destroyed = 0;
    YPluginParameterInfo record;
    FloatRecord(record, -1.0, 1.0, 0.5).SetFlagsA(0);
    // The record owns the manager, and the counter tells when it is deleted.
    record.EditExtras().groupPresetManager = std::make_unique<FakePresetManager>(&destroyed);
    record.EditExtras().enumNames.Add("Name");
    record.Init();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(record.GetFlagsA(), 0x61);
    EXPECT_EQ(record.type, YPluginParameterType::None);
    EXPECT_EQ(record.GetFloatValue(), 0.0);
    EXPECT_EQ(record.GetExtras().enumNames.Count(), 0);
    EXPECT_TRUE(record.name.IsEmpty());
}

TEST(YPluginParameterInfo, SetupOperationsFillTheValueAreaByType)
{
    YPluginParameterInfo record;
    record.SetupFloat("Gain", "GainId", "help", "{0.1}", &EchoCallback, -24.0, 24.0, 3.0);
    EXPECT_EQ(record.type, YPluginParameterType::Float);
    EXPECT_EQ(record.name, "Gain");
    EXPECT_EQ(record.id, "GainId");
    EXPECT_EQ(record.help, "help");
    EXPECT_EQ(record.format, "{0.1}");
    EXPECT_EQ(record.textCallback, &EchoCallback);
    EXPECT_EQ(record.asFloat.minimum, -24.0);
    EXPECT_EQ(record.asFloat.maximum, 24.0);
    EXPECT_EQ(record.asFloat.defaultValue, 3.0);
    EXPECT_EQ(record.GetFloatValue(), 3.0);
    // Setup also sets the previous value. Otherwise the first block would ramp from 0 to 3 instead
    // of starting at the default.
    EXPECT_EQ(record.GetPreviousValue(), 3.0);

    // The same record is set up again with another type and no Init in between, so each Setup has
    // to replace what the last one left.
    record.SetupBool("Invert", "Inv", "", true, 1);
    EXPECT_EQ(record.type, YPluginParameterType::Bool);
    EXPECT_EQ(record.asBool.defaultValue, 1);
    EXPECT_EQ(record.GetBoolValue(), 1);
    EXPECT_EQ(record.asBool.style, 1);

    struct IntCase
    {
        int32_t minimum, maximum;
        uint8_t fewValues;
    };
    // The flag is set for up to 20 values: 0 to 19 has 20, and 0 to 20 has 21. In the last case
    // the span does not fit into 32 bits, where maximum minus minimum would wrap to -1 and pass
    // for a small range.
    for (const IntCase& c :
         {IntCase{0, 19, 1}, IntCase{0, 20, 0}, IntCase{2, 100, 0}, IntCase{-2147483647 - 1, 2147483647, 0}})
    {
        record.SetupInt("Bands", "Bands", "", c.minimum, c.maximum, c.minimum, "", nullptr);
        EXPECT_EQ(record.type, YPluginParameterType::Int);
        EXPECT_EQ(record.GetIntValue(), c.minimum);
        EXPECT_EQ(record.asInt.fewValues, c.fewValues) << c.minimum << ".." << c.maximum;
    }
}

TEST(YPluginParameterInfo, GroupHeaderSetupTakesTheEnableByteAndHeaderFlag)
{
    int destroyed = 0;
    // The record keeps the address of this byte and not its value, so the byte must outlive the
    // record's use.
    std::atomic<uint8_t> enable{0};
    YPluginParameterInfo record;
    record.EditExtras().groupPresetManager = std::make_unique<FakePresetManager>(&destroyed);
    record.SetupGroupHeader("Section", "help", true, "SectionEnabled", &enable);
    EXPECT_EQ(record.type, YPluginParameterType::GroupHeader);
    EXPECT_EQ(record.id, "SectionEnabled");
    EXPECT_EQ(record.asGroup.enable, &enable);
    // The default is taken from the byte at the moment of setup. It is 0 here and 1 in the second
    // setup, after the byte has changed.
    EXPECT_EQ(record.asGroup.enableDefault, 0);
    EXPECT_EQ(record.GetFlagsA() & 0x80, 0x80);
    EXPECT_EQ(record.flagsB & 0x80, 0x80);
    EXPECT_EQ(record.flagsC & 0x01, 0x01);
    for (int32_t value : record.asGroup.panelValues)
        EXPECT_EQ(value, 100);
    EXPECT_EQ(record.GetExtras().panelLayoutA[0], 1);
    EXPECT_EQ(record.GetExtras().panelLayoutA[1], 2);
    EXPECT_EQ(record.GetExtras().panelLayoutA[2], 2);
    // The manager installed before the setup is deleted by it, so a preset manager has to be
    // attached after SetupGroupHeader.
    EXPECT_EQ(destroyed, 1);

    enable = 1;
    // With false, the header bits 0x80, 0x80 and 0x01 set by the first call must go again, which
    // brings the flags back to their construction values.
    record.SetupGroupHeader("Section", "help", false, "SectionEnabled", &enable);
    EXPECT_EQ(record.asGroup.enableDefault, 1);
    EXPECT_EQ(record.GetFlagsA(), 0x61);
    EXPECT_EQ(record.flagsB, 0x05);
    EXPECT_EQ(record.flagsC, 0x64);
}

TEST(YPluginParameterInfo, NormalisedValueFollowsTheCurve)
{
    struct Case
    {
        int32_t curve;
        double position;
        double fraction;
    };
    // Curve 0 is linear, curve 1 squares the position and curve 2 raises it to the fourth power.
    // For curve 2 at 0.5 the fraction is 0.0625, so the value is -10 + 40 * 0.0625 = -7.5. Reading
    // the position back has to undo the curve.
    for (const Case& c :
         {Case{0, 0.5, 0.5}, Case{1, 0.5, 0.25}, Case{2, 0.5, 0.0625}, Case{2, 1.0, 1.0}, Case{1, 0.0, 0.0}})
    {
        YPluginParameterInfo record;
        FloatRecord(record, -10.0, 30.0, 0.0).curve = c.curve;
        record.SetNormalizedValue(c.position);
        EXPECT_EQ(record.GetFloatValue(), -10.0 + 40.0 * c.fraction) << "curve " << c.curve;
        EXPECT_DOUBLE_EQ(record.GetNormalizedValue(), c.position) << "curve " << c.curve;
    }
}

TEST(YPluginParameterInfo, NormalisedWritesRespectOverrideLockAndRange)
{
    YPluginParameterInfo record;
    FloatRecord(record, 0.0, 10.0, 5.0);
    // While the override is active, a normalised write goes to the override, here 0.2 * 10 = 2,
    // and the lock does not stop it. The value underneath keeps its 5.
    record.SetFlagsA(record.GetFlagsA() | YParameterFlagsA::OverrideActive);
    record.SetLocked(1);
    record.SetNormalizedValue(0.2);
    EXPECT_EQ(record.GetFloatOverride(), 2.0);
    EXPECT_EQ(record.GetFloatValue(), 5.0);

    record.SetFlagsA(record.GetFlagsA() & uint8_t(~YParameterFlagsA::OverrideActive));
    // Without the override the same write is aimed at the value itself, and there the lock drops
    // it.
    record.SetNormalizedValue(0.2);
    EXPECT_EQ(record.GetFloatValue(), 5.0) << "locked";

    record.SetLocked(0);
    // A position above 1 is limited to the maximum. NaN fails every comparison, so it needs its
    // own handling to end at the minimum and not in the value.
    record.SetNormalizedValue(7.0);
    EXPECT_EQ(record.GetFloatValue(), 10.0);
    record.SetNormalizedValue(std::nan(""));
    EXPECT_EQ(record.GetFloatValue(), 0.0);

    // A value above the maximum still gives a position of 1.0, so callers can rely on the range
    // from 0 to 1.
    record.SetFloatValue(25.0);
    EXPECT_EQ(record.GetNormalizedValue(), 1.0);
    // Equal limits would divide zero by zero, so the position is fixed at 0.
    FloatRecord(record, 3.0, 3.0, 3.0);
    EXPECT_EQ(record.GetNormalizedValue(), 0.0) << "an empty range has no position";
}

TEST(YPluginParameterInfo, DirectAndRampedReadersAgreeOnTheOverride)
{
    struct Case
    {
        bool overridden;
        double effective; // what both readers see as the value
    };
    for (const Case& c : {Case{false, 0.25}, Case{true, 0.75}})
    {
        YPluginParameterInfo record;
        // Value, override and previous value are 0.25, 0.75 and 0.5, all different, so each result
        // shows which of them it came from.
        FloatRecord(record, 0.0, 1.0, 0.25);
        record.SetFloatOverride(0.75);
        record.SetPreviousValue(0.5);
        record.SetFlagA(YParameterFlagsA::OverrideActive, c.overridden);
        EXPECT_EQ(record.GetEffectiveFloat(), c.effective);
        // Taking the move also advances the previous value to the one returned. With the override
        // it goes from 0.5 to 0.75, and a second call would find nothing left to ramp.
        const YParameterMove move = record.TakeFloatMove();
        EXPECT_EQ(move.previous, 0.5);
        EXPECT_EQ(move.value, c.effective) << "the ramp heads for the value the direct reader sees";
        EXPECT_EQ(record.GetPreviousValue(), c.effective) << "and the next block starts there";

        record.SetPreviousValue(0.5);
        // Brings the previous value up to date without a ramp and has to respect the override as
        // well.
        record.SyncPreviousValue();
        EXPECT_EQ(record.GetPreviousValue(), c.effective);
    }

    YPluginParameterInfo bands;
    bands.SetupInt("Bands", "Bands", "", 2, 100, 20, "", nullptr);
    // Storing an override has no effect by itself. The flag alone decides which of the two numbers
    // is read.
    bands.SetIntOverride(40);
    EXPECT_EQ(bands.GetEffectiveInt(), 20);
    bands.SetFlagA(YParameterFlagsA::OverrideActive, true);
    EXPECT_EQ(bands.GetEffectiveInt(), 40);
}

TEST(YPluginParameterInfo, FloatTextUsesCallbackThenFormatThenSixDecimals)
{
    YPluginParameterInfo record;
    // Each step adds a source that outranks the one before: plain text with six decimals, then the
    // format, then the callback.
    FloatRecord(record, -24.0, 24.0, 1.5);
    EXPECT_EQ(record.GetFloatText(), "1.500000");
    record.format = "{+0.2} dB";
    EXPECT_EQ(record.GetFloatText(), "+1.50 dB");
    record.textCallback = &EchoCallback;
    EXPECT_EQ(record.GetFloatText(), "shown");
    EXPECT_EQ(record.hostIndex, 1) << "the callback is asked to show, with an empty input";
}

TEST(YPluginParameterInfo, ValueTypeCallbacksWorkOnTheRecord)
{
    YPluginParameterInfo record;
    record.SetupFloat("Spread", "Spread", "", "", &ParameterTextPercent<YPluginParameterInfo>, 0.0, 1.0, 0.5);
    EXPECT_EQ(record.GetFloatText(), "50.0%");
    YString result;
    // The callback reads the text as a percentage, so "25" becomes 0.25. It sets the previous
    // value too, so typed input takes effect without a ramp.
    record.textCallback(result, record, "25");
    EXPECT_EQ(record.GetFloatValue(), 0.25);
    EXPECT_EQ(record.GetPreviousValue(), 0.25);
}

TEST(YPluginParameterInfo, EnumNamesComeFromTheStaticTableOrTheOwnedList)
{
    YPluginParameterInfo record;
    // With a static table the names are lent out without a copy, so the table must outlive them.
    // Indexes 3 and -1 lie outside the count of 3 and give an empty name.
    TestEffect::SetupEnumeration(record, "Mode", kTestModeNames, 3, 0, true);
    EXPECT_EQ(record.GetEnumName(2), "Tape");
    EXPECT_TRUE(record.GetEnumName(2).IsBorrowed());
    EXPECT_EQ(record.GetEnumName(3), "");
    EXPECT_EQ(record.GetEnumName(-1), "");

    // Without a table the names come from the record's own list. It gets two names for a count of
    // 3, so index 2 passes the count but must still be checked against the list.
    TestEffect::SetupEnumeration(record, "Mode", nullptr, 3, 0, true);
    record.EditExtras().enumNames.Add("Soft");
    record.EditExtras().enumNames.Add("Hard");
    EXPECT_EQ(record.GetEnumName(1), "Hard");
    EXPECT_EQ(record.GetEnumName(2), "") << "the count names more values than the list holds";

    // The count is a limit of its own: at 0 even a name that is in the list is not given out.
    record.asEnum.count = 0;
    EXPECT_EQ(record.GetEnumName(0), "");
}

TEST(YPluginParameterInfo, CopyFromCopiesIdentityAndValueByType)
{
    YPluginParameterInfo source;
    YPluginParameterInfo target;
    source.SetupFloat("Source", "SourceId", "source help", "{0.1}", &EchoCallback, 0.0, 100.0, 42.0);
    // Differs from the source's value and from the target's previous value, so a copy of it would
    // show.
    source.SetPreviousValue(1.0);
    FloatRecord(target, -1.0, 1.0, 0.0);
    // The target's lock does not hold off the copy, and it is replaced by the source's unlocked
    // state. The flags set below stay as they are.
    target.SetLocked(1);
    target.SetFlagsA(0x01);
    target.CopyFrom(source);
    EXPECT_EQ(target.name, "Source");
    EXPECT_EQ(target.id, "SourceId");
    EXPECT_EQ(target.format, "{0.1}");
    EXPECT_EQ(target.textCallback, &EchoCallback);
    // The value is taken over as it is, although 42 lies outside the target's own range of -1 to
    // 1.
    EXPECT_EQ(target.GetFloatValue(), 42.0);
    EXPECT_EQ(target.GetPreviousValue(), 0.0);
    EXPECT_EQ(target.asFloat.maximum, 1.0) << "ranges stay";
    EXPECT_EQ(target.help, "") << "other texts stay";
    EXPECT_EQ(target.GetFlagsA(), 0x01);
    EXPECT_EQ(target.GetLocked(), 0);

    source.SetupInt("I", "I", "", 0, 9, 7, "", nullptr);
    // The source's type decides which value is copied. The target was set up as a float and still
    // takes the integer 7.
    target.CopyFrom(source);
    EXPECT_EQ(target.GetIntValue(), 7);
    source.SetupBool("B", "B", "", true, 1);
    target.CopyFrom(source);
    EXPECT_EQ(target.GetBoolValue(), 1);
    TestEffect::SetupEnumeration(source, "E", kTestModeNames, 3, 2, true);
    target.CopyFrom(source);
    EXPECT_EQ(target.GetEnumIndex(), 2);
    // The type is set by hand here. A text value lives in the extras and not in the typed value
    // area, so it takes a path of its own.
    source.type = YPluginParameterType::Text;
    source.EditExtras().textValue = "words";
    target.CopyFrom(source);
    EXPECT_EQ(target.GetExtras().textValue, "words");
}

TEST(YPluginParameterInfo, CopyingAGroupHeaderNeedsBothEnableBytes)
{
    std::atomic<uint8_t> sourceEnable{1};
    std::atomic<uint8_t> targetEnable{0};
    YPluginParameterInfo source;
    YPluginParameterInfo target;
    // A header may have no enable byte. The copy goes from one byte to the other through the
    // stored addresses, so it is skipped when either is null.
    source.SetupGroupHeader("S", "", false, "S", nullptr);
    target.SetupGroupHeader("T", "", false, "T", &targetEnable);
    target.CopyFrom(source);
    EXPECT_EQ(targetEnable, 0);

    source.SetupGroupHeader("S", "", false, "S", &sourceEnable);
    target.SetupGroupHeader("T", "", false, "T", nullptr);
    target.CopyFrom(source);
    EXPECT_EQ(target.asGroup.enable, nullptr);

    target.SetupGroupHeader("T", "", false, "T", &targetEnable);
    // With both bytes present the 1 is written through the target's address, so the variable
    // outside the record changes.
    target.CopyFrom(source);
    EXPECT_EQ(targetEnable, 1);
}

TEST(YPluginParameterInfo, ReleaseFreesTextsNamesAndManager)
{
    YPluginParameterInfo fresh;
    // A new record has nothing to free, and releasing it must still work.
    fresh.Release();
    EXPECT_TRUE(fresh.name.IsEmpty());

    int destroyed = 0;
    YPluginParameterInfo record;
    record.SetupFloat("Gain", "Gain", "help", "{0.1}", nullptr, 0.0, 1.0, 0.5);
    record.EditExtras().textValue = "text";
    record.EditExtras().enumNames.Add("Name");
    record.EditExtras().groupPresetManager = std::make_unique<FakePresetManager>(&destroyed);
    // Unlike a plain reset of the value, this has to free everything the record owns: its texts,
    // the list of names and the manager, whose address must be null afterwards so that it is not
    // deleted twice.
    record.Release();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(record.GetExtras().groupPresetManager, nullptr);
    EXPECT_EQ(record.GetExtras().enumNames.Count(), 0);
    EXPECT_TRUE(record.name.IsEmpty() && record.id.IsEmpty() && record.help.IsEmpty());
    EXPECT_TRUE(record.format.IsEmpty() && record.GetExtras().textValue.IsEmpty());
}
