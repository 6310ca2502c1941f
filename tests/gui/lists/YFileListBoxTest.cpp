// The file list over a real temporary folder: the order of the rows and
// the hidden extension, look-ups and selection by name, the window state,
// and renaming and deleting with their prompts (hostile names included).
#include <gtest/gtest.h>

#include "framework/platform/YXMLItem.h"
#include "gui/control/content/YContentData.h"
#include "gui/lists/YFileListBox.h"
#include "tests/gui/lists/FileControlTestSupport.h"

namespace
{
// Fixture for the list alone. AddList has to run before Rows or any use of list_, which starts out
// null.
class FileList : public FileControlTest
{
protected:
    // Makes the list as a child of root_, places it and lays it out before any folder is set.
    // list_ then points at the newest list, so a test that clears root_ must call this again
    // before it touches list_.
    YFileListBox* AddList(bool showFolders = false, bool icons = false)
    {
        list_ = Place(&root_->Make<YFileListBox>("Files", showFolders, icons), YRect{10, 10, 189, 139});
        LayOut();
        return list_;
    }
    // Writes each row as its display text, with a slash after a folder, so that one vector
    // comparison checks text, order and kind together: the folder a becomes "a/", the file b.txt
    // with its extension hidden becomes "b".
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int32_t i = 0; i < list_->GetCount(); ++i)
            rows.push_back(list_->GetItem(i)->displayText.ToStdString() + (list_->GetItem(i)->isFolder ? "/" : ""));
        return rows;
    }

    YFileListBox* list_ = nullptr;
};

TEST_F(FileList, RowsAreFilesThenFoldersByDisplayTextWithOneExtensionHidden)
{
    // The mixed case is deliberate input for the order: by character code "Docs" would come before
    // "a", but the expected rows have "a/" before "Docs/", so the sort ignores case.
    Make({"root/b.txt", "root/A.txt", "root/c.txt", "root/z.txt", "root/song.wav", "root/a/", "root/.hidden/",
          "root/Docs/"});
    // Three filters that separate one extension in all from several. Two types with one extension
    // apiece and one type with two extensions both leave the full names on show, since "song" and
    // "A" alone would no longer tell the file's kind.
    YFileTypeList oneExtension;
    AddFileType(oneExtension, "Texts", "txt");
    YFileTypeList twoTypes;
    AddFileType(twoTypes, "Texts", "txt");
    AddFileType(twoTypes, "Sounds", "wav");
    YFileTypeList twoExtensions;
    AddFileType(twoExtensions, "Texts", "txt;wav");
    const struct
    {
        bool folders;
        // Null means no filter: all the files are listed, with their extensions.
        const YFileTypeList* filters;
        std::vector<std::string> rows;
    } cases[] = {
        {false, &oneExtension, {"A", "b", "c", "z"}},
        {false, &twoTypes, {"A.txt", "b.txt", "c.txt", "song.wav", "z.txt"}},
        {false, &twoExtensions, {"A.txt", "b.txt", "c.txt", "song.wav", "z.txt"}},
        {true, &oneExtension, {"A", "b", "c", "z", "a/", "Docs/"}}, // folders after every file, no dot folders
        {false, nullptr, {"A.txt", "b.txt", "c.txt", "song.wav", "z.txt"}},
    };
    for (const auto& c : cases)
    {
        // Every case starts with an empty root_. From here until AddList returns, list_ still
        // holds the address of the previous case's list and must not be used.
        root_->DeleteChildren(0);
        AddList(c.folders);
        list_->SetFolder(RootPath(), c.filters);
        EXPECT_EQ(Rows(), c.rows);
    }
    EXPECT_EQ(list_->GetItem(0)->name.ToStdString(), "A.txt");
}

