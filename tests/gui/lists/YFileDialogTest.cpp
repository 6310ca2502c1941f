// The file dialog over a real temporary folder: the file name and its
// extension, the file types and the stored type index, OK in open and save
// mode with its questions, the path line confined to the root (hostile
// paths included), double clicks, and the window state.
#include <gtest/gtest.h>

#include "framework/platform/YXMLItem.h"
#include "gui/lists/YDirectoryTreeControl.h"
#include "gui/lists/YFileDialog.h"
#include "gui/lists/YFileListBox.h"
#include "gui/lists/YFileSelector.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YEdit.h"
#include "tests/gui/lists/FileControlTestSupport.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

namespace
{
// The selector flags every caller passes.
constexpr YFileSelectorFlag kFlags = YFileSelectorFlag::Browser;

// Checks how a file dialog joins its parts: the folder comes from the tree or the path line, the
// name from the list or the name line, and GetFilePath puts them together. Every test starts with
// one preset in the root, one in sub and none in sub2. Tests that call ShowModal queue the user's
// actions beforehand, since the call returns only when the dialog has ended. The others work on a
// dialog that is built but not shown.
class FileDialog : public FileControlTest
{
protected:
    FileDialog()
    {
        AddFileType(presets_, "Preset files", "ypresets");
        Make({"root/A.ypresets", "root/sub/", "root/sub/B.ypresets", "root/sub2/"});
    }

    // Builds the dialog without showing it, and the caller owns the result. With save set it has a
    // name line; without it GetFileNameEdit gives null.
    std::unique_ptr<YFileDialog> Open(bool save, const YFileTypeList* types)
    {
        return std::make_unique<YFileDialog>("ExportPresets", save, "Export preset directory", types, RootPath(),
                                             kFlags);
    }
    // Asks the tree where the dialog is, whereas PathLine reads the text in the line. The two
    // differ after a refused path, so tests check both.
    static std::string Folder(YFileDialog& dialog)
    {
        const YDirectoryTreeControl& tree = dialog.GetFileSelector().GetTree();
        return tree.GetItemRelativePath(tree.GetCurrentItem()).ToStdString();
    }
    static std::string PathLine(YFileDialog& dialog) { return dialog.GetPathEdit().GetText().ToStdString(); }

    YFileTypeList presets_;
};

TEST_F(FileDialog, TheFileNameGetsTheTypesOneExtensionOnce)
{
    YFileTypeList two;
    AddFileType(two, "Settings", "xml;ypresets");
    // A type with a single extension adds it unless the name already ends in it, whatever the
    // case, so "A.txt" becomes "A.txt.ypresets" and "A.YPRESETS" stays. An empty name stays empty
    // instead of turning into a bare extension. With two extensions, or no types, there is no
    // single one to add and the name is left alone.
    const struct
    {
        const YFileTypeList* types;
        const char* typed;
        const char* name;
    } cases[] = {
        {&presets_, "A", "A.ypresets"},
        {&presets_, "A.ypresets", "A.ypresets"},
        {&presets_, "A.YPRESETS", "A.YPRESETS"},
        {&presets_, "", ""},
        {&presets_, "A.txt", "A.txt.ypresets"},
        {&two, "A", "A"},
        {nullptr, "A", "A"},
    };
    for (const auto& c : cases)
    {
        auto dialog = Open(true, c.types);
        ASSERT_NE(dialog->GetFileNameEdit(), nullptr);
        dialog->GetFileNameEdit()->SetText(c.typed);
        EXPECT_EQ(dialog->GetFileName().ToStdString(), c.name) << c.typed;
    }
    auto open = Open(false, &presets_);
    EXPECT_EQ(open->GetFileNameEdit(), nullptr);
    EXPECT_EQ(open->GetIdentifier().ToStdString(), "File_ExportPresets");
}

TEST_F(FileDialog, ASelectedFileGoesIntoTheNameLineWithoutItsExtension)
{
    auto dialog = Open(true, &presets_);
    YFileListBox& list = dialog->GetFileSelector().GetFileList();
    // The list holds A.ypresets only; the folders sub and sub2 are not counted as files.
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetItem(0)->displayText.ToStdString(), "A");
    list.SelectItem(0, false);
    // Selecting the row is followed by the click event, called by hand, and the name line is
    // filled once Deliver has run.
    list.GetLeftClickEvent().CallHandlers(MakeClickParams(&list, YPoint{}));
    Deliver();
    EXPECT_EQ(dialog->GetFileNameEdit()->GetText().ToStdString(), "A");
    // The whole name is selected, so typing would replace it.
    EXPECT_EQ(dialog->GetFileNameEdit()->GetSelectedText().ToStdString(), "A");
    EXPECT_EQ(dialog->GetFileName().ToStdString(), "A.ypresets");
    EXPECT_EQ(dialog->GetFilePath().ToStdString(), Path("root/A.ypresets"));
}

