/*
 * Checks how a parameter describes itself, holds a normalized value and turns it into text and
 * back, and how a container stores and finds parameters. The Text and Parse helpers wrap the
 * UTF-16 buffers of the interface so that the tests can compare plain UTF-8 strings. Several tests
 * deal with where the texts live: a parameter may refer to text kept elsewhere or own a copy, and
 * its description must read the same either way. The container tests rely on this by comparing its
 * parameters with ones made alone.
 */
#include "sdk/vst3/Parameter.h"
#include "sdk/vst3/Vst3Strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// The buffer starts zeroed, so it reads as an empty string if toString writes nothing; 128 is the
// full length of a String128.
std::string Text(const Parameter& parameter, ParamValue value)
{
    String128 text{};
    parameter.toString(value, text);
    return Utf16ToUtf8(text, 128);
}

// Gives nullopt when fromString refuses the text. The starting value of -1 lies outside the
// normalized range, so a success that forgot to set the value would show up in the comparison.
std::optional<ParamValue> Parse(const Parameter& parameter, std::string_view text)
{
    String128 wide{};
    Utf8ToUtf16(text, wide, 128);
    ParamValue value = -1;
    if (!parameter.fromString(wide, value))
        return std::nullopt;
    return value;
}

TEST(Vst3Parameter, DescriptionAndValue)
{
    // The constructor takes title, identifier, units, default value, step count, flags, unit and
    // short title, in that order; addParameter on the container orders them differently.
    Parameter parameter(u"Width", 7, u"%", 0.25, 0, ParameterInfo::kCanAutomate, kRootUnitId, u"Wd");
    const ParameterInfo info = parameter.getInfo();
    EXPECT_EQ(info.id, 7u);
    EXPECT_EQ(Utf16ToUtf8(info.title, 128), "Width");
    EXPECT_EQ(Utf16ToUtf8(info.shortTitle, 128), "Wd");
    EXPECT_EQ(Utf16ToUtf8(info.units, 128), "%");
    EXPECT_EQ(info.defaultNormalizedValue, 0.25);
    EXPECT_EQ(parameter.getNormalized(), 0.25);

    // The result tells whether the stored value changed, after clamping to 0..1: 1.5 is stored as
    // 1.0 and differs from 0.25, so it is true, while setting 1.0 again is false.
    EXPECT_TRUE(parameter.setNormalized(1.5));
    EXPECT_EQ(parameter.getNormalized(), 1.0);
    EXPECT_FALSE(parameter.setNormalized(1.0)) << "unchanged";
    // NaN fails ordinary range comparisons, so it has to be refused explicitly; the old value
    // stays.
    EXPECT_FALSE(parameter.setNormalized(std::nan("")));
    EXPECT_EQ(parameter.getNormalized(), 1.0);
    EXPECT_TRUE(parameter.setNormalized(-3));
    EXPECT_EQ(parameter.getNormalized(), 0.0);
    // Without an override the plain value is the normalized value itself.
    EXPECT_EQ(parameter.toPlain(0.3), 0.3);
}

// A description made from a host-layout record gives the same record back,
// its texts cut at 127 units and terminated.
TEST(Vst3Parameter, DescriptionRoundTrip)
{
    ParameterInfo source{};
    source.id = 9;
    // Fills the whole array of 128 units, so a copy that looked for a terminator without a limit
    // would run into the next field.
    std::fill(std::begin(source.title), std::end(source.title), u'x'); // no terminator
    source.units[0] = u'd';
    source.units[1] = u'B';
    source.stepCount = 3;
    source.defaultNormalizedValue = 1.0 / 3.0;
    source.unitId = 2;
    source.flags = ParameterInfo::kIsList;
    const ParameterInfo info = Parameter(source).getInfo();
    EXPECT_EQ(info.id, 9u);
    EXPECT_EQ(std::u16string(info.title), std::u16string(127, u'x'));
    EXPECT_EQ(Utf16ToUtf8(info.units, 128), "dB");
    EXPECT_EQ(info.shortTitle[0], 0);
    EXPECT_EQ(info.stepCount, 3);
    EXPECT_EQ(info.defaultNormalizedValue, 1.0 / 3.0);
    EXPECT_EQ(info.unitId, 2);
    EXPECT_EQ(info.flags, ParameterInfo::kIsList);
}

