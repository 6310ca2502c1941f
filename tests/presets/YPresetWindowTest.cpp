// The preset window on the headless window system with a scripted user:
// which controls it builds, what the list shows for a folder, loading and
// stepping, the current preset selected at opening, the commands that ask
// the user, opening it from the Presets button, and its teardown while the
// user is at work in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/lists/YDirectoryDialog.h"
#include "gui/lists/YDirectoryTreeControl.h"
#include "gui/lists/YFileDialog.h"
#include "gui/lists/YFileSelector.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YEditTextDialog.h"
#include "gui/widgets/YMessageDialogWindow.h"
#include "gui/widgets/YProgressBar.h"
#include "gui/widgets/YProgressWindow.h"
#include "gui/widgets/YStatic.h"
#include "presets/YPresetListBox.h"
#include "presets/YPresetTreeControl.h"
#include "presets/YPresetWindow.h"
#include "tests/gui/control/WindowTestSupport.h"
#include "tests/gui/widgets/DialogTestSupport.h"
#include "tests/presets/PresetTestSupport.h"

namespace
{
// The fixture puts a preset store in a test folder beside the headless window system of WindowTest
// and a script that plays the user. Tests write the store first and open the window after it,
// because the window builds its controls from what the store holds. Dialogs don't block, so a test
// queues answers in script_ and then plays them.
class PresetWindowTest : public WindowTest
{
protected:
    // The script is built from manager_ and system_, which belong to the base class and so exist
    // before it. The store folder is set up here by hand, since folders_ is a member and the test
    // framework doesn't call its SetUp.
    PresetWindowTest() : script_(manager_, *system_) { folders_.SetUp(); }
    // This body runs before the members are destroyed, so the folder is torn down while its preset
    // manager and owner are still alive.
    ~PresetWindowTest() override { folders_.TearDown(); }

    void WriteWordList()
    {
        // With -p the command also succeeds when the folder is already there, so the list can be
        // written before or after a store. A failed ASSERT here leaves this helper but not the
        // test that called it.
        ASSERT_EQ(system(("mkdir -p " + folders_.Path("home/.local/share/TarovineStudios")).c_str()), 0);
        folders_.WriteFile("home/.local/share/TarovineStudios/!wordlist.txt", "one\ntwo\nthree\n");
    }
    // A further call replaces the window, so the reference from an earlier call must not be used
    // after it.
    YPresetWindow& Open() { return presets_.OpenPresetWindow(nullptr, false); }

    // The listed captions.
    static std::string Listed(YPresetWindow& window)
    {
        std::string texts;
        YPresetListBox& list = window.GetList();
        // Commas go before each row but the first: three rows give "A,B,C", and an empty list
        // gives an empty string.
        for (int32_t i = 0; i < list.GetCount(); ++i)
            texts += (i ? "," : "") + list.GetItem(i)->GetText().ToStdString();
        return texts;
    }
    static YPresetTree* Folder(YPresetWindow& window, const char* name)
    {
        // The result is null when no folder has the name, which the delete test relies on. The
        // other callers pass it on or dereference it, so the folder must exist there.
        return FindFolderByName(window.GetTree().GetRoot(), name);
    }
    static void Show(YPresetWindow& window, YPresetTree* folder)
    {
        // Selecting the folder and refilling the list are two separate steps. Tests that change
        // the search text or a caption switch likewise call UpdateContents before they read the
        // list.
        window.GetTree().SetCurrentItem(folder, false);
        window.UpdateContents();
    }
    static YButton* Button(YControl& holder, const char* identifier)
    {
        // A missing control and one that is not a button both give null. Callers dereference the
        // result at once, so the identifier must belong to a button that this store makes the
        // window build.
        return dynamic_cast<YButton*>(DialogScript::Find(holder, identifier));
    }
    // Identifiers of the holder's caption buttons.
    static std::string CaptionButtons(YControl& holder)
    {
        // A space follows each identifier, the last one too, so the expected strings end in a
        // space.
        std::string names;
        for (int32_t i = 0; i < holder.GetCaptionButtonCount(); ++i)
            names += holder.GetCaptionButton(i)->GetIdentifier().ToStdString() + " ";
        return names;
    }
    // Identifiers of the holder's own buttons in order.
    static std::string Buttons(YControl& holder)
    {
        std::string names;
        // Child order is kept and repeated identifiers are not merged, so two buttons of one
        // identifier show up as "importall importall".
        for (int32_t i = 0; i < holder.GetChildCount(); ++i)
            if (dynamic_cast<YButton*>(holder.GetChild(i)))
                names += holder.GetChild(i)->GetIdentifier().ToStdString() + " ";
        return names;
    }
    void AnswerYes()
    {
        // This only queues the press of the first button. It can stand before or after the command
        // that opens the question, as long as the script is played after both.
        script_.Then([](YControl& box) { DialogScript::PressButton(box, 0); });
    }
    // Starts "Import all" of the folder "in" into the shown folder: the
    // directory dialog is answered; the run then goes on in the loop.
    void StartImportAll(YPresetWindow& window)
    {
        // Dropping the first character turns a path such as "/tmp/x/in" into "tmp/x/in", which is
        // relative to the dialog's root.
        const std::string in = folders_.Path("in").substr(1); // below the dialog's root "/"
        // The call returns with the dialog still open, so the dialog can be reached and answered
        // directly, without the script.
        window.ImportDirectory();
        ASSERT_NE(window.GetOpenDialog(), nullptr);
        auto& dialog = dynamic_cast<YDirectoryDialog&>(window.GetOpenDialog()->GetWindow());
        dialog.GetTree().SelectRelativePath(YString::FromUTF8Text(in.c_str()), false);
        dialog.GetButtons().ok->Press();
        // Pressing OK doesn't start the run by itself; that takes turns of the loop. After ten
        // turns the wait ends without a failure, so a test that depends on a running import
        // asserts IsImporting itself.
        for (int turn = 0; turn < 10 && !window.IsImporting(); ++turn)
            Turn();
    }
    // One turn of the host's loop: time passes, input and answers are delivered.
    void Turn()
    {
        script_.Pass(5);
        system_->ProcessEvents();
        Deliver();
    }
    // Turns the loop until the import ended; false when it never did.
    bool FinishImport(YPresetWindow& window)
    {
        // The limit turns an import that hangs into a failed test instead of an endless one. With
        // no import running the loop is skipped and the result is true.
        for (int turn = 0; turn < 1000 && window.IsImporting(); ++turn)
            Turn();
        return !window.IsImporting();
    }
    // The texts of the message boxes shown, oldest first.
    std::vector<std::string> ShownBoxes()
    {
        std::vector<std::string> texts;
        YArray<YControl*>& windows = manager_.GetWindows();
        // Hidden boxes and windows of other types are passed over, so the progress window and the
        // preset window don't count as boxes.
        for (int32_t i = 0; i < windows.Count(); ++i)
            if (auto* box = dynamic_cast<YMessageDialogWindow*>(windows[i]); box && box->IsWindowVisible())
                texts.push_back(box->GetTextControl().GetContent().GetText().ToStdString());
        return texts;
    }
    // The names of the presets of the folder F in the store file.
    std::vector<std::string> StoredInF()
    {
        // A separate manager reads the file again, so the result shows what was really saved and
        // not what presets_ holds in memory.
        NumberPresetManager reader;
        NumberOwner owner;
        reader.SetOwner(&owner, "Widener", nullptr);
        reader.LoadPresetStore();
        std::vector<std::string> names;
        // Only folders directly below the root are looked at. The children of F are not checked
        // for their element type, so F must hold nothing but presets for the names to be right.
        for (const YXMLItem* folder : reader.GetStoreRoot().SubItems())
            if (folder->GetAttributeWithDefault("Name", "").ToStdString() == "F")
                for (const YXMLItem* preset : folder->SubItems())
                    names.push_back(preset->GetAttributeWithDefault("name", "").ToStdString());
        return names;
    }

