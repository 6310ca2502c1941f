// The caption-bar buttons of a preset manager and its quick menu: which
// buttons, their widths and group flags, Ctrl+click, the button's caption,
// the manager forgetting a destroyed button, and the menu's rows and choices.
#include <gtest/gtest.h>

#include "gui/control/YWindowsCore.h"
#include "gui/widgets/YMessageDialogWindow.h"
#include "presets/YPresetsButtonBar.h"
#include "tests/gui/control/WindowTestSupport.h"
#include "tests/gui/widgets/DialogTestSupport.h"
#include "tests/presets/PresetTestSupport.h"
#include "tests/support/WidgetServicesTestSupport.h"

namespace
{
// Records the rows of the menus it is asked to show and keeps the handler.
class RecordingPresenter final : public YPopupMenuPresenter
{
public:
    // Returns a fresh menu object at once and displays nothing. The choice is made later, when a
    // test calls choose with a row id, and the same handler can be called several times for one
    // menu.
    std::unique_ptr<YOpenPopupMenu> Show(YControl&, const std::vector<YPopupMenuRow>& shown,
                                         ChoiceHandler onClosed) override
    {
        rows = shown;
        choose = std::move(onClosed);
        return std::make_unique<YOpenPopupMenu>();
    }
    // Joins the rows as "id:text " with a trailing space, so a whole menu compares as one string,
    // such as "100000:Add 100001:Presets -1:Close ".
    std::string Ids() const
    {
        std::string ids;
        for (const YPopupMenuRow& row : rows)
            ids += std::to_string(row.id) + ":" + row.text.ToStdString() + " ";
        return ids;
    }

    std::vector<YPopupMenuRow> rows;
    // Filled by Show, so a menu has to be shown before a test calls it.
    ChoiceHandler choose;
};

// Joins the window fixture it inherits from with a PresetFolders member that holds the preset
// store, its manager and its owner.
class PresetsBar : public WindowTest
{
protected:
    PresetsBar()
    {
        // Called by hand because folders_ is a member, and gtest runs SetUp and TearDown only on
        // the fixture itself.
        folders_.SetUp();
        previous_ = SwapPopupMenus(&presenter_);
    }
    ~PresetsBar() override
    {
        // presenter_ dies with this object, so the earlier presenter goes back first.
        RestorePopupMenus(previous_);
        // windows_ is inherited and would outlive folders_ if left alone. The manager in folders_
        // has to forget its button when the window dies, so the windows go while that manager
        // still exists.
        windows_.clear();
        folders_.TearDown();
    }
    // Makes the window on first use and then returns the newest one, so tests can call it freely.
    // After windows_.clear() a further call would make a new window.
    ProbeControl& Owner() { return windows_.empty() ? MakeWindow("Owner", YSize{400, 200}) : *windows_.back(); }
    // Lists the identifiers in index order and puts "| " after a button that carries kGapBefore.
    // "Copy Paste| " therefore means that Paste has the flag and Copy does not.
    std::string Buttons()
    {
        std::string names;
        for (int32_t i = 0; i < Owner().GetCaptionButtonCount(); ++i)
        {
            const YCaptionButton& button = *Owner().GetCaptionButton(i);
            names += button.GetIdentifier().ToStdString();
            names += (button.flags & YCaptionButton::kGapBefore) ? "| " : " ";
        }
        return names;
    }
    // ASSERT_EQ needs a void function and leaves only this helper: if mkdir fails, the test is
    // marked as failed but its body goes on.
    void WriteWordList()
    {
        ASSERT_EQ(system(("mkdir -p " + folders_.Path("home/.local/share/TarovineStudios")).c_str()), 0);
        folders_.WriteFile("home/.local/share/TarovineStudios/!wordlist.txt", "one\ntwo\n");
    }
    // Calls the click handlers directly, with no mouse message. The parameters carry no modifier
    // set here, so a Ctrl+click needs a mouse move with the modifier pumped beforehand.
    void Click(YCaptionButton& button)
    {
        YOnItemParams<YCaptionButton*> params;
        params.item = &button;
        button.clickEvent.CallHandlers(params);
    }
    // Searches again at each call, because the tests delete and rebuild the buttons and an older
    // reference would dangle.
    YCaptionButton& Button(const char* identifier)
    {
        for (int32_t i = 0; i < Owner().GetCaptionButtonCount(); ++i)
            if (Owner().GetCaptionButton(i)->GetIdentifier() == identifier)
                return *Owner().GetCaptionButton(i);
        // A reference cannot be null, so an unknown identifier ends the test with an exception
        // that names it.
        throw std::runtime_error(identifier);
    }

