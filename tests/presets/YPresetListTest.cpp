// The preset window's list: duplicate names made unique and saved, the
// filter and favourites, the walk over a folder or everything below it, the
// column width, the selected preset's information, and a row dragged within
// the list.
#include <gtest/gtest.h>

#include "presets/YPresetNameSet.h"
#include "tests/presets/PresetBrowserTestSupport.h"

namespace
{
// A store of presets with these names in its root, in order.
std::string PresetListStore(const std::vector<std::string>& names)
{
    std::string store = "<Widenerpresets>";
    for (const std::string& name : names)
        store += "<preset name=\"" + name + "\" value=\"1\"/>";
    return store + "</Widenerpresets>";
}

// The names the store file keeps for its root's presets, in order.
std::vector<std::string> PresetListStoredNames(const std::string& file)
{
    YXMLItem store;
    ParseInto(store, file);
    std::vector<std::string> names;
    for (YXMLItem* item : store.SubItems())
        names.push_back(item->GetAttributeWithDefault("name", "?").ToStdString());
    return names;
}

using PresetListTest = PresetBrowserTest;

TEST_F(PresetListTest, DuplicateNamesBecomeUniqueAndAreSaved)
{
    // Q and the hundred names a duplicate Q steps through.
    std::vector<std::string> crowd{"Q"};
    for (YString name("Q"); crowd.size() < 101;)
        crowd.push_back((name = YPresetNameSet::NextCandidate(name)).ToStdString());
    std::vector<std::string> crowded = crowd;
    crowded.push_back("Q");
    std::vector<std::string> crowdedResult = crowd;
    crowdedResult.push_back(crowd.back()); // after 100 steps, taken even though it is not unique
    const struct
    {
        std::vector<std::string> names;
        std::vector<std::string> listed;
        int32_t renamed;
        int32_t renamedAgain;
    } cases[] = {
        {{"Bass", "Bass", "Bass"}, {"Bass", "Bass A", "Bass B"}, 2, 0},
        // A last capital letter steps on, whatever the word.
        {{"bass", "Bass A", "BASS"}, {"bass", "Bass A", "BAST"}, 1, 0},
        {{"Vox Z", "Vox Z", "Vox Y"}, {"Vox Z", "Vox Z A", "Vox Y"}, 1, 0},
        {{"Lead 1", "Lead 1"}, {"Lead 1", "Lead 1 A"}, 1, 0},
        // The first empty name stays (and the owner calls it so).
        {{"", "", ""}, {"Unnamed preset", "X", "Y"}, 2, 0},
        // Still a duplicate: renamed again at every listing.
        {crowded, crowdedResult, 1, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.listed.front());
        FakePresetWindow& window = OpenBrowser(PresetListStore(c.names));
        EXPECT_EQ(window.Listed(), c.listed);
        EXPECT_EQ(window.renamed, c.renamed);
        std::vector<std::string> stored = c.listed;
        if (stored.front() == "Unnamed preset")
            stored.front() = "";
        EXPECT_EQ(PresetListStoredNames(folders_.Store()), stored);
        window.Refresh();
        EXPECT_EQ(window.renamed, c.renamedAgain);
        delete window_;
    }
}

TEST_F(PresetListTest, FilterFavouritesAndTheWalkChooseTheRows)
{
    FakePresetWindow& window =
        OpenBrowser("<Widenerpresets><preset name=\"Pad one\" value=\"1\"/><preset name=\"Bass\" value=\"2\"/>"
                    "<Directory Name=\"F\"><preset name=\"Bass\" info=\"warm PAD\" value=\"3\"/>"
                    "<Directory Name=\"G\"><preset name=\"Keys\" value=\"4\"/></Directory></Directory>"
                    "<preset name=\"Pad one\" value=\"5\"/></Widenerpresets>");
    // Marks set after loading stay on the compressed presets.
    YXMLItem& store = folders_.manager_.GetStoreRoot();
    store.SubItems()[0]->SetAttribute("Favourite", "");
    store.FindSubItem("Directory")->FindSubItem("Directory")->FindSubItem("preset")->SetAttribute("Favourite", "1");
    const struct
    {
        bool deep;
        bool favouritesOnly;
        const char* filter;
        std::vector<std::string> listed;
    } cases[] = {
        {false, false, "", {"Pad one", "Bass", "Pad one A"}},
        // Parent first through the folders; a filter renames nothing.
        {true, false, "pad", {"Pad one", "Bass", "Pad one A"}},
        {true, false, "", {"Pad one", "Bass", "Bass A", "Keys", "Pad one A"}},
        // An empty mark still counts.
        {true, true, "", {"Pad one", "Keys"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.filter);
        window.choice.deep = c.deep;
        window.choice.favouritesOnly = c.favouritesOnly;
        window.choice.filter = c.filter;
        window.Refresh();
        EXPECT_EQ(window.Listed(), c.listed);
    }
    // Favourites show the heart; every row is one line.
    ASSERT_EQ(window.list.GetCount(), 2);
    YContent& favourite = window.list.GetItem(0)->content;
    EXPECT_EQ(YContentData::Of(favourite).GetImageKind(), YContentImageKind::StdIcon);
    EXPECT_NE(favourite.GetData()->textFlags & uint8_t(YAlignment::SingleLine), 0);
    EXPECT_EQ(window.list.GetPresetAt(1)->GetAttributeWithDefault("name", "").ToStdString(), "Keys");
}

TEST_F(PresetListTest, ColumnsAreAsWideAsTheWidestCaptionAndTheSelectionShowsItsInformation)
{
    FakePresetWindow& window = OpenBrowser("<Widenerpresets><preset name=\"Ab\" info=\"first\" value=\"1\"/>"
                                           "<preset name=\"Abcdef\" value=\"2\"/></Widenerpresets>");
    // The test font advances 6 pixels a letter.
    EXPECT_EQ(window.list.GetColumnWidth(), 6 * 6 + 10);
    EXPECT_TRUE(window.list.IsComputeColumnCount());
    window.choice.filter = "ab";
    window.Refresh();
    EXPECT_EQ(window.list.GetColumnWidth(), 6 * 6 + 10);
    window.choice.filter = "first";
    window.Refresh();
    EXPECT_EQ(window.list.GetColumnWidth(), 2 * 6 + 10);

    YString info("kept");
    window.list.SetSelection(0, false);
    ASSERT_TRUE(window.list.GetSelectedPresetInfo(info));
    EXPECT_EQ(info.ToStdString(), "first");
    window.choice.filter = "nothing";
    window.Refresh();
    info = "kept";
    EXPECT_FALSE(window.list.GetSelectedPresetInfo(info));
    EXPECT_EQ(info.ToStdString(), "kept");
}

TEST_F(PresetListTest, ARowDraggedWithinTheListReportsItsMove)
{
    FakePresetWindow& window = OpenBrowser(PresetListStore({"A", "B", "C"}));
    window.list.SetItemMovable(true);
    ListEventRecorder moves;
    moves.WatchMoves(window.list);
    const YPoint from = ListRow(0);
    const YPoint to = ListRow(2);
    Mouse(YMessageKind::LeftDown, from);
    Mouse(YMessageKind::MouseMove, to, YModifier::LeftButton);
    Mouse(YMessageKind::LeftUp, to);
    Deliver();
    EXPECT_EQ(moves.moved, (std::vector<YVector2DT<int32_t>>{{0, 2}}));
    EXPECT_EQ(window.dragRefreshes, 1);
}
TEST_F(PresetListTest, ADamagedCompressedPresetGetsAPlaceholderRowAndTheFillGoesOn)
{
    // "ABC" is neither deflated nor XML.
    FakePresetWindow& window =
        OpenBrowser("<Widenerpresets><preset name=\"A\" value=\"1\"/><preset name=\"Bad\" compressed=\"1\">414243"
                    "</preset><preset name=\"C\" value=\"3\"/></Widenerpresets>");
    YXMLItem& root = folders_.manager_.GetStoreRoot();
    const YPresetCaptioner decoding = [](YXMLItem& preset, YContent& caption)
    {
        YXMLItem settings;
        YPresetStore::ReadPresetData(preset, settings);
        return ReadPresetName(settings, caption) || ReadPresetName(preset, caption);
    };
    FillPresetList(window.list, root, window.choice, decoding);
    ASSERT_EQ(window.Listed(), (std::vector<std::string>{"A", "Damaged preset", "C"}));
    // The placeholder row still points at its element, so it can be deleted.
    YXMLItem* damaged = window.list.GetPresetAt(1);
    ASSERT_NE(damaged, nullptr);
    EXPECT_EQ(damaged->GetAttributeWithDefault("name", "").ToStdString(), "Bad");
    damaged->Delete();
    FillPresetList(window.list, root, window.choice, decoding);
    EXPECT_EQ(window.Listed(), (std::vector<std::string>{"A", "C"}));
}

} // namespace
