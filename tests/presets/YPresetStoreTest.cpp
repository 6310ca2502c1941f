// The store format in memory: collection order, randomizer folders, path
// keys, compression and preset data, shared attributes, lookup by index.
#include <gtest/gtest.h>

#include "framework/module/YPresetStore.h"
#include "framework/platform/YMemoryStream.h"
#include "tests/presets/PresetTestSupport.h"
#include "tests/support/YExceptionTesting.h"

namespace
{
using namespace YPresetStore;

// The folders are out of order on purpose, one randomizer sits inside another and one preset has
// no name. With randomizers left out the list is P1, P2, A1, B1, Lead, a~b and the unnamed preset
// at index 6; R1 and R2 follow at 7 and 8 when they are included.
const char* const kFactoryTree = "<root><preset name=\"P1\"/><preset name=\"P2\"/>"
                                 "<Directory Name=\"b\"><preset name=\"B1\"/></Directory>"
                                 "<Directory Name=\"A\"><preset name=\"A1\"/></Directory>"
                                 "<Directory Name=\"rAnDoMiZeR\"><preset name=\"R1\"/>"
                                 "<Directory Name=\"Randomizer\"><preset name=\"R2\"/></Directory></Directory>"
                                 "<Directory Name=\"Factory\"><Directory Name=\"Synth\"><preset name=\"Lead\"/>"
                                 "<preset name=\"a~b\"/><preset/></Directory></Directory></root>";

TEST(PresetStore, CollectionListsOwnPresetsFirstThenFoldersByNameAndSkipsOnlyTopLevelRandomizers)
{
    YXMLItem root;
    ParseInto(root, kFactoryTree);
    YPresetElementList all;
    CollectPresetElements(root, all, false);
    // B1 before Lead shows that folders are sorted without regard to case: by character code the
    // capital F of "Factory" would come before the small b. The unnamed preset appears as the
    // empty entry between two commas.
    EXPECT_EQ(Names(all), "P1,P2,A1,B1,Lead,a~b,,R1,R2");
    YPresetElementList skipped;
    CollectPresetElements(root, skipped, true);
    // Leaving out the top-level randomizer removes its whole subtree, so R2 in the nested folder
    // goes with R1.
    EXPECT_EQ(Names(skipped), "P1,P2,A1,B1,Lead,a~b,");
}

TEST(PresetStore, PathKeysNameFoldersAndPresetsAndFindThemIgnoringCase)
{
    YXMLItem root;
    ParseInto(root, kFactoryTree);
    YPresetElementList list;
    CollectPresetElements(root, list, true);
    EXPECT_EQ(GetPresetPathKey(*list[4], list).ToStdString(), "Factory~Synth~Lead");
    // A preset without a name gets its index in the given list as its key. Such a key has meaning
    // only for a list collected in the same way.
    EXPECT_EQ(GetPresetPathKey(*list[6], list).ToStdString(), "~6");
    EXPECT_EQ(GetPresetPathKey(*list[0], list).ToStdString(), "P1");

    struct Case
    {
        const char* key;
        int32_t index;
    };
    // "B1" fails because its folder is missing from the key. "a~b" fails because that preset lies
    // two folders down, and "Randomizer~R1" because the list was collected without randomizer
    // folders.
    const Case cases[] = {{"Factory~Synth~Lead", 4},
                          {"factory~SYNTH~lead", 4},
                          {"B1", -1},
                          {"b~B1", 3},
                          {"~3", -1}, // an index key never names a named preset
                          {"~x", -1},
                          {"~99", -1},
                          {"~-1", -1},
                          {"", -1},
                          {"a~b", -1},
                          {"Nowhere~Lead", -1},
                          {"Randomizer~R1", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(FindPresetByPathKey(root, list, c.key), c.index) << c.key;
}

TEST(PresetStore, KeysEscapeTheSeparatorInNamesAndStillFindWhatEarlierKeysNamed)
{
    YXMLItem root;
    ParseInto(root, "<root><preset name=\"~1\"/><preset name=\"Second\"/><preset name=\"a~b\"/>"
                    "<preset name=\"Pad\\Soft\"/><preset value=\"1\"/>"
                    "<Directory Name=\"\"><preset name=\"7\"/><preset name=\"Lead\"/></Directory>"
                    "<Directory Name=\"a\\\"><preset name=\"b\"/></Directory></root>");
    YPresetElementList list;
    CollectPresetElements(root, list, true);
    // Stops on a different order, since the expected keys below are matched to the list by
    // position.
    ASSERT_EQ(Names(list), "~1,Second,a~b,Pad\\Soft,,7,Lead,b");
    // A backslash goes before a separator or a backslash that belongs to a name, so the top-level
    // preset "a~b" and the preset "b" in the folder "a\" get different keys. The name "7" in the
    // nameless folder is escaped as well, because a plain "~7" would look like index 7.
    const char* const keys[] = {"\\~1", "Second", "a\\~b", "Pad\\\\Soft", "~4", "~\\7", "~Lead", "a\\\\~b"};
    for (int32_t i = 0; i < list.Count(); ++i)
    {
        EXPECT_EQ(GetPresetPathKey(*list[i], list).ToStdString(), keys[i]) << i;
        EXPECT_EQ(FindPresetByPathKey(root, list, keys[i]), i) << keys[i];
    }

    // Keys as earlier versions wrote them; "~" and a number is an index
    // only where the preset there has no name.
    struct Case
    {
        const char* key;
        int32_t index;
    };
    // "~1" is no index here, since the preset at 1 is called "Second", so it is read as a name and
    // finds 0. "~7" likewise meets a named preset and falls back to "7" in the nameless folder, at
    // 5. "~4" does point at an unnamed preset and stays an index. The list ends at index 7, so
    // "~8" finds nothing.
    const Case earlier[] = {{"~1", 0},    {"~7", 5},  {"~4", 4},  {"Pad\\Soft", 3}, {"a~b", 2},
                            {"~LEAD", 6}, {"~3", -1}, {"~8", -1}, {"~x", -1}};
    for (const Case& c : earlier)
        EXPECT_EQ(FindPresetByPathKey(root, list, c.key), c.index) << c.key;
}

// Names that differ only in case or accents, or not at all: a key names the
// preset it matches exactly, ignores case and accents only where that finds
// one preset, and names nothing it cannot tell apart.
TEST(PresetStore, KeysMatchExactlyFirstAndNeverNameOneOfTwoTwins)
{
    YXMLItem root;
    ParseInto(root, "<root><preset name=\"Keep me\"/><preset name=\"keep me\"/><preset name=\"Caf\xC3\xA9\"/>"
                    "<preset name=\"Cafe\"/><preset name=\"Twin\"/><preset name=\"Twin\"/><preset name=\"Solo\"/>"
                    "</root>");
    YPresetElementList list;
    CollectPresetElements(root, list, true);
    struct Case
    {
        const char* key;
        int32_t index;
    };
    // "KEEP ME" fits both of the first two presets once case is ignored, and "CAFE" fits two once
    // accents are ignored as well, so neither finds one. "Twin" has two exact matches and fails
    // too, while "SOLO" has a single loose match at 6.
    const Case cases[] = {{"Keep me", 0}, {"keep me", 1}, {"KEEP ME", -1}, {"Caf\xC3\xA9", 2}, {"Cafe", 3},
                          {"CAFE", -1},   {"Twin", -1},   {"twin", -1},    {"SOLO", 6}};
    for (const Case& c : cases)
        EXPECT_EQ(FindPresetByPathKey(root, list, YString::FromUTF8Text(c.key)), c.index) << c.key;
}

TEST(PresetStore, CompressionKeepsNameAndInfoAndHidesEverythingElseInUpperCaseHex)
{
    YXMLItem root;
    ParseInto(root, "<root><Directory Name=\"F\"><preset name=\"Lead\" info=\"bright\" Favourite=\"1\" "
                    "value=\"7\"><Sub x=\"1\"/></preset></Directory><preset name=\"Done\" compressed=\"1\">00"
                    "</preset><preset/></root>");
    // One preset is converted: "Done" is already marked as compressed, and the empty unnamed one
    // is removed without being counted.
    EXPECT_EQ(CompressPresets(root), 1);
    ASSERT_EQ(root.SubItems().Count(), 2) << "the unnamed empty preset is gone";
    YXMLItem& preset = *root.SubItems()[0]->SubItems()[0];
    // The three attributes left are the name, the info text and the compressed mark. The others
    // move into the packed data together with the sub-element.
    EXPECT_EQ(preset.Attributes().Count(), 3);
    EXPECT_EQ(preset.GetAttributeWithDefault("info", "").ToStdString(), "bright");
    EXPECT_EQ(preset.GetAttributeWithDefault("compressed", "").ToStdString(), "1");
    EXPECT_FALSE(preset.HasAttribute("Favourite"));
    EXPECT_TRUE(preset.SubItems().IsEmpty());
    const std::string hex = preset.GetText().ToStdString();
    EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(hex.substr(0, 4), "78DA") << "zlib at level 9";

    YXMLItem settings;
    // Unpacking gives back the element as it was before compression, including the attributes and
    // the child that no longer show on the stored preset.
    ReadPresetData(preset, settings);
    EXPECT_EQ(settings.GetName().ToStdString(), "preset");
    EXPECT_EQ(settings.GetAttributeWithDefault("Favourite", "").ToStdString(), "1");
    EXPECT_EQ(settings.GetAttributeWithDefault("value", "").ToStdString(), "7");
    EXPECT_NE(settings.FindSubItem("Sub"), nullptr);
    EXPECT_EQ(CompressPresets(root), 0) << "nothing left to convert";
}

TEST(PresetStore, AnUnnamedPresetWithContentStopsCompressionAfterTheOnesBeforeIt)
{
    YXMLItem root;
    ParseInto(root, "<root><preset name=\"A\" v=\"1\"/><preset v=\"2\"/><preset name=\"B\" v=\"3\"/></root>");
    // The pass works in document order and ends at the unnamed preset that has content. The result
    // is 0 even though A was converted before that point, and B is left plain.
    EXPECT_EQ(CompressPresets(root), 0);
    EXPECT_TRUE(root.SubItems()[0]->HasAttribute("compressed"));
    EXPECT_FALSE(root.SubItems()[2]->HasAttribute("compressed"));
}

TEST(PresetStore, PresetDataAcceptsLowerCaseHexAndPlainTextAndRejectsBadHex)
{
    YXMLItem root;
    ParseInto(root, "<root><preset name=\"A\" v=\"1\"/></root>");
    CompressPresets(root);
    YXMLItem& preset = *root.SubItems()[0];
    // The compressor writes capitals, so the text is turned to small letters here to show that the
    // reader takes both.
    preset.SetText(YString::FromUTF8Text(preset.GetText().ToLowerASCII().ToStdString().c_str()));
    YXMLItem settings;
    ReadPresetData(preset, settings);
    EXPECT_EQ(settings.GetAttributeWithDefault("v", "").ToStdString(), "1");

    // "<p v="2"/>" as plain hexadecimal bytes, not deflated.
    preset.SetText("3C7020763D2232222F3E");
    YXMLItem plain;
    ReadPresetData(preset, plain);
    EXPECT_EQ(plain.GetAttributeWithDefault("v", "").ToStdString(), "2");

    // The length is even, so the G, which is no hexadecimal digit, is what makes this fail.
    preset.SetText("3C7G");
    YXMLItem bad;
    EXPECT_THROW(ReadPresetData(preset, bad), YException);
}

TEST(PresetStore, SharedAttributesComeFromThePresetOrItsFolderUpToTheFirstGap)
{
    YXMLItem root;
    ParseInto(root, "<root><Directory SharedAttribute0=\"f0\" SharedAttribute1=\"f1\">"
                    "<preset SharedAttribute0=\"p0\" SharedAttribute2=\"p2\"/><preset/></Directory>"
                    "<preset SharedAttribute0=\"p0\" SharedAttribute2=\"p2\"/></root>");
    YXMLItem& folder = *root.SubItems()[0];
    struct Case
    {
        YXMLItem* preset;
        const char* expected;
    };
    // The first preset takes 0 and 2 from itself and fills 1 from its folder. The second takes
    // both from the folder and finds no 2. The third has nothing for 1 and its parent has none
    // either, so copying stops there and its own "p2" is not reached.
    const Case cases[] = {
        {folder.SubItems()[0], "p0 f1 p2"}, {folder.SubItems()[1], "f0 f1 -"}, {root.SubItems()[1], "p0 - -"}};
    for (const Case& c : cases)
    {
        YXMLItem target;
        CopySharedAttributes(*c.preset, target);
        std::string got;
        for (const char* name : {"SharedAttribute0", "SharedAttribute1", "SharedAttribute2"})
            got += (got.empty() ? "" : " ") + target.GetAttributeWithDefault(name, "-").ToStdString();
        EXPECT_EQ(got, c.expected);
    }
}

TEST(PresetStore, ExchangeIndexAndLookupByIndex)
{
    YXMLItem root;
    ParseInto(root, "<root><preset name=\"A\" ExchangeIndex=\"3\"/><Directory><preset name=\"B\"/></Directory>"
                    "<preset name=\"C\"/></root>");
    // Without the overwrite flag the two presets that lack the attribute get it and A keeps its 3.
    // With the flag set, three presets are written.
    EXPECT_EQ(SetExchangeIndex(root, false, "0"), 2);
    EXPECT_EQ(root.SubItems()[0]->GetAttributeWithDefault("ExchangeIndex", "").ToStdString(), "3");
    EXPECT_EQ(SetExchangeIndex(root, true, "9"), 3);

    // The lookup counts the presets directly under the element: A is 0 and C is 1. B lies inside a
    // folder and is not counted, so index 2 finds nothing.
    EXPECT_EQ(FindPresetByIndex(root, 1).GetAttributeWithDefault("name", "").ToStdString(), "C");
    ExpectYException([&] { FindPresetByIndex(root, 2); }, "Preset hasn't been found.");
}

YString SubItemNames(const YXMLItem& item)
{
    YString names;
    // An element without a name contributes its tag instead. Folders written with "Name" are found
    // through "name" as well, so the attribute lookup ignores case. The results are joined without
    // a separator, so "ca" means c and then a.
    for (const YXMLItem* subitem : item.SubItems())
        names.Append(subitem->GetAttributeWithDefault("name", subitem->GetName()));
    return names;
}

TEST(PresetStore, AMovedPresetGoesToTheEndOfItsNewFolderWithItsContent)
{
    YXMLItem root;
    ParseInto(root, "<root><Directory Name=\"F\"><preset name=\"a\"><x v=\"1\"/></preset><preset name=\"b\"/>"
                    "</Directory><Directory Name=\"T\"><preset name=\"c\"/></Directory></root>");
    YXMLItem& from = *root.SubItems()[0];
    YXMLItem& to = *root.SubItems()[1];
    // The returned reference is the element in its new place, and the checks below go through it.
    YXMLItem& moved = MoveXMLItemTo(*from.SubItems()[0], to);
    EXPECT_EQ(SubItemNames(from).ToStdString(), "b");
    EXPECT_EQ(SubItemNames(to).ToStdString(), "ca");
    EXPECT_EQ(moved.GetParent(), &to);
    EXPECT_EQ(moved.SubItems()[0]->GetAttributeWithDefault("v", ""), "1");
    // Into its own folder: to the end.
    MoveXMLItemTo(*to.SubItems()[0], to);
    EXPECT_EQ(SubItemNames(to).ToStdString(), "ac");
}

TEST(PresetStore, AMoveThatCannotBeDoneChangesNothing)
{
    YXMLItem root;
    ParseInto(root, "<root><Directory Name=\"F\"><Directory Name=\"G\"/><preset name=\"a\"/></Directory></root>");
    YXMLItem& folder = *root.SubItems()[0];
    // An element that names a parent whose subitems do not hold it.
    YXMLItem stray("preset");
    // Gives the stray element a parent without adding it to the parent's subitems, so a move that
    // looks for its position there finds none. The element without a parent below must fail with
    // the same message.
    CopyXMLItemTree(stray, YXMLItem("preset"), &folder);
    ExpectYException([&] { MoveXMLItemTo(stray, root); }, "Index out of range.");
    YXMLItem alone("preset");
    ExpectYException([&] { MoveXMLItemTo(alone, root); }, "Index out of range.");
    // Into itself or a folder inside it, which the move would delete.
    EXPECT_THROW(MoveXMLItemTo(folder, *folder.SubItems()[0]), YException);
    EXPECT_THROW(MoveXMLItemTo(folder, folder), YException);
    EXPECT_EQ(SubItemNames(root).ToStdString(), "F");
    EXPECT_EQ(SubItemNames(folder).ToStdString(), "Ga");
    // The failed move must not have reset the parent pointer either.
    EXPECT_EQ(stray.GetParent(), &folder);
}

TEST(PresetStore, RemovingAnElementPointerKeepsTheElementAndShrinksTheListOnRequest)
{
    YXMLItem root;
    ParseInto(root, kFactoryTree);
    YPresetElementList list;
    CollectPresetElements(root, list, false);
    ASSERT_EQ(list.Count(), 9);
    // These are the two indexes just outside a list of nine. The check has to come before any
    // change, so the count is still 9 afterwards.
    for (const int32_t index : {-1, 9})
        ExpectYException([&] { RemoveXMLItemPointerAt(list, index, true); }, "Index out of range.");
    EXPECT_EQ(list.Count(), 9);
    RemoveXMLItemPointerAt(list, 8, false);
    // Without the shrink flag the list keeps room for 16 although 8 entries remain. The next
    // removal asks for shrinking and leaves 7 entries with room for 8.
    EXPECT_EQ(list.Capacity(), 16);
    RemoveXMLItemPointerAt(list, 0, true);
    EXPECT_EQ(Names(list), "P2,A1,B1,Lead,a~b,,R1");
    EXPECT_EQ(list.Capacity(), 8);
    EXPECT_EQ(root.SubItems()[0]->GetAttributeWithDefault("name", ""), "P1"); // still in the store
}

TEST(PresetStore, DateTimesCompareToTheMicrosecond)
{
    YDateTime a;
    a.date = YDate{2024, 5, 1};
    YDateTime b = a;
    EXPECT_EQ(CompareDateTimes(a, b), 0);
    // A difference of one microsecond decides the order, and the result is -1, 0 or 1 depending on
    // which side is later.
    b.microsecond = 1;
    EXPECT_EQ(CompareDateTimes(a, b), -1);
    EXPECT_EQ(CompareDateTimes(b, a), 1);
}
} // namespace
