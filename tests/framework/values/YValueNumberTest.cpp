/*
 * Checks the numeric value template in its double, float and integer instances: steps derived from
 * the range, positions between 0 and 1, stepping, typed text, XML storage and definitions. Whether
 * a number is held to the range depends on the path it takes. Construction, typing, stepping and
 * positioning clamp it, while loading and definitions store it as given until Validate is called.
 * Several tests first move the value away from its default or limit so that the following call has
 * a visible effect.
 */
#include <gtest/gtest.h>

#include <climits>

#include "framework/core/YException.h"
#include "framework/platform/YXMLItem.h"
#include "framework/values/YValueNumber.h"
#include "tests/support/YStringPrinting.h"

namespace
{
using YValueDoubleL = YValueNumber<double, double, 0, 1>;

// Returns the same element it fills, so that a definition can be written inline in the
// LoadDefinition call.
YXMLItem& Define(YXMLItem& element, std::initializer_list<std::pair<const char*, const char*>> attributes)
{
    for (const auto& [name, text] : attributes)
        element.SetAttribute(name, text);
    return element;
}

TEST(YValueNumber, ConstructorDerivesStepsFromTheRange)
{
    struct Case
    {
        double min, max, inc, maxinc;
        bool integer;
    };
    // The step is the width divided by 2000, and the largest step is ten times that: 20000 gives
    // 10 and 100. For integers 100 / 2000 would be 0, so at least 1 is used; a range without width
    // also gets 1.
    const Case cases[] = {{0, 1, 0.0005, 0.005, false}, {0, 100, 1, 10, true}, {0, 20000, 10, 100, true},
                          {3, 3, 1, 10, false},         {3, 3, 1, 10, true},   {0, 100, 0.05, 0.5, false}};
    for (const Case& c : cases)
    {
        if (c.integer)
        {
            YValueInt value(YValueLink<int>::Initial(0), int(c.min), int(c.max));
            EXPECT_EQ(value.GetInc(), int(c.inc)) << c.max;
            EXPECT_EQ(value.GetMaxInc(), int(c.maxinc)) << c.max;
        }
        else
        {
            YValueDouble value(YValueLink<double>::Initial(0), c.min, c.max);
            EXPECT_DOUBLE_EQ(value.GetInc(), c.inc) << c.max;
            EXPECT_DOUBLE_EQ(value.GetMaxInc(), c.maxinc) << c.max;
        }
    }
    YValueDouble empty(YValueLink<double>::Initial(3), 3, 3);
    // Fixed at 0, because the position cannot be found by dividing by a width of 0.
    EXPECT_EQ(empty.GetNormalized(), 0.0);
}

TEST(YValueNumber, ConstructorClampsButAnInitialValueStaysTheDefault)
{
    double variable = 150;
    YValueDouble outside(YValueLink<double>::Over(variable), 0, 100);
    EXPECT_EQ(variable, 100);
    EXPECT_EQ(outside.GetDefault(), 100);
    EXPECT_TRUE(outside.IsChanged());

    // A linked variable supplies its clamped number as the default, but an explicit initial value
    // remains the default unclamped, here 150 outside the range.
    YValueDouble initial(YValueLink<double>::Initial(150), 0, 100);
    EXPECT_EQ(initial.GetValue(), 100);
    EXPECT_EQ(initial.GetDefault(), 150);
}

TEST(YValueNumber, StorageTextsOfTheInstances)
{
    YXMLItem item("item");
    YValueDouble real(YValueLink<double>::Initial(0.5), 0, 1);
    EXPECT_EQ(real.ToText(), "0.500000");
    // XML storage of a double drops trailing zeros, unlike ToText; the float instance below writes
    // six decimals in both places.
    real.SaveToXML(item);
    EXPECT_EQ(item.GetAttributeWithDefault("value", ""), "0.5");

    YValueFloat single(YValueLink<float>::Initial(0.5f), 0, 1);
    EXPECT_EQ(single.ToText(), "0.500000");
    single.SaveToXML(item);
    EXPECT_EQ(item.GetAttributeWithDefault("value", ""), "0.500000");

    // This number does not fit in 32 bits, so a conversion through int on the way to text would
    // show.
    YValueInt64 wide(YValueLink<long long>::Initial(5000000000LL), 0, 6000000000LL);
    EXPECT_EQ(wide.ToText(), "5000000000");
    wide.SaveToXML(item);
    EXPECT_EQ(item.GetAttributeWithDefault("value", ""), "5000000000");
}

TEST(YValueNumber, LoadingNeverClampsAndFallsBackToTheDefault)
{
    YXMLItem item("item");
    YValueDouble value(YValueLink<double>::Initial(0.25), 0, 1);
    // Moves the value off its default first, so that the fallback for the missing attribute can be
    // seen.
    value.SetNormalized(1.0);
    value.LoadFromXML(item);
    EXPECT_EQ(value.GetValue(), 0.25);

    item.SetAttribute("value", "7.5");
    value.LoadFromXML(item);
    EXPECT_EQ(value.GetValue(), 7.5);
    value.FromText("-3");
    EXPECT_EQ(value.GetValue(), -3.0);

    YValueInt integer(YValueLink<int>::Initial(4), 0, 10);
    item.SetAttribute("value", "many");
    integer.LoadFromXML(item);
    EXPECT_EQ(integer.GetValue(), 4);
}

TEST(YValueNumber, IntegerPositionsRoundHalfUp)
{
    YValueInt value(YValueLink<int>::Initial(0), 0, 3);
    // The position is scaled by 3 and rounded half up: 0.5 gives 1.5 and so 2, 0.1 gives 0.3 and
    // so 0, 0.2 gives 0.6 and so 1.
    EXPECT_TRUE(value.SetNormalized(0.5));
    EXPECT_EQ(value.GetValue(), 2);
    EXPECT_DOUBLE_EQ(value.GetNormalized(), 2.0 / 3.0);
    EXPECT_EQ(value.GetContentAt(0.1).GetText(), "0");
    EXPECT_EQ(value.GetContentAt(0.2).GetText(), "1");
}

TEST(YValueNumber, IntegerStepsGrowWithEveryFourSteps)
{
    YValueInt value(YValueLink<int>::Initial(50), 0, 100);
    // Three steps still move by one unit and eight move by two; only zero steps leave the value
    // alone.
    EXPECT_TRUE(value.Step(3));
    EXPECT_EQ(value.GetValue(), 51);
    EXPECT_TRUE(value.Step(-8));
    EXPECT_EQ(value.GetValue(), 49);
    EXPECT_FALSE(value.Step(0));
    EXPECT_EQ(value.GetValue(), 49);
}

TEST(YValueNumber, AcceleratedStepsAreCappedAtMaxinc)
{
    YXMLItem element("value");
    YValueDouble value(YValueLink<double>::Initial(10), 0, 100);
    value.LoadDefinition(Define(element, {{"inc", "0.5"}, {"maxinc", "5"}}));
    EXPECT_TRUE(value.StepAccelerated(1, 0));
    EXPECT_EQ(value.GetValue(), 10.5);
    // Acceleration enlarges the step, but here the move is held to the maxinc of 5. With
    // acceleration 1 a step is twice inc, so two steps down take off 2.
    EXPECT_TRUE(value.StepAccelerated(1, 4));
    EXPECT_EQ(value.GetValue(), 15.5);
    EXPECT_TRUE(value.StepAccelerated(-2, 1));
    EXPECT_EQ(value.GetValue(), 13.5);
}

TEST(YValueNumber, FarStepsStopAtTheRangeInsteadOfWrapping)
{
    YValueInt value(YValueLink<int>::Initial(50), 0, 100);
    // The product of steps and acceleration exceeds the integer type, and INT_MIN has no positive
    // counterpart in int. The move has to be limited before it is converted or added, or it would
    // wrap to the wrong end.
    value.StepAccelerated(INT_MAX, 62);
    EXPECT_EQ(value.GetValue(), 100);
    value.Step(INT_MIN);
    EXPECT_EQ(value.GetValue(), 0);
    // Converting a double this large to int is undefined in C++, so the limit must apply before
    // the conversion.
    value.SetNormalized(1e30);
    EXPECT_EQ(value.GetValue(), 100);

    YValueInt16 small(YValueLink<short>::Initial(0), -10, 10);
    small.StepAccelerated(30000, 20);
    EXPECT_EQ(small.GetValue(), 10);
}

TEST(YValueNumber, TypedTextIsScannedWithTheFormat)
{
    YValueDouble real(YValueLink<double>::Initial(5), 0, 10);
    // The instances differ on text without digits: the double becomes 0 and reports a change, the
    // int refuses and keeps 5.
    EXPECT_TRUE(real.ParseText("no digits"));
    EXPECT_EQ(real.GetValue(), 0);

    YValueInt integer(YValueLink<int>::Initial(5), 0, 10);
    EXPECT_FALSE(integer.ParseText("no digits"));
    EXPECT_EQ(integer.GetValue(), 5);
    EXPECT_TRUE(integer.ParseText("12"));
    EXPECT_EQ(integer.GetValue(), 10);

    YXMLItem element("value");
    // Text cannot be scanned back through a format with two placeholders, so the input is refused
    // and the 0 stays.
    real.LoadDefinition(Define(element, {{"format", "{0} to {1}"}}));
    EXPECT_FALSE(real.ParseText("1 to 2"));
    EXPECT_EQ(real.GetValue(), 0);
}

TEST(YValueNumber, DefinitionSetsFieldsWithoutValidating)
{
    YXMLItem element("value");
    YValueDouble value(YValueLink<double>::Empty(), 0, 10);
    // The value of 150 exceeds even the new maximum and is stored and made the default all the
    // same; only Validate brings it down to 100.
    value.LoadDefinition(Define(element, {{"max", "100"}, {"value", "150"}, {"inc", "2"}, {"format", "{0.1} u"}}));
    EXPECT_EQ(value.GetMax(), 100);
    EXPECT_EQ(value.GetValue(), 150);
    EXPECT_EQ(value.GetDefault(), 150);
    EXPECT_EQ(value.GetInc(), 2);
    EXPECT_EQ(value.GetMaxInc(), 2); // raised to inc without "maxinc"
    EXPECT_EQ(value.GetFormat(), "{0.1} u");
    EXPECT_FALSE(value.IsChanged()); // "value" alone does not mark it
    value.Validate();
    EXPECT_EQ(value.GetValue(), 100);
    EXPECT_EQ(value.GetText(), "100.0 u");

    YXMLItem both("value");
    YValueInt integer(YValueLink<int>::Initial(0), 0, 100);
    // When both are given, "value" no longer determines the default.
    integer.LoadDefinition(Define(both, {{"default", "20"}, {"value", "30"}}));
    EXPECT_EQ(integer.GetDefault(), 20);
    EXPECT_EQ(integer.GetValue(), 30);
}

TEST(YValueNumber, MalformedFormatIsRefusedAndChangesNothing)
{
    YXMLItem element("value");
    YValueDouble value(YValueLink<double>::Initial(1), 0, 10);
    // The format has to be checked before the other attributes are applied; otherwise the value or
    // the key name would already have changed when the exception is thrown.
    EXPECT_THROW(value.LoadDefinition(Define(element, {{"id", "x"}, {"value", "5"}, {"format", "{0"}})), YException);
    EXPECT_EQ(value.GetValue(), 1);
    EXPECT_EQ(value.GetKeyName(), "value");
    EXPECT_EQ(value.GetFormat(), "{0}");
}

TEST(YValueNumber, NotANumberIsValidatedToTheMinimum)
{
    YValueDouble value(YValueLink<double>::Initial(5), 1, 10);
    // Comparisons with NaN are false, so a plain test against the two limits would let it through.
    value.FromText("nan");
    value.Validate();
    EXPECT_EQ(value.GetValue(), 1);
}

TEST(YValueNumber, IntegerItemsAreTheWholeRange)
{
    // Both ends count, giving 5 - (-5) + 1 = 11 items, and item i stands for the minimum plus i:
    // item 7 is 2. A double has no such items and reports 0.
    YValueInt value(YValueLink<int>::Initial(0), -5, 5);
    EXPECT_EQ(value.GetItemCount(), 11);
    EXPECT_EQ(value.GetItemContent(0).GetText(), "-5");
    EXPECT_EQ(value.GetItemContent(10).GetText(), "5");
    EXPECT_TRUE(value.SetItemIndex(7));
    EXPECT_EQ(value.GetValue(), 2);
    EXPECT_EQ(&value.GetCharFilter(), &YCharFilter::Integer());

    YValueDouble real(YValueLink<double>::Initial(0), 0, 1);
    EXPECT_EQ(real.GetItemCount(), 0);
    EXPECT_EQ(&real.GetCharFilter(), &YCharFilter::Float());
}

TEST(YValueNumber, NormalisedStepsMoveOnTheNormalisedScale)
{
    YValueDoubleL value(YValueLink<double>::Initial(100), 0, 100);
    EXPECT_FALSE(value.Step(1));
    EXPECT_EQ(value.GetValue(), 100);
    // Position 0.0005 is less than one step of 0.001 from the start, so the step down stops at 0.
    // Three steps up then reach 0.003, which is 0.3 on a range of 100.
    value.SetNormalized(0.0005);
    EXPECT_TRUE(value.Step(-1));
    EXPECT_EQ(value.GetValue(), 0);
    EXPECT_TRUE(value.Step(3));
    EXPECT_DOUBLE_EQ(value.GetValue(), 0.3);
}
} // namespace
