// The combo edit: its drop-down menu of texts, the keys that open it, and
// its GUI description with the missing-text error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/YException.h"
#include "framework/platform/YXMLItem.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YComboEdit.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

namespace
{
// Fixture shared by the combo tests. Keys, clicks and queued messages go through the inherited
// window helpers, while menus_ stands in for the user who picks a row.
class ComboEdit : public WidgetWindowTest
{
protected:
    // Each combo gets the same three rows, so row numbers mean the same in all tests: 0 is Alpha,
    // 1 is Beta, 2 is GAMMA.
    YComboEdit* AddCombo(const char* text)
    {
        auto* combo = AddEdit<YComboEdit>(text);
        combo->SetItems({"Alpha", "Beta", "GAMMA"});
        return combo;
    }
    // Gives a "comboedit" element its item texts (null: an item without "text").
    static void AddItems(YXMLItem& element, const std::vector<const char*>& items)
    {
        // The list element is created even when there are no texts, so an empty vector describes
        // an empty "items" element, which differs from leaving the element out.
        YXMLItem* list = element.AddSubItem("items");
        for (const char* text : items)
        {
            YXMLItem* item = list->AddSubItem("item");
            if (text)
                item->SetAttribute("text", text);
        }
    }

    // Records the menu that was opened, its owner and its rows. Choose() answers it with a row
    // index, and -1 picks nothing.
    MenuRecorder menus_;
};

TEST_F(ComboEdit, UpAndDownOpenTheMenuSpaceTypesABlank)
{
    YComboEdit* combo = AddCombo("ab");
    ShowFocused(*combo);
    EXPECT_EQ(Press(YKeyCode::Down), 1);
    EXPECT_EQ(menus_.shownCount, 1);
    EXPECT_EQ(menus_.owner, combo);
    EXPECT_EQ(menus_.Texts(), (std::vector<std::string>{"Alpha", "Beta", "GAMMA"}));
    // The menu is answered before the next key, so the second opening is counted as a separate
    // one.
    menus_.Choose(-1);
    EXPECT_EQ(Press(YKeyCode::Up), 1);
    EXPECT_EQ(menus_.shownCount, 2);
    menus_.Choose(-1);

    // The caret goes behind "ab" first, because the expected "ab " depends on where the blank is
    // inserted.
    combo->SetCaret(2);
    // The key press and the typed character are sent separately. The count staying at 2 afterwards
    // shows that neither of them opened the menu.
    Press(YKeyCode::Space);
    Type(u" ");
    EXPECT_EQ(Text(*combo), "ab ");
    EXPECT_EQ(menus_.shownCount, 2);

    // Read-only: the menu still opens.
    combo->SetReadOnly(true);
    Press(YKeyCode::Down);
    EXPECT_EQ(menus_.shownCount, 3);
    // Read-only hides the keyboard button but leaves the menu button, in line with the menu still
    // opening.
    EXPECT_FALSE(combo->GetKeyboardButton()->Flags().visible);
    EXPECT_TRUE(combo->GetMenuButton()->Flags().visible);
}

TEST_F(ComboEdit, AChosenTextReplacesTheTextWithoutANotification)
{
    YComboEdit* combo = AddCombo("gamma");
    NotifyCounter changes;
    changes.Watch(combo->GetChangeEvent());
    ShowFocused(*combo);
    // The steps run in order on one combo, so each row starts from the text left by the row
    // before. Row 7 is past the three items and therefore leaves "Alpha" from the step above.
    const struct
    {
        int32_t chosen;
        const char* text;
    } steps[] = {
        {-1, "gamma"},
        {2, "GAMMA"}, // texts compare exactly: only the case differs
        {0, "Alpha"},
        {7, "Alpha"}, // no such row
    };
    for (const auto& step : steps)
    {
        combo->ShowMenu();
        menus_.Choose(step.chosen);
        EXPECT_EQ(Text(*combo), step.text);
    }
    // Notifications are queued, so they must be delivered before a count of zero proves anything.
    Deliver();
    EXPECT_EQ(changes.count, 0);
    // Typing is the counter-check: it raises the count to 1, which shows that the counter is
    // really connected.
    Type(u"x");
    Deliver();
    EXPECT_EQ(changes.count, 1);
}

TEST_F(ComboEdit, TheMenuButtonOpensTheMenu)
{
    YComboEdit* combo = AddCombo("");
    ShowFocused(*combo);
    YButton& button = *combo->GetMenuButton();
    // The click is given in window coordinates, so the button's own origin is added. Two units
    // inward keeps the point off the very edge.
    const YPoint at = button.GetWindowOrigin();
    Mouse(YMessageKind::LeftDown, YPoint{at.x + 2, at.y + 2});
    Mouse(YMessageKind::LeftUp, YPoint{at.x + 2, at.y + 2});
    Deliver();
    EXPECT_EQ(menus_.shownCount, 1);
    // An empty item list does not suppress the menu: it is still shown and counted, only without
    // rows.
    combo->SetItems({});
    combo->ShowMenu();
    EXPECT_EQ(menus_.shownCount, 2);
    EXPECT_TRUE(menus_.rows.empty());
}

TEST_F(ComboEdit, GuiDescriptions)
{
    YComboEdit* combo = AddCombo("");
    const struct
    {
        std::vector<const char*> items;
        bool withItemsElement;
        const char* error;
        std::vector<std::string> texts;
    } cases[] = {
        {{"one", "two"}, true, nullptr, {"one", "two"}},
        {{}, true, nullptr, {}},
        {{}, false, nullptr, {}},
        {{"x", nullptr, "y"}, true, "Could not find required attribute (text).", {}},
    };
    for (const auto& c : cases)
    {
        // A known single item is set before each case. Successful loads must replace it, even with
        // an empty list, and a failed load must leave it, which the size of 1 checks.
        combo->SetItems({"before"});
        YXMLItem element("comboedit");
        if (c.withItemsElement)
            AddItems(element, c.items);
        if (c.error)
        {
            try
            {
                combo->LoadFromXML(element);
                // Reached only if the load accepts an item without text. Without this line a
                // missing exception would pass unnoticed.
                ADD_FAILURE() << "no failure";
            }
            catch (const YException& failure)
            {
                EXPECT_EQ(failure.GetMessage().ToStdString(), c.error);
            }
            // None of the texts read before the failure is applied.
            EXPECT_EQ(combo->GetItems().size(), 1u);
            // The remaining checks apply to successful loads only.
            continue;
        }
        combo->LoadFromXML(element);
        std::vector<std::string> texts;
        for (const YString& text : combo->GetItems())
            texts.push_back(text.ToStdString());
        EXPECT_EQ(texts, c.texts);
        // An element without items gets an empty "items" child.
        EXPECT_NE(element.FindSubItem("items"), nullptr);
    }
}

TEST_F(ComboEdit, HelpAddsTheMenuLine)
{
    YComboEdit* combo = AddCombo("");
    YXMLItem help("help");
    combo->CollectHelpInfo(help);
    ASSERT_TRUE(help.HasAttribute("controlname"));
    EXPECT_EQ(help.GetAttribute().ToStdString(), "Combo-edit");
    // The count goes through nested elements too, so a help line added or removed at any depth
    // changes it.
    EXPECT_EQ(help.CountSubItemsRecursive("controlitem"), 6);
}
} // namespace