    PresetFolders folders_;
    // Bound to a member of folders_, so folders_ must be declared first. The name hides
    // HeadlessTest::manager_, which has to be written in full where the window list is wanted.
    NumberPresetManager& manager_ = folders_.manager_;
    NumberOwner& owner_ = folders_.owner_;
    RecordingPresenter presenter_;
    YPopupMenuPresenter* previous_ = nullptr;
};

TEST_F(PresetsBar, FourButtonsWithoutTheWordListAndSixWithItTheLastEndingTheGroup)
{
    manager_.BuildPresetsButtonBar(Owner(), 0, false);
    EXPECT_EQ(Buttons(), "PresetsButton PresetPrevious PresetNext PresetRandom| ");
    // Removes the first bar so that Buttons() lists the second one alone. The word list is written
    // before the rebuild, which is what adds Save and Create.
    Owner().DeleteCaptionButtons();
    WriteWordList();
    manager_.BuildPresetsButtonBar(Owner(), 0, false);
    EXPECT_EQ(Buttons(), "PresetsButton PresetPrevious PresetNext PresetRandom PresetSave PresetCreate| ");
    manager_.CreateClipboardButtons(Owner());
    EXPECT_NE(Buttons().find("PresetCreate| Copy Paste| "), std::string::npos) << Buttons();
}

TEST_F(PresetsBar, WidthsAndTheCaptionOfTheCurrentPreset)
{
    manager_.SetCurrentPreset("Lead", "Lead");
    struct Case
    {
        int32_t width;
        int32_t fixed; // -1: automatic
        const char* caption;
    };
    // Width 0 keeps the general caption even though "Lead" is current, 1 stands for 160 and shows
    // the preset's name, and 200 is taken as it is.
    for (const Case& c : {Case{0, -1, "Presets"}, Case{1, 160, "Lead"}, Case{200, 200, "Lead"}})
    {
        Owner().DeleteCaptionButtons();
        // The expected flags follow by subtraction: 0x1E5 less 0x100 for the look is 0xE5, and
        // less 0x80 for the automatic size is 0x65.
        YPresetManagerCaptionButton& button = manager_.BuildPresetsButtonBar(Owner(), c.width, false);
        EXPECT_EQ(manager_.GetPresetsButton(), &button);
        EXPECT_FALSE(button.upperCase);
        EXPECT_EQ(button.GetContent().GetText().ToStdString(), c.caption);
        // A new caption button's 0x1E5 without the bar's look, and for a
        // fixed width without the automatic size.
        EXPECT_EQ(button.flags, c.fixed < 0 ? 0xE5 : 0x65) << c.width;
        if (c.fixed >= 0)
        {
            EXPECT_EQ(button.size.width, c.fixed);
        }
        EXPECT_EQ(Owner().GetCaptionButton(1)->flags, 0x1E5) << "the arrows keep every flag";
    }
    // The bar of the last case, 200 wide, is still there; with no current preset its caption falls
    // back to "Presets".
    manager_.ClearCurrentPreset();
    manager_.UpdatePresetsButtonCaption();
    EXPECT_EQ(manager_.GetPresetsButton()->GetContent().GetText().ToStdString(), "Presets");
}

TEST_F(PresetsBar, ArrowsAndCtrlClickLoadPresetsAndNameThemOnTheButton)
{
    folders_.WriteThreePresets();
    YPresetManagerCaptionButton& presets = manager_.BuildPresetsButtonBar(Owner(), 1, false);
    // With no current preset, Next starts at the first one, "A"; Previous from there wraps round
    // to the last, "C".
    Click(Button("PresetNext"));
    EXPECT_EQ(presets.GetContent().GetText().ToStdString(), "A");
    Click(Button("PresetPrevious"));
    EXPECT_EQ(presets.GetContent().GetText().ToStdString(), "C");

    // The two arrow clicks loaded presets as well, so the count starts afresh.
    owner_.loads = 0;
    Click(presets);
    EXPECT_EQ(owner_.loads, 0) << "without Ctrl no preset is loaded";
    // The click reads the modifier from the last mouse message handled, so the move must be
    // injected and pumped before Click. Command is the modifier that counts as Ctrl here.
    system_->InjectMouse(Owner(), YMessageKind::MouseMove, YPoint{5, 5}, YModifier::Command);
    system_->PumpMessagesFor(Owner(), 1);
    Click(presets);
    EXPECT_EQ(owner_.loads, 1);
}

// With nothing to step to, the arrows and Random say so in a box; with
// presets they load one and say nothing.
TEST_F(PresetsBar, WithNoPresetTheArrowsAndRandomSaySo)
{
    manager_.BuildPresetsButtonBar(Owner(), 1, false);
    // Counts visible message boxes only, so the owner window and a box that is no longer shown do
    // not matter.
    const auto boxes = []
    {
        std::vector<YMessageDialogWindow*> shown;
        YArray<YControl*>& windows = YWindowsCore::GetInstance()->GetWindows();
        for (int32_t i = 0; i < windows.Count(); ++i)
            if (auto* box = dynamic_cast<YMessageDialogWindow*>(windows[i]); box && box->IsWindowVisible())
                shown.push_back(box);
        return shown;
    };
    // The empty store comes first. The bar is not rebuilt for the second pass, so the buttons must
    // notice the new presets at the click.
    for (const bool withPresets : {false, true})
    {
        if (withPresets)
            folders_.WriteThreePresets();
        for (const char* button : {"PresetPrevious", "PresetNext", "PresetRandom"})
        {
            SCOPED_TRACE(std::string(button) + (withPresets ? " with presets" : ""));
            Click(Button(button));
            const std::vector<YMessageDialogWindow*> shown = boxes();
            // An assertion rather than an expectation, since shown[0] is read below and must
            // exist.
            ASSERT_EQ(shown.size(), withPresets ? 0u : 1u);
            if (withPresets)
                continue;
            EXPECT_EQ(shown[0]->GetTextControl().GetContent().GetText().ToStdString(),
                      "There are no presets to choose from yet. Save some, or install a preset collection, first.");
            // Closes the box so that the next button is again expected to show exactly one.
            shown[0]->CloseWindowTree();
        }
    }
}

TEST_F(PresetsBar, TheManagerForgetsItsButtonWhenTheWindowDies)
{
    manager_.BuildPresetsButtonBar(Owner(), 1, false);
    windows_.clear();
    EXPECT_EQ(manager_.GetPresetsButton(), nullptr);
    // No expectation follows: the test passes if both calls cope with a manager that has no
    // button.
    manager_.SetCurrentPreset("A", "A");
    manager_.UpdatePresetsButtonCaption();
}

TEST_F(PresetsBar, TheQuickMenuListsTopLevelPresetsAndActsOnTheChoice)
{
    // The only preset lies inside a directory, so the menu shows its three command rows and no
    // "Deep".
    folders_.WriteStore("<Widenerpresets><Directory Name=\"F\"><preset name=\"Deep\" value=\"9\"/></Directory>"
                        "</Widenerpresets>");
    manager_.BuildPresetsButtonBar(Owner(), 1, true);
    Click(Button("PresetsButton"));
    EXPECT_EQ(presenter_.Ids(), "100000:Add 100001:Presets -1:Close ");

    std::string store = "<Widenerpresets>";
    // 150 presets exceed what the menu lists: it takes the first 100, P0 to P99 in rows 0 to 99,
    // and adds Add, Presets, Edit and Close in rows 100 to 103, which makes 104.
    for (int i = 0; i < 150; ++i)
        store += "<preset name=\"P" + std::to_string(i) + "\" value=\"" + std::to_string(i) + "\"/>";
    folders_.WriteStore(store + "</Widenerpresets>");
    YPresetQuickMenu::Outcome outcome{};
    manager_.ShowPresetQuickMenu(Owner(), true, [&](YPresetQuickMenu::Outcome got) { outcome = got; });
    ASSERT_EQ(presenter_.rows.size(), 104u);
    EXPECT_EQ(presenter_.rows[99].text.ToStdString(), "P99");
    EXPECT_EQ(presenter_.rows[102].id, YPresetQuickMenu::kEdit);
    const char* const descriptions[] = {"Creates a new preset using current settings.",
                                        "Displays a full presets window.", "Displays an editor for current settings.",
                                        "Closes this menu."};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(presenter_.rows[100 + i].description.ToStdString(), descriptions[i]) << i;
    EXPECT_TRUE(presenter_.rows[0].description.IsEmpty());
    // A preset's row id is its index, so 99 loads P99, whose value is 99.
    presenter_.choose(99);
    EXPECT_EQ(owner_.value, 99);
    EXPECT_TRUE(manager_.GetCurrentPresetKey().IsEmpty()) << "a menu choice is not the current preset";
    EXPECT_EQ(outcome, YPresetQuickMenu::Outcome::Nothing);
    presenter_.choose(YPresetQuickMenu::kPresets);
    EXPECT_EQ(outcome, YPresetQuickMenu::Outcome::OpenPresetWindow);
    presenter_.choose(YPresetQuickMenu::kEdit);
    EXPECT_EQ(outcome, YPresetQuickMenu::Outcome::OpenEditor);

    // The stored values run from 0 to 149, so finding "1234" in the store would prove that the
    // refused preset was written.
    owner_.value = 1234;
    owner_.refuseSave = true;
    presenter_.choose(YPresetQuickMenu::kAdd);
    EXPECT_EQ(folders_.Store().find("1234"), std::string::npos);
    owner_.refuseSave = false;
    const std::string before = folders_.Store();
    presenter_.choose(YPresetQuickMenu::kAdd);
    EXPECT_NE(folders_.Store(), before);
    // 150 presets from the store plus the one accepted Add make 151; a leftover from the refused
    // Add would make 152.
    EXPECT_EQ(manager_.GetStoreRoot().CountSubItemsRecursive("preset"), 151) << "the declined one was dropped";
}
} // namespace