    // The order of these members matters: the two references below bind to parts of folders_,
    // which must therefore be built first and destroyed last.
    PresetFolders folders_;
    // This is the preset manager. The plain manager_ used in this fixture is the base class's
    // window manager, which lists the open windows.
    NumberPresetManager& presets_ = folders_.manager_;
    NumberOwner& owner_ = folders_.owner_;
    DialogScript script_;
};

// Builds a store with one preset at the root and count folders of one preset each. Folders(2)
// gives Top with value 1, F0 holding P0 with value 10, and F1 holding P1 with value 11.
std::string Folders(int count)
{
    std::string store = "<Widenerpresets><preset name=\"Top\" value=\"1\"/>";
    for (int i = 0; i < count; ++i)
        store += "<Directory Name=\"F" + std::to_string(i) + "\"><preset name=\"P" + std::to_string(i) + "\" value=\"" +
                 std::to_string(i + 10) + "\"/></Directory>";
    return store + "</Widenerpresets>";
}

// Auto-open is off with 19 folders and on with 20. The third case has a word list but no folders
// and stays off, so the word list alone doesn't switch it on.
TEST_F(PresetWindowTest, TheStoreDecidesTheControlsAndAutoOpen)
{
    // The button strings tell two conditions apart. A word list brings the importall pair and a
    // second add button. Rename, the favourite buttons and the search and information fields need
    // a preset with a name, which the last two stores lack; randomrename and sort appear where
    // both conditions hold.
    struct Case
    {
        const char* store;
        bool wordList;
        bool autoOpen;
        const char* treeButtons;
        const char* listButtons;
        const char* listCaptionButtons;
        bool search;
    };
    // These two strings must outlive the table, whose entries keep only pointers into them.
    const std::string nineteen = Folders(19);
    const std::string twenty = Folders(20);
    const Case cases[] = {
        {nineteen.c_str(), false, false, "export import add rename delete ", "load add rename replace delete ",
         "Favourite ShowFavourite RandomPreset Prev Next ", true},
        {twenty.c_str(), true, true, "export import importall importall add rename delete ",
         "load add add randomrename rename replace delete sort ", "Favourite ShowFavourite RandomPreset Prev Next ",
         true},
        {"<Widenerpresets><preset value=\"1\"/></Widenerpresets>", true, false,
         "export import importall importall add rename delete ", "load add add replace delete ",
         "RandomPreset Prev Next ", false},
        {"<Widenerpresets/>", false, false, "export import add rename delete ", "load add replace delete ",
         "RandomPreset Prev Next ", false},
    };
    for (const Case& c : cases)
    {
        folders_.WriteStore(c.store);
        // The cases share one folder, so a word list left by the case before has to be removed;
        // otherwise the last case would show the importall buttons.
        if (c.wordList)
            WriteWordList();
        else
            std::remove(folders_.Path("home/.local/share/TarovineStudios/!wordlist.txt").c_str());
        YPresetWindow& window = Open();
        EXPECT_EQ(window.GetIdentifier().ToStdString(), "Presets_Widener");
        EXPECT_EQ(window.IsAutoOpen(), c.autoOpen) << c.store;
        EXPECT_EQ(window.GetTree().IsAutoExpand(), c.autoOpen);
        EXPECT_EQ(Buttons(window.GetTree()), c.treeButtons) << c.store;
        EXPECT_EQ(Buttons(window.GetList()), c.listButtons) << c.store;
        // The order counts beyond this test: others switch Auto-open through caption button 0 of
        // the tree and the favourites filter through caption button 1 of the list.
        EXPECT_EQ(CaptionButtons(window.GetTree()), "AutoOpen OpenAll ");
        EXPECT_EQ(CaptionButtons(window.GetList()), c.listCaptionButtons);
        // The search and information fields come and go together, so one expected value serves
        // both.
        EXPECT_EQ(window.GetSearchField() != nullptr, c.search);
        EXPECT_EQ(window.GetInformationField() != nullptr, c.search);
        ASSERT_NE(window.GetCloseBar().close, nullptr);
        EXPECT_EQ(window.GetCloseBar().close->GetIdentifier().ToStdString(), "closebutton");
        if (c.autoOpen)
        {
            // The root is shown at opening, so no way to F0 has to stay open and Auto-open leaves
            // it closed.
            EXPECT_FALSE(HasAnyFlag(Folder(window, "F0")->flags, YListItemFlag::Open));
        }
    }
}

TEST_F(PresetWindowTest, TheListFollowsFolderAutoOpenSearchAndFavourites)
{
    // The word "pad" stands only in the information texts, and the one favourite lies in a
    // subfolder, so each filter below gives a different list.
    folders_.WriteStore("<Widenerpresets><preset name=\"Root\" value=\"1\" info=\"pad\"/>"
                        "<Directory Name=\"Bass\"><preset name=\"Sub\" value=\"2\" Favourite=\"1\"/>"
                        "<Directory Name=\"Deep\"><preset name=\"Wobble\" value=\"3\" info=\"pad sound\"/>"
                        "</Directory></Directory></Widenerpresets>");
    YPresetWindow& window = Open();
    EXPECT_EQ(window.GetShownFolder(), window.GetTree().GetRoot());
    EXPECT_EQ(Listed(window), "Root");
    EXPECT_FALSE(Button(window.GetTree(), "rename")->Flags().enabled) << "the root cannot be renamed";
    EXPECT_TRUE(Button(window.GetList(), "load")->Flags().enabled);

    YPresetTree* bass = Folder(window, "Bass");
    Show(window, bass);
    EXPECT_EQ(Listed(window), "Sub");
    EXPECT_TRUE(Button(window.GetTree(), "delete")->Flags().enabled);
    EXPECT_TRUE(window.GetList().IsItemMovable());

    // Auto-open lists the whole subtree of a folder, not of the root, and
    // a subtree with folders cannot be reordered.
    *window.GetTree().GetCaptionButton(0)->GetStateLink() = 1;
    // Writing through the state link changes the switch without a click, so the list has to be
    // refilled by hand.
    window.UpdateContents();
    EXPECT_EQ(Listed(window), "Sub,Wobble");
    EXPECT_FALSE(window.GetList().IsItemMovable());
    Show(window, window.GetTree().GetRoot());
    EXPECT_EQ(Listed(window), "Root");
    *window.GetTree().GetCaptionButton(0)->GetStateLink() = 0;

    // A search looks through the subtree even with Auto-open off.
    window.GetSearchField()->SetText("pad");
    window.UpdateContents();
    // Both matches come from the information text, "pad" and "pad sound". Sub has neither the name
    // nor the information and drops out, although it lies on the way to Wobble.
    EXPECT_EQ(Listed(window), "Root,Wobble");
    window.GetSearchField()->SetText("");
    window.UpdateContents();
    EXPECT_EQ(Listed(window), "Root");

    Show(window, Folder(window, "Deep"));
    window.GetList().SetSelection(0, false);
    // The field shows the information of the selected row, so a row has to be selected first.
    window.ShowPresetInfo();
    EXPECT_EQ(window.GetInformationField()->GetText().ToStdString(), "pad sound");
    Show(window, bass);
    *window.GetList().GetCaptionButton(1)->GetStateLink() = 1; // Show favourite
    Show(window, window.GetTree().GetRoot());
    // Root is no favourite, and Sub, which is one, lies in Bass. With Auto-open off and no search
    // the root lists only its own presets, so nothing is left and the buttons that need a row are
    // disabled.
    EXPECT_EQ(Listed(window), "");
    EXPECT_FALSE(Button(window.GetList(), "load")->Flags().enabled);
    EXPECT_FALSE(Button(window.GetList(), "replace")->Flags().enabled);
}

TEST_F(PresetWindowTest, StepsWrapAroundTheListAndMakeTheLoadedPresetCurrent)
{
    folders_.WriteStore("<Widenerpresets><preset name=\"A\" value=\"1\"/><preset name=\"B\" value=\"2\"/>"
                        "<preset name=\"C\" value=\"3\"/><preset name=\"D\" value=\"4\"/>"
                        "<preset name=\"E\" value=\"5\"/></Widenerpresets>");
    YPresetWindow& window = Open();
    // No preset is current yet, so the window opens on the first row. From there the steps give E,
    // A, B and A again, with the values 5, 1, 2 and 1.
    ASSERT_EQ(window.GetList().GetCurrentIndex(), 0);
    window.LoadPreviousPreset();
    EXPECT_EQ(owner_.value, 5) << "Previous from the first row wraps to the last";
    EXPECT_EQ(presets_.GetCurrentPresetName().ToStdString(), "E");
    window.LoadNextPreset();
    EXPECT_EQ(owner_.value, 1);
    window.LoadNextPreset();
    EXPECT_EQ(owner_.value, 2);
    window.LoadPreviousPreset();
    EXPECT_EQ(owner_.value, 1);
    window.LoadRandomListedPreset();
    // Which row is drawn can't be foreseen, so the check is that the preset made current and the
    // selected row agree.
    EXPECT_EQ(presets_.GetCurrentPresetName(), window.GetList().GetSelectedPreset()->GetAttribute());

    // The window opens again on the current preset's row.
    YPresetWindow& again = Open();
    EXPECT_EQ(again.GetList().GetSelectedPreset()->GetAttributeWithDefault("name", "").ToStdString(),
              presets_.GetCurrentPresetName().ToStdString());
}

TEST_F(PresetWindowTest, TheCurrentPresetsFolderAndRowAreSelectedAtOpening)
{
    folders_.WriteStore("<Widenerpresets><preset name=\"A\" value=\"1\"/><Directory Name=\"F\">"
                        "<preset name=\"X\" value=\"2\"/><preset name=\"Y\" value=\"3\"/></Directory>"
                        "</Widenerpresets>");
    // The elements exist only after the store is loaded, and the current preset has to be set
    // before the window opens because the selection is made at opening.
    presets_.LoadPresetStore();
    // Index 1 at the root is the folder F, after the preset A, and index 1 inside it is Y. That is
    // also the row expected in the list of F.
    YXMLItem& y = *presets_.GetStoreRoot().SubItems()[1]->SubItems()[1];
    presets_.MakeCurrent(y);
    YPresetWindow& window = Open();
    EXPECT_EQ(window.GetShownFolder(), Folder(window, "F"));
    EXPECT_EQ(window.GetList().GetCurrentIndex(), 1);
}

// The current preset's folder and row are selected also where its key read
// over all presets names another one: an unnamed preset (which has no row)
// after a randomizer folder, whose presets the keys skip, and the second of
// two presets of one name.
TEST_F(PresetWindowTest, TheCurrentPresetIsSelectedWhereItsKeyAloneWouldNameAnother)
{
    // The folder field is an index among all children of the root, presets included. In the first
    // case the root holds a preset, Randomizer and Z, so Z is 2; in the second it holds A and F,
    // so F is 1.
    const struct
    {
        const char* store;
        int32_t folder;
        int32_t row;
        const char* shown;
    } cases[] = {
        {"<Widenerpresets><preset value=\"1\"/><Directory Name=\"Randomizer\"><preset value=\"5\"/></Directory>"
         "<Directory Name=\"Z\"><preset value=\"2\"/></Directory></Widenerpresets>",
         2, 0, "Z"},
        {"<Widenerpresets><preset name=\"A\" value=\"1\"/><Directory Name=\"F\"><preset name=\"Same\" value=\"2\"/>"
         "<preset name=\"Same\" value=\"3\"/></Directory></Widenerpresets>",
         1, 1, "F"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shown);
        folders_.WriteStore(c.store);
        presets_.LoadPresetStore();
        YXMLItem& current = *presets_.GetStoreRoot().SubItems()[c.folder]->SubItems()[c.row];
        presets_.MakeCurrent(current);
        YPresetWindow& window = Open();
        EXPECT_EQ(window.GetShownFolder(), Folder(window, c.shown));
        // An unnamed preset has no row to compare, so for it the shown folder is the whole check.
        if (current.HasAttribute("name"))
        {
            // The two presets have the same name, so only comparing the addresses proves that the
            // second one is selected.
            EXPECT_EQ(window.GetList().GetSelectedPreset(), &current);
        }
    }
}

// Add asks the name and information in a window of its own, without
// waiting: Cancel adds nothing, an empty name is asked again, and OK stores
// the owner's settings under the name typed and closes the presets window.
TEST_F(PresetWindowTest, AddingAPresetAsksItsNameAndClosesTheWindowUnlessCancelledOrDeclined)
{
    folders_.WriteThreePresets();
    YPresetWindow& window = Open();
    const std::string before = folders_.Store();
    // Collects the name each prompt offers before the script types over it.
    std::vector<std::string> proposed;
    const auto answer = [&](const char* name, const char* info, const char* button)
    {
        // The step runs after this lambda has returned, so the texts are captured by value. The
        // list of proposals is captured by reference and lives until the end of the test.
        script_.Then(
            [&proposed, name, info, button](YControl& prompt)
            {
                auto& dialog = dynamic_cast<YEditTextDialog&>(prompt);
                proposed.push_back(dialog.GetEditor().GetText().ToStdString());
                dialog.GetEditor().SetText(name);
                dialog.GetSecondEditor()->SetText(info);
                DialogScript::Press(prompt, button);
            });
    };
    // Checks the file, the store in memory and the window, since a refused Add could leave a trace
    // in one of them and not in the others.
    const auto unchanged = [&]
    {
        EXPECT_EQ(folders_.Store(), before);
        EXPECT_EQ(presets_.GetStoreRoot().CountSubItemsRecursive("preset"), 3);
        EXPECT_TRUE(window.Flags().visible);
    };

    answer("Lead", "", "Cancel");
    DialogScript::Press(window.GetList(), "add");
    script_.PlayWithoutLoop();
    EXPECT_EQ(proposed, std::vector<std::string>{"Preset 4"}) << "numbered after the listed rows";
    EXPECT_EQ(script_.captions.back(), "Information");
    unchanged();

    // The name is valid this time, but the owner declines to save its settings, so OK must add
    // nothing and leave the window open.
    owner_.refuseSave = true;
    answer("Lead", "", "Ok");
    DialogScript::Press(window.GetList(), "add");
    script_.PlayWithoutLoop();
    unchanged();

    owner_.refuseSave = false;
    // Two answers are queued for a single press of add. The first has no name, so the prompt has
    // to come back for the second to be used.
    answer("", "bright", "Ok");
    answer("Lead", "bright", "Ok");
    DialogScript::Press(window.GetList(), "add");
    script_.PlayWithoutLoop();
    EXPECT_TRUE(script_.Done()) << "asked again after an empty name";
    EXPECT_EQ(owner_.lastCount, 3);
    EXPECT_EQ(presets_.GetCurrentPresetName().ToStdString(), "Lead");
    EXPECT_NE(folders_.Store().find("info=\"bright\" name=\"Lead\""), std::string::npos) << "saved";
    // The three presets written at the start take the indices 0 to 2, so the new one is appended
    // at 3.
    const YXMLItem& added = *presets_.GetStoreRoot().SubItems()[3];
    EXPECT_EQ(added.GetAttributeWithDefault("info", "").ToStdString(), "bright");
    EXPECT_FALSE(window.Flags().visible) << "the window closes after a stored preset";
}

TEST_F(PresetWindowTest, ReplaceKeepsNameAndInformationAndSwallowsTheFavouriteMark)
{
    folders_.WriteStore("<Widenerpresets><preset name=\"A\" info=\"keep\" Favourite=\"1\" value=\"1\"/>"
                        "</Widenerpresets>");
    YPresetWindow& window = Open();
    window.GetList().SetSelection(0, false);
    // The owner now differs from the stored value 1, so the test can tell whether Replace took the
    // new setting.
    owner_.value = 42;
    AnswerYes();
    window.ReplacePreset();
    script_.PlayWithoutLoop();
    EXPECT_EQ(script_.texts, (std::vector<std::string>{"Are you sure you want to replace selected preset 'A' ?"}));
    YXMLItem& preset = *presets_.GetStoreRoot().SubItems()[0];
    EXPECT_EQ(preset.GetAttributeWithDefault("name", "").ToStdString(), "A");
    EXPECT_EQ(preset.GetAttributeWithDefault("info", "").ToStdString(), "keep");
    EXPECT_FALSE(preset.HasAttribute("Favourite"));
    // Applying the stored preset makes the next check meaningful: had Replace kept the old value,
    // the owner would go back from 42 to 1.
    presets_.ApplyPreset(preset, nullptr);
    EXPECT_EQ(owner_.value, 42);
    EXPECT_FALSE(window.Flags().visible);
}

TEST_F(PresetWindowTest, DeletingAPresetListedFromASubfolderRemovesItThere)
{
    folders_.WriteStore("<Widenerpresets><Directory Name=\"F\"><preset name=\"Own\" value=\"1\"/>"
                        "<Directory Name=\"G\"><preset name=\"Inner\" value=\"2\"/></Directory></Directory>"
                        "</Widenerpresets>");
    YPresetWindow& window = Open();
    Show(window, Folder(window, "F"));
    // F stays the shown folder while the search lists a preset from G. The delete must therefore
    // work on the folder that holds the preset and not on the one shown.
    window.GetSearchField()->SetText("Inner");
    window.UpdateContents();
    ASSERT_EQ(Listed(window), "Inner");
    window.GetList().SetSelection(0, false);
    AnswerYes();
    window.DeletePreset();
    script_.PlayWithoutLoop();
    EXPECT_EQ(folders_.Store().find("Inner"), std::string::npos);
    EXPECT_NE(folders_.Store().find("Own"), std::string::npos);
    // The search text is still set, so the list is empty although F keeps its preset Own.
    EXPECT_EQ(Listed(window), "");
}

// The question waits without a loop of its own: nothing is deleted before
// the answer, No keeps the preset, Yes deletes it, and a window closed with
// its question unanswered deletes nothing.
TEST_F(PresetWindowTest, DeletingAPresetWaitsForTheAnswerWithoutALoop)
{
    // Both halves of the test start from this text, because the first half deletes A from the
    // store.
    const auto store =
        "<Widenerpresets><preset name=\"A\" value=\"1\"/><preset name=\"B\" value=\"2\"/></Widenerpresets>";
    folders_.WriteStore(store);
    {
        YPresetWindow& window = Open();
        window.GetList().SetSelection(0, false);
        window.DeletePreset();
        ASSERT_NE(window.GetOpenDialog(), nullptr) << "no question";
        // Whatever is already queued gets delivered, so a deletion that didn't wait for the answer
        // would show in the file now.
        Deliver();
        // The quotes are part of the search, so it matches the whole name and not a letter A
        // somewhere else in the file.
        EXPECT_NE(folders_.Store().find("\"A\""), std::string::npos) << "deleted before the answer";
        script_.Then([](YControl& box) { DialogScript::PressButton(box, 1); }); // No
        script_.PlayWithoutLoop();
        EXPECT_EQ(window.GetOpenDialog(), nullptr);
        EXPECT_NE(folders_.Store().find("\"A\""), std::string::npos) << "No deleted it";
        // No left the row selected, so the command can be given again without a new selection.
        // Here the answer is queued after the question is already open.
        window.DeletePreset();
        AnswerYes();
        script_.PlayWithoutLoop();
        EXPECT_EQ(folders_.Store().find("\"A\""), std::string::npos) << "Yes kept it";
        EXPECT_EQ(Listed(window), "B");
    }
    folders_.WriteStore(store);
    YPresetWindow& window = Open();
    window.GetList().SetSelection(0, false);
    window.DeletePreset();
    ASSERT_NE(window.GetOpenDialog(), nullptr);
    // The count includes the window and its open question. Replacing the window alone would leave
    // the count as it was, so a lower number shows that the question went too.
    const size_t windows = size_t(manager_.GetWindows().Count());
    Open(); // a new window replaces this one, its question unanswered
    EXPECT_LT(size_t(manager_.GetWindows().Count()), windows) << "the question outlived its window";
    Deliver();
    EXPECT_NE(folders_.Store().find("\"A\""), std::string::npos) << "answered after its window went";
}

// The controls die before the switches, nodes and dialogs they use: a
// window replaced while its list has the focus, with a folder of the tree
// and a row selected, a search typed and its information shown, leaves the
// store and the next window as they were.
TEST_F(PresetWindowTest, AWindowReplacedWhileTheUserSearchesInItLeavesTheStoreAlone)
{
    folders_.WriteStore("<Widenerpresets><preset name=\"A\" value=\"1\"/><Directory Name=\"F\">"
                        "<preset name=\"Pad\" value=\"2\" info=\"soft\"/></Directory></Widenerpresets>");
    YPresetWindow& window = Open();
    window.ShowWindow();
    Show(window, Folder(window, "F"));
    window.GetList().SetSelection(0, false);
    window.ShowPresetInfo();
    *window.GetTree().GetCaptionButton(0)->GetStateLink() = 1; // Auto-open
    window.GetSearchField()->SetText("pa");
    window.UpdateContents();
    Deliver();
    EXPECT_EQ(Listed(window), "Pad");
    ASSERT_TRUE(window.GetList().IsFocused());
    // Taken after the searching and switching, so the comparison below covers just the replacement
    // of the window.
    const std::string store = folders_.Store();

    YPresetWindow& again = Open();
    Deliver();
    EXPECT_EQ(folders_.Store(), store);
    // The new window starts with an empty search, so the text typed in the old one didn't carry
    // over.
    EXPECT_EQ(again.GetSearchField()->GetText().ToStdString(), "");
    Show(again, Folder(again, "F"));
    EXPECT_EQ(Listed(again), "Pad");
}

TEST_F(PresetWindowTest, FolderCommandsAskAndKeepTheTreeInStep)
{
    folders_.WriteThreePresets();
    YPresetWindow& window = Open();
    // The name is queued before the command, and the prompt appears and is answered when the
    // script is played.
    script_.Then(
        [](YControl& prompt)
        {
            dynamic_cast<YEditTextDialog&>(prompt).GetEditor().SetText("Leads");
            DialogScript::Press(prompt, "Ok");
        });
    window.NewFolder();
    script_.PlayWithoutLoop();
    YPresetTree* leads = Folder(window, "Leads");
    ASSERT_NE(leads, nullptr);
    // A new folder becomes the shown one, which is why the delete below needs no selection of its
    // own.
    EXPECT_EQ(window.GetShownFolder(), leads);
    EXPECT_NE(folders_.Store().find("<Directory Name=\"Leads\""), std::string::npos);

    AnswerYes();
    window.DeleteFolder();
    script_.PlayWithoutLoop();
    EXPECT_EQ(script_.texts.back(),
              "Are you sure you want to delete selected folder 'Leads' including all presets and subfolders?");
    // The node found earlier belongs to the deleted folder, so the folder is looked up by name
    // again and the old pointer is left alone.
    EXPECT_EQ(Folder(window, "Leads"), nullptr);
    EXPECT_EQ(window.GetShownFolder(), window.GetTree().GetRoot());
    EXPECT_EQ(folders_.Store().find("Leads"), std::string::npos);
}

TEST_F(PresetWindowTest, AFolderNameIsAskedForAgainWhileItIsEmpty)
{
    folders_.WriteStore("<Widenerpresets><Directory Name=\"F\"><preset name=\"X\" value=\"1\"/></Directory>"
                        "</Widenerpresets>");
    YPresetWindow& window = Open();
    const auto answer = [this](const char* text)
    {
        script_.Then(
            [text](YControl& prompt)
            {
                dynamic_cast<YEditTextDialog&>(prompt).GetEditor().SetText(text);
                DialogScript::Press(prompt, "Ok");
            });
    };
    const auto cancel = [this] { script_.Then([](YControl& prompt) { DialogScript::Press(prompt, "Cancel"); }); };

    // The empty name brings the prompt a second time, and Cancel is then the way out. Two captions
    // prove that both prompts appeared.
    answer("");
    cancel();
    window.NewFolder();
    script_.PlayWithoutLoop();
    EXPECT_EQ(script_.captions.size(), 2u) << "asked again after an empty name";
    EXPECT_EQ(folders_.Store().find("Name=\"\""), std::string::npos);
    // The one child is F from the store, so the empty name didn't leave a node in the tree either.
    EXPECT_EQ(window.GetTree().GetRoot()->children.Count(), 1);

    // Rename works on the shown folder, and the root can't be renamed, so F has to be shown first.
    Show(window, Folder(window, "F"));
    answer("");
    answer("G");
    window.RenameFolder();
    script_.PlayWithoutLoop();
    EXPECT_TRUE(script_.Done());
    EXPECT_NE(Folder(window, "G"), nullptr);
    EXPECT_NE(folders_.Store().find("<Directory Name=\"G\""), std::string::npos);
}

TEST_F(PresetWindowTest, ACancelledImportOfAllFilesStillSavesAndRebuildsTheTree)
{
    folders_.WriteStore("<Widenerpresets><Directory Name=\"F\"><preset name=\"X\" value=\"1\"/></Directory>"
                        "</Widenerpresets>");
    YPresetWindow& window = Open();
    Show(window, Folder(window, "F"));
    script_.Then([](YControl& dialog) { DialogScript::Press(dialog, "cancelbutton"); });
    window.ImportDirectory();
    script_.PlayWithoutLoop();
    // F was shown before, so the return to the root is an effect of the import command even though
    // the dialog was cancelled. The root has no presets of its own, which leaves the list empty.
    EXPECT_EQ(window.GetShownFolder(), window.GetTree().GetRoot());
    EXPECT_EQ(Listed(window), "");
}

// "Import all" of a large directory returns at once with the progress window
// up; each turn of the loop merges a step of files. Cancel (after its
// question) stops the import before the next step: what was merged is added
// to the folder and saved, and the count is told.
TEST_F(PresetWindowTest, ImportAllRunsBehindAProgressWindowAndACancelKeepsWhatWasMerged)
{
    constexpr int32_t kStep = YPresetImportRun::kFilesPerStep;
    folders_.WriteStore("<Widenerpresets><Directory Name=\"F\"><preset name=\"X\" value=\"1\"/></Directory>"
                        "</Widenerpresets>");
    folders_.MakeFolder("in");
    // Two full steps and a hundred more files make sure that work is left after the first step, so
    // the cancel can arrive before the end.
    for (int32_t i = 0; i < 2 * kStep + 100; ++i)
        folders_.WriteFile("in/" + std::to_string(i) + ".ypresets",
                           "<x><preset name=\"P" + std::to_string(i) + "\" value=\"2\"/></x>");
    YPresetWindow& window = Open();
    Show(window, Folder(window, "F"));
    StartImportAll(window);
    ASSERT_TRUE(window.IsImporting());
    YProgressWindow* progress = window.GetImportRun()->GetProgressWindow();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->IsWindowVisible());
    EXPECT_EQ(progress->GetTextLine(0).GetContent().GetText().ToStdString(), "Importing presets");
    EXPECT_EQ(progress->GetBar(0).GetMaximum(), double(2 * kStep + 100));

