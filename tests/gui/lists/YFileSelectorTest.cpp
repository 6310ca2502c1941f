// The file selector over a real temporary folder: the list follows the
// tree, paths select folder and file, dropped files, the list-only form,
// the activation event, and the GUI description rows of the file controls.
#include <gtest/gtest.h>

#include "framework/core/YStringList.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/xml/YXmlLoader.h"
#include "gui/lists/YDirectoryTreeControl.h"
#include "gui/lists/YFileListBox.h"
#include "gui/lists/YFileSelector.h"
#include "gui/lists/YFileXmlCreators.h"
#include "gui/widgets/YSplitter.h"
#include "tests/gui/lists/FileControlTestSupport.h"

namespace
{
// Fixture whose selector filters on wav alone. AddSelector has to run before Files or Folder,
// which both go through selector_.
class FileSelector : public FileControlTest
{
protected:
    FileSelector() { AddFileType(wav_, "Sounds", "wav"); }

    YFileSelector* AddSelector(YFileSelectorFlag flags = YFileSelectorFlag::None)
    {
        // The selector is given the address of the filter list. That list is a member of the
        // fixture and not a local, so the address stays valid after this method returns.
        selector_ = Place(&root_->Make<YFileSelector>("Selector", RootPath(), &wav_, flags), YRect{0, 0, 199, 149});
        LayOut();
        return selector_;
    }
    // Reads the file names and not the display texts: with one extension in the filter the rows
    // would show "kick" where the tests expect "kick.wav".
    std::vector<std::string> Files() const
    {
        std::vector<std::string> files;
        const YFileListBox& list = selector_->GetFileList();
        for (int32_t i = 0; i < list.GetCount(); ++i)
            files.push_back(list.GetItem(i)->name.ToStdString());
        return files;
    }
    // Gives the tree's current folder relative to the root path, such as "a/b" for root/a/b, so
    // expectations don't depend on where the temporary folder lies.
    std::string Folder() const
    {
        const YDirectoryTreeControl& tree = selector_->GetTree();
        return tree.GetItemRelativePath(tree.GetCurrentItem()).ToStdString();
    }

