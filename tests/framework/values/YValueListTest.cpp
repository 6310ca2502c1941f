/*
 * Checks values that pick an item from a list supplied at run time, given as a string list or a
 * plain array together with a count. The count, not the length of the list, limits the index.
 * Texts are matched without regard to case, and an unlisted text leaves the current item alone.
 * The content list wrapper adds a separate content per item for display, while text and storage
 * still come from the underlying list.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/platform/YXMLItem.h"
#include "framework/values/YValueContentList.h"
#include "framework/values/YValueList.h"
#include "tests/support/YStringPrinting.h"

namespace
{
YStringList MakeList(std::initializer_list<const char*> texts)
{
    YStringList list;
    for (const char* text : texts)
        list.Add(YString(text));
    return list;
}

const char* const kLevels[] = {"Low", "Mid", "High"};

TEST(YValueList, ConstructionClampsAndTakesTheDefault)
{
    const YStringList levels = MakeList({"Low", "Mid", "High"});
    // The index is clamped to count - 1 and written back, and the default is taken from the
    // clamped 2.
    int variable = 7;
    YValueStringList value(YValueLink<int>::Over(variable), levels, 3);
    EXPECT_EQ(variable, 2);
    EXPECT_EQ(value.GetDefaultIndex(), 2);
    EXPECT_EQ(value.GetText(), "High");
}

TEST(YValueList, TextsSelectTheFirstEqualItem)
{
    const YStringList levels = MakeList({"Low", "Mid", "High", "LOW"});
    YValueStringList value(YValueLink<int>::Initial(2), levels, 4);
    EXPECT_TRUE(value.ParseText("mid"));
    EXPECT_EQ(value.GetIndex(), 1);
    // An unlisted text is refused and the index stays at 1.
    EXPECT_FALSE(value.ParseText("Medium"));
    EXPECT_EQ(value.GetIndex(), 1);
    // The search runs from the front and ignores case, so "LOW" finds "Low" at 0 before the exact
    // spelling at 3.
    EXPECT_TRUE(value.ParseText("LOW"));
    EXPECT_EQ(value.GetIndex(), 0);
    value.SetItemIndex(3);
    value.FromText("low");
    EXPECT_EQ(value.GetIndex(), 0);
}

TEST(YValueList, AStoredTextNoLongerListedKeepsTheCurrentItem)
{
    const YStringList full = MakeList({"Low", "Mid", "High"});
    YValueStringList saved(YValueLink<int>::Initial(2), full, 3);
    YXMLItem item("settings");
    saved.SaveToXML(item);
    EXPECT_EQ(item.GetAttributeWithDefault("value", ""), "High");

    // With a count of 2 the stored "High" is out of reach although the list contains it, so item 1
    // is kept. A missing attribute is treated differently: it brings back the default 0.
    YValueStringList loaded(YValueLink<int>::Initial(0), full, 2);
    loaded.SetItemIndex(1);
    loaded.LoadFromXML(item);
    EXPECT_EQ(loaded.GetIndex(), 1);

    YXMLItem empty("settings");
    loaded.LoadFromXML(empty);
    EXPECT_EQ(loaded.GetIndex(), 0);
}

// Only formats, adding brackets; a non-empty text is ignored. Storage routed through it would
// therefore save "[Mid]" and could not load an item.
YString& QuotedCallback(YString& result, YValue& value, const YString& text)
{
    if (text.IsEmpty())
    {
        result = "[";
        result.Append(value.FormatText());
        result.AppendText("]");
    }
    return result;
}

TEST(YValueList, StorageBypassesTheTextCallback)
{
    YValueTextList value(YValueLink<int>::Initial(1), kLevels, 3);
    value.SetTextCallback(&QuotedCallback);
    EXPECT_EQ(value.GetText(), "[Mid]");
    EXPECT_EQ(value.ToText(), "Mid");
    YXMLItem item("settings");
    value.SaveToXML(item);
    EXPECT_EQ(item.GetAttributeWithDefault("value", ""), "Mid");
    item.SetAttribute("value", "high");
    value.LoadFromXML(item);
    EXPECT_EQ(value.GetIndex(), 2);
}

TEST(YValueList, ShortListsHaveOneOrNoPosition)
{
    YValueTextList single(YValueLink<int>::Initial(0), kLevels, 1);
    EXPECT_EQ(single.GetNormalized(), 0.0);
    // With one item the last index is 0, so the position cannot be found by dividing by it; it is
    // fixed at 0 and each position tried selects item 0.
    for (double x : {0.0, 0.4, 1.0})
    {
        single.SetNormalized(x);
        EXPECT_EQ(single.GetIndex(), 0) << x;
    }

    // With no items the index is set to 0, but that is not a valid item: lookups return empty text
    // and must not read the array.
    int variable = 4;
    YValueTextList empty(YValueLink<int>::Over(variable), kLevels, 0);
    EXPECT_EQ(variable, 0);
    EXPECT_EQ(empty.GetText(), "");
    EXPECT_EQ(empty.GetContentAt(0.5).GetText(), "");
    EXPECT_EQ(empty.GetItemContent(0).GetText(), "");
    EXPECT_FALSE(empty.Step(1));
}

TEST(YValueList, LookupsOfItemTextsClampTheIndex)
{
    int variable = 0;
    YValueTextList value(YValueLink<int>::Over(variable), kLevels, 2);
    // The array does have a third entry, yet the lookup stops at the count of 2 and yields "Mid".
    variable = 2; // beyond the offered count
    EXPECT_EQ(value.GetText(), "Mid");
    EXPECT_EQ(value.GetItemContent(5).GetText(), "Mid");
    EXPECT_EQ(value.GetContentAt(1.5).GetText(), "Mid");
}

TEST(YValueContentList, ShowsSharedItemContents)
{
    // Declared before the value that points to it, so the list is destroyed after the value.
    YList<YContent> contents;
    for (const char* text : {"icon low", "icon mid", "icon high"})
        contents.Add(std::make_unique<YContent>(YContent::FromText(text)));
    YValueContentList<YValueTextList> value(YValueLink<int>::Initial(1), kLevels, 3, &contents);

    const YContent shown = value.GetContent();
    EXPECT_EQ(shown.GetData(), contents[1]->GetData());
    // One reference is the list's own and the other is held by shown, so the content is shared,
    // not duplicated.
    EXPECT_EQ(contents[1]->ReferenceCount(), 2);
    EXPECT_EQ(value.GetContentAt(1.0).GetData(), contents[2]->GetData());
    EXPECT_EQ(value.GetItemContent(0).GetData(), contents[0]->GetData());
    EXPECT_EQ(value.GetText(), "Mid");
    EXPECT_EQ(value.ToText(), "Mid");
}

TEST(YValueContentList, WithoutContentsShowsEmptyContentButTheItemText)
{
    const YStringList levels = MakeList({"Low", "Mid", "High"});
    YValueContentList<YValueStringList> value(YValueLink<int>::Initial(2), levels, 3, nullptr);
    // Without a content list the current content is empty, whereas GetItemContent falls back to
    // the item's text.
    EXPECT_EQ(value.GetContent().GetText(), "");
    EXPECT_EQ(value.GetText(), "High");
    EXPECT_EQ(value.GetItemContent(0).GetText(), "Low");

    // When the list exists but is too short, items beyond its end fall back to their text, for the
    // current content as well.
    YList<YContent> tooFew;
    tooFew.Add(std::make_unique<YContent>(YContent::FromText("only")));
    YValueContentList<YValueStringList> partial(YValueLink<int>::Initial(2), levels, 3, &tooFew);
    EXPECT_EQ(partial.GetItemContent(0).GetText(), "only");
    EXPECT_EQ(partial.GetContent().GetText(), "High");
}
} // namespace