    // Turns until the first step has been counted. The check for a running import ends the loop if
    // the run stops early, and the assertion after it reports that.
    while (window.IsImporting() && progress->GetPosition(0) == 0)
        Turn();
    ASSERT_TRUE(window.IsImporting());
    EXPECT_EQ(progress->GetPosition(0), double(kStep)) << "one step of files per turn";
    // The store still holds just X although a step has been merged: the merged presets are written
    // when the run ends and not after each step.
    EXPECT_EQ(StoredInF(), std::vector<std::string>{"X"}) << "saved before the end";
    progress->GetCancelButton().Press();
    Turn();
    std::vector<std::string> boxes = ShownBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Are you sure you want to cancel the operation?");
    YArray<YControl*>& windows = manager_.GetWindows();
    // The question is the newest window and so the last in the list; the cast throws if another
    // window is there.
    dynamic_cast<YMessageDialogWindow&>(*windows[windows.Count() - 1]).GetButton(0).Press(); // Yes
    // Events and answers are handled here without letting time pass as Turn does. The position is
    // read straight after, before the loop is turned again.
    system_->ProcessEvents();
    Deliver();
    ASSERT_TRUE(progress->GetCancelFlag());
    // The import went on while the question was asked.
    const int32_t done = int32_t(progress->GetPosition(0));
    ASSERT_LT(done, 2 * kStep + 100);
    ASSERT_TRUE(FinishImport(window));