TEST_F(FileList, RowsShowFolderIconsOrTheStandardFolderIcon)
{
    Make({"root/painted/", "root/plain/", "root/f.txt"});
    // One folder gets an icon of its own and the other none, so both the bitmap and the fallback
    // to the standard icon are met in the same list.
    MakeIcon("root/painted");
    AddList(true, true);
    // The row height is already 18 here, before a folder is set: it comes with the way the list
    // was made, not with its rows.
    EXPECT_EQ(list_->GetItemHeightSetting(), 18);
    list_->SetFolder(RootPath(), nullptr);
    ASSERT_EQ(Rows(), (std::vector<std::string>{"f.txt", "painted/", "plain/"}));
    YContent file = list_->GetItem(0)->GetContent();
    YContent painted = list_->GetItem(1)->GetContent();
    YContent plain = list_->GetItem(2)->GetContent();
    EXPECT_EQ(YContentData::Of(painted).GetImageKind(), YContentImageKind::Bitmap);
    EXPECT_EQ(YContentData::Of(painted).alignment, YPlacement::LeftCenter);
    EXPECT_EQ(YContentData::Of(plain).GetImageKind(), YContentImageKind::StdIcon);
    // The file row stays bare in a list made with icons: its text flags are exactly the plain text
    // format, and its icon is empty.
    EXPECT_EQ(file.GetData()->textFlags, YContentRecord::kPlainTextFormat);
    EXPECT_TRUE(list_->GetItem(0)->icon.IsEmpty());
}

TEST_F(FileList, NamesAreFoundIgnoringCaseAndSelectedAlone)
{
    // Made out of order on purpose. Sorted, the rows are kick.wav 0, snare.wav 1 and song.wav 2,
    // which is where the indices below come from.
    Make({"root/song.wav", "root/kick.wav", "root/snare.wav"});
    AddList();
    list_->SetMultiSelect(true);
    list_->SetFolder(RootPath(), nullptr);
    EXPECT_EQ(list_->FindItem("SONG.WAV"), 2);
    EXPECT_EQ(list_->FindItem("missing.wav"), -1);
    ListEventRecorder events;
    events.Watch(*list_);
    // With all rows selected first, the loop below proves that selecting by name clears the other
    // rows even in a multi-selection list.
    list_->SelectAll(true, false);
    list_->SelectItemByName("song.wav", false);
    for (int32_t i = 0; i < list_->GetCount(); ++i)
        EXPECT_EQ(HasAnyFlag(list_->GetItemFlagsAt(i), YListItemFlag::Selected), i == 2);
    EXPECT_EQ(list_->GetCurrentIndex(), 2);
    EXPECT_EQ(list_->GetSelectedFileName().ToStdString(), "song.wav");
    EXPECT_EQ(list_->GetSelectedFilePath().ToStdString(), Path("root/song.wav"));
    // Delivered before counting, so that a report still waiting would show up. Passing false as
    // the last argument kept both selection calls silent; the call with true further down reports
    // once.
    Deliver();
    EXPECT_EQ(events.selections, 0);
    list_->SelectItemByName("kick.WAV", true);
    Deliver();
    EXPECT_EQ(events.selections, 1);
    // An unknown name leaves the current row alone: it stays at 0, where kick.WAV put it.
    list_->SelectItemByName("missing", true);
    EXPECT_EQ(list_->GetCurrentIndex(), 0);

    // The state names the file, not what its row shows.
    YFileTypeList wav;
    AddFileType(wav, "Sounds", "wav");
    list_->SetFolder(RootPath(), &wav);
    // With wav as the one extension the row reads "song", so a state saved from the display text
    // would differ from the file name expected below.
    list_->SelectItemByName("song.wav", false);
    YXMLItem state("Files");
    list_->SaveState(state);
    EXPECT_EQ(state.GetAttributeWithDefault("selected", "").ToStdString(), "song.wav");
}

