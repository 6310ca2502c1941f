// The directory dialog and the directory edit over a real temporary folder:
// the texts relative to the root, the preselection from the edit's text,
// and OK and Cancel through a scripted user.
#include <gtest/gtest.h>

#include "framework/core/YEventTarget.h"
#include "gui/lists/YDirectoryDialog.h"
#include "gui/lists/YDirectoryTreeControl.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "tests/gui/lists/FileControlTestSupport.h"

namespace
{
// Checks how a folder path travels between an edit line and the dialog behind its button. SetPath
// turns an absolute path into text relative to the root, GetPath turns the text back, and OnSelect
// opens a dialog whose answer is written into the line. Tests that open it queue the user's
// actions with script_.Then, call OnSelect and then PlayWithoutLoop, in that order, because the
// queued actions run only during the play.
class DirectoryEdit : public FileControlTest
{
protected:
    DirectoryEdit()
    {
        Make({"root/A/", "root/A/B/", "root/C/"});
        edit_ = Place(&root_->Make<YDirectoryEdit>("SampleFolder", RootPath()), YRect{10, 10, 189, 29});
        LayOut();
    }

    YDirectoryEdit* edit_;
};

class ChangeCounter : public YEventTarget
{
public:
    void OnChange(const YOnNotifyParams&) { ++count; }
    int count = 0;
};

TEST_F(DirectoryEdit, PathsAreShownRelativeToTheRoot)
{
    // The folder "outside" lies beside the root, so its text has to climb with "..", and GetPath
    // has to resolve "../outside" to the same absolute path again.
    const struct
    {
        std::string path;
        const char* text;
    } cases[] = {
        {Path("root"), ""},
        {Path("root/A/B"), "A/B"},
        {Path("outside"), "../outside"},
    };
    for (const auto& c : cases)
    {
        edit_->SetPath(YString::FromUTF8Text(c.path.c_str()));
        EXPECT_EQ(edit_->GetEdit().GetText().ToStdString(), c.text);
        EXPECT_EQ(edit_->GetPath().ToStdString(), c.path);
    }
    EXPECT_EQ(edit_->GetEdit().GetIdentifier().ToStdString(), "path");
    EXPECT_TRUE(edit_->GetEdit().Flags().useParentHelp);
    EXPECT_EQ(edit_->GetSelectButton().GetLayoutRatio().x, 0);
}

TEST_F(DirectoryEdit, TheDialogOpensOnTheFolderAndOkWritesTheChoiceBack)
{
    ChangeCounter changes;
    edit_->GetChangeEvent().AddHandler(&changes, &ChangeCounter::OnChange);
    // Only the text is set, not the path, so the preselection checked below must come from what
    // stands in the line.
    edit_->GetEdit().SetText("A/B");
    std::string preselected;
    std::string identifier;
    script_.Then(
        [&](YControl& window)
        {
            auto& dialog = dynamic_cast<YDirectoryDialog&>(window);
            identifier = dialog.GetIdentifier().ToStdString();
            // Read before "C" is selected; afterwards the current item would no longer be the
            // preselected one.
            preselected = dialog.GetTree().GetItemRelativePath(dialog.GetTree().GetCurrentItem()).ToStdString();
            dialog.GetTree().SelectRelativePath("C", false);
            dialog.GetButtons().ok->Press();
        });
    edit_->OnSelect(YOnClickParams());
    // Shown at once, with no loop of its own; the answer comes with the host's loop.
    YNonBlockingDialog* open = edit_->GetOpenDialog();
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->GetWindow().IsWindowVisible());
    EXPECT_FALSE(system_->GetRecord(open->GetWindow())->modalRunning) << "no loop runs";
    EXPECT_EQ(edit_->GetEdit().GetText().ToStdString(), "A/B");
    script_.PlayWithoutLoop();
    // The edit has let go of the dialog by now, so the pointer in open is not used past this
    // point.
    EXPECT_EQ(edit_->GetOpenDialog(), nullptr);
    EXPECT_EQ(script_.captions, (std::vector<std::string>{"Select path"}));
    EXPECT_EQ(identifier, "Directory_SampleFolder");
    EXPECT_EQ(preselected, "A/B");
    EXPECT_EQ(edit_->GetEdit().GetText().ToStdString(), "C");
    Deliver();
    // At least one and not exactly one: the handler was already attached when SetText put "A/B"
    // in, so that change may count as well.
    EXPECT_GE(changes.count, 1);

    // Choosing the root itself gives the empty text; Cancel changes nothing.
    script_.Then(
        [](YControl& window)
        {
            auto& dialog = dynamic_cast<YDirectoryDialog&>(window);
            dialog.GetTree().SetCurrentItem(dialog.GetTree().GetRoot(), false);
            dialog.GetButtons().ok->Press();
        });
    edit_->OnSelect(YOnClickParams());
    script_.PlayWithoutLoop();
    EXPECT_EQ(edit_->GetEdit().GetText().ToStdString(), "");
    // A text other than the empty one left by the root choice, so a Cancel that wrote anything
    // back would show.
    edit_->GetEdit().SetText("A");
    script_.Then([](YControl& window) { dynamic_cast<YDirectoryDialog&>(window).GetButtons().cancel->Press(); });
    edit_->OnSelect(YOnClickParams());
    script_.PlayWithoutLoop();
    EXPECT_EQ(edit_->GetEdit().GetText().ToStdString(), "A");
}

TEST_F(DirectoryEdit, TheDialogAsBuilt)
{
    // Built with false as the last argument the dialog has no OK button, unlike the one the edit
    // opens. With nothing selected, the chosen path is the root.
    YDirectoryDialog dialog("Presets", "Choose", RootPath(), false);
    EXPECT_EQ(dialog.GetIdentifier().ToStdString(), "Directory_Presets");
    EXPECT_EQ(dialog.GetClientControl(), &dialog.GetTree());
    EXPECT_EQ(dialog.GetTree().GetMinimalClientSize(), (YSize{300, 300}));
    EXPECT_EQ(dialog.GetTree().GetItemHeightSetting(), 18);
    EXPECT_NE(DialogScript::Find(dialog.GetTree(), "create"), nullptr);
    EXPECT_EQ(dialog.GetButtons().ok, nullptr);
    EXPECT_EQ(dialog.GetChosenPath().ToStdString(), Path("root"));
    EXPECT_EQ(dialog.GetCustomPanel().GetIdentifier().ToStdString(), "custom");
}
} // namespace