// Kept texts laid one after another are referred to; texts apart, or a
// parameter made alone, take copies, so a description never reads a
// buffer that changed or went after construction.
TEST(Vst3Parameter, KeepsTextsInARunAndCopiesTheRest)
{
    // The run holds "Gain" at 0 to 3, "dB" at 4 and 5 and "Gn" at 6 and 7, with no gaps. It is a
    // writable array so that the test can change it under the parameter later.
    char16_t run[] = u"GaindBGn";
    const std::u16string_view all(run, 8);
    const Parameter kept(Parameter::KeptTexts{all.substr(0, 4), all.substr(4, 2), all.substr(6, 2)}, 1, 0.5, 0,
                         ParameterInfo::kCanAutomate, kRootUnitId);
    // Two separate strings are not adjacent in memory, so these texts must be copied although they
    // are passed as KeptTexts.
    std::u16string title = u"Gain";
    std::u16string units = u"dB";
    const Parameter apart(Parameter::KeptTexts{title, units, {}}, 2, 0.5, 0, ParameterInfo::kCanAutomate, kRootUnitId);
    ParameterInfo source{};
    Utf8ToUtf16("Depth", source.title, 128);
    Utf8ToUtf16("%", source.units, 128);
    const Parameter alone(source);
    // The sources are overwritten only after construction; a parameter still looking at them would
    // now read "Lost" and "--", or an empty title.
    title = u"Lost";
    units = u"--";
    source = ParameterInfo{};
    EXPECT_EQ(Utf16ToUtf8(apart.getInfo().title, 128), "Gain");
    EXPECT_EQ(Utf16ToUtf8(apart.getInfo().units, 128), "dB");
    EXPECT_EQ(Utf16ToUtf8(alone.getInfo().title, 128), "Depth");
    EXPECT_EQ(Utf16ToUtf8(alone.getInfo().units, 128), "%");
    // Has the same lengths as the first run, 4, 2 and 2 units, so the stored positions now give
    // "Loud", "VU" and "Dp".
    const std::u16string_view changed = u"LoudVUDp";
    std::copy(changed.begin(), changed.end(), run);
    EXPECT_EQ(Utf16ToUtf8(kept.getInfo().title, 128), "Loud") << "the run is referred to, not copied";
    EXPECT_EQ(Utf16ToUtf8(kept.getInfo().units, 128), "VU");
    EXPECT_EQ(Utf16ToUtf8(kept.getInfo().shortTitle, 128), "Dp");
}

// The test program runs under a decimal-comma locale; the texts ignore it.
TEST(Vst3Parameter, DefaultTexts)
{
    Parameter continuous(u"Gain", 1);
    EXPECT_EQ(Text(continuous, 0.5), "0.5000");
    EXPECT_EQ(Parse(continuous, "0.25"), 0.25);
    // A leading space and a plus sign are accepted, and the 2 is clamped to 1.0 rather than
    // refused.
    EXPECT_EQ(Parse(continuous, " +2"), 1.0);
    EXPECT_EQ(Parse(continuous, "half"), std::nullopt);
    EXPECT_EQ(Parse(continuous, ""), std::nullopt);
    EXPECT_EQ(Parse(continuous, "nan"), std::nullopt);

    // The step count of 1 selects the On and Off texts. The middle belongs to Off: 0.5 is still
    // "Off" and only a value above it is "On".
    Parameter toggle(u"Bypass", 2, u"", 0, 1, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass);
    EXPECT_EQ(Text(toggle, 0.5), "Off");
    EXPECT_EQ(Text(toggle, 0.500001), "On");
    EXPECT_EQ(Parse(toggle, "On"), 1.0);
    EXPECT_EQ(Parse(toggle, "Off"), 0.0);
}

