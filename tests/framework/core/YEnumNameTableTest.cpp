/*
 * Checks the tables that map enumeration names to their indexes. A table hashes a prefix of each
 * name, resolves collisions through chains, and confirms a hit by comparing the whole text. One
 * group of tests runs over the real name lists gathered by AllTables, pinning prefix lengths and
 * chain lengths; the others use small lists to show hashing, edge cases and parsing. Adding or
 * renaming an entry in a real list can therefore change the expected numbers here.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "framework/core/YAdapterEnumNames.h"
#include "framework/core/YEnumNameTable.h"
#include "framework/core/YGuiEnumNames.h"
#include "framework/core/YLocaleNames.h"
#include "tests/support/YExceptionTesting.h"
#include "tests/support/YStringPrinting.h"

namespace
{
struct TableCase
{
    const char* label;
    // A reference is enough, because GetEnumNameTable hands out one lasting table per list.
    const YEnumNameTable& table;
    int32_t count;
    int32_t prefixLength;
    int32_t longestChain;
};

// The name list is itself the template argument, so each list selects its own table. The size
// check runs whenever a case is built, and a mismatch is reported without stopping the remaining
// cases.
template <const auto& kNames>
TableCase Case(const char* label, int32_t count, int32_t prefixLength, int32_t longestChain)
{
    EXPECT_EQ(int32_t(std::size(kNames)), count) << label;
    return {label, GetEnumNameTable<kNames>(), count, prefixLength, longestChain};
}

std::vector<TableCase> AllTables()
{
    return {
        Case<kLFOEnvelopeModeNames>("LFOEnvelopeMode", 2, 1, 2),
        Case<kLFORandomModeNames>("LFORandomMode", 2, 1, 2),
        Case<kMultiParameterValueModeNames>("MultiParameterValueMode", 2, 1, 2),
        Case<kEditorControlKindNames>("EditorControlKind", 3, 1, 1),
        Case<kHorizontalObjectLayoutNames>("HorizontalObjectLayout", 3, 1, 2),
        Case<kVerticalObjectLayoutNames>("VerticalObjectLayout", 3, 2, 2),
        Case<kCheckBoxStateNames>("CheckBoxState", 3, 1, 2),
        Case<kLFOFollowerModeNames>("LFOFollowerMode", 4, 3, 2),
        Case<kMultiParameterModeNames>("MultiParameterMode", 4, 1, 2),
        Case<kCaptionTypeNames>("CaptionType", 4, 1, 2),
        Case<kRangeModeNames>("RangeMode", 5, 2, 3),
        Case<kLFOModeNames>("LFOMode", 5, 2, 3),
        Case<kModalValueNames>("ModalValue", 5, 2, 2),
        Case<kStdBitmapNames>("StdBitmap", 5, 2, 2),
        Case<kStdColorNames>("StdColor", 5, 2, 2),
        Case<kLFOEnvelopeActionNames>("LFOEnvelopeAction", 6, 7, 2),
        Case<kNoteControllerModeNames>("NoteControllerMode", 6, 1, 2),
        Case<kThreadPriorityNames>("ThreadPriority", 7, 1, 2),
        Case<kStdFontNames>("StdFont", 8, 6, 2),
        Case<kStdCursorNames>("StdCursor", 14, 5, 3),
        Case<kControlTypeNames>("ControlType", 22, 1, 3),
        Case<kLocaleLanguageNames>("LocaleLanguage", 142, 9, 4),
        Case<kStdIconNames>("StdIcon", 145, 8, 4),
        Case<kLocaleCountryNames>("LocaleCountry", 241, 10, 4),
    };
}

TEST(YEnumNameTable, TablesBuildWithTheirPrefixLengthsAndChains)
{
    for (const TableCase& c : AllTables())
    {
        EXPECT_EQ(c.table.GetCount(), c.count) << c.label;
        EXPECT_EQ(c.table.GetPrefixLength(), c.prefixLength) << c.label;
        EXPECT_EQ(c.table.GetLongestChain(), c.longestChain) << c.label;
    }
}

TEST(YEnumNameTable, EveryNameIsFoundInAnyLetterCase)
{
    for (const TableCase& c : AllTables())
    {
        for (int32_t i = 0; i < c.count; ++i)
        {
            const YString name(c.table.GetName(i));
            EXPECT_EQ(c.table.Find(name), i) << c.label << " " << name.ToStdString();
            EXPECT_EQ(c.table.Find(name.ToUpperASCII()), i) << c.label << " " << name.ToStdString();
            EXPECT_EQ(c.table.Find(name.ToLowerASCII()), i) << c.label << " " << name.ToStdString();
            // For a name at least as long as the hashed prefix, the added character leaves the
            // hash unchanged, so only the comparison of the whole text can reject it.
            YString longer(name);
            longer.AppendChar(u'#');
            EXPECT_EQ(c.table.Find(longer), YEnumNameTable::kNotFound) << c.label << " " << name.ToStdString();
        }
    }
}

TEST(YEnumNameTable, WholeTextsMustMatch)
{
    const YEnumNameTable& modes = GetEnumNameTable<kNoteControllerModeNames>();
    // Entries 2 and 3 both begin with "On/Off" and this table hashes a single character, so the
    // two share a chain and only the full comparison separates them.
    EXPECT_EQ(modes.Find("On/Off (all octaves)"), 3);
    EXPECT_EQ(modes.Find("on/off"), 2);
    EXPECT_EQ(modes.Find("On/Of"), YEnumNameTable::kNotFound);

    const YEnumNameTable& colors = GetEnumNameTable<kStdColorNames>();
    EXPECT_EQ(colors.Find("RED"), 2);
    EXPECT_EQ(colors.Find("Red"), 2);
    // A text cut short at an embedded terminator is not the name.
    EXPECT_EQ(colors.Find(YString::FromWide(u"red\0x", 5)), YEnumNameTable::kNotFound);
}

TEST(YEnumNameTable, AccentsBeyondTheHashedPrefixAreIgnored)
{
    const YEnumNameTable& icons = GetEnumNameTable<kStdIconNames>();
    ASSERT_EQ(icons.GetPrefixLength(), 8);
    // The accent is on the eleventh character, beyond the 8 that are hashed, so the hash still
    // matches and the comparison then ignores the accent.
    EXPECT_EQ(icons.Find(W(u"clipboardcöpy")), 69);
}

TEST(YEnumNameTable, HashFoldsASCIICaseAndSignExtendsTheLowByte)
{
    // The hash starts at 1 and XORs in each character times its index plus 5. For "a" that is 97 *
    // 5 = 485, and 1 ^ 485 = 484; a following "b" adds 98 * 6 = 588, giving 936.
    EXPECT_EQ(YEnumNameTable::HashName("a", 4), 1u ^ (97u * 5u));
    EXPECT_EQ(YEnumNameTable::HashName("A", 4), YEnumNameTable::HashName("a", 4));
    EXPECT_EQ(YEnumNameTable::HashName("ab", 4), 1u ^ (97u * 5u) ^ (98u * 6u));
    // Only the prefix is read.
    EXPECT_EQ(YEnumNameTable::HashName("abc", 2), YEnumNameTable::HashName("abd", 2));
    // U+00E9 keeps its low byte 0xE9, which counts as -23.
    EXPECT_EQ(YEnumNameTable::HashName(W(u"é"), 4), 1u ^ uint32_t(-23 * 5));
    // With no character to read, the starting value 1 remains.
    EXPECT_EQ(YEnumNameTable::HashName("", 4), 1u);
    EXPECT_EQ(YEnumNameTable::HashName("abc", 0), 1u);
}

TEST(YEnumNameTable, SmallTablesBuildAsDescribed)
{
    // Two names sharing their first letter: a chain of two is accepted at once.
    const char* const sharing[] = {"Start", "Stop"};
    const YEnumNameTable twoInOneChain(sharing);
    EXPECT_EQ(twoInOneChain.GetPrefixLength(), 1);
    EXPECT_EQ(twoInOneChain.GetLongestChain(), 2);
    EXPECT_EQ(twoInOneChain.Find("STOP"), 1);

    // All names empty: prefix length 1 and one chain holding every name.
    const char* const empty[] = {"", "", ""};
    const YEnumNameTable allEmpty(empty);
    // A longer prefix cannot separate equal names, so building must settle for one chain of three
    // instead of searching on. Looking up an empty text still finds nothing, even though the names
    // are empty.
    EXPECT_EQ(allEmpty.GetPrefixLength(), 1);
    EXPECT_EQ(allEmpty.GetLongestChain(), 3);
    EXPECT_EQ(allEmpty.Find(""), YEnumNameTable::kNotFound);

    // A null list is accepted with a count of 0; lookups then miss, and asking for a name gives
    // null.
    const YEnumNameTable none(nullptr, 0);
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_EQ(none.Find("x"), YEnumNameTable::kNotFound);
    EXPECT_EQ(none.GetName(0), nullptr);
}

TEST(YEnumNameTable, ParseGivesTheDefaultForEmptyAndUnknownTexts)
{
    const YEnumNameTable& ranges = GetEnumNameTable<kRangeModeNames>();
    EXPECT_EQ(ranges.Parse("UP AND DOWN"), 0);
    EXPECT_EQ(ranges.Parse("interval"), 4);
    // One letter too many makes the text unknown, so the default 0 is returned and not the 4 of
    // the similar name.
    EXPECT_EQ(ranges.Parse("Intervals"), 0);
    EXPECT_EQ(ranges.Parse(""), 0);
    EXPECT_EQ(ranges.Parse("Intervals", 3), 3);
    EXPECT_EQ(GetEnumNameTable<kLFOModeNames>().Parse("midi envelope"), 2);
    // The beginning of a name is not enough: "MIDI" does not select "midi envelope" and falls back
    // to 0.
    EXPECT_EQ(GetEnumNameTable<kLFOModeNames>().Parse("MIDI"), 0);
    EXPECT_EQ(GetEnumNameTable<kMultiParameterValueModeNames>().Parse("By first parameter"), 1);
    EXPECT_EQ(GetEnumNameTable<kCheckBoxStateNames>().Parse("GRAYED"), 2);
}

TEST(YEnumNameTable, ParseOrThrowNamesTheEnumeration)
{
    // The list must be static, since a reference used as a template argument needs an object with
    // static storage duration.
    static constexpr const char* kOps[] = {"None", "Copy", "Blend"};
    const YEnumNameTable& ops = GetEnumNameTable<kOps>();
    EXPECT_EQ(ops.ParseOrThrow("blend", 1, "YColorOp"), 2);
    // An empty text is treated as absent and gives the default 1; an unknown text throws instead,
    // with the enumeration and the text named in the message.
    EXPECT_EQ(ops.ParseOrThrow("", 1, "YColorOp"), 1);
    ExpectYException([&] { ops.ParseOrThrow("Mix", 1, "YColorOp"); }, "Invalid YColorOp identifier to parse (Mix).");
}

TEST(YEnumNameTable, EachListIsBuiltOnce)
{
    // Equal addresses show that the second request reuses the table built by the first.
    EXPECT_EQ(&GetEnumNameTable<kStdFontNames>(), &GetEnumNameTable<kStdFontNames>());
}
} // namespace
