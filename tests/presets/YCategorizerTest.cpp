// The categorizer: category state in settings, clicks on category items,
// item files with and without a key, the cache and filtering.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "framework/platform/YFileStream.h"
#include "framework/platform/YStoreContext.h"
#include "presets/YCategorizer.h"
#include "tests/presets/PresetTestSupport.h"

namespace
{
// Two categories: "Sound Type" (single choice, 64 items "t0".."t63") and
// "Mood" (multi choice, items "calm", "dark", "warm"), filter modes as given.
void CategorizerAddCategories(YCategorizer& categorizer, int32_t typeMode = 0, int32_t moodMode = 2)
{
    // The space in the name matters: the state test expects the element to be called SoundType,
    // since an XML element name cannot contain a space.
    auto type = std::make_unique<YCategorizer::Category>();
    type->name = "Sound Type";
    for (int i = 0; i < 64; ++i)
        type->identifiers.Add(YString::FromUTF8Text(("t" + std::to_string(i)).c_str()));
    // Must equal the number of identifiers added; 64 items fill a uint64_t mask up to its top bit.
    type->itemCount = 64;
    type->filterMode = typeMode;
    categorizer.categories.Add(std::move(type));
    auto mood = std::make_unique<YCategorizer::Category>();
    mood->name = "Mood";
    for (const char* id : {"calm", "dark", "warm"})
        mood->identifiers.Add(id);
    mood->itemCount = 3;
    mood->multiChoice = true;
    mood->filterMode = moodMode;
    categorizer.categories.Add(std::move(mood));
}

TEST(YCategorizer, StateTravelsThroughCategoryElements)
{
    YCategorizer categorizer;
    CategorizerAddCategories(categorizer);
    YXMLItem settings("ActivePreset");
    // A leftover attribute from an earlier save; saving has to remove it, not merely add to the
    // element.
    settings.GetOrCreateSubItem("CategoryState")->SetAttribute("stale", "1");
    // Bit 40 stands for t40, and 0b101 for calm and warm. Clear bits are not written, so Mood ends
    // up with two attributes and dark is absent.
    const uint64_t masks[YCategoryState::kMaxCategories] = {uint64_t(1) << 40, 0b101};
    categorizer.SaveCategoryState(masks, settings);
    YXMLItem& state = *settings.FindSubItem("CategoryState");
    EXPECT_TRUE(state.Attributes().IsEmpty());
    ASSERT_NE(state.FindSubItem("SoundType"), nullptr);
    EXPECT_EQ(state.FindSubItem("SoundType")->GetAttributeWithDefault("t40", ""), "1");
    const YXMLItem& mood = *state.FindSubItem("Mood");
    ASSERT_EQ(mood.Attributes().Count(), 2);
    EXPECT_EQ(mood.Attributes()[0]->name, "calm");
    EXPECT_EQ(mood.Attributes()[1]->name, "warm");

    // Any value of a present attribute sets the bit; a missing one clears it.
    state.FindSubItem("Mood")->SetAttribute("calm", "0");
    state.FindSubItem("Mood")->RemoveAttribute("warm");
    // Starting from 7 (0b111) shows which bits loading clears. In Mood, calm stays set although
    // its value is "0", while dark and warm have no attribute and are cleared, which leaves 1.
    uint64_t loaded[YCategoryState::kMaxCategories] = {7, 7, 7};
    categorizer.LoadCategoryState(loaded, settings);
    EXPECT_EQ(loaded[0], uint64_t(1) << 40);
    EXPECT_EQ(loaded[1], 1u);
    EXPECT_EQ(loaded[2], 7u) << "positions beyond the categories stay";

    YXMLItem bare("ActivePreset");
    // Loading from settings without a CategoryState clears the masks of the known categories. It
    // also creates the missing elements, so the settings passed in are changed by a load.
    categorizer.LoadCategoryState(loaded, bare);
    EXPECT_EQ(loaded[0], 0u);
    EXPECT_NE(bare.FindSubItem("CategoryState")->FindSubItem("Mood"), nullptr);
}

TEST(YCategorizer, ClicksOnSingleAndMultiChoiceCategories)
{
    YCategorizer categorizer;
    CategorizerAddCategories(categorizer);
    YCategoryState state;
    // Two bits in a single-choice category, which a click on another item must replace together.
    state.masks[0] = 0b11;
    categorizer.ClickCategoryItem(state, 0, 40);
    EXPECT_EQ(state.masks[0], uint64_t(1) << 40);
    categorizer.ClickCategoryItem(state, 0, 40);
    EXPECT_EQ(state.masks[0], uint64_t(1) << 40) << "the chosen item stays chosen";
    // The top bit of the mask, which comes out right only if the shift is done in 64 bits.
    categorizer.ClickCategoryItem(state, 0, 63);
    EXPECT_EQ(state.masks[0], uint64_t(1) << 63);
    // Multi-choice clicks toggle one bit and keep the others: 0b100, 0b101, then 0b001 and finally
    // 0.
    categorizer.ClickCategoryItem(state, 1, 2);
    categorizer.ClickCategoryItem(state, 1, 0);
    EXPECT_EQ(state.masks[1], 0b101u);
    categorizer.ClickCategoryItem(state, 1, 2);
    categorizer.ClickCategoryItem(state, 1, 0);
    EXPECT_EQ(state.masks[1], 0u);
}

TEST(YCategorizer, FilterModes)
{
    struct Case
    {
        int32_t typeMode;
        uint64_t typeFilter;
        uint64_t moodFilter;
        const char* visible; // of items a (type 0, mood 0), b (type 1, mood 0b11), c (type 1, mood 0b01)
    };
    // The modes as the rows show them. In mode 0 a filter of 0 passes just the item without a
    // type. In modes 1 and 2 a filter of 0 passes everything, and otherwise an item needs the
    // filter's bit: mood filter 0b10 passes b (0b11) but not c (0b01). The unknown mode 5 does not
    // filter at all, whatever its mask. An item must pass both categories to be visible.
    const Case cases[] = {
        {0, 0, 0, "a"},     {1, 0, 0, "abc"},  {1, 2, 0, "bc"},  {0, 1, 0, ""},
        {2, 2, 0b01, "bc"}, {2, 2, 0b10, "b"}, {5, 9, 0, "abc"},
    };
    for (const Case& c : cases)
    {
        // A fresh categorizer for each case, so that visible flags left by the previous filter
        // cannot influence the next.
        YCategorizer categorizer;
        CategorizerAddCategories(categorizer, c.typeMode, 2);
        // The masks of a, b and c, type first. A type mask of 2 is bit 1, the item t1.
        const uint64_t states[][2] = {{0, 0}, {2, 0b11}, {2, 0b01}};
        for (int i = 0; i < 3; ++i)
        {
            auto item = std::make_unique<YCategorizer::Item>();
            item->name = YString::FromUTF8Text(std::string(1, char('a' + i)).c_str());
            item->state.masks[0] = states[i][0];
            item->state.masks[1] = states[i][1];
            categorizer.items.Add(std::move(item));
        }
        const uint64_t filter[YCategoryState::kMaxCategories] = {c.typeFilter, c.moodFilter};
        categorizer.FilterCategorizedItems(filter);
        std::string visible;
        // Names are collected in list order, so the expected strings depend on a, b and c being
        // added in that order.
        for (const YCategorizer::Item* item : categorizer.items)
            if (item->visible)
                visible += item->name.ToStdString();
        EXPECT_EQ(visible, c.visible) << c.typeMode << " " << c.typeFilter << " " << c.moodFilter;
    }
}

TEST(YCategorizer, ItemInfo)
{
    YCategoryItemInfo info;
    info.author = "Ann";
    info.info = "x";
    YXMLItem settings("ActivePreset");
    SaveCategoryItemInfo(info, settings);
    YXMLItem& element = *settings.FindSubItem("CategoryItemInfo");
    // An empty field is written as an empty attribute; the default "missing" would show up if it
    // had been left out.
    EXPECT_EQ(element.GetAttributeWithDefault("WWW", "missing"), "");
    element.RemoveAttribute("EMail");
    element.SetAttribute("Author", "Bob");
    YCategoryItemInfo loaded;
    // Loading changes a field only where its attribute exists. EMail was removed above, so this
    // value survives, while Author is overwritten.
    loaded.email = "kept";
    LoadCategoryItemInfo(loaded, settings);
    EXPECT_EQ(loaded.author, "Bob");
    EXPECT_EQ(loaded.email, "kept");
    EXPECT_EQ(loaded.info, "x");
    // A copy's shown must point at the copy itself. If the pointer were copied as it is, the copy
    // would go on referring to the source record.
    YCategoryItemInfo other(loaded);
    EXPECT_EQ(other.shown, &other);
    EXPECT_EQ(CompareCategoryItemInfo(loaded, other), 0);
    // The email comparison ignores case, so "KEPT" equals "kept". The info text decides next: "x"
    // sorts before "y", hence a negative result.
    other.email = "KEPT";
    EXPECT_EQ(CompareCategoryItemInfo(loaded, other), 0);
    other.info = "y";
    EXPECT_LT(CompareCategoryItemInfo(loaded, other), 0);
}

// Item files in a temporary "items" folder, with two categories and a version that reappears in
// the cache file.
class CategorizedItemFiles : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        CategorizerAddCategories(categorizer_);
        categorizer_.folder = YPath("items");
        categorizer_.version = "8.10";
        MakeFolder("items");
    }
    // The cache file's XML.
    std::string CacheText()
    {
        // The cache is read through the loader that takes both compressed and plain files, then
        // written out again as XML, so the expected text does not depend on how it was stored.
        YXMLItem cache;
        YFileStream file(YPath("items/cache.dat"), YFileStream::kRead);
        cache.LoadCompressedOrPlain(file);
        YMemoryStream out;
        cache.Save(out, true, "utf-8");
        std::string text(size_t(out.GetSize()), '\0');
        // Saving leaves the stream at its end, so it has to be rewound before reading.
        out.Seek(0, YStream::kSeekFromStart);
        out.Read(text.data(), int32_t(text.size()));
        // Line breaks and the XML declaration are dropped, which leaves the elements alone to
        // compare; the 2 skips the characters "?>".
        std::erase(text, '\n');
        return text.substr(text.find("?>") + 2);
    }

    YCategorizer categorizer_;
};

