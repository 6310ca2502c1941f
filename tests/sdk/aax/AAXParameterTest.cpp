/*
 * Checks how a parameter joins its taper, which maps a value to 0 to 1 and back, with its display
 * delegate, which does the same for text. A float gain covers rounding, clamping, short texts and
 * parsing; a bool bypass covers the switch at one half, its two texts and its short names. Neither
 * has an automation delegate, so a set takes effect at once.
 */
#include "sdk/aax/AAX_CParameter.h"

#include <gtest/gtest.h>

TEST(AAXParameterTest, LinearFloatParameterRoundsToItsPrecisionAndShowsThreeDecimals)
{
    AAX_CParameter<float> gain("0", AAX_CString("Gain"), 0.25f, AAX_CLinearTaperDelegate<float>(0.0f, 1.0f),
                               AAX_CNumberDisplayDelegate<float, 3, 0>(), true);
    AAX_CString text;
    ASSERT_TRUE(gain.GetValueString(&text));
    EXPECT_EQ("0.250", text.StdString());
    ASSERT_TRUE(gain.GetValueString(3, &text)); // decimals go first
    EXPECT_EQ("0.2", text.StdString());

    gain.SetNormalizedValue(0.12345); // no automation delegate: set at once, to 1/1000
    EXPECT_FLOAT_EQ(0.123f, gain.GetValue());
    // A normalised value above 1 is clamped, giving the taper's upper end.
    gain.SetNormalizedValue(7.0);
    EXPECT_EQ(1.0f, gain.GetValue());

    double normalized = 0;
    // The leading space and the unit after the number are skipped; a text without a number is
    // refused.
    ASSERT_TRUE(gain.GetNormalizedValueFromString(AAX_CString(" 0.5 dB"), &normalized));
    EXPECT_DOUBLE_EQ(0.5, normalized);
    EXPECT_FALSE(gain.GetNormalizedValueFromString(AAX_CString("loud"), &normalized));

    float f = 0;
    bool b = false;
    EXPECT_TRUE(gain.GetValueAsFloat(&f));
    EXPECT_FALSE(gain.GetValueAsBool(&b));
}

TEST(AAXParameterTest, BinaryBypassParameterMapsHalfwayAndShowsItsTexts)
{
    AAX_CParameter<bool> bypass(cDefaultMasterBypassID, AAX_CString("Master Bypass"), false,
                                AAX_CBinaryTaperDelegate<bool>(), AAX_CBinaryDisplayDelegate<bool>("bypass", "on"),
                                true);
    EXPECT_EQ(2u, bypass.GetNumberOfSteps());
    AAX_CString text;
    bypass.GetStringFromNormalizedValue(0.49, text);
    EXPECT_EQ("bypass", text.StdString());
    bypass.GetStringFromNormalizedValue(0.5, 2, text);
    EXPECT_EQ("on", text.StdString());
    EXPECT_TRUE(bypass.SetValueFromString(AAX_CString("ON")));
    EXPECT_TRUE(bypass.GetValue());
    EXPECT_EQ(1.0, bypass.GetNormalizedValue());

    bypass.AddShortenedName(AAX_CString("MByp"));
    bypass.AddShortenedName(AAX_CString("Mast Byp"));
    // The full name has 13 characters, so at 12 the longest short name that fits is chosen, and at
    // 5 the four-letter one.
    EXPECT_EQ("Mast Byp", bypass.ShortenedName(12).StdString());
    EXPECT_EQ("MByp", bypass.ShortenedName(5).StdString());
    EXPECT_EQ("MByp", bypass.ShortenedName(2).StdString()); // none fits: the shortest
    EXPECT_EQ("Master Bypass", bypass.ShortenedName(13).StdString());
}
