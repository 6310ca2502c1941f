// The small control-core operations that widgets and contents call: sorted
// text sets, the item of a normalised value, preset names, rectangles in the
// parent, and the change notification run at once.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/YEventTarget.h"
#include "framework/core/YException.h"
#include "framework/core/YStringList.h"
#include "framework/platform/YXMLItem.h"
#include "framework/values/YValue.h"
#include "gui/control/YControl.h"
#include "gui/control/YStringSets.h"
#include "gui/control/YValueIndex.h"
#include "gui/control/xml/YPresetName.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// The set is kept sorted without regard to case, so "editor" comes before "Mixer" although
// capitals sort first in plain character order. The return value tells whether the text was
// already there: true for "MIXER", which adds nothing and leaves the first spelling "Mixer" in
// place.
TEST(StringSets, SortedSetsKeepOneOfEachTextIgnoringCase)
{
    YStringList set;
    EXPECT_FALSE(AddToSortedStringSet(set, "Mixer"));
    EXPECT_FALSE(AddToSortedStringSet(set, "editor"));
    EXPECT_FALSE(AddToSortedStringSet(set, "Zoom"));
    EXPECT_TRUE(AddToSortedStringSet(set, "MIXER"));
    EXPECT_FALSE(AddToSortedStringSet(set, "graph"));
    ASSERT_EQ(set.Count(), 4);
    EXPECT_EQ(set[0], "editor");
    EXPECT_EQ(set[1], "graph");
    EXPECT_EQ(set[2], "Mixer");
    EXPECT_EQ(set[3], "Zoom");

    YStringList list;
    for (const char* text : {"Dark", "light", "Blue", "LIGHT"})
        list.Add(text);
    // The list is unsorted and holds two matches, "light" at 1 and "LIGHT" at 3; the lower index
    // is the one expected. A text that is not found gives -1, and so does an empty list.
    EXPECT_EQ(FindStringInList(list, "Light"), 1);
    EXPECT_EQ(FindStringInList(list, "blue"), 2);
    EXPECT_EQ(FindStringInList(list, "Red"), -1);
    EXPECT_EQ(FindStringInList(YStringList(), "Red"), -1);
}

// A value that answers a given position over a given number of items.
class PositionedValue final : public YValue
{
public:
    // Position and item count are whatever the test passes in, with no range check, so values no
    // real control would hold can be tried. The other overrides are inert answers that make the
    // class complete.
    PositionedValue(double normalized, int items) : normalized_(normalized), items_(items) {}
    const YCharFilter::Interface& GetCharFilter() const override { return filter_; }
    YString FormatText() const override { return YString(); }
    YContent GetContentAt(double) const override { return YContent(); }
    bool ParseText(const YString&) override { return false; }
    void Validate() override {}
    bool StepAccelerated(int, int) override { return false; }
    bool Step(int) override { return false; }
    double GetNormalized() const override { return normalized_; }
    bool SetNormalized(double) override { return false; }
    int GetItemCount() const override { return items_; }

private:
    YCharFilter::IntegerFilter filter_;
    double normalized_;
    int items_;
};