TEST_F(CategorizedItemFiles, PlainItemFilesAndTheCacheInNameOrder)
{
    YCategoryState state;
    // The mask 4 is bit 2, the item t2. The cache stores it as the decimal number C0="4".
    state.masks[0] = 4;
    YCategoryItemInfo info;
    info.author = "Ann";
    YXMLItem settings("ActivePreset");
    settings.SetAttribute("value", "3");
    categorizer_.SaveCategorizedItem("zeta.xml", state, info, settings);
    state.masks[1] = 1;
    categorizer_.SaveCategorizedItem("Alpha.xml", state, info, settings);
    // Names are matched without regard to case, so this save updates zeta.xml instead of adding a
    // third item. The first spelling stays, and the mood mask goes from 0 to 1 (C1 in the cache).
    categorizer_.SaveCategorizedItem("ZETA.xml", state, info, settings);
    ASSERT_EQ(categorizer_.items.Count(), 2);
    EXPECT_EQ(ReadFile("items/zeta.xml").rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u);
    // Alpha.xml comes first although it was saved second: the cache is in name order, not in the
    // order of saving.
    EXPECT_EQ(CacheText(), "<Cache Version=\"8.10\"><Item C0=\"4\" C1=\"1\" Name=\"Alpha.xml\" "
                           "Time=\"1980-01-01 00:00:00\"/><Item C0=\"4\" C1=\"1\" Name=\"zeta.xml\" "
                           "Time=\"1980-01-01 00:00:00\"/></Cache>");

    YXMLItem loaded;
    categorizer_.LoadCategorizedItem("zeta.xml", loaded);
    EXPECT_EQ(loaded.GetAttributeWithDefault("value", ""), "3");
    EXPECT_NE(loaded.FindSubItem("CategoryItemInfo"), nullptr);

    // The item loaded before is passed in again, to show that its contents are replaced only by a
    // successful read.
    WriteFile("items/broken.xml", "no markup");
    EXPECT_THROW(categorizer_.LoadCategorizedItem("broken.xml", loaded), YException);
    EXPECT_EQ(loaded.GetAttributeWithDefault("value", ""), "3") << "a failed read changes nothing";
}