    // Each file holds one preset, so the number of files done is also the number of presets added.
    EXPECT_EQ(ShownBoxes(), std::vector<std::string>{std::to_string(done) + " new presets have been added."});
    const std::vector<std::string> stored = StoredInF();
    // The extra one is X, which was in the folder before the import and stays in front.
    EXPECT_EQ(stored.size(), size_t(done + 1));
    EXPECT_EQ(stored.front(), "X");
    // The folder is looked up again because its node from before the import may not be used once
    // the tree is rebuilt.
    Show(window, Folder(window, "F"));
    EXPECT_EQ(window.GetList().GetCount(), done + 1) << "the tree rebuilt";
}

// An "Import all" of 1,100 unreadable files and one good one ends in one
// summary box beside the count, and the good preset is saved.
TEST_F(PresetWindowTest, ImportAllOfManyBadFilesShowsOneSummaryAndSavesTheGoodOne)
{
    folders_.WriteStore("<Widenerpresets><Directory Name=\"F\"/></Widenerpresets>");
    folders_.MakeFolder("in");
    // The names run from bad1000 to bad2099, and each file breaks off inside its preset tag, so
    // none of them can be read.
    for (int i = 0; i < 1100; ++i)
        folders_.WriteFile("in/bad" + std::to_string(1000 + i) + ".ypresets", "<x><preset name=\"B\"");
    folders_.WriteFile("in/good.ypresets", "<x><preset name=\"Good\" value=\"7\"/></x>");
    YPresetWindow& window = Open();
    Show(window, Folder(window, "F"));
    StartImportAll(window);
    ASSERT_TRUE(FinishImport(window));
    const std::vector<std::string> boxes = ShownBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the text. A failure prints the first 200 characters and not the whole list.
    EXPECT_EQ(boxes[0].rfind("1100 files could not be imported:\n", 0), 0u) << boxes[0].substr(0, 200);
    EXPECT_EQ(boxes[1], "1 new presets have been added.");
    EXPECT_EQ(StoredInF(), std::vector<std::string>{"Good"});
}

