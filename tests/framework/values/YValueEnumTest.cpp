/*
 * Checks how an enumerated value ties an int variable to a named item, through indices, positions
 * between 0 and 1, steps, typed names and XML attributes. Each test builds its own values, either
 * over a local variable that the value writes back to or from an initial number that also serves
 * as the default. The setters return whether the item changed, so the order of calls within a test
 * matters: a true or false result depends on the item left by the call before.
 */
#include <gtest/gtest.h>

#include "framework/core/YAdapterEnumNames.h"
#include "framework/core/YGuiEnumNames.h"
#include "framework/core/YLocaleNames.h"
#include "framework/platform/YXMLItem.h"
#include "framework/values/YValueEnum.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Six items: "Start single", "Start", "Start forced", "Stop single", "Stop", "Ignore".
using SixItems = YValueEnum<kLFOEnvelopeActionNames>;
using FiveItems = YValueEnum<kRangeModeNames>;
using TwoItems = YValueEnum<kLFORandomModeNames>;

TEST(YValueEnum, ConstructionClampsAndTakesTheDefault)
{
    // The index is clamped to the last item and written back to the variable before the default is
    // taken from it, so 9 gives 5 for both.
    int variable = 9;
    SixItems value(YValueLink<int>::Over(variable));
    EXPECT_EQ(variable, 5);
    EXPECT_EQ(value.GetDefaultIndex(), 5);
    EXPECT_TRUE(value.IsChanged());

    variable = -3;
    SixItems negative(YValueLink<int>::Over(variable));
    EXPECT_EQ(variable, 0);
}

TEST(YValueEnum, NormalisedPositionsRoundHalfUp)
{
    struct Case
    {
        double x;
        int item;
    };
    // The position is scaled by 5, the last index, and rounded half up: 0.09 gives 0.45 and item
    // 0, 0.1 gives 0.5 and item 1, 0.69 gives 3.45 and item 3.
    const Case cases[] = {{0.0, 0}, {0.09, 0}, {0.1, 1}, {0.5, 3}, {0.69, 3}, {0.7, 4}, {1.0, 5}};
    SixItems value(YValueLink<int>::Initial(0));
    for (const Case& c : cases)
    {
        value.SetNormalized(c.x);
        EXPECT_EQ(value.GetIndex(), c.item) << c.x;
    }
    EXPECT_DOUBLE_EQ(value.GetNormalized(), 1.0);

    FiveItems five(YValueLink<int>::Initial(1));
    EXPECT_EQ(five.GetNormalized(), 0.25);
    TwoItems two(YValueLink<int>::Initial(1));
    EXPECT_EQ(two.GetNormalized(), 1.0);
}

TEST(YValueEnum, SetNormalizedYieldsWhetherTheItemChanged)
{
    SixItems value(YValueLink<int>::Initial(3));
    // Position 0.6 scales to 3, the item already held, so nothing changes; 0.8 scales to 4.
    EXPECT_FALSE(value.SetNormalized(0.6));
    EXPECT_TRUE(value.SetNormalized(0.8));
}

TEST(YValueEnum, NamesAreReadWithoutRegardToCase)
{
    SixItems value(YValueLink<int>::Initial(2));
    EXPECT_FALSE(value.ParseText("start FORCED")); // already item 2
    EXPECT_TRUE(value.ParseText("stop"));
    EXPECT_EQ(value.GetIndex(), 4);
    // An unknown name is not refused but selects item 0, and so does an empty text. "Ignore" is
    // set in between so that the second fallback starts from item 5 and counts as a change.
    EXPECT_TRUE(value.ParseText("no such mode"));
    EXPECT_EQ(value.GetIndex(), 0);
    value.SetText("Ignore");
    EXPECT_TRUE(value.ParseText(""));
    EXPECT_EQ(value.GetIndex(), 0);
    EXPECT_EQ(value.GetText(), "Start single");
    EXPECT_EQ(&value.GetCharFilter(), &YCharFilter::All());
}

TEST(YValueEnum, StepsStopAtBothEnds)
{
    SixItems value(YValueLink<int>::Initial(5));
    EXPECT_FALSE(value.Step(1));
    EXPECT_EQ(value.GetIndex(), 5);
    value.SetItemIndex(1);
    EXPECT_TRUE(value.Step(-3));
    EXPECT_EQ(value.GetIndex(), 0);
    // The acceleration of 5 has no effect here: one step still moves by one item.
    EXPECT_TRUE(value.StepAccelerated(1, 5));
    EXPECT_EQ(value.GetIndex(), 1);
    EXPECT_TRUE(value.Step(2000000000));
    EXPECT_EQ(value.GetIndex(), 5);
}