TEST(Vst3ParameterContainer, FindsByIndexAndIdAndRefusesTakenIds)
{
    ParameterContainer container;
    // The arguments here are title, units, step count, default value, flags and identifier.
    Parameter* gain = container.addParameter(u"Gain", u"dB", 0, 0.5, ParameterInfo::kCanAutomate, 0);
    Parameter* bypass = container.addParameter(u"Bypass", u"", 1, 0, ParameterInfo::kIsBypass, 32767);
    ASSERT_NE(gain, nullptr);
    ASSERT_NE(bypass, nullptr);
    // Identifier 0 belongs to gain, so the container returns null and keeps its count at 2; an
    // empty pointer is refused the same way.
    EXPECT_EQ(container.addParameter(u"Again", u"", 0, 0, 0, 0), nullptr);
    EXPECT_EQ(container.addParameter(std::unique_ptr<Parameter>()), nullptr);
    EXPECT_EQ(container.getParameterCount(), 2);
    EXPECT_EQ(container.getParameterByIndex(1), bypass);
    EXPECT_EQ(container.getParameter(32767), bypass);
    EXPECT_EQ(container.getParameter(0), gain);
    EXPECT_EQ(container.getParameter(5), nullptr);
    EXPECT_EQ(container.getParameterByIndex(-1), nullptr);
    EXPECT_EQ(container.getParameterByIndex(2), nullptr);
    container.removeAll();
    EXPECT_EQ(container.getParameterCount(), 0);
    EXPECT_EQ(container.getParameter(0), nullptr);
}

// The container keeps its parameters' texts in its own store, across many
// blocks of it: each description reads as a parameter made alone gives it,
// whatever order the identifiers come in.
TEST(Vst3ParameterContainer, KeptTextsDescribeAsOwnTexts)
{
    ParameterContainer container;
    const std::u16string longTitle(300, u'q');
    // Even identifiers rise from 0 to 2998 while odd positions give 5999 falling to 3001, so the
    // two halves never collide and the container can't depend on sorted insertion.
    std::vector<ParamID> ids;
    for (ParamID id = 0; id < 3000; ++id)
        ids.push_back(id % 2 == 0 ? id : 6000 - id); // rising and falling
    for (ParamID id : ids)
    {
        // Titles run from 10 to 59 units, so the texts in the store vary in length; identifier 4
        // gets one of 300 units, beyond what a description can hold.
        const std::u16string title = id == 4 ? longTitle : u"Parameter " + std::u16string(id % 50, u'x');
        ASSERT_NE(container.addParameter(title, u"Hz", 3, 0.25, ParameterInfo::kIsList, id, 2, u"P"), nullptr);
    }
    EXPECT_EQ(container.addParameter(u"Again", u"", 0, 0, 0, 5999), nullptr);
    ASSERT_EQ(container.getParameterCount(), 3000);
    // A step of 7 visits both even and odd positions, and so both the rising and the falling
    // identifiers.
    for (int32 i = 0; i < container.getParameterCount(); i += 7)
    {
        const ParameterInfo kept = container.getParameterByIndex(i)->getInfo();
        const ParamID id = ids[size_t(i)];
        EXPECT_EQ(container.getParameter(id), container.getParameterByIndex(i));
        const std::u16string title = id == 4 ? longTitle : u"Parameter " + std::u16string(id % 50, u'x');
        const ParameterInfo alone = Parameter(title, id, u"Hz", 0.25, 3, ParameterInfo::kIsList, 2, u"P").getInfo();
        // Compares the records as raw memory, so the units after each text's terminator have to
        // agree too, not just the visible strings.
        EXPECT_EQ(std::memcmp(&kept, &alone, sizeof kept), 0) << i;
    }
    // Identifier 4 sits at index 4, which the steps of 7 pass over, so its cut to 127 units is
    // checked here.
    EXPECT_EQ(std::u16string(container.getParameter(4)->getInfo().title), longTitle.substr(0, 127));
}
} // namespace