TEST_F(FileList, RenamingKeepsTheExtensionAndTheSelection)
{
    Make({"root/b.wav", "root/Kick.wav", "root/x.wav"});
    YFileTypeList wav;
    AddFileType(wav, "Sounds", "wav");
    AddList();
    list_->SetFolder(RootPath(), &wav);
    ListEventRecorder events;
    events.Watch(*list_);
    // The cases build on each other in one folder, starting from b, Kick, x. "Snare" has no
    // extension and gets .wav, giving b, Snare, x and row 1. " 0 " loses its blanks and sorts
    // first, row 0. "y.WAV" brings the extension in its own case, so nothing is appended, and it
    // stays last at row 2.
    const struct
    {
        const char* selected; // a row's name
        const char* typed;
        const char* file; // the file it becomes
        int32_t row;      // where its row is then
    } cases[] = {
        {"Kick.wav", "Snare", "Snare.wav", 1},
        {"b.wav", " 0 ", "0.wav", 0},
        {"x.wav", "y.WAV", "y.WAV", 2},
    };
    for (const auto& c : cases)
    {
        list_->SelectItemByName(c.selected, false);
        // The answer is set before RenameSelected runs, because the prompt takes it from the
        // script and nobody is there to type.
        AnswerPrompt(c.typed);
        AskWithoutLoop([&] { list_->RenameSelected(); });
        EXPECT_TRUE(Present(std::string("root/") + c.file)) << c.typed;
        EXPECT_FALSE(Present(std::string("root/") + c.selected)) << c.typed;
        EXPECT_EQ(list_->FindItem(c.file), c.row) << c.typed;
        EXPECT_EQ(list_->GetCurrentIndex(), c.row) << c.typed;
    }
    // "y.WAV" shows as "y", so the hidden extension is matched without regard to case.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"0", "Snare", "y"}));
    EXPECT_EQ(script_.texts.empty(), true); // the prompts are no message boxes
    Deliver();
    // Three renames have re-sorted the rows and moved the current index with them, yet the same
    // file stayed selected, so no selection is reported.
    EXPECT_EQ(events.selections, 0);

    // A name that would climb out of the folder, or is none, is refused.
    for (const char* hostile : {"../escaped", "../outside/keep", "a/b", "..", "."})
    {
        list_->SelectItemByName("0.wav", false);
        AnswerPrompt(hostile);
        // A refused name needs two answers: the typed text for the prompt, then button 0 to close
        // the error box that follows.
        AnswerBox(0);
        AskWithoutLoop([&] { list_->RenameSelected(); }); // the error box shows without waiting too
        EXPECT_TRUE(Present("root/0.wav")) << hostile;
        EXPECT_EQ(script_.captions.back(), "Error") << hostile;
    }
}

TEST_F(FileList, DeletingAsksFirstAndRemovesTheRow)
{
    Make({"root/a.txt", "root/b.txt", "root/sub/", "root/sub/inner.txt"});
    // The folder to be deleted holds a file and a symbolic link to a path outside root, so
    // deleting it has to deal with a link as well as with plain content.
    symlink(Path("outside").c_str(), Path("root/sub/link").c_str());
    AddList(true);
    list_->SetFolder(RootPath(), nullptr);
    list_->SelectItemByName("a.txt", false);
    // Button 1 declines: the file and all three rows (a.txt, b.txt, sub) stay.
    AnswerBox(1); // No
    list_->DeleteSelected();
    script_.PlayWithoutLoop();
    EXPECT_TRUE(Present("root/a.txt"));
    EXPECT_EQ(list_->GetCount(), 3);
    EXPECT_EQ(script_.texts.back(), "Are you sure you want to delete file \"a.txt\"?");
    // Button 0 confirms. The row is not selected again after the refusal, so this also relies on a
    // declined delete keeping the selection.
    AnswerBox(0);
    list_->DeleteSelected();
    script_.PlayWithoutLoop();
    EXPECT_FALSE(Present("root/a.txt"));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"b.txt", "sub/"}));

    // A folder row goes through the same call but gets its own question, which warns of the
    // subdirectories, and its whole tree is removed.
    list_->SelectItemByName("sub", false);
    AnswerBox(0);
    list_->DeleteSelected();
    script_.PlayWithoutLoop();
    EXPECT_EQ(script_.texts.back(), "Are you sure you want to delete directory \"sub\" and all subdirectories?");
    EXPECT_FALSE(Present("root/sub"));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"b.txt"}));
}
} // namespace