TEST_F(FileDialog, FileTypesAndTheirButton)
{
    // One extension, several and none: the button text adds the extensions in brackets when there
    // are some, and an index past the last type gives an empty text.
    YFileTypeList types;
    AddFileType(types, "Preset files", "ypresets");
    AddFileType(types, "Archives", "zip;tar");
    AddFileType(types, "Anything", "");
    auto dialog = Open(false, &types);
    ASSERT_NE(dialog->GetFilterButton(), nullptr);
    EXPECT_TRUE(dialog->GetFilterButton()->Flags().enabled);
    EXPECT_EQ(dialog->GetFilterText(0).ToStdString(), "Preset files (ypresets)");
    EXPECT_EQ(dialog->GetFilterText(1).ToStdString(), "Archives (zip;tar)");
    EXPECT_EQ(dialog->GetFilterText(2).ToStdString(), "Anything");
    EXPECT_EQ(dialog->GetFilterText(3).ToStdString(), "");

    MenuRecorder menus;
    dialog->GetFilterButton()->Press();
    Deliver();
    EXPECT_EQ(menus.Texts(), (std::vector<std::string>{"Preset files (ypresets)", "Archives (zip;tar)", "Anything"}));
    menus.Choose(1);
    EXPECT_EQ(dialog->GetFilterIndex(), 1);
    EXPECT_EQ(dialog->GetFilterButton()->GetContent().GetText().ToStdString(), "Archives (zip;tar)");

    // A stored type index is limited to the types.
    const struct
    {
        const char* stored;
        int32_t index;
    } cases[] = {{"2", 2}, {"99", 2}, {"-5", 0}, {"2147483647", 2}};
    for (const auto& c : cases)
    {
        YXMLItem state("state");
        state.SetAttribute("filterindex", c.stored);
        dialog->LoadState(state);
        EXPECT_EQ(dialog->GetFilterIndex(), c.index) << c.stored;
    }

    // With one type there is nothing to choose, so the button is there but disabled and no index
    // is saved. Without types there is no button.
    auto single = Open(false, &presets_);
    ASSERT_NE(single->GetFilterButton(), nullptr);
    EXPECT_FALSE(single->GetFilterButton()->Flags().enabled);
    YXMLItem state("state");
    single->SaveState(state);
    EXPECT_FALSE(state.HasAttribute("filterindex"));
    EXPECT_EQ(Open(false, nullptr)->GetFilterButton(), nullptr);
}

TEST_F(FileDialog, OkNeedsAFileAndAsksBeforeReplacingOne)
{
    // Open mode: a folder without files, then a folder's file. (The clicks
    // are delivered by the modal loop, which then runs the box's.)
    auto open = Open(false, &presets_);
    script_.Then(
        [](YControl& window)
        {
            // sub2 has no files, so OK finds nothing selected and brings up the box that the next
            // action answers.
            dynamic_cast<YFileDialog&>(window).SetPath("sub2", false);
            DialogScript::Press(window, "ok");
        });
    // The box answered, the user goes on in the dialog (one action per window shown).
    script_.Then(
        [&open](YControl& box)
        {
            // The box is closed first; only then does the action go on in the dialog behind it,
            // picking a file and pressing OK again.
            DialogScript::PressButton(box, 0);
            open->SetPath("sub", false);
            open->GetFileSelector().SelectFile("B.ypresets");
            DialogScript::Press(*open, "ok");
        });
    EXPECT_EQ(open->ShowModal(root_.get()), YModalValue::Ok);
    EXPECT_EQ(script_.texts, (std::vector<std::string>{"You have to select a file."}));
    EXPECT_EQ(open->GetFilePath().ToStdString(), Path("root/sub/B.ypresets"));

    // Save mode: an empty name is refused, a new name closes at once, an
    // existing one only after Yes.
    const struct
    {
        const char* typed;
        int32_t answer; // -1: no question expected; else the button pressed
        YModalValue result;
    } cases[] = {{"New", -1, YModalValue::Ok},
                 {"A", 1, YModalValue::Cancel},
                 {"A", 0, YModalValue::Ok},
                 {"", -1, YModalValue::Cancel}};
    for (const auto& c : cases)
    {
        // Cleared for each case, because the comparison at the end expects this case's boxes
        // alone.
        script_.texts.clear();
        auto save = Open(true, &presets_);
        script_.Then(
            [&c](YControl& window)
            {
                auto& dialog = dynamic_cast<YFileDialog&>(window);
                dialog.GetFileNameEdit()->SetText(c.typed);
                DialogScript::Press(window, "ok");
            });
        // The empty name has -1 since no question is asked, but its refusal still shows a box, and
        // button 0 is queued to close that one.
        if (c.answer >= 0 || c.typed[0] == 0)
            AnswerBox(c.answer >= 0 ? c.answer : 0);
        EXPECT_EQ(save->ShowModal(root_.get()), c.result) << c.typed;
        std::vector<std::string> boxes;
        if (c.answer >= 0)
            boxes.push_back("Are you sure you want to rewrite file \"" + Path("root/A.ypresets") + "\"?");
        if (c.typed[0] == 0)
            boxes.push_back("You have to select a file.");
        EXPECT_EQ(script_.texts, boxes) << c.typed;
    }
}