// The host closing the window during an "Import all" ends it quietly; what
// was merged is saved.
TEST_F(PresetWindowTest, ImportAllEndedByTheWindowGoingSavesWhatWasMerged)
{
    constexpr int32_t kStep = YPresetImportRun::kFilesPerStep;
    folders_.WriteStore("<Widenerpresets><Directory Name=\"F\"/></Widenerpresets>");
    folders_.MakeFolder("in");
    // Three steps of files leave two undone when the window goes after the first.
    for (int32_t i = 0; i < 3 * kStep; ++i)
        folders_.WriteFile("in/" + std::to_string(i) + ".ypresets",
                           "<x><preset name=\"P" + std::to_string(i) + "\" value=\"2\"/></x>");
    // The import is ended in two ways: by hiding the window and its progress window, and by
    // opening another window in its place.
    for (const bool destroyed : {false, true})
    {
        // Both rounds use the same files, so F must be empty again or the presets of the first
        // round would count in the second.
        folders_.WriteStore("<Widenerpresets><Directory Name=\"F\"/></Widenerpresets>");
        YPresetWindow& window = Open();
        Show(window, Folder(window, "F"));
        StartImportAll(window);
        YProgressWindow* progress = window.GetImportRun()->GetProgressWindow();
        while (window.IsImporting() && progress->GetPosition(0) == 0)
            Turn();
        ASSERT_TRUE(window.IsImporting());
        // Replacing the window ends the run within the call, and the old window must not be
        // touched after it. Hiding leaves the window alive, so there the loop has to turn until
        // the run has ended.
        if (destroyed)
            Open(); // the window replaced
        else
        {
            window.HideWindow();
            progress->HideWindow();
            ASSERT_TRUE(FinishImport(window));
        }
        EXPECT_EQ(ShownBoxes(), std::vector<std::string>{}) << destroyed;
        // Exactly one step is expected: the merged presets are saved, and no further step is
        // merged while the import ends.
        EXPECT_EQ(StoredInF().size(), size_t(kStep)) << destroyed;
    }
}

