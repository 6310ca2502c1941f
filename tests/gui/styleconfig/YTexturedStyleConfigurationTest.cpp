// The textured style's configuration window: the style grid, the linked
// sizes, colours and colour schemes applied live, cancel, and the style's
// Configure through the installed window.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/styleconfig/YTexturedStyleConfiguration.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YColorSelectButton.h"
#include "gui/widgets/YSelector.h"
#include "tests/gui/control/TeardownProbe.h"
#include "tests/gui/styleconfig/StyleConfigTestSupport.h"

namespace
{
class StyleConfiguration : public StyleConfigTest
{
protected:
    // The button of the window with the identifier.
    static YButton& ButtonOf(YControl& window, const char* identifier)
    {
        // Walks the control tree depth first with an explicit stack, starting with the window
        // itself. The last child pushed is looked at first, so of two siblings with the same
        // identifier the later one is returned.
        std::vector<YControl*> pending{&window};
        while (!pending.empty())
        {
            YControl* control = pending.back();
            pending.pop_back();
            if (auto* button = dynamic_cast<YButton*>(control); button && button->GetIdentifier().Equals(identifier))
                return *button;
            for (int32_t i = 0; i < control->GetChildCount(); ++i)
                pending.push_back(control->GetChild(i));
        }
        throw std::runtime_error(std::string("no button ") + identifier);
    }
};

TEST_F(StyleConfiguration, TheStylesFormASquareGridOfAtMostFourColumns)
{
    // The expected columns are the whole part of the square root of the count: 2 styles give 1, 9
    // give 3, and both 16 and 20 give 4.
    const struct
    {
        int styles;
        int columns;
    } cases[] = {{16, 4}, {20, 4}, {2, 1}, {9, 3}};
    for (const auto& c : cases)
    {
        // The folder is emptied before each case because the third makes 2 styles after 20, and
        // files left over would still be counted. With -f, rm also succeeds when there is nothing
        // to delete.
        ASSERT_EQ(system(("rm -f " + Path("styles") + "/*").c_str()), 0);
        MakeStyles(c.styles);
        Start("Style=\"Style01\"");
        {
            // The inner block destroys the window before YWindows::Shutdown runs; each pass shuts
            // down so that the next one can call Start again.
            YTexturedStyleConfiguration window(Style());
            EXPECT_EQ(window.GetStyleSelector().Columns(), c.columns) << c.styles;
            EXPECT_EQ(window.GetStyleSelector().GetChoiceCount(), c.styles);
            EXPECT_EQ(window.GetStyleSelector().GetSelected(), 1) << "the loaded style";
            EXPECT_EQ(window.GetSelectedStyleName().ToStdString(), "Style01");
            EXPECT_EQ(window.GetPresets().GetName().ToStdString(), "StyleSettings_Style01");
        }
        YWindows::Shutdown();
    }
}

TEST_F(StyleConfiguration, LinkedSizesFollowEachOtherAndApplyAtOnce)
{
    MakeStyles(2);
    Start("ResizeX=\"1.01\" ResizeY=\"1\"");
    YTexturedStyleConfiguration window(Style());
    // The choices go up in steps of 20 %: index 2 is 100 %, 4 is 140 % and 7 is 200 %. A size of
    // 1.01 lies between two steps and shows as the upper one, not the nearer. The argument picks
    // the direction, false for X and true for Y.
    EXPECT_EQ(window.GetSizeSelector(false).GetSelected(), 3) << "101 % shows 120 %";
    EXPECT_EQ(window.GetSizeSelector(true).GetSelected(), 2);
    // The link is on although the loaded sizes differ; opening the window leaves the selectors
    // apart, at 3 and 2, until a size is chosen.
    ASSERT_TRUE(window.GetLinkButton().IsChecked());

    window.GetSizeSelector(false).SetSelected(YIntLink::Value(4), true); // "140%"
    Deliver();
    EXPECT_EQ(window.GetSizeSelector(true).GetSelected(), 4);
    EXPECT_DOUBLE_EQ(Style().GetResizeX(), 1.4);
    EXPECT_DOUBLE_EQ(Style().GetResizeY(), 1.4);
    EXPECT_TRUE(window.IsChanged());

    window.GetLinkButton().SetSwitched(false);
    window.GetSizeSelector(true).SetSelected(YIntLink::Value(2), true);
    Deliver();
    EXPECT_EQ(window.GetSizeSelector(false).GetSelected(), 4);
    EXPECT_DOUBLE_EQ(Style().GetResizeX(), 1.4);
    EXPECT_DOUBLE_EQ(Style().GetResizeY(), 1.0);
}

TEST_F(StyleConfiguration, AColourSchemeRecoloursAndCancelRestoresEverything)
{
    MakeStyles(2);
    WriteStore("Style00", "<preset MainColor0=\"102030FF\" InvertColors=\"0\" EnableUpperCase=\"0\"/>");
    Start("Style=\"Style00\"");
    const YColor before = Style().GetMainColor(0);
    const bool upperCaseBefore = Style().IsEnableUpperCase();
    YTexturedStyleConfiguration window(Style());
    int changes = 0;
    // A local struct cannot use the test's local variables, so the count is reached through a
    // pointer, which has to be set before the first event calls OnChange.
    struct Counter : YEventTarget
    {
        int* count = nullptr;
        void OnChange(const YOnNotifyParams&) { ++*count; }
    } counter;
    counter.count = &changes;
    window.GetChangeEvent().AddHandler(&counter, &Counter::OnChange);

    ASSERT_TRUE(window.GetPresets().LoadAdjacentPreset(nullptr, 1));
    EXPECT_EQ(ColorToHexText(Style().GetMainColor(0)).ToStdString(), "102030FF");
    EXPECT_EQ(window.GetConfiguredStyle().GetDescriptionItem().GetAttributeWithDefault("MainColor0", "").ToStdString(),
              "102030FF");
    EXPECT_FALSE(Style().IsEnableUpperCase());
    // One preset sets several values yet raises a single change event.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(window.IsChanged());

    window.GetSizeSelector(false).SetSelected(YIntLink::Value(7), true);
    Deliver();
    EXPECT_DOUBLE_EQ(Style().GetResizeX(), 2.0);

    window.Cancel();
    // Start was given no sizes, so 1.0 is the value from before the window opened; Cancel takes
    // back the preset and the size chosen after it.
    EXPECT_DOUBLE_EQ(Style().GetResizeX(), 1.0);
    EXPECT_DOUBLE_EQ(Style().GetResizeY(), 1.0);
    EXPECT_EQ(ColorToHexText(Style().GetMainColor(0)), ColorToHexText(before));
    EXPECT_EQ(Style().IsEnableUpperCase(), upperCaseBefore);
    // Cancel restores the values but leaves the changed flag set, in line with the true that
    // Configure's completion gets after a cancel.
    EXPECT_TRUE(window.IsChanged());
}

// The shown window goes while its controls are busy: a size focused and a
// colour's editor open. Its panels and selectors die before the size steps
// they are bound to and before the base's preset manager that the presets
// bar shows, which a control dying with them may still read.
TEST_F(StyleConfiguration, TheWindowGoesWhileItsControlsAreBusy)
{
    MakeStyles(2);
    WriteStore("Style00", "<preset MainColor0=\"102030FF\"/>");
    Start("Style=\"Style00\"");
    YArray<YControl*>& windows = YWindows::GetInstance()->GetWindows();
    const int32_t before = windows.Count();
    std::unique_ptr<YEventTarget> shown = Style().Configure(nullptr, nullptr);
    auto& window = dynamic_cast<YTexturedStyleConfiguration&>(*windows[windows.Count() - 1]);
    window.GetSizeSelector(true).SetFocus();
    auto& color = dynamic_cast<YColorSelectButton&>(ButtonOf(window, "maincoloreditor0"));
    color.Press(YPoint{});
    ASSERT_NE(color.GetOpenEditor(), nullptr);

    std::vector<std::string> seen;
    const std::vector<YControl*> children{&window.GetStyleSelector(), &window.GetSizeSelector(false),
                                          &window.GetSizeSelector(true), &window.GetLinkButton(), &color};
    // Each probe becomes a child of one control, and its callback runs while that control is torn
    // down. It reads the presets' name and the style names, so both must outlive the five
    // controls; five equal entries show that they did.
    for (YControl* child : children)
        child->Make<TeardownProbe>(
            [&] {
                seen.push_back(window.GetPresets().GetName().ToStdString() + " " +
                               window.GetStyleNames()[1].ToStdString());
            });
    shown.reset();
    EXPECT_EQ(seen, std::vector<std::string>(5, "StyleSettings_Style00 Style01"));
    EXPECT_EQ(windows.Count(), before);
    Deliver();
}

// Configure shows the window without a loop of its own and returns; the
// completion tells, once the window closed, whether anything was applied.
TEST_F(StyleConfiguration, ConfigureShowsWithoutWaitingAndTellsWhetherAnythingWasAppliedWhenClosed)
{
    MakeStyles(2);
    Start();
    // The returned pointer is good only while shown holds its window. Configure runs before the
    // assignment drops the previous object, so the check for empty answers also shows that
    // dropping a closed window's object tells nobody again.
    const auto open = [this](std::vector<bool>& answers, std::unique_ptr<YEventTarget>& shown)
    {
        shown = Style().Configure(nullptr, [&answers](bool changed) { answers.push_back(changed); });
        YArray<YControl*>& windows = YWindows::GetInstance()->GetWindows();
        auto* window =
            windows.Count() > 0 ? dynamic_cast<YTexturedStyleConfiguration*>(windows[windows.Count() - 1]) : nullptr;
        // ASSERT macros return without a value and cannot be used in a lambda that returns one, so
        // these are EXPECT checks and the callers assert on the pointer.
        EXPECT_TRUE(window && window->IsWindowVisible());
        EXPECT_TRUE(window && !system_->GetRecord(*window)->modalRunning) << "no loop runs";
        EXPECT_TRUE(answers.empty()) << "told before it closed";
        return window;
    };

    // "ok" at once: nothing applied.
    std::vector<bool> answers;
    std::unique_ptr<YEventTarget> shown;
    YTexturedStyleConfiguration* window = open(answers, shown);
    ASSERT_NE(window, nullptr);
    ButtonOf(*window, "ok").Press();
    Deliver();
    EXPECT_EQ(answers, std::vector<bool>{false});

    // A size chosen, then "cancel": the style is as before, and the answer
    // is still true.
    answers.clear();
    window = open(answers, shown);
    ASSERT_NE(window, nullptr);
    // Passing false sets the choice without the notification, and ExecuteOnChange then raises it
    // directly, so Y, which follows X through the link, is 1.6 without a Deliver.
    window->GetSizeSelector(false).SetSelected(YIntLink::Value(5), false);
    window->GetSizeSelector(false).ExecuteOnChange();
    EXPECT_DOUBLE_EQ(Style().GetResizeY(), 1.6);
    ButtonOf(*window, "cancel").Press();
    Deliver();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_DOUBLE_EQ(Style().GetResizeX(), 1.0);
    EXPECT_DOUBLE_EQ(Style().GetResizeY(), 1.0);

    // Let go while open (its owner went): the window closes and nobody is told.
    answers.clear();
    window = open(answers, shown);
    ASSERT_NE(window, nullptr);
    shown.reset();
    Deliver();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(YWindows::GetInstance()->GetWindows().Count(), 0);
}
} // namespace
