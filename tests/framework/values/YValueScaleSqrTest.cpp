/*
 * Checks wrappers that put a power law between a control position and another value's own
 * position: setting raises the position to the power, reading takes the root. Text and storage
 * pass through to the wrapped value, so both objects act on the same number. A wrapper either
 * borrows the value by reference or owns it through a unique pointer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/platform/YXMLItem.h"
#include "framework/values/YValueFrequency.h"
#include "framework/values/YValueScaleSqr.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Makes a deletion observable: its owner destroys it and the counter goes up. It keeps a
// reference, so the counter must outlive it.
struct DeletionCountingContext : YObject
{
    explicit DeletionCountingContext(int& deletions) : deletions(deletions) {}
    ~DeletionCountingContext() override { ++deletions; }
    int& deletions;
};

TEST(YValueScaleSqr, SquareLawBetweenControlAndValue)
{
    YValueDouble wrapped(YValueLink<double>::Initial(0), 0, 1);
    YValueScaleSqr scaled(wrapped);
    // Control position 0.5 becomes 0.5 * 0.5 = 0.25 in the wrapped value; in reverse, 0.81 reads
    // back as its root 0.9.
    EXPECT_TRUE(scaled.SetNormalized(0.5));
    EXPECT_DOUBLE_EQ(wrapped.GetNormalized(), 0.25);
    wrapped.SetNormalized(0.81);
    EXPECT_DOUBLE_EQ(scaled.GetNormalized(), 0.9);
    EXPECT_EQ(scaled.GetContentAt(0.5).GetText(), "0.2500");
}

TEST(YValueScaleSqr, FourthPowerLaw)
{
    YValueDouble wrapped(YValueLink<double>::Initial(0), 0, 1);
    YValueScalePower<4> scaled(wrapped);
    scaled.SetNormalized(0.5);
    EXPECT_DOUBLE_EQ(wrapped.GetValue(), 0.0625);
    EXPECT_DOUBLE_EQ(scaled.GetNormalized(), 0.5);
    EXPECT_EQ(scaled.GetContentAt(0.5).GetText(), "0.0625");
}

TEST(YValueScaleSqr, PlainStepsMoveTheControlPositionAndStopAtTheEnds)
{
    YValueDouble wrapped(YValueLink<double>::Initial(0), 0, 1);
    YValueScaleSqr scaled(wrapped);
    EXPECT_FALSE(scaled.Step(-1));
    EXPECT_EQ(wrapped.GetValue(), 0);
    scaled.SetNormalized(0.995);
    // Ten steps up from 0.995 would pass the end, so the position stops at exactly 1.
    EXPECT_TRUE(scaled.Step(10));
    EXPECT_EQ(wrapped.GetValue(), 1.0);
    EXPECT_TRUE(scaled.StepAccelerated(-1, 0)); // the wrapped value's own step
    EXPECT_DOUBLE_EQ(wrapped.GetValue(), 0.9995);
}

TEST(YValueScaleSqr, TextAndStorageAreTheWrappedValues)
{
    YValueFrequency wrapped(YValueLink<double>::Initial(1000), 20, 20000);
    wrapped.SetKeyName("Cutoff");
    YValueScalePower<4> scaled(wrapped);
    EXPECT_EQ(scaled.GetText(), "1000 Hz");
    EXPECT_EQ(scaled.GetContent().GetText(), "1000 Hz");
    EXPECT_TRUE(scaled.SetText("440"));
    EXPECT_EQ(wrapped.GetValue(), 440);
    EXPECT_TRUE(scaled.ParseText("220"));
    EXPECT_EQ(wrapped.GetValue(), 220);

    YXMLItem item("settings");
    // The attribute is named by the wrapped value's key, and nothing is written under the
    // wrapper's default key "value".
    scaled.SaveToXML(item);
    EXPECT_EQ(item.GetAttributeWithDefault("Cutoff", ""), "220");
    EXPECT_FALSE(item.HasAttribute("value"));
    EXPECT_EQ(&scaled.GetCharFilter(), &YCharFilter::Float());

    EXPECT_FALSE(scaled.GetHertzRange()) << "the wrapped value's own only";
    EXPECT_TRUE(wrapped.GetHertzRange());
}

TEST(YValueScaleSqr, AnOwningWrapperDeletesTheWrappedValueOnce)
{
    int deletions = 0;
    {
        auto wrapped = std::make_unique<YValueDouble>(YValueLink<double>::Initial(0), 0, 1);
        // The wrapped value owns the context, so the count shows how often the value itself was
        // destroyed; the inner block ends the wrapper's life before the check.
        wrapped->SetTextCallback(nullptr, std::make_unique<DeletionCountingContext>(deletions));
        YValueScaleSqr owning(std::move(wrapped));
    }
    EXPECT_EQ(deletions, 1);

    deletions = 0;
    YValueDouble kept(YValueLink<double>::Initial(0), 0, 1);
    kept.SetTextCallback(nullptr, std::make_unique<DeletionCountingContext>(deletions));
    {
        // Borrowing must leave kept alive. Its context goes only at the end of the test, before
        // the counter, which was declared earlier.
        YValueScaleSqr borrowing(kept);
    }
    EXPECT_EQ(deletions, 0);
}
} // namespace
