// The directory tree over a real temporary folder: lazy listing, the
// open/close box, folder settings, look-ups by path, root changes, the
// folder commands with their prompts (hostile names included), the
// shortcut and drive buttons, and the window state of the loaded part.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "framework/platform/YXMLItem.h"
#include "gui/control/content/YContentData.h"
#include "gui/lists/YDirectoryTreeControl.h"
#include "gui/widgets/YButton.h"
#include "tests/gui/lists/FileControlTestSupport.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

namespace
{
// Drives a folder tree over real directories and checks when it reads the disk, what it selects
// and what its commands change. AddTree stores the control in tree_, which Root, Find and
// CurrentPath use without a null check, so it comes before them. Folders that the first listing
// should show are made before AddTree. Answers to prompts and boxes are queued in the order the
// windows appear, before the command that opens them is played. Paths read back through
// CurrentPath are relative, with the empty text for the root itself.
class DirectoryTree : public FileControlTest
{
protected:
    // Settings are not read unless a test asks for them, so the tests that are not about fonts and
    // icons run without them. A second call points tree_ at the newer control.
    YDirectoryTreeControl* AddTree(const YString& root, bool readSettings = false)
    {
        tree_ = Place(&root_->Make<YDirectoryTreeControl>("Tree", root, false, readSettings), YRect{10, 10, 189, 139});
        LayOut();
        return tree_;
    }
    YDirectoryTreeDynamic& Root() { return *tree_->GetRoot(); }
    // Looks for an exact match and gives null if there is none. The search loads the levels it
    // passes through, so "painted/inner" is found without opening "painted" first, while the
    // folder it ends on is not itself listed.
    YDirectoryTreeDynamic* Find(const char* path) { return tree_->FindItemByPath(path, false); }
    std::string CurrentPath() { return tree_->GetItemRelativePath(tree_->GetCurrentItem()).ToStdString(); }

