// The categorizer's editors on the headless window system: toggle buttons
// over a bound state, the filter with its item list, the item info in both
// modes, and the save dialog writing into the caller's records.
#include <gtest/gtest.h>

#include <string>

#include "gui/lists/YListBox.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YStaticLink.h"
#include "presets/YCategorizerItemInfoEditor.h"
#include "presets/YCategorizerSaveDialog.h"
#include "presets/YCategorizerStateEditor.h"
#include "tests/gui/control/WindowTestSupport.h"
#include "tests/presets/PresetTestSupport.h"

namespace
{
// "Type" (single choice, 64 items) and "Mood" (multi choice: calm, dark,
// warm, filter mode 2), with captions.
void EditorsAddCategories(YCategorizer& categorizer)
{
    // The 64 items use the whole width of a uint64_t mask: t0 is bit 0 and t63 is bit 63. Choice
    // and filter mode keep their defaults, which the tests rely on as single choice and mode 0.
    auto type = std::make_unique<YCategorizer::Category>();
    type->name = "Type";
    for (int i = 0; i < 64; ++i)
    {
        const YString id = YString::FromUTF8Text(("t" + std::to_string(i)).c_str());
        type->identifiers.Add(id);
        type->captions.Add(id);
    }
    // The count is a field of its own and has to match the number of identifiers and captions
    // added above.
    type->itemCount = 64;
    categorizer.categories.Add(std::move(type));
    auto mood = std::make_unique<YCategorizer::Category>();
    mood->name = "Mood";
    for (const char* id : {"calm", "dark", "warm"})
    {
        mood->identifiers.Add(id);
        mood->captions.Add(id);
    }
    mood->itemCount = 3;
    mood->multiChoice = true;
    mood->filterMode = 2;
    categorizer.categories.Add(std::move(mood));
}

// Mood is the second category added, so its bits go into masks[1]; 0b011 means calm and dark. The
// Type mask stays empty, which lets the item through a mode 0 filter of 0.
void EditorsAddItem(YCategorizer& categorizer, const char* name, uint64_t mood)
{
    auto item = std::make_unique<YCategorizer::Item>();
    item->name = name;
    item->state.masks[1] = mood;
    categorizer.items.Add(std::move(item));
}

class CategorizerEditors : public WindowTest
{
protected:
    CategorizerEditors() { EditorsAddCategories(categorizer_); }

public:
    // Public because the tests are derived classes that name it as &CategorizerEditors::OnChanged,
    // which the language forbids for a protected member.
    void OnChanged(const YOnNotifyParams&) { ++changes_; }

protected:
    // Deliver runs after the press and before the caller looks at the state, so the checks that
    // follow see what the click caused.
    void Click(YButton& button)
    {
        button.Press();
        Deliver();
    }
    ProbeControl& window_ = MakeWindow("Window", YSize{600, 400});
    YCategorizer categorizer_;
    YCategoryState state_;
    int changes_ = 0;
};

TEST_F(CategorizerEditors, ButtonsShowAndChangeTheBoundState)
{
    // A null state leaves the editor with nothing to edit: its buttons exist but are disabled, and
    // pressing one does not check it.
    auto& unbound = window_.Make<YCategorizerStateEditor>("Unbound", categorizer_, nullptr);
    // Index 63 is the last Type item, while index 3 is one past Mood's three items and gives null.
    ASSERT_NE(unbound.GetButton(0, 63), nullptr);
    EXPECT_EQ(unbound.GetButton(1, 3), nullptr);
    EXPECT_FALSE(unbound.GetButton(0, 0)->Flags().enabled);
    Click(*unbound.GetButton(0, 0));
    EXPECT_FALSE(unbound.GetButton(0, 0)->IsChecked());

    // Two bits in a single-choice category, t0 and t1, so that the next click has to clear both
    // and not just add its own.
    state_.masks[0] = 0b11;
    auto& editor = window_.Make<YCategorizerStateEditor>("Editor", categorizer_, &state_);
    editor.GetChangeEvent().AddHandler(this, &CategorizerEditors::OnChanged);
    EXPECT_TRUE(editor.GetButton(0, 1)->IsChecked());
    Click(*editor.GetButton(0, 40));
    EXPECT_EQ(state_.masks[0], uint64_t(1) << 40);
    Click(*editor.GetButton(0, 40));
    EXPECT_EQ(state_.masks[0], uint64_t(1) << 40) << "the chosen item stays chosen";
    EXPECT_TRUE(editor.GetButton(0, 40)->IsChecked());
    EXPECT_FALSE(editor.GetButton(0, 1)->IsChecked());
    // The first click on warm sets bit 2 (mask 0b100) and the second clears it again (mask 0).
    Click(*editor.GetButton(1, 2));
    Click(*editor.GetButton(1, 2));
    EXPECT_EQ(state_.masks[1], 0u) << "a second click on a multi-choice item restores the mask";
    // Two clicks on t40 and two on warm. The second click on t40 counts as well, although it
    // leaves the mask as it was.
    EXPECT_EQ(changes_, 4);
}

TEST_F(CategorizerEditors, TheSelectorListsTheItemsThatPassItsFilter)
{
    EditorsAddItem(categorizer_, "presets/Calm pad.preset", 0b001);
    EditorsAddItem(categorizer_, "presets/Dark lead.preset", 0b010);
    EditorsAddItem(categorizer_, "presets/Dark pad.preset", 0b011);
    YCategoryState filter;
    YCategorizer none;
    EditorsAddItem(none, "x/One.a", 0);
    auto& all = window_.Make<YCategorizerItemSelector>("All", none, &filter);
    all.Refresh();
    EXPECT_EQ(all.GetList().GetCount(), 1) << "no categories: every item";

    // The same filter object served the selector above, so the mask is set explicitly before this
    // one uses it.
    filter.masks[0] = 0; // Type is mode 0: only items with an empty type pass
    auto& selector = window_.Make<YCategorizerItemSelector>("Selector", categorizer_, &filter);
    selector.Refresh();
    ASSERT_EQ(selector.GetList().GetCount(), 3);
    // The list shows the bare name: "presets/Calm pad.preset" loses its folder and extension.
    EXPECT_EQ(selector.GetList().GetItem(0)->GetText().ToStdString(), "Calm pad");
    // The click sets filter bit 1 and refills the list without a call to Refresh. The items with
    // moods 0b010 and 0b011 contain that bit; Calm pad with 0b001 drops out.
    Click(*selector.GetButton(1, 1)); // Mood: dark
    ASSERT_EQ(selector.GetList().GetCount(), 2);
    // Selection compares bare names too, so another folder and extension still find Dark pad, but
    // the name handed back is the item's full stored one.
    selector.SelectItem("elsewhere/Dark pad.other");
    EXPECT_EQ(selector.GetSelectedItemName().ToStdString(), "presets/Dark pad.preset");
    // A name without a match keeps the earlier selection instead of clearing it.
    selector.SelectItem("Nothing like it");
    EXPECT_EQ(selector.GetSelectedItemName().ToStdString(), "presets/Dark pad.preset");
}

TEST_F(CategorizerEditors, TheInfoEditorEditsASharedRecordAndHidesEmptyLinks)
{
    YCategoryItemInfo current;
    current.author = "Ann";
    current.email = "ann@example.org";
    // With false the editor only displays: the author field is read-only, there is no web edit,
    // and the links are shown in its place.
    auto& display = window_.Make<YCategorizerItemInfoEditor>("Display", false);
    EXPECT_EQ(display.GetWebEdit(), nullptr);
    display.SetItemInfo(current);
    EXPECT_EQ(display.GetAuthorEdit().GetText().ToStdString(), "Ann");
    EXPECT_TRUE(display.GetAuthorEdit().IsReadOnly());
    // The record has an empty web address and a filled email address, so just the email link is
    // visible.
    EXPECT_FALSE(display.GetWebLink()->Flags().visible);
    EXPECT_TRUE(display.GetEmailLink()->Flags().visible);
    EXPECT_EQ(display.GetEmailLink()->GetTarget().ToStdString(), "ann@example.org");

    auto& editor = window_.Make<YCategorizerItemInfoEditor>("Editor", true);
    YCategoryItemInfo link;
    // The record given to the editor points at another one through shown, so edits land in current
    // and not in link.
    link.shown = &current;
    editor.SetItemInfo(link);
    editor.GetWebEdit()->SetText("example.org");
    // The change handler is run by hand after the text is set, standing in for a user's typing.
    editor.GetWebEdit()->ExecuteOnChange();
    EXPECT_EQ(current.www.ToStdString(), "example.org");
    EXPECT_EQ(current.author.ToStdString(), "Ann");
}

TEST_F(CategorizerEditors, TheSaveDialogEditsTheCallersRecordsAndWritesTheItem)
{
    // This fixture is a window test and not a folder test, so the temporary folders come from a
    // separate object whose SetUp and TearDown are called by hand.
    PresetFolders folders;
    folders.SetUp();
    categorizer_.folder = YString::FromUTF8Text(folders.Path("items").c_str());
    YCategoryItemInfo info;
    {
        // The dialog gets pointers to the state and the info, so both must outlive it. The checks
        // inside this block show that edits reach them before the item is saved.
        YCategorizerSaveDialog dialog("ActivePreset", "Save active preset", categorizer_, &state_, &info);
        Click(*dialog.GetStateEditor().GetButton(1, 0));
        EXPECT_EQ(state_.masks[1], 1u);
        dialog.GetInfoEditor().GetAuthorEdit().SetText("Bo");
        dialog.GetInfoEditor().GetAuthorEdit().ExecuteOnChange();
        EXPECT_EQ(info.author.ToStdString(), "Bo");
        dialog.SetFileName("First", true);
        YXMLItem settings("ActivePreset");
        dialog.SaveItem(settings);
    }
    ASSERT_EQ(categorizer_.items.Count(), 1);
    EXPECT_EQ(categorizer_.items[0]->state.masks[1], 1u);
    YXMLItem loaded;
    // The name is taken from the new list entry, so the test does not depend on what the dialog
    // made of "First".
    categorizer_.LoadCategorizedItem(categorizer_.items[0]->name, loaded);
    EXPECT_EQ(loaded.FindSubItem("CategoryItemInfo")->GetAttributeWithDefault("Author", "").ToStdString(), "Bo");
    folders.TearDown();
}
} // namespace
