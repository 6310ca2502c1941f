/*
 * Pins down the conversions of colours to and from hex text and 8-bit HSV, and the parsing of
 * names for colour operations, bitmap fills and alignments. Most tests run a table of inputs
 * against exact results, including the rounding of the integer arithmetic. The name parsers share
 * case-insensitive matching but differ on unknown names: operations and fills throw, alignments
 * fall back to their first value.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/core/YException.h"
#include "gui/drawing/YAlignmentNames.h"
#include "gui/drawing/YColor.h"
#include "gui/drawing/YColorOp.h"

// Every channel takes two digits with a leading zero where needed, so 1 is written as 01 and the
// text has eight digits.
TEST(YColor, HexTextIsRGBAInUpperCaseDigits)
{
    EXPECT_EQ(ColorToHexText(YColor(1, 2, 255, 128)).ToStdString(), "0102FF80");
    EXPECT_EQ(ColorToHexText(YColor(255, 255, 255, 255)).ToStdString(), "FFFFFFFF");
    EXPECT_EQ(ColorToHexText(YColor(0, 0, 0, 0)).ToStdString(), "00000000");
}

TEST(YColor, HexTextOfEightDigitsHasAlphaOthersAreOpaque)
{
    const struct
    {
        const char* text;
        YColor expected;
    } cases[] = {
        {"FF8000", YColor(255, 128, 0, 255)},
        {"FF800040", YColor(255, 128, 0, 64)},
        {"ff800040", YColor(255, 128, 0, 64)},
        {"0FF8000", YColor(255, 128, 0, 255)}, // seven digits: the six-digit form
        {"", YColor(0, 0, 0, 255)},
        {"xyz", YColor(0, 0, 0, 255)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ColorFromHexText(c.text), c.expected);
    }
    // Writing and reading back is exact, alpha included, because the written form has eight
    // digits.
    EXPECT_EQ(ColorFromHexText(ColorToHexText(YColor(9, 8, 7, 6))), YColor(9, 8, 7, 6));
}

// The full hue circle is mapped to one byte, so green at a third is 85 and blue at two thirds is
// 170. For (100, 50, 0) a twelfth of the circle, 21.25, is cut to 21. Greys have no hue and report
// 0.
TEST(YColor, ToHSVTable)
{
    const struct
    {
        YColor color;
        YColorHSV expected;
    } cases[] = {
        {YColor(255, 0, 0), {0, 255, 255}},   {YColor(0, 255, 0), {85, 255, 255}},
        {YColor(0, 0, 255), {170, 255, 255}}, {YColor(255, 0, 10), {255, 255, 255}}, // -1 wraps
        {YColor(77, 77, 77, 3), {0, 0, 77}},  {YColor(0, 0, 0), {0, 0, 0}},
        {YColor(100, 50, 0), {21, 255, 100}},
    };
    for (const auto& c : cases)
    {
        const YColorHSV hsv = ColorToHSV(c.color);
        // Cast to int because GoogleTest would print byte values as characters.
        EXPECT_EQ(int(hsv.h), int(c.expected.h));
        EXPECT_EQ(int(hsv.s), int(c.expected.s));
        EXPECT_EQ(int(hsv.v), int(c.expected.v));
    }
}

// The hue circle is split into sectors 43 steps wide, hence the pair 42 and 43 on either side of a
// border. The way back is not exact: hue 85, measured from pure green, returns with red 1.
TEST(YColor, FromHSVTableKeepsAlpha)
{
    const struct
    {
        YColorHSV hsv;
        YColor expected;
    } cases[] = {
        {{0, 255, 255}, YColor(255, 0, 0, 7)},
        {{85, 255, 255}, YColor(1, 255, 0, 7)},
        {{170, 255, 255}, YColor(0, 3, 255, 7)},
        {{123, 0, 99}, YColor(99, 99, 99, 7)},    // no saturation: grey whatever the hue
        {{42, 255, 255}, YColor(255, 252, 0, 7)}, // end of sector 0
        {{43, 255, 255}, YColor(253, 255, 0, 7)}, // start of sector 1
    };
    for (const auto& c : cases)
    {
        // The starting channels 1, 2, 3 must all be replaced, while alpha 7 must survive.
        YColor color(1, 2, 3, 7);
        ColorFromHSV(color, c.hsv);
        EXPECT_EQ(color, c.expected) << int(c.hsv.h) << "," << int(c.hsv.s) << "," << int(c.hsv.v) << " -> "
                                     << int(color.r) << "," << int(color.g) << "," << int(color.b);
    }
}

TEST(YColor, InvertBrightnessKeepsChannelRatiosAndAlpha)
{
    YColor color(100, 50, 0, 9);
    InvertColorBrightness(color);
    // The largest channel goes from 100 to 155 and the others scale with it: 50 * 155 / 100 =
    // 77.5, cut to 77.
    EXPECT_EQ(color, YColor(155, 77, 0, 9));
    // Black has no channel ratio to keep and turns into plain white.
    YColor black(0, 0, 0, 1);
    InvertColorBrightness(black);
    EXPECT_EQ(black, YColor(255, 255, 255, 1));
    YColor white(255, 255, 255, 255);
    InvertColorBrightness(white);
    EXPECT_EQ(white, YColor(0, 0, 0, 255));
}

TEST(YColorOp, NamesParseIgnoringCaseEmptyGivesDefault)
{
    EXPECT_EQ(ParseColorOpName(""), YColorOp::Alphablend);
    EXPECT_EQ(ParseColorOpName("addandoverflow"), YColorOp::AddAndOverflow);
    EXPECT_EQ(ParseColorOpName("None"), YColorOp::None);
    EXPECT_EQ(ParseColorOpName("INCCONTRAST"), YColorOp::IncContrast);
    // The names must stand in the table in the order of the enum's values, so that each of the 17
    // parses back to its own index.
    for (int op = 0; op <= 16; ++op)
        EXPECT_EQ(int(ParseColorOpName(kColorOpNames[op])), op);
    EXPECT_EQ(ParseBitmapFillName(""), YBitmapFill::Stretch);
    EXPECT_EQ(ParseBitmapFillName("Disabled"), YBitmapFill::Disabled);
    EXPECT_EQ(ParseBitmapFillName("vpattern"), YBitmapFill::VPattern);
    // The value 5, made by a cast, also has to count as disabled.
    EXPECT_TRUE(IsBitmapFillDisabled(YBitmapFill(5)));
    EXPECT_FALSE(IsBitmapFillDisabled(YBitmapFill::Pattern));
}

TEST(YColorOp, UnknownNamesThrowTheirMessage)
{
    try
    {
        ParseColorOpName("Blend");
        // Reached only if nothing was thrown; FAIL then ends the test at once.
        FAIL();
    }
    catch (const YException& e)
    {
        // The message repeats the rejected name as it was given.
        EXPECT_EQ(e.GetMessage().ToStdString(), "Invalid YColorOp identifier to parse (Blend).");
    }
    try
    {
        ParseBitmapFillName("Tile");
        FAIL();
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage().ToStdString(), "Invalid YBitmapFill identifier to parse (Tile).");
    }
}

TEST(YAlignmentNames, ParseIgnoringCaseUnknownGivesFirst)
{
    EXPECT_EQ(ParseHorizontalAlignmentName("center"), YHorizontalAlignment::Center);
    EXPECT_EQ(ParseHorizontalAlignmentName("RIGHT"), YHorizontalAlignment::Right);
    // Unlike the parsers above, this one accepts an unknown name without throwing.
    EXPECT_EQ(ParseHorizontalAlignmentName("middle"), YHorizontalAlignment::Left);
    EXPECT_EQ(ParseHorizontalAlignmentName(""), YHorizontalAlignment::Left);
    EXPECT_EQ(ParseVerticalAlignmentName("Bottom"), YVerticalAlignment::Bottom);
    EXPECT_EQ(ParseVerticalAlignmentName("cEnTeR"), YVerticalAlignment::Center);
    // A horizontal name means nothing to the vertical parser, so it gives Top.
    EXPECT_EQ(ParseVerticalAlignmentName("left"), YVerticalAlignment::Top);
}