    YDirectoryTreeControl* tree_ = nullptr;
};

TEST_F(DirectoryTree, FoldersAreListedSortedWhenFirstNeededAndAgainAfterClosing)
{
    Make({"root/b/", "root/A/", "root/c/", "root/A/x/", "root/file.txt"});
    AddTree(RootPath());
    EXPECT_EQ(ChildNames(Root()), (std::vector<std::string>{"A", "b", "c"})); // no files
    YDirectoryTreeDynamic* a = Find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(HasAnyFlag(a->loadFlags, YDirectoryTreeDynamic::Load::ChildrenLoaded)); // closed: not read
    // The tree can tell that A has a subfolder without listing it, which is enough to offer the
    // open/close box; b, which is empty, reports no children.
    EXPECT_FALSE(a->HasNoChildren());                                                    // only looked at
    EXPECT_TRUE(Find("b")->HasNoChildren());

    tree_->ToggleOpen(a);
    EXPECT_EQ(ChildNames(*a), (std::vector<std::string>{"x"}));
    // Made while A is open and already listed with x alone; it takes the closing and reopening
    // below to bring it in.
    Make({"root/A/new/"});
    tree_->ToggleOpen(a); // closing forgets the children
    EXPECT_EQ(a->children.Count(), 0);
    tree_->ToggleOpen(a);
    EXPECT_EQ(ChildNames(*a), (std::vector<std::string>{"new", "x"}));
    EXPECT_EQ(a->GetPath().ToStdString(), Path("root/A"));
    EXPECT_EQ(a->GetRelativePath().ToStdString(), "A");
}

TEST_F(DirectoryTree, ClosingTheFolderOfTheCurrentItemMakesItCurrent)
{
    Make({"root/A/", "root/A/x/", "root/A/y/"});
    AddTree(RootPath());
    // Selecting an item inside A also opens A, so the ToggleOpen further down closes it.
    tree_->SelectRelativePath("A/y", false);
    EXPECT_EQ(CurrentPath(), "A/y");
    ListEventRecorder events;
    // Watching starts after the first selection, so the single selection counted at the end
    // belongs to the closing.
    events.Watch(*tree_);
    tree_->ToggleOpen(Find("A"));
    EXPECT_EQ(CurrentPath(), "A");
    Deliver();
    EXPECT_EQ(events.selections, 1); // a file list of the closed branch follows
}

TEST_F(DirectoryTree, FolderSettingsGiveIconsAndFonts)
{
    // One folder for each outcome: a valid font, an unknown font word, XML that breaks off, no
    // settings file, and an icon with a subfolder that has none of its own.
    Make({"root/bold/", "root/odd/", "root/broken/", "root/plain/", "root/painted/", "root/painted/inner/"});
    folder_.WriteFile("root/bold/.dirsettings", R"(<settings font="bold"/>)");
    folder_.WriteFile("root/odd/.dirsettings", R"(<settings font="huge"/>)");
    folder_.WriteFile("root/broken/.dirsettings", "<settings font=");
    MakeIcon("root/painted");
    AddTree(RootPath(), true);
    EXPECT_EQ(tree_->GetItemHeightSetting(), 18);
    EXPECT_EQ(Find("bold")->font, YStdFont::Bold);
    // An unknown word in a readable file gives Normal, while a file that cannot be parsed is
    // treated like a missing one and leaves ControlFont.
    EXPECT_EQ(Find("odd")->font, YStdFont::Normal);
    EXPECT_EQ(Find("broken")->font, YStdFont::ControlFont);
    EXPECT_EQ(Find("plain")->font, YStdFont::ControlFont);
    EXPECT_TRUE(Find("plain")->icon.IsEmpty());
    EXPECT_EQ(Find("painted")->icon.GetWidth(), 4);
    EXPECT_EQ(Find("painted/inner")->icon.GetWidth(), 4); // the nearest parent's icon
    // The row's content carries the folder's name together with the font from its settings, so the
    // font reaches what is drawn.
    YContent content = Find("bold")->GetContent();
    EXPECT_EQ(content.GetText().ToStdString(), "bold");
    EXPECT_EQ(YContentData::Of(content).font, YStdFont::Bold);
}

TEST_F(DirectoryTree, PathsAreFoundPartlyOrNotAtAll)
{
    Make({"root/a/", "root/a/b/"});
    AddTree(RootPath());
    // With partial set the search returns the deepest folder it reached: "a/b/missing" gives
    // "a/b", and "../outside" gives the root, since not even its first part matches. Without it
    // both give null. An empty found text therefore means the root, not a failure.
    const struct
    {
        const char* path;
        bool partial;
        const char* found; // nullptr: none
    } cases[] = {
        {"", false, ""},
        {"a/b", false, "a/b"},
        {"A/B", false, "a/b"}, // case ignored
        {"a/b/missing", true, "a/b"},
        {"a/b/missing", false, nullptr},
        {"../outside", true, ""},
        {"../outside", false, nullptr},
    };
    for (const auto& c : cases)
    {
        YDirectoryTreeDynamic* item = tree_->FindItemByPath(c.path, c.partial);
        // Null is turned into the word "none" on both sides, which keeps it apart from the root's
        // empty relative path.
        EXPECT_EQ(item ? item->GetRelativePath().ToStdString() : "none", c.found ? c.found : "none") << c.path;
    }
    // Selecting a path that goes on past existing folders stops at the deepest.
    tree_->SelectRelativePath("a/b/missing/deeper", false);
    EXPECT_EQ(CurrentPath(), "a/b");
    // An absolute path has the root's part cut off before the look-up, so this selects "a".
    tree_->SelectPathInRoot(YPath("root/a"), false);
    EXPECT_EQ(CurrentPath(), "a");
    tree_->SelectPathInRoot("a/b", false); // a relative text as it is
    EXPECT_EQ(CurrentPath(), "a/b");
}

TEST_F(DirectoryTree, TheRootCaptionFollowsTheRootPath)
{
    AddTree(RootPath());
    // The file system root is captioned "Root" even when the path is asked for as text; for other
    // folders the flag decides between the full path and "Root".
    const struct
    {
        YString path;
        bool pathAsText;
        std::string caption;
    } cases[] = {
        {"/", true, "Root"},
        {RootPath(), true, Path("root")},
        {RootPath(), false, "Root"},
    };
    for (const auto& c : cases)
    {
        tree_->SetRootPath(c.path, false, c.pathAsText);
        EXPECT_EQ(tree_->GetRootContent().GetText().ToStdString(), c.caption);
        EXPECT_EQ(Root().GetContent().GetText().ToStdString(), c.caption);
        EXPECT_EQ(tree_->GetRootPath(), c.path);
        // The root must be open after each change, or the new folder's children would stay hidden.
        EXPECT_TRUE(HasAnyFlag(Root().flags, YListItemFlag::Open));
    }
}

TEST_F(DirectoryTree, NewFoldersTakeOnePlainName)
{
    Make({"root/A/"});
    AddTree(RootPath());
    tree_->SelectRelativePath("A", false);
    // Blanks around the name are cut, so the folder on disk is "New".
    AnswerPrompt("  New  ");
    AskWithoutLoop([&] { tree_->CreateFolder(); });
    EXPECT_TRUE(Present("root/A/New"));
    // The new folder becomes the current one. That is why the loop below selects A again each
    // time; otherwise the next folder would be asked for inside A/New.
    EXPECT_EQ(CurrentPath(), "A/New");

    // Names that climb, contain either kind of slash, mean the folder itself or its parent, or are
    // empty once the blanks are cut. Each is refused as a whole instead of being repaired.
    for (const char* hostile : {"../escaped", "../../escaped", "a/b", ".", "..", "x\\y", "   "})
    {
        tree_->SelectRelativePath("A", false);
        AnswerPrompt(hostile);
        // Queued after the prompt's answer because the error box appears once the prompt has been
        // answered.
        AnswerBox(0);
        AskWithoutLoop([&] { tree_->CreateFolder(); }); // the error box shows without waiting too
        EXPECT_EQ(script_.captions.back(), "Error") << hostile;
        // Looks for the first part of "a/b": a refused name must not leave half of its path
        // behind.
        EXPECT_FALSE(Present("root/A/a")) << hostile;
    }
    EXPECT_EQ(ChildNames(*Find("A")), (std::vector<std::string>{"New"}));
}

TEST_F(DirectoryTree, RenameAndDeleteActOnTheCurrentFolderAndNeverOnTheRoot)
{
    Make({"root/A/", "root/B/", "root/B/inner/", "root/B/inner/f.txt"});
    // Gives the deletion of B a symbolic link to meet among the folder's contents.
    symlink(Path("outside").c_str(), Path("root/B/link").c_str());
    AddTree(RootPath());

    // The root current, or nothing: no prompt, no question, nothing changes.
    tree_->SetCurrentItem(&Root(), false);
    tree_->RenameCurrentFolder();
    tree_->DeleteCurrentFolder();
    script_.PlayWithoutLoop();
    tree_->SetCurrentItem(nullptr, false);
    tree_->RenameCurrentFolder();
    tree_->DeleteCurrentFolder();
    script_.PlayWithoutLoop();
    // No answers were queued, and the script noted no caption, so none of the four calls showed a
    // window.
    EXPECT_TRUE(script_.captions.empty());
    EXPECT_TRUE(Present("root/A") && Present("root/B"));

    tree_->SelectRelativePath("A", false);
    AnswerPrompt("../renamed");
    AnswerBox(0);
    AskWithoutLoop([&] { tree_->RenameCurrentFolder(); }); // the error box shows without waiting too
    EXPECT_TRUE(Present("root/A"));
    // The refused rename left A current, so the second attempt needs no new selection.
    AnswerPrompt("C");
    AskWithoutLoop([&] { tree_->RenameCurrentFolder(); });
    EXPECT_TRUE(Present("root/C") && !Present("root/A"));
    EXPECT_EQ(CurrentPath(), "C");

    tree_->SelectRelativePath("B", false);
    // Buttons are counted from 0, so 1 is No and 0 is Yes.
    AnswerBox(1); // No
    tree_->DeleteCurrentFolder();
    script_.PlayWithoutLoop();
    EXPECT_TRUE(Present("root/B/inner/f.txt"));
    AnswerBox(0); // Yes: the folder with everything in it; the link goes, not what it leads to
    tree_->DeleteCurrentFolder();
    script_.PlayWithoutLoop();
    EXPECT_FALSE(Present("root/B"));
    EXPECT_EQ(script_.texts.back(), "Are you sure you want to delete directory \"B\" and all subdirectories?");
    EXPECT_EQ(CurrentPath(), "C"); // its previous sibling
    EXPECT_EQ(ChildNames(Root()), (std::vector<std::string>{"C"}));
}

TEST_F(DirectoryTree, TheStateKeepsTheRootAndOnlyTheLoadedBranches)
{
    Make({"root/A/", "root/A/x/", "root/B/", "root/B/y/"});
    AddTree(RootPath());
    // A is opened and B is left closed, so the saved state has one loaded branch and one that was
    // never read.
    tree_->ToggleOpen(Find("A"));
    tree_->SelectRelativePath("A/x", false);
    YXMLItem state("Tree");
    EXPECT_TRUE(tree_->SaveState(state));
    EXPECT_EQ(state.GetAttributeWithDefault("RootPath", "").ToStdString(), Path("root"));
    EXPECT_FALSE(HasAnyFlag(Find("B")->loadFlags, YDirectoryTreeDynamic::Load::ChildrenLoaded)); // not read to be saved
    YXMLItem* a = state.FindSubItem("item");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetAttributeWithDefault("id", "").ToStdString(), "A");
    EXPECT_EQ(a->GetAttributeWithDefault("open", "").ToStdString(), "1");

