// The parameter selector and the MIDI controller lists bound to the product
// plug-in: the selector lists its host parameters grouped by their
// identifiers and a choice retargets a real modulator (its target list and
// the state a host saves follow); the controller lists switch its MIDI
// controllers, and the state keeps exactly the switched-on ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effect/SolvimbraParameters.h"
#include "gui/lists/YStringListBoxWithTree.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "plugin/editors/YMIDIControllerTables.h"
#include "plugin/editors/YModulationTargetChoice.h"
#include "plugin/formats/shared/YHostStateChunk.h"
#include "plugin/formats/shared/YPluginCreation.h"
#include "plugin/modulation/YLFO.h"
#include "tests/gui/lists/ListTestSupport.h"
#include "tests/gui/widgets/WidgetTestSupport.h"
#include "tests/plugin/editors/ProductPluginWindowTest.h"
#include "tests/plugin/formats/shared/FormatTestSupport.h"
#include "tests/plugin/modulation/WidenerRun.h"

namespace
{
// The tests compare three views of one plug-in: the identifiers it reports, the windows built on
// it, and the XML a host would save. The helpers read the plug-in afresh at each call, so a test
// can call them before and after a change and compare the results.
class PluginListsTest : public ProductPluginWindowTest
{
protected:
    // The position in the result is the parameter's index. Empty and reserved identifiers are
    // kept, so leaving them out is up to the caller.
    std::vector<std::string> Identifiers()
    {
        std::vector<std::string> ids;
        for (int32_t i = 0; i < plugin_->GetParameterCount(); ++i)
            ids.push_back(plugin_->GetParameterID(i).ToStdString());
        return ids;
    }
    std::unique_ptr<YXMLItem> SavedState()
    {
        // The state goes through the chunk's bytes and back, so the checks see what a host would
        // store. A failed parse is recorded without stopping the helper: gtest's ASSERT macros
        // work only in functions returning void.
        const std::vector<uint8_t> saved = YHostStateChunk::Produce(*plugin_);
        auto document = std::make_unique<YXMLItem>(); // named by the parse
        EXPECT_TRUE(YHostStateChunk::Parse(saved.data(), saved.size(), *document));
        return document;
    }
    // Whether the saved state keeps an element of the group.
    bool Keeps(const char* group, const char* element)
    {
        // The document has to stay in a local, because the items found below point into it. A
        // missing group gives false just as a missing element does, so a false answer alone does
        // not show that the group was saved.
        const std::unique_ptr<YXMLItem> document = SavedState();
        const YXMLItem* items = document->FindSubItem(group);
        return items && items->FindSubItem(element);
    }
    static YStringListBoxWithTreeWindow& Selector(YControl& window)
    {
        // The cast is to a reference, so a window of another type throws std::bad_cast here
        // instead of yielding a null pointer.
        return dynamic_cast<YStringListBoxWithTreeWindow&>(window);
    }
    // Chooses the row of the parameter as a user does: its folder in the
    // tree, then its row, then OK.
    static void Choose(YStringListBoxWithTreeWindow& window, const std::string& identifier)
    {
        // "Filter - Cutoff" is cut at 6: the folder is "Filter", and the name starts at 6 + 3 = 9,
        // giving "Cutoff". Without a separator the folder stays empty and the whole identifier is
        // the row's text.
        const size_t cut = identifier.rfind(" - ");
        const std::string folder = cut == std::string::npos ? "" : identifier.substr(0, cut);
        const std::string name = cut == std::string::npos ? identifier : identifier.substr(cut + 3);
        // Only the root's direct children are searched. The root stays chosen when the identifier
        // has no folder or none matches.
        YTreeControlItem* item = window.GetTree().GetRoot();
        if (!folder.empty())
            for (YTreeControlItem* child : item->children)
                if (child->GetText().ToStdString() == folder)
                    item = child;
        window.GetTree().SetCurrentItem(item, true);
        Deliver();
        // The shown list is fetched only after Deliver(), once the tree's selection has taken
        // effect. The press on OK is not delivered here: the caller runs Deliver() before checking
        // the outcome.
        auto& list = window.GetShownList();
        list.SetSelection(list.FindItemByText(YString::FromUTF8Text(name.c_str())), true);
        window.GetButtonBar().ok->Press();
    }
};

TEST_F(PluginListsTest, TheSelectorListsTheProductsHostParametersInTheirGroups)
{
    // What the selector must show, from the identifiers alone.
    std::vector<std::string> groups;
    std::vector<std::string> ungrouped;
    int32_t listed = 0;
    for (const std::string& id : Identifiers())
    {
        // The lower-case copy serves only the search for "reserved ", which may stand anywhere in
        // the identifier; groups and rows keep their original spelling. "Reserved 3" is skipped,
        // while "Reserved" without the trailing space counts as listed.
        std::string lower = id;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        if (id.empty() || lower.find("reserved ") != std::string::npos)
            continue;
        ++listed;
        // Groups are kept in the order of their first appearance, and the vectors are compared in
        // order. "A - x", "B - y", "A - z" must therefore give the folders A, B.
        const size_t cut = id.find(" - ");
        if (cut == std::string::npos)
            ungrouped.push_back(id);
        else if (std::find(groups.begin(), groups.end(), id.substr(0, cut)) == groups.end())
            groups.push_back(id.substr(0, cut));
    }
    // Without these two checks an empty selector would match an empty expectation.
    ASSERT_GT(listed, 0);
    ASSERT_FALSE(groups.empty()) << "the product's parameters come in groups";

    Show();
    std::vector<std::string> folders;
    std::vector<std::string> rootRows;
    int32_t entries = 0;
    bool answered = false;
    std::unique_ptr<YNonBlockingDialog> choice =
        LetUserSelectParameterNoWait(*plugin_, root_.get(), 0, [&](int32_t) { answered = true; });
    YStringListBoxWithTreeWindow& selector = Selector(choice->GetWindow());
    entries = selector.GetEntryCount();
    for (YTreeControlItem* folder : selector.GetTree().GetRoot()->children)
        folders.push_back(folder->GetText().ToStdString());
    // With the root selected, the list holds the parameters that have no group.
    selector.GetTree().SetCurrentItem(selector.GetTree().GetRoot(), true);
    Deliver();
    for (int32_t i = 0; i < selector.GetList().GetCount(); ++i)
        rootRows.push_back(selector.GetList().GetItem(i)->GetText().ToStdString());
    // All that is compared has been copied out of the window by now, so nothing below touches it
    // after Cancel. Deliver() runs first so that a wrongly posted answer would still be noticed.
    selector.GetButtonBar().cancel->Press();
    Deliver();
    EXPECT_FALSE(answered) << "Cancel chooses nothing";
    EXPECT_EQ(entries, listed);
    EXPECT_EQ(folders, groups);
    EXPECT_EQ(rootRows, ungrouped);
}

TEST_F(PluginListsTest, ChoosingAParameterRetargetsAModulatorAndItsSavedState)
{
    AimFirstLFOAtWidening(*plugin_);
    // This is the plug-in's own modulator, so the checks on it below see each change. The
    // unchecked cast relies on modulator 0 being an LFO.
    YLFO& lfo = static_cast<YLFO&>(plugin_->GetModulator(0));
    const std::string widening = plugin_->GetParameterID(SolvimbraParameter::Widening).ToStdString();
    const std::string panorama = plugin_->GetParameterID(SolvimbraParameter::Panorama).ToStdString();
    const auto savedTarget = [this]
    {
        const std::unique_ptr<YXMLItem> document = SavedState();
        const YXMLItem* target = document->FindSubItem("LFOs")->FindSubItem("LFO0")->FindSubItem("Parameter");
        return target ? target->GetAttributeWithDefault("ParameterName", YString()).ToStdString() : "<none>";
    };
    ASSERT_EQ(savedTarget(), widening);
    Show();

    // The selector runs no modal loop: the choice comes when the user makes it.
    // Cancel changes nothing; the current target was preselected.
    int32_t retargeted = 0;
    std::unique_ptr<YNonBlockingDialog> choice =
        LetUserRetargetModulationTarget(lfo, 0, root_.get(), [&] { ++retargeted; });
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(int32_t(Selector(choice->GetWindow()).GetSelectedKey()), int32_t(SolvimbraParameter::Widening));
    Selector(choice->GetWindow()).GetButtonBar().cancel->Press();
    Deliver();
    EXPECT_FALSE(choice->IsWaiting());
    EXPECT_EQ(retargeted, 0);
    EXPECT_EQ(lfo.First().parameterIndex, int32_t(SolvimbraParameter::Widening));
    // The LFO has one target, so index 1 is already past the end. Had this call run its callback,
    // the count of 1 expected after the real choice would be 2.
    EXPECT_EQ(LetUserRetargetModulationTarget(lfo, 1, root_.get(), [&] { ++retargeted; }), nullptr) << "no such target";

    choice = LetUserRetargetModulationTarget(lfo, 0, root_.get(), [&] { ++retargeted; });
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(lfo.First().parameterIndex, int32_t(SolvimbraParameter::Widening)) << "nothing before the answer";
    Choose(Selector(choice->GetWindow()), panorama);
    Deliver();
    EXPECT_EQ(retargeted, 1);
    EXPECT_EQ(lfo.GetTargetCount(), 1);
    EXPECT_EQ(lfo.First().parameterIndex, int32_t(SolvimbraParameter::Panorama));
    // A target holds both an index and a name, and the saved state is looked up by name, so all
    // three are checked.
    EXPECT_EQ(lfo.First().parameterName.ToStdString(), panorama);
    EXPECT_EQ(savedTarget(), panorama);

    // A target outside the list is left alone.
    EXPECT_FALSE(RetargetModulationTarget(lfo, 1, SolvimbraParameter::Gain));
    // Valid indices end at the count minus one, so the count itself is the first one refused.
    EXPECT_FALSE(RetargetModulationTarget(lfo, 0, plugin_->GetParameterCount()));
    EXPECT_EQ(savedTarget(), panorama);
}

TEST_F(PluginListsTest, ControllerListsSwitchThePluginsControllersAndTheirStateKeepsThem)
{
    YMIDIControllerTableOfAdapter controllers(*plugin_);
    YMIDINoteControllerTableOfAdapter notes(*plugin_);
    // The test uses controllers 0 and 1 but only note controller 0, hence the different minimums.
    ASSERT_GT(controllers.GetControllerCount(), 1);
    ASSERT_GT(notes.GetControllerCount(), 0);
    auto* list = &root_->Make<YMIDIControllerListBox>("Controllers");
    auto* noteList = &root_->Make<YMIDIControllerListBox>("NoteControllers");
    list->SetItemChecks(true);
    noteList->SetItemChecks(true);
    // Row i stands for controller i in both lists, which lets the checks below use one index for
    // row and controller.
    for (int32_t i = 0; i < controllers.GetControllerCount(); ++i)
        list->AddItem(std::make_unique<YMIDIControllerListBoxItem>(&controllers, i));
    for (int32_t i = 0; i < notes.GetControllerCount(); ++i)
        noteList->AddItem(std::make_unique<YMIDIControllerListBoxItem>(&notes, i));

    // Row 1 is set outright, while note row 0 is toggled and so must start switched off.
    // Controller 0 is left untouched to show that a change reaches its own row alone.
    list->SetItemCheck(1, 1, false);
    noteList->ToggleItemCheck(0, false);
    EXPECT_FALSE(plugin_->GetControllerItem(0).IsEnabled());
    EXPECT_TRUE(plugin_->GetControllerItem(1).IsEnabled());
    EXPECT_TRUE(plugin_->GetNoteControllerItem(0).IsEnabled());
    EXPECT_FALSE(Keeps("Controllers", "Controller0"));
    // This also proves that the group is saved, so the absence of Controller0 above means more
    // than a missing group.
    EXPECT_TRUE(Keeps("Controllers", "Controller1"));
    EXPECT_TRUE(Keeps("NoteControllers", "NoteController0"));

    // Restoring a window state into the lists switches nothing off.
    YXMLItem state("Controllers");
    // The state has an id but no check value, and both lists load it.
    state.AddSubItem("item")->SetAttribute("id", plugin_->GetControllerItem(1).targetName);
    list->LoadState(state);
    noteList->LoadState(state);
    EXPECT_TRUE(plugin_->GetControllerItem(1).IsEnabled());
    EXPECT_TRUE(plugin_->GetNoteControllerItem(0).IsEnabled());

    // Check value 0 switches off what 1 switched on, and the element must leave the saved state
    // again.
    list->SetItemCheck(1, 0, false);
    EXPECT_FALSE(plugin_->GetControllerItem(1).IsEnabled());
    EXPECT_FALSE(Keeps("Controllers", "Controller1"));
}
} // namespace