namespace
{
TEST_F(PresetsBar, TheRandomButtonRunsTheRandomizerWhenConnected)
{
    folders_.WriteStore("<Widenerpresets><preset name=\"A\" value=\"1\"/><preset name=\"B\" value=\"2\"/>"
                        "</Widenerpresets>");
    // Created without the randomizer connected, the button exists but its click loads nothing. The
    // reference is dead once the caption buttons are deleted below.
    YCaptionButton& loose = manager_.CreateRandomButton(Owner(), false);
    Click(loose);
    EXPECT_EQ(owner_.loads, 0);
    Owner().DeleteCaptionButtons();
    YCaptionButton& button = manager_.CreateRandomButton(Owner(), true);
    EXPECT_EQ(Buttons(), "Random| ");
    EXPECT_EQ(button.caption, "Random");
    EXPECT_NE(button.toolTip.ToStdString().find("generates random settings using existing presets."),
              std::string::npos);
    Click(button);
    EXPECT_EQ(owner_.loads, 1);
}

TEST_F(PresetsBar, SaveWithoutACurrentPresetShowsWhyAndDamagedPresetsLoadNothing)
{
    // Without the word list the bar has no PresetSave button, and the first case could not find
    // it.
    WriteWordList();
    Owner().ShowWindow();
    // A preset whose data is not hexadecimal cannot be decoded.
    const std::string damaged = "<Widenerpresets><preset name=\"A\" compressed=\"1\">zz</preset></Widenerpresets>";
    const std::string plain = "<Widenerpresets><preset name=\"A\" value=\"1\"/></Widenerpresets>";
    struct Case
    {
        const char* button;
        bool ctrl;
        // Refers to one of the two strings above, which outlive the loop.
        const std::string& store;
        const char* error; // null: no error box
    };
    for (const Case& c : {Case{"PresetSave", false, plain, "No preset is selected."},
                          Case{"PresetNext", false, damaged, nullptr}, Case{"PresetPrevious", false, damaged, nullptr},
                          Case{"PresetRandom", false, damaged, nullptr}, Case{"PresetsButton", true, damaged, nullptr}})
    {
        SCOPED_TRACE(c.button);
        Owner().DeleteCaptionButtons();
        manager_.ClearCurrentPreset();
        folders_.WriteStore(c.store);
        manager_.LoadPresetStore(); // a plain store is compressed once
        // Taken after the load, because loading rewrites a plain store; an earlier copy would
        // differ from the store compared at the end.
        const std::string before = folders_.Store();
        manager_.BuildPresetsButtonBar(Owner(), 1, false);
        // The move is sent in the cases without Ctrl too, so no case inherits a modifier from the
        // one before.
        system_->InjectMouse(Owner(), YMessageKind::MouseMove, YPoint{5, 5}, c.ctrl ? YModifier::Command : 0);
        system_->PumpMessagesFor(Owner(), 1);
        // Compared again after the click: the script must have closed the error box, and a damaged
        // preset must not have opened one.
        const int32_t windows = HeadlessTest::manager_.GetWindows().Count();
        if (c.error)
        {
            // Set up before the click, so that the script is ready to press the box's first button
            // and record its caption and text.
            DialogScript script(HeadlessTest::manager_, *system_);
            script.Then([](YControl& window) { DialogScript::PressButton(window, 0); });
            Click(Button(c.button));
            script.PlayWithoutLoop(); // the error box shows without waiting
            EXPECT_EQ(script.captions, (std::vector<std::string>{"Error"}));
            EXPECT_EQ(script.texts, (std::vector<std::string>{c.error}));
        }
        else
            Click(Button(c.button));
        EXPECT_EQ(HeadlessTest::manager_.GetWindows().Count(), windows);
        EXPECT_EQ(folders_.Store(), before);
        EXPECT_EQ(manager_.GetCurrentPresetKey().ToStdString(), "");
        // The count is not reset between cases, so it covers all clicks so far.
        EXPECT_EQ(owner_.loads, 0);
    }
}
} // namespace