// A file cut off inside its elements, chosen in the real file dialog: the
// import is refused with its reason before any question, and the folder and
// the store keep their presets (a Replace would have emptied them).
TEST_F(PresetWindowTest, AnImportedFileCutOffInsideItsElementsIsRefusedAndChangesNothing)
{
    const auto store = "<Widenerpresets><Directory Name=\"F\"><preset name=\"X\" value=\"1\"/>"
                       "<preset name=\"Y\" value=\"2\"/></Directory></Widenerpresets>";
    folders_.WriteStore(store);
    // The preset itself is complete and only the closing tag of the root is missing, so a reader
    // that accepted the part before the break would find something to import.
    folders_.WriteFile("cut.ypresets", "<Widenerpresets><preset name=\"Only\" value=\"3\"/>");
    YPresetWindow& window = Open();
    Show(window, Folder(window, "F"));
    const std::string stored = folders_.Store(); // as the window's manager writes it
    const std::string file = folders_.Path("cut.ypresets");
    // Takes the part between the first and the last slash: "/tmp/x/cut.ypresets" gives "tmp/x".
    const std::string folder = file.substr(1, file.rfind('/') - 1); // below the dialog's root "/"
    script_.Then(
        [&folder](YControl& shown)
        {
            auto& dialog = dynamic_cast<YFileDialog&>(shown);
            dialog.SetPath(YString(folder.c_str()), false);
            dialog.GetFileSelector().SelectFile("cut.ypresets");
            DialogScript::Press(dialog, "ok");
        });
    // Closes the box with the reason. It is the last queued step, so Done below shows that both
    // the dialog and the box appeared.
    script_.Then([](YControl& box) { DialogScript::PressButton(box, 0); });
    window.ImportFile();
    script_.PlayWithoutLoop();
    EXPECT_TRUE(script_.Done());
    // One text means one box. A question asked before or after the refusal would have added a
    // second.
    ASSERT_EQ(script_.texts.size(), 1u) << "a question or no box";
    EXPECT_EQ(script_.texts.back(), "Invalid file contents. The document ends before its root element is closed.");
    EXPECT_EQ(Listed(window), "X,Y");
    EXPECT_EQ(folders_.Store(), stored);
}

