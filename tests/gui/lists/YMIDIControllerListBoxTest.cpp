// The MIDI controller lists: rows whose check box is their controller's
// switch, kept in the controller table and never in a window state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/platform/YXMLItem.h"
#include "gui/lists/YMIDIControllerListBox.h"
#include "tests/gui/lists/ListTestSupport.h"

namespace
{
// Shows that these rows keep no check of their own: each reads and writes one switch in a
// controller table. The fake table stands in for the real one; the fixture fills it, adds one row
// for each controller and watches the check notices. The tests then work from both ends, changing
// the table and looking at the list, or clicking the list and looking at the table. The counter of
// writes lets them prove that a call left the switches alone, even where a rewrite would have
// stored the same value.
class FakeControllerTable final : public YMIDIControllerTable
{
public:
    int32_t GetControllerCount() const override { return int32_t(enabled.size()); }
    // The checked access throws for an index outside the table, so a row with a wrong index fails
    // the test instead of reading stray memory.
    uint8_t IsControllerEnabled(int32_t index) const override { return enabled.at(size_t(index)); }
    void SetControllerEnabled(int32_t index, bool on) override
    {
        enabled.at(size_t(index)) = on ? 1 : 0;
        // Counts each call, including one that stores the value already there.
        ++writes;
    }
    YString GetControllerParameterName(int32_t index) const override
    {
        return YString::FromUTF8Text(names.at(size_t(index)).c_str());
    }

    // The length of this vector is the number of controllers, so the names need at least as many
    // entries.
    std::vector<uint8_t> enabled;
    std::vector<std::string> names;
    int writes = 0;
};

// Owns the table that the rows point into, so one table serves the whole test.
class MIDIControllerListTest : public ListWindowTest
{
protected:
    YMIDIControllerListBox& AddControllers(std::vector<uint8_t> enabled, std::vector<std::string> names)
    {
        // The table is filled before the rows are made, because the loop below takes its count
        // from it.
        table_.enabled = std::move(enabled);
        table_.names = std::move(names);
        // As the MIDI settings window sets it up.
        auto* list = Place(&root_->Make<YMIDIControllerListBox>("Controllers"), YRect{10, 10, 109, 109});
        list->SetItemChecks(true);
        for (int32_t i = 0; i < table_.GetControllerCount(); ++i)
            list->AddItem(std::make_unique<YMIDIControllerListBoxItem>(&table_, i));
        events_.WatchChecks(*list);
        return *list;
    }
    // The check box of a row of the list at (10, 10): the first 10 pixels
    // after the 4-pixel spacing.
    static YPoint CheckBoxPoint(int32_t row) { return YPoint{10 + 4 + 5, 10 + row * 16 + 8}; }

    FakeControllerTable table_;
};

// States 1 and 2 both switch the controller on. A notice is sent only if the switch really
// changes: 0 to 1 posts one, 1 to 1 posts none.
TEST_F(MIDIControllerListTest, ARowsCheckIsItsControllersSwitch)
{
    struct Case
    {
        uint8_t before;
        int32_t state;
        uint8_t after;
        bool posted;
    } cases[] = {
        {0, 1, 1, true},  {1, 0, 0, true},  {0, 2, 1, true}, // these rows know only on and off
        {1, 1, 1, false}, {0, 0, 0, false},
    };
    YMIDIControllerListBox& list = AddControllers({0}, {"Gain"});
    LayOut();
    for (const Case& c : cases)
    {
        // The start value is set behind the list's back, so the result is right only if the row
        // looks at the table again.
        table_.enabled[0] = c.before;
        events_.checked.clear();
        list.SetItemCheck(0, c.state, true);
        Deliver();
        EXPECT_EQ(table_.enabled[0], c.after) << int(c.before) << " " << c.state;
        EXPECT_EQ(events_.checked.size(), c.posted ? 1u : 0u) << int(c.before) << " " << c.state;
    }
    // Out of range: nothing.
    list.SetItemCheck(3, 1, true);
    list.ToggleItemCheck(-1, true);
    // The last case left the switch at 0, so this shows that neither index 3 nor -1 reached the
    // only row.
    EXPECT_EQ(table_.enabled[0], 0);
}

TEST_F(MIDIControllerListTest, ClickingACheckBoxSwitchesTheControllerAndPaintsItsStateAndName)
{
    YMIDIControllerListBox& list = AddControllers({1, 0, 0}, {"Gain", "Spectral - Bands", ""});
    LayOut();
    style_.ClearRecords();
    Repaint();
    ASSERT_EQ(style_.checks.size(), 3u);
    EXPECT_EQ(style_.checks[0].state, YCheckBoxState::On);
    EXPECT_EQ(style_.checks[1].state, YCheckBoxState::Off);
    EXPECT_EQ(list.GetItem(1)->GetText(), "Spectral - Bands");
    EXPECT_TRUE(list.GetItem(2)->GetText().IsEmpty());

    // The point is x = 19 and y = 10 + 16 + 8 = 34, the middle of the box in the second row.
    Click(CheckBoxPoint(1));
    Deliver();
    EXPECT_EQ(table_.enabled, (std::vector<uint8_t>{1, 1, 0}));
    ASSERT_EQ(events_.checked.size(), 1u);
    EXPECT_EQ(events_.checked[0], list.GetItem(1));
    Click(CheckBoxPoint(0));
    EXPECT_EQ(table_.enabled, (std::vector<uint8_t>{0, 1, 0}));

    // The switch changed elsewhere shows at the next paint.
    table_.enabled[2] = 1;
    // The list is not told about a change made in the table, so the test has to request the new
    // paint itself.
    list.Invalidate();
    style_.ClearRecords();
    Repaint();
    ASSERT_EQ(style_.checks.size(), 3u);
    EXPECT_EQ(style_.checks[2].state, YCheckBoxState::On);
}

// The switches belong to the table, so saving writes neither the current row nor items, and
// loading must not apply those it is given. The item below would turn Pan from 0 to 1 if it were
// used.
TEST_F(MIDIControllerListTest, WindowStatesNeitherKeepNorTouchTheControllers)
{
    YMIDIControllerListBox& list = AddControllers({1, 0, 1}, {"Gain", "Pan", "Width"});
    LayOut();
    list.SetSelection(1, false);
    YXMLItem state("Controllers");
    list.SaveState(state);
    EXPECT_FALSE(state.HasAttribute("selected"));
    EXPECT_EQ(state.FindSubItem("item"), nullptr);

    // A state as the template writes it, with rows and checks, changes no switch.
    YXMLItem foreign("Controllers");
    foreign.SetAttribute("selected", "Width");
    YXMLItem* item = foreign.AddSubItem("item");
    item->SetAttribute("id", "Pan");
    item->SetAttribute("check", "1");
    // Starts the count afresh, so that it covers only the loading below.
    table_.writes = 0;
    list.LoadState(foreign);
    Deliver();
    EXPECT_EQ(table_.enabled, (std::vector<uint8_t>{1, 0, 1}));
    EXPECT_EQ(table_.writes, 0);
    EXPECT_TRUE(events_.checked.empty());
}
} // namespace
