/*
 * Tests number values that add their own rounding or wording to a plain number: stepped doubles,
 * pitches, MIDI notes, integers with a special text and generator shapes. Values are built on a
 * link that covers a variable, holds an initial number or is empty, then changed and read back as
 * text or number. The shape names come from a function shared by all shape values, so the test
 * that installs it must also remove it.
 */
#include <gtest/gtest.h>

#include "framework/platform/YXMLItem.h"
#include "framework/values/YValueIntWithSpecialValue0.h"
#include "framework/values/YValueMIDINote.h"
#include "framework/values/YValuePitch.h"
#include "framework/values/YValueServices.h"
#include "framework/values/YValueSignalGeneratorShape.h"
#include "framework/values/YValueStepDouble.h"
#include "tests/support/YStringPrinting.h"

namespace
{
TEST(YValueStepDouble, SnapsToTheNearestStep)
{
    struct Case
    {
        double in, out;
    };
    // Ties go up here: 0.375 is 1.5 steps of 0.25 and becomes 2 steps, or 0.5, and 0.125 is half a
    // step and becomes a whole one.
    const Case cases[] = {{0.3, 0.25}, {0.375, 0.5}, {0.125, 0.25}, {-0.3, -0.25}, {0.5, 0.5}};
    for (const Case& c : cases)
    {
        double variable = 0;
        // The value works directly on the local variable, so the raw number can be put in behind
        // its back and Validate writes the snapped one back to the same place.
        YValueStepDouble value(YValueLink<double>::Over(variable), 0.25, -1, 1);
        variable = c.in;
        value.Validate();
        EXPECT_DOUBLE_EQ(variable, c.out) << c.in;
    }
}

TEST(YValueStepDouble, ValidateAlwaysMarksChanged)
{
    YValueStepDouble value(YValueLink<double>::Empty(), 0.25, 0, 1);
    // Without this check, a value that started out changed would make the test pass for nothing.
    ASSERT_FALSE(value.IsChanged());
    value.Validate();
    EXPECT_TRUE(value.IsChanged());
    EXPECT_EQ(value.GetValue(), 0);
}

TEST(YValueStepDouble, DefinitionGivesTheStep)
{
    YValueStepDouble value(YValueLink<double>::Initial(0), 0.01, 0, 100);
    YXMLItem element("value");
    element.SetAttribute("step", "0.5");
    value.LoadDefinition(element);
    EXPECT_EQ(value.GetStep(), 0.5);
    EXPECT_EQ(value.GetInverseStep(), 2);
    // With step 0.5 the inverse is 2, so 3.3 becomes 6.6 steps, rounds to 7 and gives 3.5.
    EXPECT_TRUE(value.ParseText("3.3"));
    EXPECT_EQ(value.GetValue(), 3.5);

    // A zero step snaps nothing rather than spoiling the value.
    element.SetAttribute("step", "0");
    value.LoadDefinition(element);
    EXPECT_TRUE(value.ParseText("3.3"));
    EXPECT_EQ(value.GetValue(), 3.3);
}

TEST(YValuePitch, ShowsSignAndTwoDecimals)
{
    YValuePitch value(YValueLink<double>::Initial(1), 0.25, 4);
    EXPECT_EQ(value.GetFormat(), "{0;+.02}");
    EXPECT_EQ(value.GetText(), "+1.00");
    EXPECT_TRUE(value.SetText("1.5"));
    EXPECT_EQ(value.GetValue(), 1.5);
}

TEST(YValueMIDINote, NamesNotesWithTheirOctave)
{
    YValueMIDINote value(YValueLink<int>::Initial(60), -1000, 1000);
    EXPECT_EQ(value.GetText(), "C5");
    EXPECT_EQ(value.ToText(), "60");
    // The octave is the note divided by 12, rounded down: 69 is 5 * 12 + 9, hence A5. Below zero,
    // rounding toward zero would be wrong, as -1 belongs to octave -1 and -13 to octave -2.
    const std::pair<int, const char*> notes[] = {{69, "A5"},  {0, "C0"},    {127, "G10"},
                                                 {-1, "B-1"}, {-12, "C-1"}, {-13, "B-2"}};
    for (const auto& [note, name] : notes)
    {
        value.FromText(YString::FromInteger(note));
        EXPECT_EQ(value.GetText(), name) << note;
    }
}

TEST(YValueMIDINote, ItemsAreTheNotesUpTo127)
{
    // Item indexes are note numbers here, and those outside 0 to 127 give an empty text instead of
    // failing.
    YValueMIDINote value(YValueLink<int>::Initial(60), 0, 127);
    EXPECT_EQ(value.GetItemContent(61).GetText(), "C#5");
    EXPECT_EQ(value.GetItemContent(128).GetText(), "");
    EXPECT_EQ(value.GetItemContent(-1).GetText(), "");
}

TEST(YValueIntWithSpecialValue0, ShowsTheSpecialText)
{
    // The range starts at 1, so item 0 stands for the value 1, which shows as "Off", and item 1
    // for the value 2.
    YValueIntWithSpecialValue0 value(YValueLink<int>::Initial(1), 1, 100, 1, "Off");
    EXPECT_EQ(value.GetText(), "Off");
    EXPECT_EQ(value.GetItemContent(0).GetText(), "Off");
    EXPECT_EQ(value.GetItemContent(1).GetText(), "2");
    value.Step(1);
    EXPECT_EQ(value.GetText(), "2");
}

YString FakeShapeName(double position)
{
    YString name = YString::FromDouble(position, 2);
    name.AppendText(" shape");
    return name;
}

TEST(YValueSignalGeneratorShape, UsesTheInstalledShapeNames)
{
    YValueSignalGeneratorShape value(YValueLink<double>::Initial(5), 0, 15);
    EXPECT_EQ(value.GetText(), "5.0000");
    SetShapeMorphNameFunction(&FakeShapeName);
    EXPECT_EQ(value.GetText(), "5.00 shape");
    YValueSignalGeneratorShape narrow(YValueLink<double>::Initial(1), 0, 2);
    // The function gets the place within the range scaled to 15, not the value: halfway through 0
    // to 2 is the value 1, but the position 7.5.
    EXPECT_EQ(narrow.GetContentAt(0.5).GetText(), "7.50 shape");
    // The installed function outlives this test, so it is removed to keep other tests on plain
    // numbers.
    SetShapeMorphNameFunction(nullptr);
    EXPECT_EQ(narrow.GetContentAt(0.5).GetText(), "1.0000");
}
} // namespace