TEST_F(PresetWindowTest, DraggingAPresetInTheListReordersTheFolder)
{
    folders_.WriteStore("<Widenerpresets><preset name=\"A\" value=\"1\"/><Directory Name=\"S1\"/>"
                        "<preset name=\"B\" value=\"2\"/><Directory Name=\"S2\"/><preset name=\"C\" value=\"3\"/>"
                        "</Widenerpresets>");
    YPresetWindow& window = Open();
    // The numbers are rows of the list, which counts presets and not folders: A at row 0 goes to
    // row 2, the last.
    window.MovePreset(0, 2);
    EXPECT_EQ(Listed(window), "B,C,A");
    const auto& children = presets_.GetStoreRoot().SubItems();
    // The store began as A, S1, B, S2, C. The folders now come first and keep their order, and the
    // presets follow them.
    EXPECT_EQ(children[0]->GetAttributeWithDefault("Name", "").ToStdString(), "S1");
    EXPECT_EQ(children[1]->GetAttributeWithDefault("Name", "").ToStdString(), "S2");
    EXPECT_NE(folders_.Store().find("name=\"B\""), std::string::npos);
}

TEST_F(PresetWindowTest, ThePresetsButtonOpensTheWindowAndASecondOpeningReplacesTheFirst)
{
    folders_.WriteThreePresets();
    ProbeControl& owner = MakeWindow("Owner", YSize{300, 100});
    YPresetManagerCaptionButton& button = presets_.BuildPresetsButtonBar(owner, 1, false);
    // The click is sent straight to the button's handlers with the button as its item, without any
    // mouse messages.
    YOnItemParams<YCaptionButton*> params;
    params.item = &button;
    button.clickEvent.CallHandlers(params);
    YPresetWindow* first = presets_.GetPresetWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetOwnerWindow(), &owner);
    EXPECT_TRUE(first->Flags().visible);
    button.clickEvent.CallHandlers(params);
    // The second click replaces the window, so the manager is asked for it again and the first
    // pointer is no longer used.
    EXPECT_NE(presets_.GetPresetWindow(), nullptr);
    EXPECT_EQ(Listed(*presets_.GetPresetWindow()), "A,B,C");
}
} // namespace