    YFileTypeList wav_;
    YFileSelector* selector_ = nullptr;
};

// Keeps the sender of every notification in order of arrival. Comparing the whole vector checks
// who reported and how often at once, so a doubled report fails too.
class NotifyRecorder : public YEventTarget
{
public:
    void Watch(YControlNotifyEvent& event) { event.AddHandler(this, &NotifyRecorder::OnNotify); }
    void OnNotify(const YOnNotifyParams& params) { senders.push_back(GetNotifySender(params)); }
    std::vector<YControl*> senders;
};

TEST_F(FileSelector, TheListShowsTheFilesOfTheTreesFolder)
{
    Make({"root/drums/", "root/drums/kick.wav", "root/drums/notes.txt", "root/top.wav"});
    AddSelector();
    ASSERT_NE(selector_->GetSplitter(), nullptr);
    EXPECT_TRUE(selector_->GetTree().Flags().visible);
    // The root folder's files are listed without any selection in the tree, and the folder drums
    // is no row of the list.
    EXPECT_EQ(Files(), (std::vector<std::string>{"top.wav"}));
    NotifyRecorder directories;
    directories.Watch(selector_->directoryEvent);

    // Passing true makes the tree report the change. The list is compared after Deliver, and
    // notes.txt is missing from it because the filter takes wav alone.
    selector_->GetTree().SelectRelativePath("drums", true);
    Deliver();
    EXPECT_EQ(Files(), (std::vector<std::string>{"kick.wav"}));
    // The sender is the tree inside the selector, unlike fileEvent, which names the selector
    // itself.
    EXPECT_EQ(directories.senders, (std::vector<YControl*>{&selector_->GetTree()}));

    // A folder that went away disables the list.
    rename(Path("root/drums").c_str(), Path("root/gone").c_str());
    // The folder is renamed behind the selector's back while the tree still stands on it, so the
    // refresh looks for a path that no longer exists.
    selector_->RefreshFileList(YString());
    EXPECT_FALSE(selector_->GetFileList().Flags().enabled);
    EXPECT_EQ(selector_->GetFileList().GetCount(), 0);
}

TEST_F(FileSelector, APathSelectsItsFolderAndItsFile)
{
    Make({"root/a/", "root/a/b/", "root/a/b/loop.wav", "root/a/b/other.wav"});
    AddSelector();
    // The path is split between the two halves: the tree goes to a/b and the list selects the
    // file. other.wav is the second row, so a list that merely stood on its first row would fail
    // here.
    selector_->SelectPath(YPath("root/a/b/other.wav"));
    EXPECT_EQ(Folder(), "a/b");
    EXPECT_EQ(selector_->GetFileList().GetSelectedFileName().ToStdString(), "other.wav");
    selector_->SelectPath(YPath("root/a"));
    EXPECT_EQ(Folder(), "a");
    // A path outside the root stays inside it.
    selector_->SelectPath(YPath("outside/keep.txt"));
    EXPECT_EQ(Folder(), "");

    // Dropped files select themselves while the selector is enabled.
    YStringList dropped;
    // The tree stands at the root at this point, so the drop has to move it to a/b before loop.wav
    // can be found in the list.
    dropped.Add(YPath("root/a/b/loop.wav"));
    EXPECT_TRUE(selector_->DropFiles(dropped));
    EXPECT_EQ(selector_->GetFileList().GetSelectedFileName().ToStdString(), "loop.wav");
    // The same files were accepted a moment ago, so the refusal below comes from the disabled
    // state alone.
    selector_->SetEnabled(false);
    EXPECT_FALSE(selector_->DropFiles(dropped));
    EXPECT_FALSE(selector_->DropFiles(YStringList()));
}

TEST_F(FileSelector, TheFlagsShapeTheSelector)
{
    AddSelector(YFileSelectorFlag::ListOnly | YFileSelectorFlag::Captions | YFileSelectorFlag::Icons |
                YFileSelectorFlag::NoIconsForOneExtension | YFileSelectorFlag::FileButtons);
    // ListOnly leaves out the splitter and makes the list the client control. The tree is still
    // created, merely hidden, which is why GetTree can be used and has its caption below.
    EXPECT_EQ(selector_->GetSplitter(), nullptr);
    EXPECT_FALSE(selector_->GetTree().Flags().visible);
    EXPECT_EQ(selector_->GetClientControl(), &selector_->GetFileList());
    EXPECT_EQ(selector_->GetFileList().GetCaption().ToStdString(), "Available files");
    EXPECT_EQ(selector_->GetTree().GetCaption().ToStdString(), "Directory tree");
    // Icons is set as well, but NoIconsForOneExtension overrides it because wav_ holds a single
    // extension.
    EXPECT_FALSE(selector_->GetFileList().ShowsIcons()); // one extension in all
    // FileButtons gives the list its rename button, while the tree, hidden in this form, gets no
    // create button.
    EXPECT_NE(DialogScript::Find(selector_->GetFileList(), "rename"), nullptr);
    EXPECT_EQ(DialogScript::Find(selector_->GetTree(), "create"), nullptr);
    EXPECT_EQ(selector_->GetTree().GetMinVisibleRows(), 4);
    // The flag is expected on the root control too, not just on the selector that takes the drop.
    EXPECT_TRUE(selector_->Flags().acceptsFiles && root_->Flags().acceptsFiles);
}

TEST_F(FileSelector, ADoubleClickedFileIsReported)
{
    Make({"root/kick.wav"});
    AddSelector();
    NotifyRecorder files;
    files.Watch(selector_->fileEvent);
    // Calls the handlers of the list's double-click event directly, with no mouse input. The
    // selector answers with its own fileEvent, which arrives after Deliver.
    selector_->GetFileList().GetLeftDoubleClickEvent().CallHandlers(
        MakeClickParams(&selector_->GetFileList(), YPoint{}));
    Deliver();
    // The sender is the selector and not its inner list, so a receiver can compare it with the
    // control it created.
    EXPECT_EQ(files.senders, (std::vector<YControl*>{selector_}));
}

TEST_F(FileSelector, TheDescriptionRowsBuildTheFileControls)
{
    YControl::YXmlLoader loader;
    loader.AddRowSet(&RegisterFileXmlCreators);
    EXPECT_NE(loader.FindXmlCreator("fileselector"), nullptr);
    // The 3 are the file controls' rows, named in the loop below; the other 10 are counted apart
    // from them.
    EXPECT_EQ(loader.GetElementCount(), 10 + 3);
    for (const char* name : {"directorytree", "filelistbox", "fileselector"})
    {
        const YControl::YXmlLoader::Creator* creator = loader.FindXmlCreator(name);
        ASSERT_NE(creator, nullptr) << name;
        // The element carries no attributes, so what is checked below are the defaults: "/" as the
        // tree's root path, and a list with icons but without folders.
        YXMLItem element(name);
        // The count before creation is also the index of the new child, as children are appended:
        // with 2 children the new one is GetChild(2).
        const int32_t before = root_->GetChildCount();
        creator->Create(*root_, element, false);
        ASSERT_EQ(root_->GetChildCount(), before + 1) << name;
        YControl* made = root_->GetChild(before);
        // Tells the created controls apart by their real type. A selector matches neither of the
        // first two casts and is checked in the last branch.
        if (auto* tree = dynamic_cast<YDirectoryTreeControl*>(made))
        {
            EXPECT_EQ(tree->GetRootPath().ToStdString(), "/");
        }
        else if (auto* list = dynamic_cast<YFileListBox*>(made))
        {
            EXPECT_TRUE(list->ShowsIcons() && !list->ShowsFolders());
        }
        else
            ASSERT_NE(dynamic_cast<YFileSelector*>(made), nullptr) << name;
    }
}
} // namespace
