/*
 * Checks the parsers that turn names from GUI descriptions into enumeration values. One table runs
 * them all through a common function pointer type, with small adapters where a parser returns
 * something other than int32_t. A name is matched without regard to case and gives its position in
 * its name table. Unknown icon and cursor names give 0, while an unknown alignment throws an
 * exception that quotes it.
 */
#include <gtest/gtest.h>

#include "framework/core/YException.h"
#include "gui/control/content/YGuiEnumerations.h"

namespace
{
struct NameCase
{
    const char* text;
    int32_t (*parse)(const YString&);
    int32_t expected;
};

// The parser is a template argument, so each instance is an ordinary function whose address fits
// NameCase::parse.
template <class Enum, Enum (*Parse)(const YString&)>
int32_t AsInt(const YString& text)
{
    return int32_t(Parse(text));
}

int32_t Alignment(const YString& text)
{
    return ParseAlignmentName(text);
}

TEST(YGuiEnumerations, NamesParseToTheirPositionIgnoringCase)
{
    // Alignment positions are also sums of edge bits: "left,top" is 1 + 4 = 5 and "right,bottom"
    // is 2 + 8 = 10.
    const NameCase cases[] = {
        {"left,top", Alignment, 5},
        {"LEFT,TOP", Alignment, 5},
        {"Left,Top", Alignment, 5},
        {"yyy", Alignment, 3},
        {"xxx", Alignment, 7},
        {"right,bottom", Alignment, 10},
        {"", Alignment, 0},
        {"MaxStdIconSizeX", AsInt<YStdSize, ParseStdSizeName>, 18},
        {"windowbordersizey", AsInt<YStdSize, ParseStdSizeName>, 25},
        {"book", ParseStdIconName, 144},
        {"no-such-icon", ParseStdIconName, 0},
        {"Horizontal double inverted", AsInt<YGradientType, ParseGradientTypeName>, 7},
        {"horizontal double inverted", AsInt<YGradientType, ParseGradientTypeName>, 7},
        {"Triangle exterior", AsInt<YCornerType, ParseCornerTypeName>, 3},
        {"by the parent", AsInt<YInversion, ParseInversionName>, 2},
        {"menubar", AsInt<YControlType, ParseControlTypeName>, 21},
        {"Large", AsInt<YCaptionType, ParseCaptionTypeName>, 3},
        {"cancel", AsInt<YModalValue, ParseModalValueName>, 2},
        {"grayed", AsInt<YCheckBoxState, ParseCheckBoxStateName>, 2},
        {"hollow", AsInt<YStdCursor, ParseStdCursorName>, 13},
        {"misspelt", AsInt<YStdCursor, ParseStdCursorName>, 0},
        {"large4", AsInt<YStdFont, ParseStdFontName>, 7},
        {"exclamation", AsInt<YStdBitmap, ParseStdBitmapName>, 4},
        {"blue", AsInt<YStdColor, ParseStdColorName>, 4},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(c.parse(c.text), c.expected) << c.text;
}

TEST(YGuiEnumerations, AnUnknownPlacementNameIsRefusedWithItsText)
{
    // Names must match in full: the space after the comma is enough for a refusal.
    for (const char* text : {"left, top", "middle"})
    {
        try
        {
            ParseAlignmentName(text);
            ADD_FAILURE() << text;
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.GetMessage().ToStdString(),
                      std::string("Invalid YAlignment identifier to parse (") + text + ").");
        }
    }
}

TEST(YGuiEnumerations, TablesHaveTheirSizes)
{
    // Since values are positions, the last name has the value size - 1, such as 10 for
    // "right,bottom"; an entry added or lost shifts those after it.
    EXPECT_EQ(std::size(kAlignmentNames), 11u);
    EXPECT_EQ(std::size(kStdSizeNames), 26u);
    EXPECT_EQ(std::size(kGradientTypeNames), 8u);
    EXPECT_EQ(std::size(kCornerTypeNames), 4u);
    EXPECT_EQ(std::size(kInversionNames), 4u);
}
} // namespace
