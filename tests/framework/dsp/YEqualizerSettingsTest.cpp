/*
 * Checks how equaliser settings are written to XML and read back: filter type names, single bands,
 * the whole element, the bound pass stage and the areas. One Store method serves both directions,
 * and the first field of YStoreContext picks writing (true) or reading (false). Band fields at
 * their defaults are mostly left out when written, so the tests count attributes as well as
 * compare values. Reading holds numbers within range and supplies a value where an attribute is
 * missing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/dsp/YEqualizerFilterTypes.h"
#include "framework/dsp/YEqualizerProcessor.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"

namespace
{
using YAudioFilters::FilterType;

// Repeated calls append to one Graph element, and the position of a point there decides which band
// reads it. The returned item belongs to the element; callers use it to overwrite the preset gain
// of 3.
YXMLItem* AddPoint(YXMLItem& element, double x, const char* type)
{
    YXMLItem* point = element.GetOrCreateSubItem("Graph")->AddSubItem("point");
    SetAttributeDouble(*point, "X", x);
    point->SetAttribute("Y", "3");
    point->SetAttribute("type", type);
    return point;
}

TEST(EqualizerSettings, TypeNamesAndSlopes)
{
    EXPECT_EQ(FilterTypeToName(FilterType::LowShelf), YString("LowShelf"));
    EXPECT_EQ(ParseFilterTypeName("lowshelf"), FilterType::LowShelf);
    EXPECT_EQ(ParseFilterTypeName("HIGHPASS6"), FilterType::HighPass6);
    EXPECT_EQ(ParseFilterTypeName("AllPass"), FilterType::Peak); // no band takes it
    EXPECT_EQ(ParseFilterTypeName(""), FilterType::Peak);
    // The slope number is the dB/oct figure divided by 12: 48 gives 4 and 120 gives 10. Case is
    // ignored, but a name with the other filter's prefix gives 0.
    EXPECT_EQ(ParseHighPassTypeName("HP 48"), 4);
    EXPECT_EQ(ParseLowPassTypeName("lp 120"), 10);
    EXPECT_EQ(ParseLowPassTypeName("HP 48"), 0);
    EXPECT_EQ(FormatFilterTypeName(FilterType::LowPass, 1, " "), YString("Low-pass (12 dB/oct)"));
    // The 6 dB type counts in steps of 6, so order 3 reads 3 * 6 = 18 dB/oct. The last argument
    // separates name and slope; a type without a slope, like Notch below, does not use it.
    EXPECT_EQ(FormatFilterTypeName(FilterType::HighPass6, 3, "\n"), YString("High-pass\n(18 dB/oct)"));
    EXPECT_EQ(FormatFilterTypeName(FilterType::Notch, 1, " "), YString("Notch"));
    EXPECT_TRUE(FilterTypeHasGain(FilterType::HighShelf));
    EXPECT_FALSE(FilterTypeHasQ(FilterType::LowPass6));
    EXPECT_FALSE(FilterTypeQAsPercent(FilterType::Peak));
}

TEST(EqualizerSettings, ADefaultBandWritesPositionQTypeAndAnEmptyHarmonicsElement)
{
    YEqualizerBase::BandPoint band;
    band.X = 3.0;
    YXMLItem point("point");
    band.Store(YStoreContext{true, &point});
    // Still four with Enabled, Order and R at their defaults, since those add no attribute.
    EXPECT_EQ(point.Attributes().Count(), 4);
    EXPECT_EQ(point.GetAttributeWithDefault("q", ""), YString("0.707107"));
    EXPECT_EQ(point.GetAttributeWithDefault("type", ""), YString("Peak"));
    const YXMLItem* harmonics = point.FindSubItem("Harmonics");
    ASSERT_NE(harmonics, nullptr);
    EXPECT_EQ(harmonics->Attributes().Count(), 0);

    band.harmonics.flags[0] = false;
    band.harmonics.flags[15] = false;
    band.Enabled = false;
    band.Order = 2;
    band.R = false;
    // Writes into the element that already holds the first save. The harmonics count of 2 below
    // shows that just the flags switched off are stored.
    band.Store(YStoreContext{true, &point});
    EXPECT_EQ(point.FindSubItem("Harmonics")->GetAttributeWithDefault("Item0", ""), YString("0"));
    EXPECT_EQ(point.FindSubItem("Harmonics")->GetAttributeWithDefault("Item15", ""), YString("0"));
    EXPECT_EQ(point.FindSubItem("Harmonics")->Attributes().Count(), 2);
    EXPECT_EQ(point.GetAttributeWithDefault("Enabled", ""), YString("0"));
    EXPECT_EQ(point.GetAttributeWithDefault("R", ""), YString("0"));

    YEqualizerBase::BandPoint back;
    back.Store(YStoreContext{false, &point});
    EXPECT_EQ(back.X, 3.0);
    EXPECT_FALSE(back.Enabled);
    EXPECT_EQ(back.Order, 2);
    EXPECT_FALSE(back.R);
    EXPECT_FALSE(back.harmonics.flags[0]);
    EXPECT_TRUE(back.harmonics.flags[1]);
    EXPECT_FALSE(back.harmonics.flags[15]);
    // The width comes back through the rounded text 0.707107, hence a tolerance instead of
    // equality.
    EXPECT_NEAR(back.width, YEqualizerBase::kDefaultWidth, 1e-6);
}

TEST(EqualizerSettings, LoadingClampsAndFillsDefaults)
{
    // Width runs against Q: 20 is width 0 and 0.05 is width 1, with larger Q held at 20. A missing
    // or NaN q gives width 1, not the default width of a new band.
    struct Case
    {
        const char* q;
        double width;
    } cases[] = {{"20", 0.0}, {"0.05", 1.0}, {nullptr, 1.0}, {"1000", 0.0}, {"nan", 1.0}};
    for (const Case& c : cases)
    {
        YXMLItem point("point");
        if (c.q)
            point.SetAttribute("q", c.q);
        YEqualizerBase::BandPoint band;
        band.Store(YStoreContext{false, &point});
        EXPECT_NEAR(band.width, c.width, 1e-9) << (c.q ? c.q : "missing");
    }

    YXMLItem point("point");
    // Both numbers still fit in 32 bits, so it is the range limit that is tested here and not a
    // failure to parse.
    point.SetAttribute("Order", "2000000000");
    point.SetAttribute("Harmonics.MaxCount", "2147483647");
    YXMLItem* harmonics = point.AddSubItem("Harmonics");
    // A flag can be stored as a child element with a value or as an attribute of Harmonics; both
    // forms have to be read.
    harmonics->AddSubItem("Item3")->SetAttribute("value", "0");
    harmonics->SetAttribute("Item4", "0");
    harmonics->SetAttribute("Item16", "0"); // not a flag
    harmonics->AddSubItem("Item5");         // no value: stays on
    YEqualizerBase::BandPoint band;
    band.Store(YStoreContext{false, &point});
    EXPECT_EQ(band.Order, YEqualizerBase::kMaxOrder);
    EXPECT_FALSE(band.harmonics.flags[3]);
    EXPECT_FALSE(band.harmonics.flags[4]);
    EXPECT_TRUE(band.harmonics.flags[5]);
    point.SetAttribute("Order", "-7");
    band.Store(YStoreContext{false, &point});
    EXPECT_EQ(band.Order, 0);
}

// Three points fill bands 0 to 2 in order. The unknown type AllPass falls back to Peak, and the
// gain of -99 is held at -24.
TEST(EqualizerSettings, ElementRoundTripsAndMissingBandsStayOff)
{
    YXMLItem element("SideChainEq");
    AddPoint(element, 2.0, "lowshelf");
    AddPoint(element, 9.0, "HighPass"); // beyond 20 kHz: clamped
    YXMLItem* third = AddPoint(element, 3.0, "AllPass");
    third->SetAttribute("Y", "-99");
    element.SetAttribute("AutoListenEnabled", "1");

    YEqualizerProcessor eq;
    eq.Store(YStoreContext{false, &element});
    EXPECT_EQ(eq.GetBand(0).type, FilterType::LowShelf);
    EXPECT_TRUE(eq.GetBand(0).Enabled);
    EXPECT_DOUBLE_EQ(eq.GetBand(1).X, YEqualizerBase::kMaxX);
    EXPECT_EQ(eq.GetBand(2).type, FilterType::Peak);
    EXPECT_EQ(eq.GetBand(2).Y, -24.0);
    // Band 3 is on in a new processor, so loading must actively switch off the bands that have no
    // point. Their other fields keep the defaults.
    for (int32_t i = 3; i < YEqualizerBase::kBandCount; ++i)
        EXPECT_FALSE(eq.GetBand(i).Enabled) << i;
    EXPECT_EQ(eq.GetBand(5).type, FilterType::HighShelf); // at its default
    EXPECT_TRUE(eq.listen.AutoListenEnabled);

    YXMLItem saved("SideChainEq");
    eq.Store(YStoreContext{true, &saved});
    // Saving writes a point for each of the six bands, including those that are off; otherwise
    // their position and type would be lost on the way back.
    EXPECT_EQ(saved.FindSubItem("Graph")->SubItems().Count(), 6);
    EXPECT_NE(saved.FindSubItem("Areas"), nullptr);
    for (const char* key : {"HighPassF", "HighPassType", "LowPassF", "LowPassType"})
        EXPECT_FALSE(saved.HasAttribute(key)) << key; // no pass stage bound
    YEqualizerProcessor back;
    back.Store(YStoreContext{false, &saved});
    for (int32_t i = 0; i < YEqualizerBase::kBandCount; ++i)
    {
        // Compared exactly, so the saved text of X must carry enough digits to restore the same
        // double.
        EXPECT_EQ(back.GetBand(i).X, eq.GetBand(i).X);
        EXPECT_EQ(back.GetBand(i).Enabled, eq.GetBand(i).Enabled);
        EXPECT_EQ(back.GetBand(i).type, eq.GetBand(i).type);
    }
}

TEST(EqualizerSettings, BoundPassStageIsStoredAndDesigned)
{
    // The ends of the range, 20 Hz and 20 kHz, mean that the stage is off. These variables are
    // declared before the processor that points to them, so they outlive it.
    double highPass = YEqualizerBase::kMinX;
    double lowPass = YEqualizerBase::kMaxX;
    YEqualizerProcessor eq;
    eq.BindPassFrequencies(&highPass, &lowPass);
    YXMLItem element("SideChainEq");
    eq.Store(YStoreContext{true, &element});
    EXPECT_FALSE(element.HasAttribute("HighPassF")); // at its default
    EXPECT_EQ(element.GetAttributeWithDefault("HighPassType", ""), YString("HP 12"));
    EXPECT_EQ(element.GetAttributeWithDefault("LowPassType", ""), YString("LP 12"));

    // Stored as log10, so 2 means 100 Hz. Loading writes the value through the bound pointer into
    // the local variable.
    element.SetAttribute("HighPassF", "2");
    element.SetAttribute("HighPassType", "HP 48");
    eq.Store(YStoreContext{false, &element});
    EXPECT_EQ(highPass, 2.0);
    EXPECT_EQ(eq.HighPassSlope, 4);
    eq.InitProcessing(48000.0, 1.0);
    const YEqualizerSections& sections = eq.GetDesignedSections();
    EXPECT_TRUE(sections.highPassActive);
    // HP 48 is slope 4, built from four sections of 12 dB/oct each.
    EXPECT_EQ(sections.highPassCount, 4);
    EXPECT_FALSE(sections.lowPassActive); // 20 kHz is off
}

TEST(EqualizerSettings, AreasRoundTripWithTheirDefaults)
{
    YEqualizerAreas areas;
    areas.areas.push_back(std::make_unique<YEqualizerAreas::Area>());
    YXMLItem element("Areas");
    areas.Store(YStoreContext{true, &element});
    // The second save into the same element must replace the items; if it appended them, the count
    // below would be 2.
    areas.Store(YStoreContext{true, &element});
    EXPECT_EQ(element.SubItems().Count(), 1);
    EXPECT_EQ(element.Attributes().Count(), 1);
    EXPECT_EQ(element.GetAttributeWithDefault("MaximizeRows", ""), YString("1"));
    YXMLItem* item = element.FindSubItem("Item");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetAttributeWithDefault("Color", ""), YString("FF000064"));
    EXPECT_EQ(item->GetAttributeWithDefault("Enabled", ""), YString("3"));
    EXPECT_EQ(item->GetAttributeWithDefault("Name", ""), YString("Undefined"));
    EXPECT_EQ(YString::ToDouble(item->FindSubItem("Min")->GetAttributeWithDefault("value", "")), 2.0);

    // Six digits carry no alpha, so FF is added at the low end: 00FF00 becomes 0x00FF00FF. Missing
    // attributes do not give the values of a new object: Enabled reads as 1 where a new area
    // writes 3, and MaximizeRows as false where a new set writes 1.
    item->SetAttribute("Color", "00FF00");
    item->RemoveAttribute("Enabled");
    element.RemoveAttribute("MaximizeRows");
    YEqualizerAreas back;
    back.Store(YStoreContext{false, &element});
    ASSERT_EQ(back.areas.size(), 1u);
    EXPECT_EQ(back.areas[0]->Color, 0x00FF00FFu);
    EXPECT_EQ(back.areas[0]->state, 1);
    EXPECT_FALSE(back.MaximizeRows);
}
} // namespace
