// The parameter selector over a fake plug-in: what it lists, what it
// preselects and what OK, Cancel and a double click return.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/lists/YParameterSelector.h"
#include "gui/lists/YStringListBoxWithTree.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

namespace
{
// Feeds the selector from a plain list in which a position is the parameter's number, so results
// can be compared with positions in the list. An index outside it, a negative one included, makes
// at() throw instead of reading past the end.
class FakeParameters final : public YParameterSource
{
public:
    explicit FakeParameters(std::vector<std::string> ids) : ids_(std::move(ids)) {}
    int32_t GetParameterCount() override { return int32_t(ids_.size()); }
    YString GetParameterID(int32_t index) override { return YString::FromUTF8Text(ids_.at(size_t(index)).c_str()); }

private:
    std::vector<std::string> ids_;
};

const std::vector<std::string> kIds = {
    "Gain",                     // 0
    "Spectral - Bands",         // 1
    "Spectral - Minimum",       // 2
    "Comb - Delay",             // 3
    "Reserved 1",               // 4
    "Spectral - RESERVED 2",    // 5
    "Reserved",                 // 6
    "",                         // 7
    "Spectral - Bands",         // 8
    "Comb - Feedback - Amount", // 9
};

class ParameterSelectorTest : public WidgetWindowTest
{
protected:
    // Shows the selector, which runs no loop of its own, lets the action
    // play the user, then the host's loop, and returns the parameter chosen
    // (-1: none).
    int32_t Select(int32_t current, std::function<void(YStringListBoxWithTreeWindow&)> user,
                   const std::vector<std::string>& ids = kIds)
    {
        Show();
        // The source and chosen are declared before the dialog and so outlive it; the callback
        // writes to chosen by reference.
        FakeParameters parameters(ids);
        int32_t chosen = -1;
        std::unique_ptr<YNonBlockingDialog> dialog =
            LetUserSelectParameterNoWait(parameters, root_.get(), current, [&](int32_t c) { chosen = c; });
        auto* selector = dynamic_cast<YStringListBoxWithTreeWindow*>(&dialog->GetWindow());
        // EXPECT with an early return, because ASSERT cannot be used in a function that returns a
        // value. The -2 keeps a missing window apart from -1, no choice.
        EXPECT_NE(selector, nullptr);
        if (!selector)
            return -2;
        EXPECT_TRUE(selector->IsWindowVisible());
        EXPECT_FALSE(system_->GetRecord(*selector)->modalRunning) << "no loop runs";
        // Taken before the user acts and copied into strings, so it shows the preselection and can
        // still be read after the dialog is destroyed.
        seen_ = Snapshot(*selector);
        user(*selector);
        // A fixed number of rounds: a dialog that does not answer fails the check below instead of
        // hanging the test.
        for (int round = 0; round < 4; ++round)
        {
            system_->ProcessEvents();
            Deliver();
        }
        // chosen starts at -1, so without this check an unanswered dialog would look like a
        // cancelled one.
        EXPECT_FALSE(dialog->IsWaiting()) << "answered";
        return chosen;
    }
    static void Ok(YStringListBoxWithTreeWindow& window) { window.GetButtonBar().ok->Press(); }
    static void Cancel(YStringListBoxWithTreeWindow& window) { window.GetButtonBar().cancel->Press(); }
    static void OpenFolder(YStringListBoxWithTreeWindow& window, const char* text)
    {
        // Only the root's direct children are compared: a nested folder is not found, and an
        // unknown text leaves the current folder as it is.
        for (YTreeControlItem* folder : window.GetTree().GetRoot()->children)
            if (folder->GetText() == text)
                window.GetTree().SetCurrentItem(folder, true);
        Deliver();
    }

    struct Seen
    {
        std::string identifier;
        std::string title;
        std::string root;
        std::vector<std::string> folders;
        std::vector<std::string> rows;
        int32_t currentRow = -1;
    };
    static Seen Snapshot(YStringListBoxWithTreeWindow& window)
    {
        Seen seen;
        seen.identifier = window.GetIdentifier().ToStdString();
        seen.title = window.GetCaption().ToStdString();
        seen.root = window.GetTree().GetRoot()->GetText().ToStdString();
        for (YTreeControlItem* folder : window.GetTree().GetRoot()->children)
            seen.folders.push_back(folder->GetText().ToStdString());
        // The shown list is the single one without folders and the current folder's otherwise, so
        // one snapshot serves both layouts.
        auto& list = window.GetShownList();
        for (int32_t i = 0; i < list.GetCount(); ++i)
            seen.rows.push_back(list.GetItem(i)->GetText().ToStdString());
        seen.currentRow = list.GetCurrentIndex();
        return seen;
    }