TEST_F(FileDialog, ADoubleClickedFileClosesTheDialog)
{
    auto dialog = Open(false, &presets_);
    script_.Then(
        [](YControl& window)
        {
            auto& shown = dynamic_cast<YFileDialog&>(window);
            YFileListBox& list = shown.GetFileSelector().GetFileList();
            list.SelectItem(0, false);
            // No OK button is pressed here: the double click alone must end ShowModal with Ok.
            list.GetLeftDoubleClickEvent().CallHandlers(MakeClickParams(&list, YPoint{}));
        });
    EXPECT_EQ(dialog->ShowModal(root_.get()), YModalValue::Ok);
    EXPECT_EQ(dialog->GetFileName().ToStdString(), "A.ypresets");
}

TEST_F(FileDialog, ThePathLineStaysBelowTheRoot)
{
    symlink(Path("outside").c_str(), Path("root/link").c_str());
    auto dialog = Open(false, &presets_);
    EXPECT_EQ(PathLine(*dialog), "");
    // One dialog goes through all rows, so a refused path leaves the folder of the row before:
    // ".." stays in sub2. A leading slash counts from the dialog's root. "sub/../../root/sub2" is
    // refused although it ends inside the root, because it climbs above it on the way. The link is
    // refused because it leads outside, and A.ypresets because it is a file.
    const struct
    {
        const char* typed;
        const char* folder; // where the dialog is afterwards
        bool refused;
    } cases[] = {
        {"sub", "sub", false},
        {"../outside", "sub", true},
        {"sub/../sub2", "sub2", false},
        {"/sub", "sub", false},
        {"sub/../../root/sub2", "sub", true},
        {"link", "sub", true},
        {"missing", "sub", true},
        {"A.ypresets", "sub", true},
        {"./sub2/.", "sub2", false},
        {"..", "sub2", true},
        {"", "", false},
    };
    for (const auto& c : cases)
    {
        // An answer is queued only where a box is due; a spare one would be left over for a later
        // row.
        if (c.refused)
            AnswerBox(0);
        dialog->GetPathEdit().SetText(c.typed);
        dialog->SetPath(dialog->GetPathEdit().GetText(), false);
        script_.PlayWithoutLoop(); // the error box shows without waiting
        EXPECT_EQ(Folder(*dialog), c.folder) << c.typed;
        const std::string refusal = std::string("Sorry, directory ") + c.typed + " is not accessible.";
        // Texts pile up over the rows, but each refusal names its own path, so an earlier one
        // cannot pass for this row's. The equality also fails if an accepted path was refused.
        EXPECT_EQ(!script_.texts.empty() && script_.texts.back() == refusal, c.refused) << c.typed;
        // A refused path stays in the line as typed.
        EXPECT_EQ(PathLine(*dialog), c.refused ? c.typed : c.folder) << c.typed;
    }
    // The last row led back to the root, so the list shows its single preset again.
    EXPECT_EQ(dialog->GetFileSelector().GetFileList().GetCount(), 1);
}

TEST_F(FileDialog, TheStateBringsBackFolderFileAndType)
{
    auto first = Open(true, &presets_);
    first->SetPath("sub", false);
    first->GetFileNameEdit()->SetText("B");
    YXMLItem state("ControlState");
    EXPECT_TRUE(first->SaveState(state));
    EXPECT_EQ(state.GetAttributeWithDefault("Path", "").ToStdString(), "sub");
    // The state stores the name with its extension, though "B" was typed; loading strips it again
    // for the name line and selects the full name in the list.
    EXPECT_EQ(state.GetAttributeWithDefault("FileName", "").ToStdString(), "B.ypresets");
    EXPECT_EQ(state.GetAttributeWithDefault("RootPath", "").ToStdString(), Path("root"));
    EXPECT_NE(state.FindSubItem("Selector"), nullptr);
    EXPECT_NE(state.FindSubItem("Custom"), nullptr);

    // A new dialog starts at the root with no name, so what is checked below comes from the state.
    auto second = Open(true, &presets_);
    second->LoadState(state);
    EXPECT_EQ(Folder(*second), "sub");
    EXPECT_EQ(PathLine(*second), "sub");
    EXPECT_EQ(second->GetFileNameEdit()->GetText().ToStdString(), "B");
    EXPECT_EQ(second->GetFileSelector().GetFileList().GetSelectedFileName().ToStdString(), "B.ypresets");
    EXPECT_TRUE(second->Flags().saveOnAcceptOnly);

    // A stored path that climbs out of the root is refused like a typed one.
    state.SetAttribute("Path", "../outside");
    auto third = Open(true, &presets_);
    // Queued before LoadState, because the refusal box comes up while the state is being loaded.
    // The dialog then stays at the root it was built with.
    AnswerBox(0);
    third->LoadState(state);
    EXPECT_EQ(Folder(*third), "");
}
} // namespace