TEST(NormalizedValueToIndex, RoundsThePositionOverTheItemsHalfUp)
{
    struct Case
    {
        int items;
        double normalized;
        int32_t index;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The expected index is the position times (items - 1), rounded with halves going up: 0.375 *
    // 4 = 1.5 gives 2, while 0.374 * 4 = 1.496 gives 1. Positions outside 0 to 1 end at the first
    // or last item, and a NaN position or an item count of 0 gives 0.
    const Case cases[] = {
        {5, 0.375, 2},  {5, 0.374, 1}, {5, 0.0, 0},  {5, 1.0, 4},    {5, 0.125, 1},
        {5, 0.1249, 0}, {2, 0.5, 1},   {2, 0.49, 0}, {1, 0.9, 0},    {0, 0.9, 0},
        {5, -0.5, 0},   {5, 7.0, 4},   {5, nan, 0},  {3, 1e-300, 0}, {1000, 0.9995, 999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizedValueToIndex(PositionedValue(c.normalized, c.items)), c.index)
            << c.items << " items at " << c.normalized;
}

TEST(ReadPresetName, NamesAPresetOrLeavesTheContent)
{
    YContent content = YContent::FromText("Old", 8);
    // An item without a name attribute is refused and the content keeps its text. That differs
    // from an attribute that is present but empty, which is accepted below and shown as "Unnamed
    // preset".
    YXMLItem nameless("preset");
    EXPECT_FALSE(ReadPresetName(nameless, content));
    EXPECT_EQ(content.GetText(), "Old");

    struct Case
    {
        const char* name;
        const char* shown;
    };
    for (const Case& c : {Case{"Wide pad", "Wide pad"}, Case{"", "Unnamed preset"}})
    {
        // This copy is a second holder of the same content. The call has to give the content data
        // of its own before writing the name, or the text "Old" would change here too.
        YContent shared = content;
        YXMLItem preset("preset");
        preset.SetAttribute("name", c.name);
        EXPECT_TRUE(ReadPresetName(preset, content));
        EXPECT_EQ(content.GetText(), c.shown);
        EXPECT_EQ(content.GetData()->textFlags, 24);
        EXPECT_NE(content.GetData(), shared.GetData()); // other holders keep theirs
        EXPECT_EQ(shared.GetText(), "Old");
        // Puts "Old" back, so the second case starts from the same content as the first.
        content = shared;
    }
}

TEST(YControlGeometry, RectInParentShowsTheDisplayedSize)
{
    YControl parent(nullptr, "P");
    auto* child = &parent.Make<YControl>("C");
    child->SetPosition(YPoint{5, 7});
    child->SetSizeValue(YSize{20, 10});
    // Rectangles include their right and bottom edges: 5 + 20 - 1 = 24 and 7 + 10 - 1 = 16.
    EXPECT_EQ(child->GetRectInParent(), (YRect{5, 7, 24, 16}));
    // A collapsed width of 0 leaves the width as it is, while the height of 4 replaces 10. The
    // right edge therefore stays at 24 and the bottom becomes 7 + 4 - 1 = 10.
    child->SetCollapsedSize(YSize{0, 4});
    child->EditFlags().collapsed = true;
    EXPECT_EQ(child->GetRectInParent(), (YRect{5, 7, 24, 10}));
}
// RecordLog is a free function with no state of its own, so the lines it receives go here. A test
// has to clear the list before it counts on the contents.
std::vector<std::string> g_logged;

void RecordLog(const YString& text)
{
    g_logged.push_back(text.ToStdString());
}

// Handlers run before ExecuteOnChange returns; a framework failure is
// dropped, any other is logged, and the caller's loop goes on either way.
TEST(ExecuteOnChange, RunsTheHandlersAndKeepsTheirFailuresIn)
{
    struct Listener : YEventTarget
    {
        void OnChange(const YOnNotifyParams&)
        {
            // The count goes up before the throw, so it also tells the two calls apart: the first
            // raises the framework's exception, the second a foreign one.
            ++calls;
            if (calls == 1)
                throw YException(YString(), "framework failure", 0);
            throw std::runtime_error("foreign failure");
        }
        int calls = 0;
    } listener;
    YControl control(nullptr, "C");
    control.GetChangeEvent().AddHandler(&listener, &Listener::OnChange);
    g_logged.clear();
    const YDebugLogListener previous = SetDebugLogListener(&RecordLog);
    EXPECT_NO_THROW(control.ExecuteOnChange());
    EXPECT_TRUE(g_logged.empty());
    EXPECT_NO_THROW(control.ExecuteOnChange());
    // The checks since the listener was replaced are all of the EXPECT kind, which do not leave
    // the test early, so the earlier listener is put back even when one of them fails.
    SetDebugLogListener(previous);
    EXPECT_EQ(listener.calls, 2);
    // Comparing the whole list proves that two failing runs produced exactly one line, the one for
    // the foreign failure.
    EXPECT_EQ(g_logged, std::vector<std::string>{"SYSTEM EXCEPTION! ExecuteOnChange"});
}
} // namespace