TEST(YValueEnum, StoresItselfByName)
{
    SixItems saved(YValueLink<int>::Initial(3));
    saved.SetKeyName("Action");
    YXMLItem item("settings");
    saved.SaveToXML(item);
    EXPECT_EQ(item.GetAttributeWithDefault("Action", ""), "Stop single");

    SixItems loaded(YValueLink<int>::Initial(5));
    loaded.SetKeyName("Action");
    item.SetAttribute("Action", "STOP SINGLE");
    loaded.LoadFromXML(item);
    EXPECT_EQ(loaded.GetIndex(), 3);

    // The item has no attribute under this key, so loading returns to the default 5 instead of
    // keeping item 3.
    loaded.SetKeyName("Missing");
    loaded.LoadFromXML(item);
    EXPECT_EQ(loaded.GetIndex(), 5);
}

TEST(YValueEnum, DefinitionChoosesDefaultAndValueByName)
{
    struct Case
    {
        const char* defaultName;
        const char* valueName;
        int defaultIndex;
        int index;
    };
    // A single name sets both the default and the value. Without names both stay at the initial 2,
    // and an unlisted name gives item 0 for both.
    const Case cases[] = {{nullptr, "Stop", 4, 4},
                          {"Start", nullptr, 1, 1},
                          {"Start", "Stop", 1, 4},
                          {nullptr, nullptr, 2, 2},
                          {nullptr, "nothing", 0, 0}};
    for (const Case& c : cases)
    {
        YXMLItem element("value");
        if (c.defaultName)
            element.SetAttribute("default", c.defaultName);
        if (c.valueName)
            element.SetAttribute("value", c.valueName);
        SixItems value(YValueLink<int>::Initial(2));
        value.LoadDefinition(element);
        EXPECT_EQ(value.GetDefaultIndex(), c.defaultIndex);
        EXPECT_EQ(value.GetIndex(), c.index);
        value.SetNormalized(0.0);
        value.SetDefault();
        EXPECT_EQ(value.GetIndex(), c.defaultIndex);
    }
}

// An empty text asks for the display text, which is returned in result; a non-empty text is input
// to parse, and result is then left as it came.
YString& UpperCaseCallback(YString& result, YValue& value, const YString& text)
{
    if (text.IsEmpty())
        result = value.FormatText().ToUpperASCII();
    else
        value.ParseText(text);
    return result;
}

TEST(YValueEnum, StorageGoesThroughTheTextCallback)
{
    TwoItems value(YValueLink<int>::Initial(1));
    value.SetTextCallback(&UpperCaseCallback);
    YXMLItem item("settings");
    // Saving stores what the callback produces, hence the capitals. Loading them works because
    // names are matched without regard to case.
    value.SaveToXML(item);
    EXPECT_EQ(item.GetAttributeWithDefault("value", ""), "STEPS");

    TwoItems loaded(YValueLink<int>::Initial(0));
    loaded.SetTextCallback(&UpperCaseCallback);
    loaded.LoadFromXML(item);
    EXPECT_EQ(loaded.GetIndex(), 1);
}

TEST(YValueEnum, LookupsOfItemTextsClampTheIndex)
{
    int variable = 0;
    SixItems value(YValueLink<int>::Over(variable));
    // Lookups must clamp on their own, since the owner can change the variable after construction;
    // an unclamped 9 would index past the six names.
    variable = 9; // written by its owner, not yet validated
    EXPECT_EQ(value.GetText(), "Ignore");
    EXPECT_EQ(value.GetContentAt(1.7).GetText(), "Ignore");
    EXPECT_EQ(value.GetContentAt(-1.0).GetText(), "Start single");
    EXPECT_EQ(value.GetItemContent(-2).GetText(), "Start single");
    EXPECT_EQ(value.GetItemContent(3).GetText(), "Stop single");
}

TEST(YValueEnum, AdapterModesAreEnumeratedValues)
{
    YValueEnum<kNoteControllerModeNames> notes(YValueLink<int>::Initial(0));
    notes.SetText("on/off (ALL octaves)");
    EXPECT_EQ(notes.GetIndex(), 3);
    YValueEnum<kMultiParameterValueModeNames> mode(YValueLink<int>::Initial(0));
    mode.SetText("By first parameter");
    EXPECT_EQ(mode.GetIndex(), 1);
    EXPECT_EQ(YValueEnum<kStdIconNames>::kCount, 145);
    EXPECT_EQ(YValueEnum<kLocaleCountryNames>::kCount, 241);
}
} // namespace
