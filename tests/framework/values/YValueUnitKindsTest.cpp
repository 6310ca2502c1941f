/*
 * Checks values that store a raw number but are typed and shown in a unit such as percent or
 * milliseconds. ParseText and SetText turn typed text into the stored number, and GetText and
 * GetContentAt turn numbers into unit text, while ToText keeps the raw number. A table covers the
 * typed direction, and separate tests cover display, a float variable and clamping.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/values/YValueUnitKinds.h"
#include "tests/support/YStringPrinting.h"

namespace
{
struct UnitCase
{
    const char* kind;
    // A factory rather than a finished value, so a case builds its own fresh value when its turn
    // comes.
    std::function<std::unique_ptr<YValueDouble>()> make;
    const char* typed;
    double stored;
};

TEST(YValueUnitKinds, TypedNumbersAreReadInTheShownUnit)
{
    // The expected numbers follow from the units: 25 / 100 = 0.25, 10^(-6 / 20) = 0.5012 for
    // decibels, -50 / 100 = -0.5, 250 / 1000 = 0.25 and 90 / 360 = 0.25.
    const UnitCase cases[] = {
        {"percents", [] { return std::make_unique<YValuePercents>(YValueLink<double>::Initial(0), 0, 1); }, "25", 0.25},
        {"percents with sign", [] { return std::make_unique<YValuePercents>(YValueLink<double>::Initial(0), 0, 1); },
         "25%", 0.25},
        {"volume", [] { return std::make_unique<YValueVolume>(YValueLink<double>::Initial(1), 0, 1); }, "-6",
         0.5011872336272722},
        {"pan", [] { return std::make_unique<YValuePan>(YValueLink<double>::Initial(0), -1, 1); }, "-50", -0.5},
        {"time", [] { return std::make_unique<YValueTimeMS>(YValueLink<double>::Initial(1), 0, 1); }, "250", 0.25},
        {"degrees", [] { return std::make_unique<YValueDegreesFrom01>(YValueLink<double>::Initial(0), 0, 1); },
         "90 deg", 0.25},
    };
    for (const UnitCase& c : cases)
    {
        auto value = c.make();
        EXPECT_TRUE(value->ParseText(c.typed)) << c.kind;
        EXPECT_NEAR(value->GetValue(), c.stored, 1e-7) << c.kind;
        EXPECT_TRUE(value->IsChanged()) << c.kind;
    }
}

TEST(YValueUnitKinds, DisplayAndContentsUseTheUnitText)
{
    YValuePercents percents(YValueLink<double>::Initial(0.5), 0, 1);
    EXPECT_EQ(percents.GetText(), "50.0%");
    // Formats the number passed in and leaves the value at 0.5, as ToText shows next.
    EXPECT_EQ(percents.GetContentAt(0.25).GetText(), "25.0%");
    EXPECT_EQ(percents.ToText(), "0.500000"); // storage stays the raw number

    YValueVolume volume(YValueLink<double>::Initial(0), 0, 1);
    // Zero has no finite decibel level, so a word is shown instead of a number.
    EXPECT_EQ(volume.GetText(), "silence");
    YValuePan pan(YValueLink<double>::Initial(-0.5), -1, 1);
    EXPECT_EQ(pan.GetText(), "50% left");
    EXPECT_EQ(pan.GetContentAt(1.0).GetText(), "100% right");
    YValueTimeMS time(YValueLink<double>::Initial(0.25), 0, 1);
    EXPECT_EQ(time.GetText(), "250 ms");
}

TEST(YValueUnitKinds, FloatPercentsWorkOnAFloatVariable)
{
    float variable = 0.5f;
    YValuePercentsF percents(YValueLink<float>::Over(variable), 0, 1);
    EXPECT_EQ(percents.GetText(), "50.0%");
    EXPECT_TRUE(percents.SetText("12.5"));
    // 12.5 / 100 = 0.125 is a power of two and exact in a float, so an exact comparison works.
    EXPECT_EQ(variable, 0.125f);
    EXPECT_EQ(percents.GetContentAt(0.5).GetText(), "50.0%");
}

TEST(YValueUnitKinds, TypedValuesAreClamped)
{
    YValuePercents percents(YValueLink<double>::Initial(0.5), 0, 1);
    EXPECT_TRUE(percents.ParseText("250"));
    EXPECT_EQ(percents.GetValue(), 1.0);
    // "250" means 2.5 and was clamped to 1.0; "100" means that same 1.0. The result therefore
    // tells whether the number changed, not whether the text could be read.
    EXPECT_FALSE(percents.ParseText("100"));
}
} // namespace