TEST_F(CategorizedItemFiles, KeyedItemFilesAreEncipheredAndReadBack)
{
    // With a key set, the root element's name must not be readable in the file, yet loading with
    // the same key gives the settings back.
    categorizer_.key = "secret";
    YCategoryState state;
    YCategoryItemInfo info;
    YXMLItem settings("ActivePreset");
    settings.SetAttribute("value", "9");
    categorizer_.SaveCategorizedItem("keyed.dat", state, info, settings);
    EXPECT_EQ(ReadFile("items/keyed.dat").find("ActivePreset"), std::string::npos);
    YXMLItem loaded;
    categorizer_.LoadCategorizedItem("keyed.dat", loaded);
    EXPECT_EQ(loaded.GetAttributeWithDefault("value", ""), "9");
}

TEST_F(CategorizedItemFiles, AFailedWriteIsReportedAndLeavesListAndCacheAlone)
{
    YCategoryState state;
    YCategoryItemInfo info;
    YXMLItem settings("ActivePreset");
    categorizer_.SaveCategorizedItem("kept.xml", state, info, settings);
    const std::string cache = ReadFile("items/cache.dat");
    const std::string kept = ReadFile("items/kept.xml");
    // A folder of that name makes the write fail on every account, root included. The item must
    // then not appear in the list.
    MakeFolder("items/folder.xml"); // a folder where the file should go
    EXPECT_THROW(categorizer_.SaveCategorizedItem("folder.xml", state, info, settings), YException);
    EXPECT_EQ(categorizer_.items.Count(), 1);

    // A known item whose file cannot be replaced keeps its old file.
    ASSERT_EQ(chmod(Path("items").c_str(), 0500), 0);
    state.masks[0] = 1;
    const bool writable = access(Path("items").c_str(), W_OK) == 0; // root ignores modes
    if (!writable)
    {
        EXPECT_THROW(categorizer_.SaveCategorizedItem("kept.xml", state, info, settings), YException);
        // The list entry already carries the new mask when the write fails; it is the item file
        // and the cache that keep their old contents.
        EXPECT_EQ(categorizer_.items[0]->state.masks[0], 1u);
        EXPECT_EQ(ReadFile("items/kept.xml"), kept);
    }
    // Write permission is restored so that the folder's contents can be removed after the test.
    ASSERT_EQ(chmod(Path("items").c_str(), 0755), 0);
    EXPECT_EQ(ReadFile("items/cache.dat"), cache);
}
} // namespace