    Seen seen_;
};

TEST_F(ParameterSelectorTest, ParametersAreGroupedByTheirIdentifiersWithoutReservedOrNamelessOnes)
{
    // Parameter 2 is "Spectral - Minimum". Its folder holds the parameters 1, 2 and 8, so it is
    // preselected as row 1, while OK must return the parameter number 2 and not the row.
    EXPECT_EQ(Select(2, Ok), 2);
    EXPECT_EQ(seen_.identifier, "ParameterSelector");
    EXPECT_EQ(seen_.title, "Select parameter");
    EXPECT_EQ(seen_.root, "Global");
    // Folders stand in the order in which the identifiers first name them. "Feedback" is missing
    // because it lies inside "Comb" and the snapshot reads one level.
    EXPECT_EQ(seen_.folders, (std::vector<std::string>{"Spectral", "Comb"}));
    // The preselected parameter's folder: "RESERVED 2" is left out in any case.
    EXPECT_EQ(seen_.rows, (std::vector<std::string>{"Bands", "Minimum", "Bands"}));
    EXPECT_EQ(seen_.currentRow, 1);
}

TEST_F(ParameterSelectorTest, ResultsOfOkCancelAndEmptyFolders)
{
    struct Case
    {
        const char* name;
        int32_t current;
        std::function<void(YStringListBoxWithTreeWindow&)> user;
        int32_t result;
    } cases[] = {
        {"cancel", 2, Cancel, -1},
        {"closed by the window", 2, [](YStringListBoxWithTreeWindow& w) { w.CloseWindow(YModalValue::None); }, -1},
        // The second of two equal identifiers is preselected and returned as itself.
        {"duplicate", 8, Ok, 8},
        // An unlisted current parameter: the root's first row.
        {"reserved current", 4, Ok, 0},
        {"out of range", 99, Ok, 0},
        // Another folder keeps the row number, limited to its rows.
        {"switched folder", 8,
         [](YStringListBoxWithTreeWindow& w)
         {
             // Parameter 8 is row 2 of "Spectral". "Comb" has a single row of its own, "Delay", as
             // "Amount" belongs to the nested "Feedback"; row 2 is therefore limited to row 0,
             // which is parameter 3.
             OpenFolder(w, "Comb");
             Ok(w);
         },
         3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Select(c.current, c.user), c.result) << c.name;
}

TEST_F(ParameterSelectorTest, AFolderWithoutParametersOfItsOwnReturnsNoParameter)
{
    // Both entries belong to "Inner", so "Outer" has no rows. The preselected parameter 1 must not
    // survive the change to "Outer".
    const std::vector<std::string> ids = {"Outer - Inner - Deep", "Outer - Inner - Deeper"};
    const int32_t result = Select(
        1,
        [](YStringListBoxWithTreeWindow& w)
        {
            OpenFolder(w, "Outer");
            EXPECT_EQ(w.GetList().GetCount(), 0);
            Ok(w);
        },
        ids);
    EXPECT_EQ(result, -1);
}

TEST_F(ParameterSelectorTest, WithoutGroupsOneFlatListAndADoubleClickChooses)
{
    const std::vector<std::string> ids = {"Gain", "Pan", "Width"};
    const int32_t result = Select(
        0,
        [this](YStringListBoxWithTreeWindow& w)
        {
            auto& list = w.GetSingleList();
            // ASSERT leaves just this lambda; Select still runs its rounds and reports that no
            // answer came.
            ASSERT_TRUE(list.IsShown());
            // The middle of the third row, "Width". The item rectangle is relative to the list, so
            // the list's origin is added to get a point in the window.
            const YRect row = list.GetItemRect(2);
            const YPoint origin = list.GetWindowOrigin();
            const YPoint point{origin.x + (row.left + row.right) / 2, origin.y + (row.top + row.bottom) / 2};
            // The second press of a double click arrives as LeftDoubleClick in place of another
            // LeftDown.
            system_->InjectMouse(w, YMessageKind::LeftDown, point);
            system_->InjectMouse(w, YMessageKind::LeftUp, point);
            system_->InjectMouse(w, YMessageKind::LeftDoubleClick, point);
            system_->InjectMouse(w, YMessageKind::LeftUp, point);
            // The click events are delivered at the next GUI tick.
        },
        ids);
    EXPECT_EQ(seen_.folders.size(), 0u);
    EXPECT_EQ(seen_.rows, ids);
    // The preselection was row 0 and no button was pressed, so 2 can come from the double click
    // alone.
    EXPECT_EQ(result, 2);
}
} // namespace