    // Loaded again after the selected folder was deleted: the deepest folder that is left.
    rmdir(Path("root/A/x").c_str());
    // Moves the tree to another root first, so the root found after LoadState can only come from
    // the state.
    tree_->SetRootPath("/", false, true);
    tree_->LoadState(state);
    EXPECT_EQ(tree_->GetRootPath().ToStdString(), Path("root"));
    // The state names A/x, which is gone; the selection ends at A, and A is still marked open
    // although it has no subfolders left.
    EXPECT_EQ(CurrentPath(), "A");
    EXPECT_TRUE(HasAnyFlag(Find("A")->flags, YListItemFlag::Open));
}

TEST_F(DirectoryTree, TheFolderButtonsAndForTheSystemRootTheShortcuts)
{
    AddTree(RootPath());
    tree_->AddDirectoryButtons(nullptr, false);
    for (const char* name : {"create", "rename", "delete"})
        EXPECT_NE(DialogScript::Find(*tree_, name), nullptr) << name;
    EXPECT_EQ(DialogScript::Find(*tree_, "Home"), nullptr);

    // Only the folders the user made are offered, and none is made.
    const std::string home = Path("home");
    for (const char* made : {"Documents", "Music"})
        std::filesystem::create_directories(home + "/" + made);
    const auto listing = [&]
    {
        // A set, so the comparison does not depend on the order in which the directory is read.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(home))
            names.insert(entry.path().filename().string());
        return names;
    };
    // Taken after the test's own two folders were made and before the buttons are added, so a
    // folder created by the tree would show up as a difference.
    const std::set<std::string> before = listing();
    auto* system = Place(&root_->Make<YDirectoryTreeControl>("System", "/", false, false), YRect{0, 0, 99, 99});
    system->AddDirectoryButtons(nullptr, true);
    EXPECT_EQ(listing(), before);
    // Button names and paths in the order the control keeps them: shortcut i of GetShortcutPaths
    // belongs to entry i here. The button for the Music folder is named "MyMusic".
    const std::vector<std::pair<const char*, std::string>> shortcuts = {
        {"Root", "/"}, {"Home", home}, {"Documents", home + "/Documents"}, {"MyMusic", home + "/Music"}};
    // Stops the test on a different count, because the loop indexes the control's list with the
    // size of this one.
    ASSERT_EQ(system->GetShortcutPaths().Count(), int32_t(shortcuts.size()));
    for (size_t i = 0; i < shortcuts.size(); ++i)
    {
        EXPECT_NE(DialogScript::Find(*system, shortcuts[i].first), nullptr) << shortcuts[i].first;
        EXPECT_EQ(system->GetShortcutPaths()[int32_t(i)].ToStdString(), shortcuts[i].second);
    }
    for (const char* missing : {"Desktop", "Downloads", "MyVideo", "MyPictures"})
        EXPECT_EQ(DialogScript::Find(*system, missing), nullptr) << missing;
    auto* homeButton = dynamic_cast<YButton*>(DialogScript::Find(*system, "Home"));
    ASSERT_NE(homeButton, nullptr);
    EXPECT_EQ(homeButton->GetControlType(), YControlType::NoBackground); // compact
    homeButton->Press();
    // The press takes effect when its event is delivered, so the root is read only after this.
    Deliver();
    EXPECT_EQ(system->GetRootPath().ToStdString(), home);
    EXPECT_EQ(system->GetRootContent().GetText().ToStdString(), home);
}

