// Blending four settings documents for ABCD morphing: continuous numbers are
// mixed by the corner weights, everything else comes from the nearest corner.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "framework/platform/YXMLItem.h"
#include "plugin/adapter/YSettingsMorph.h"

namespace
{
struct MorphCorner
{
    const char* gain;  // a continuous parameter, written without a point when whole
    const char* mode;  // a name
    const char* bands; // an integer parameter
    const char* depth; // a fraction below the root
};

void FillMorphDocument(YXMLItem& document, const MorphCorner& corner)
{
    document.SetName(YString("settings"));
    document.SetAttribute("parameterGain", YString(corner.gain));
    document.SetAttribute("Mode", YString(corner.mode));
    document.SetAttribute("parameterBands", YString(corner.bands));
    document.GetOrCreateSubItem("LFO0")->SetAttribute("Depth", YString(corner.depth));
}

YString MorphAttribute(const YXMLItem& document, const char* name)
{
    return document.GetAttributeWithDefault(name, YString("absent"));
}

TEST(SettingsMorph, WeightsFollowTheCornersAndSumToOne)
{
    struct Case
    {
        double x, y;
        std::array<double, 4> weights;
    };
    for (const Case& c : {Case{0, 0, {1, 0, 0, 0}}, Case{1, 0, {0, 1, 0, 0}}, Case{0, 1, {0, 0, 1, 0}},
                          Case{1, 1, {0, 0, 0, 1}}, Case{0.5, 0.5, {0.25, 0.25, 0.25, 0.25}}, Case{-3, 7, {0, 0, 1, 0}},
                          Case{std::numeric_limits<double>::quiet_NaN(), 0.25, {0.75, 0, 0.25, 0}}})
    {
        const std::array<double, 4> weights = MorphWeights(c.x, c.y);
        for (size_t i = 0; i < weights.size(); ++i)
            EXPECT_DOUBLE_EQ(weights[i], c.weights[i]) << c.x << "," << c.y << " corner " << i;
    }
}

TEST(SettingsMorph, ContinuousValuesBlendAndTheRestComesFromTheNearestCorner)
{
    YXMLItem a, b, c, d;
    FillMorphDocument(a, {"0", "Normal", "20", "1"});
    FillMorphDocument(b, {"12", "Banks", "40", "0.5"});
    FillMorphDocument(c, {"-6", "Switch", "10", "0"});
    FillMorphDocument(d, {"6", "Trigger", "30", "0.25"});
    const std::vector<YString> continuous{"parameterGain"};
    struct Case
    {
        double x, y;
        const char* gain;
        const char* mode;
        const char* bands;
        const char* depth;
    };
    for (const Case& k : {
             // Whole values of a continuous parameter blend; the integer does not.
             Case{0.25, 0.0, "3", "Normal", "20", "0.875"},
             // C before an equal D.
             Case{0.5, 1.0, "0", "Switch", "10", "0.125"},
             Case{0.5, 0.5, "3", "Normal", "20", "0.4375"},
         })
    {
        SCOPED_TRACE(testing::Message() << k.x << "," << k.y);
        YXMLItem result;
        BlendSettings({&a, &b, &c, &d}, MorphWeights(k.x, k.y), continuous, result);
        EXPECT_EQ(result.GetName(), YString("settings"));
        EXPECT_EQ(MorphAttribute(result, "parameterGain"), YString(k.gain));
        EXPECT_EQ(MorphAttribute(result, "Mode"), YString(k.mode));
        EXPECT_EQ(MorphAttribute(result, "parameterBands"), YString(k.bands));
        ASSERT_NE(result.FindSubItem("LFO0"), nullptr);
        EXPECT_EQ(MorphAttribute(*result.FindSubItem("LFO0"), "Depth"), YString(k.depth));
    }
}

// A value every corner of weight shares is that value to the last bit at
// any point, where a weighted sum would round away from it.
TEST(SettingsMorph, AValueTheCornersShareStaysExact)
{
    const char* kShared = "1.6989700043360187"; // log10(50)
    YXMLItem a, b, c, d;
    FillMorphDocument(a, {kShared, "Normal", "20", "0.1"});
    FillMorphDocument(b, {kShared, "Normal", "20", "0.1"});
    FillMorphDocument(c, {kShared, "Normal", "20", "0.1"});
    FillMorphDocument(d, {"2", "Normal", "20", "0.1"});
    for (const double x : {0.1, 0.3, 0.7, 0.9})
    {
        SCOPED_TRACE(x);
        YXMLItem result;
        BlendSettings({&a, &b, &c, &d}, MorphWeights(x, 0.0), {"parameterGain"}, result);
        EXPECT_EQ(MorphAttribute(result, "parameterGain"), YString(kShared));
        EXPECT_EQ(MorphAttribute(*result.FindSubItem("LFO0"), "Depth"), YString("0.1"));
    }
    // Where D weighs in, its other value blends.
    YXMLItem blended;
    BlendSettings({&a, &b, &c, &d}, MorphWeights(0.5, 0.5), {"parameterGain"}, blended);
    EXPECT_NE(MorphAttribute(blended, "parameterGain"), YString(kShared));
}

TEST(SettingsMorph, ACornerIsAnExactCopyAndAMissingValueIsNeverBlended)
{
    YXMLItem a, b, bare("settings");
    FillMorphDocument(a, {"0.1000000000001", "Normal", "20", "1"});
    FillMorphDocument(b, {"12", "Banks", "40", "0.5"});
    a.FindSubItem("LFO0")->SetText(YString("text"));
    YXMLItem corner;
    BlendSettings({&b, &a, &b, &b}, MorphWeights(1.0, 0.0), {}, corner);
    EXPECT_EQ(MorphAttribute(corner, "parameterGain"), YString("0.1000000000001"));
    EXPECT_EQ(corner.FindSubItem("LFO0")->GetText(), YString("text"));
    EXPECT_EQ(corner.Attributes().Count(), a.Attributes().Count());

    // D holds nothing: every value comes from the nearest corner, which at
    // D itself gives an empty document (the load defaults).
    YXMLItem partial;
    BlendSettings({&a, &b, &b, &bare}, MorphWeights(0.2, 0.2), {"parameterGain"}, partial);
    EXPECT_EQ(MorphAttribute(partial, "parameterGain"), YString("0.1000000000001"));
    EXPECT_EQ(MorphAttribute(*partial.FindSubItem("LFO0"), "Depth"), YString("1"));
    // On the edge A-B the empty D takes no part.
    YXMLItem edge;
    BlendSettings({&a, &b, &b, &bare}, MorphWeights(0.5, 0.0), {"parameterGain"}, edge);
    EXPECT_EQ(MorphAttribute(*edge.FindSubItem("LFO0"), "Depth"), YString("0.75"));
    YXMLItem empty;
    BlendSettings({&a, &b, &b, &bare}, MorphWeights(1.0, 1.0), {"parameterGain"}, empty);
    EXPECT_EQ(empty.Attributes().Count(), 0);
    EXPECT_EQ(empty.SubItems().Count(), 0);
}

TEST(SettingsMorph, SameNamedChildrenMeetByTheirPlaceAmongThatName)
{
    // A and B interleave "c" and "d" differently; B has one "c" fewer.
    YXMLItem a("settings"), b("settings");
    for (const char* value : {"c1.0", "d10.0", "c2.0", "c3.0"})
        a.AddSubItem(YString(value).SubString(0, 1))->SetAttribute("v", YString(value + 1));
    b.AddSubItem("d")->SetAttribute("v", YString("20.0"));
    for (const char* value : {"5.0", "6.0"})
        b.AddSubItem("c")->SetAttribute("v", YString(value));
    YXMLItem blended;
    BlendSettings({&a, &b, &a, &b}, MorphWeights(0.25, 0.0), {}, blended);
    std::vector<std::string> seen;
    for (const YXMLItem* child : blended.SubItems())
        seen.push_back(child->GetName().ToStdString() + "=" + MorphAttribute(*child, "v").ToStdString());
    const std::vector<std::string> expected{"c=2", "d=12.5", "c=3", "c=3.0"};
    EXPECT_EQ(seen, expected);
}

// A 4 KB host state once held three slots of 50,000 empty siblings each,
// which took minutes to blend.
TEST(SettingsMorph, ManySameNamedChildrenBlend)
{
    constexpr int kChildren = 50000;
    std::array<YXMLItem, 3> slots;
    for (YXMLItem& slot : slots)
    {
        slot.SetName(YString("settings"));
        for (int i = 0; i < kChildren; ++i)
            slot.AddSubItem("c");
    }
    slots[1].SubItems()[kChildren - 1]->SetAttribute("v", YString("4.0"));
    slots[2].SubItems()[kChildren - 1]->SetAttribute("v", YString("8.0"));
    YXMLItem blended;
    BlendSettings({&slots[0], &slots[1], &slots[2], nullptr}, MorphWeights(0.5, 0.5), {}, blended);
    ASSERT_EQ(blended.SubItems().Count(), kChildren);
    EXPECT_EQ(MorphAttribute(*blended.SubItems()[kChildren - 1], "v"), YString("absent"));
    YXMLItem edge;
    BlendSettings({&slots[1], &slots[2], &slots[0], nullptr}, MorphWeights(0.5, 0.0), {}, edge);
    EXPECT_EQ(MorphAttribute(*edge.SubItems()[kChildren - 1], "v"), YString("6"));
}
} // namespace