TEST_F(DirectoryTree, TheDrivesMenuOffersTheMountedFolders)
{
    Make({"root/media/", "root/mnt/", "root/mnt/usb/", "root/mnt/backup/"});
    // Kept in a local pointer; tree_ stays null here, so Root, Find and CurrentPath cannot be used
    // in this test.
    auto* tree = Place(&root_->Make<YDirectoryTreeControl>("System", "/", false, false), YRect{0, 0, 99, 99});
    tree->AddDirectoryButtons(nullptr, false);
    MenuRecorder menus;
    YStringList none;
    // This folder has no subfolders, so there is nothing to offer and no menu is shown at all, not
    // even an empty one.
    none.Add(YPath("root/media"));
    tree->SetVolumeFolders(none);
    tree->ShowDrivesMenu();
    EXPECT_EQ(menus.shownCount, 0);

    YStringList folders;
    // The media folder again adds nothing, while mnt adds its two subfolders, sorted by name:
    // backup comes before usb although usb was made first.
    folders.Add(YPath("root/media"));
    folders.Add(YPath("root/mnt"));
    tree->SetVolumeFolders(folders);
    tree->ShowDrivesMenu();
    ASSERT_EQ(menus.shownCount, 1);
    EXPECT_EQ(menus.Texts(), (std::vector<std::string>{Path("root/mnt/backup"), Path("root/mnt/usb")}));
    EXPECT_EQ(menus.rows[0].image, nullptr);
    // -1 closes the menu without choosing a row, so the root stays as it was and the menu can be
    // opened a second time.
    menus.Choose(-1);
    // A volume with a folder icon of its own shows it.
    MakeIcon("root/mnt/usb");
    // The rows are built anew for each showing, so the icon written after the first menu appears
    // in this one.
    tree->ShowDrivesMenu();
    ASSERT_EQ(menus.rows.size(), 2u);
    EXPECT_EQ(menus.rows[0].image, nullptr);
    ASSERT_NE(menus.rows[1].image, nullptr);
    EXPECT_EQ(menus.rows[1].image->GetWidth(), 4);
    // Row 1 is usb in the sorted list, and choosing it makes that folder the tree's root.
    menus.Choose(1);
    EXPECT_EQ(tree->GetRootPath().ToStdString(), Path("root/mnt/usb"));
}
} // namespace
