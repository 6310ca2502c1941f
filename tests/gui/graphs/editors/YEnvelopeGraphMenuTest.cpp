// The envelope graph's menu: its caption and controls for the listed
// points, the commands on the points, the grid units, the step sequence
// and the right click that opens it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/YRandomState.h"
#include "framework/platform/YMemoryStream.h"
#include "gui/control/YDocumentation.h"
#include "gui/graphs/editors/YEnvelopeGraphMenu.h"
#include "gui/widgets/YCheckBox.h"
#include "tests/gui/control/TeardownProbe.h"
#include "tests/gui/graphs/editors/EditorsTestSupport.h"
#include "tests/gui/graphs/envelope/EnvelopeGraphTestSupport.h"

namespace
{
// Counts the graph's change notifications.
class MenuChangeCounter : public YEventTarget
{
public:
    void OnChange(const YOnNotifyParams&) { ++count; }
    int count = 0;
};

// What the graph asked its menu opener last.
struct MenuRequest
{
    std::vector<int32_t> points;
    bool insertAllowed = false;
    int calls = 0;
};
MenuRequest g_menuRequest;

class EnvelopeMenu : public EnvelopeGraphTest
{
protected:
    EnvelopeMenu()
    {
        if (!GetGlobalEventProcessor())
            CreateGlobalEventProcessor();
    }
    std::unique_ptr<YEnvelopeGraphMenu> Open(std::vector<int32_t> points, bool insertAllowed = true)
    {
        return std::make_unique<YEnvelopeGraphMenu>(*editor_, graph_, YPoint{50, 50}, std::move(points), insertAllowed);
    }
    static bool Has(YControl& menu, const char* identifier) { return FindEditorControl(menu, identifier) != nullptr; }
};

TEST_F(EnvelopeMenu, TheCaptionAndTheGroupsFollowTheListedPoints)
{
    EXPECT_EQ(YEnvelopeGraphMenu::MakeCaption(0, 0).ToStdString(), "Properties of all points");
    EXPECT_EQ(YEnvelopeGraphMenu::MakeCaption(3, 3).ToStdString(), "Properties of all points");
    EXPECT_EQ(YEnvelopeGraphMenu::MakeCaption(1, 3).ToStdString(), "Point properties");
    EXPECT_EQ(YEnvelopeGraphMenu::MakeCaption(2, 3).ToStdString(), "Properties of 2 points");

    auto none = Open({});
    for (const char* present : {"DrawingMode", "Locked", "Insert", "StepSequencer"})
        EXPECT_TRUE(Has(*none, present)) << present;
    for (const char* absent : {"Distribute", "Randomize", "Clear", "Curvature", "Smoothing"})
        EXPECT_FALSE(Has(*none, absent)) << absent;
    // Zero of zero points are locked.
    EXPECT_EQ(FindEditorControlAs<YCheckBox>(*none, "Locked").GetState(), 1);

    auto two = Open({0, 1}, false);
    EXPECT_FALSE(Has(*two, "Insert"));
    EXPECT_FALSE(Has(*two, "Distribute"));
    for (const char* present : {"Randomize", "Clear", "Curvature", "LockSides", "FasterSmoothness"})
        EXPECT_TRUE(Has(*two, present)) << present;
    auto three = Open({0, 1, 2});
    EXPECT_TRUE(Has(*three, "Distribute"));
    for (int32_t type = 0; type < YEnvelopeGraphMenu::kTypeCount; ++type)
    {
        ASSERT_NE(three->GetTypeIcon(type), nullptr);
        EXPECT_EQ(three->GetTypeIcon(type)->GetWidth(), 48);
    }
}

TEST_F(EnvelopeMenu, PointCommandsChangeTheListedPointsAndNotify)
{
    MenuChangeCounter changes;
    graph_.GetNotifyEvent().AddHandler(&changes, &MenuChangeCounter::OnChange);
    envelope_.points[1].x = 0.9;
    auto menu = Open({0, 1, 2});
    menu->Distribute();
    EXPECT_DOUBLE_EQ(envelope_.points[1].x, 0.5);
    menu->SetType(YEnvelopePointType::Stairs);
    menu->SetPointFlag(YEnvelopePointFlags::Locked, true);
    menu->SetFasterSmoothing(true);
    for (int32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(envelope_.points[i].Type, YEnvelopePointType::Stairs);
        EXPECT_TRUE(envelope_.points[i].Flags & YEnvelopePointFlags::Locked);
        EXPECT_EQ(envelope_.points[i].SmoothingType, YEnvelopeSmoothingType::Cubic);
    }
    // The notifications are posted, not sent inside the command.
    EXPECT_EQ(changes.count, 0);
    Deliver();
    EXPECT_EQ(changes.count, 4);

    // A point at the top pushed further up is brought back into the range.
    envelope_.points[2].y = envelope_.MaxY;
    uint32_t seed = 0;
    while (YRandomState32::Bits15(YRandomState32::Step(seed)) < 30000)
        ++seed;
    g_RandomState32.Set(seed);
    auto top = Open({2});
    top->Randomize();
    EXPECT_EQ(envelope_.points[2].y, envelope_.MaxY);
}

TEST_F(EnvelopeMenu, ClearPointsKeepsTheFixedOnesAndDeletesLockedOnes)
{
    envelope_.points[1].Flags |= YEnvelopePointFlags::Locked;
    auto menu = Open({0, 1, 2});
    menu->ActOnResult(YEnvelopeGraphMenu::kClearResult);
    ASSERT_EQ(envelope_.points.Count(), 2);
    EXPECT_EQ(envelope_.points[0].x, 0.0);
    EXPECT_EQ(envelope_.points[1].x, 1.0);
    menu->ActOnResult(YModalValue::None);
    EXPECT_EQ(envelope_.points.Count(), 2);
}

TEST_F(EnvelopeMenu, TheGridUnitsMenuOffersDisableAndThreeToSixteen)
{
    MenuRecorder menus;
    envelope_.OverrideUnitsX = 5;
    auto menu = Open({});
    menu->ShowGridUnits(0);
    std::vector<std::string> expected{"Disable"};
    for (int32_t units = 3; units <= 16; ++units)
        expected.push_back(std::to_string(units));
    EXPECT_EQ(menus.Texts(), expected);
    EXPECT_EQ(menus.rows[3].icon, ParseStdIconName("checkboxon"));
    EXPECT_EQ(menus.rows[0].icon, ParseStdIconName("checkboxoff"));
    menus.Choose(3);
    EXPECT_EQ(envelope_.OverrideUnitsX, 3);
    menu->ShowGridUnits(1);
    menus.Choose(0);
    EXPECT_EQ(envelope_.OverrideUnitsY, 0);
}

// The step sequencer shows over the menu at once, with no loop of its own;
// only OK writes its steps and closes the menu.
TEST_F(EnvelopeMenu, TheStepSequencerShowsWithoutALoopAndOkWritesItsStepsAtTheFillBase)
{
    for (const YModalValue answer : {YModalValue::Cancel, YModalValue::Ok})
    {
        SCOPED_TRACE(int(answer));
        graph_.SetFillBase(0.0);
        graph_.SetStepCount(-1);
        YEnvelopeGraphMenu::ExecuteMenu(Open({}));
        ASSERT_NE(editor_->GetOpenPopup(), nullptr);
        auto* menu = dynamic_cast<YEnvelopeGraphMenu*>(&editor_->GetOpenPopup()->GetWindow());
        ASSERT_NE(menu, nullptr);
        menu->RunStepSequencer();
        YNonBlockingDialog* steps = menu->GetStepSequencer();
        ASSERT_NE(steps, nullptr);
        EXPECT_TRUE(steps->GetWindow().IsWindowVisible());
        EXPECT_FALSE(system_->GetRecord(steps->GetWindow())->modalRunning) << "no loop runs";
        EXPECT_EQ(graph_.GetStepCount(), 8);
        graph_.GetStepValues()[2] = 0.75f;
        EXPECT_EQ(envelope_.points.Count(), 3) << "nothing written before the answer";
        steps->GetWindow().CloseWindow(answer); // as its button does
        Deliver();
        Deliver();
        EXPECT_EQ(menu->GetStepSequencer(), nullptr);
        if (answer != YModalValue::Ok)
        {
            EXPECT_NE(editor_->GetOpenPopup(), nullptr) << "the menu stays open";
            EXPECT_EQ(envelope_.points.Count(), 3);
            editor_->GetOpenPopup()->GetWindow().CloseWindow(YModalValue::Cancel);
            Deliver();
            Deliver();
            continue;
        }
        EXPECT_EQ(editor_->GetOpenPopup(), nullptr) << "the menu closed";
        ASSERT_EQ(envelope_.points.Count(), 8);
        for (int32_t k = 0; k < 8; ++k)
        {
            EXPECT_DOUBLE_EQ(envelope_.points[k].x, k / 8.0);
            EXPECT_EQ(envelope_.points[k].Type, YEnvelopePointType::Stairs);
            EXPECT_EQ(envelope_.points[k].Flags, YEnvelopePointFlags::SidesLocked | YEnvelopePointFlags::Proportional);
        }
        EXPECT_DOUBLE_EQ(envelope_.points[2].y, 0.75);
    }
}

TEST_F(EnvelopeMenu, ARightClickListsThePointUnderTheMouseOrAll)
{
    graph_.SetMenuOpener(
        [](YGraphHost&, YEnvelopeGraph&, YPoint, std::vector<int32_t> points, bool insertAllowed,
           YDocumentationContext*)
        {
            g_menuRequest.points = std::move(points);
            g_menuRequest.insertAllowed = insertAllowed;
            ++g_menuRequest.calls;
        });
    EXPECT_TRUE(Send(YMessageKind::RightUp, Local(0.5, 0.5)));
    EXPECT_EQ(g_menuRequest.points, (std::vector<int32_t>{1}));
    EXPECT_FALSE(g_menuRequest.insertAllowed);
    EXPECT_TRUE(Send(YMessageKind::RightUp, Local(0.25, 0.9)));
    EXPECT_EQ(g_menuRequest.points, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_TRUE(g_menuRequest.insertAllowed);
    // With Ctrl the release only ends an erasing stroke.
    Send(YMessageKind::RightUp, Local(0.5, 0.5), YModifier::Command);
    EXPECT_EQ(g_menuRequest.calls, 2);
    graph_.SetMenuOpener(nullptr);
    Send(YMessageKind::RightUp, Local(0.5, 0.5));
    EXPECT_EQ(g_menuRequest.calls, 2) << "no menu without an opener";
}

// The real menu opens over the editor at once, with no loop of its own, and
// acts on the answer: "Insert" puts a point at the mouse. It goes with its graph.
TEST_F(EnvelopeMenu, TheMenuShowsWithoutALoopAndActsWhenAnswered)
{
    graph_.SetMenuOpener(&OpenEnvelopeGraphMenu);
    EXPECT_TRUE(Send(YMessageKind::RightUp, Local(0.25, 0.9)));
    YNonBlockingDialog* shown = editor_->GetOpenPopup();
    ASSERT_NE(shown, nullptr);
    auto& menu = dynamic_cast<YEnvelopeGraphMenu&>(shown->GetWindow());
    EXPECT_TRUE(menu.IsWindowVisible());
    EXPECT_FALSE(system_->GetRecord(menu)->modalRunning) << "no loop runs";
    EXPECT_EQ(envelope_.points.Count(), 3);
    menu.CloseWindow(YEnvelopeGraphMenu::kInsertResult);
    Deliver();
    Deliver();
    EXPECT_EQ(editor_->GetOpenPopup(), nullptr);
    EXPECT_EQ(envelope_.points.Count(), 4) << "inserted at the mouse";

    EXPECT_TRUE(Send(YMessageKind::RightUp, Local(0.25, 0.9)));
    ASSERT_NE(editor_->GetOpenPopup(), nullptr);
    editor_->RemoveGraph(graph_);
    EXPECT_EQ(editor_->GetOpenPopup(), nullptr) << "closed with its graph";
    editor_->AddGraph(graph_, true);
}

// The menu goes while it is busy: shown with its step sequencer open and
// its units menu up. The curvature and smoothing panels die before the
// icons the curvature shows and the points the boxes change, which a
// control dying with them may still read.
TEST_F(EnvelopeMenu, TheMenuGoesWhileItsControlsAreBusy)
{
    MenuRecorder menus;
    YEnvelopeGraphMenu::ExecuteMenu(Open({0, 1, 2}));
    ASSERT_NE(editor_->GetOpenPopup(), nullptr);
    auto& menu = dynamic_cast<YEnvelopeGraphMenu&>(editor_->GetOpenPopup()->GetWindow());
    menu.RunStepSequencer();
    ASSERT_NE(menu.GetStepSequencer(), nullptr);
    menu.ShowGridUnits(0);
    ASSERT_TRUE(menus.IsOpen());
    FindEditorControl(menu, "LockSides")->SetFocus();
    int32_t widths = 0;
    for (const char* identifier : {"Value", "LockSides", "FasterSmoothness", "DrawingMode"})
        FindEditorControl(menu, identifier)
            ->Make<TeardownProbe>([&menu, &widths] { widths += menu.GetTypeIcon(0)->GetWidth(); });
    editor_->KeepPopup(nullptr);
    EXPECT_EQ(editor_->GetOpenPopup(), nullptr);
    EXPECT_EQ(widths, 4 * YEnvelopeGraphMenu::kIconSize);
    Deliver();
}

TEST_F(EnvelopeMenu, DocumentingTheEditorPhotographsTheMenuOfAllPointsOnce)
{
    graph_.SetMenuOpener(&OpenEnvelopeGraphMenu);
    YMemoryStream page;
    YDocumentationContext context;
    context.output = &page;
    for (int pass = 0; pass < 2; ++pass)
        editor_->GenerateDoc(context);
    page.Seek(0, YStream::kSeekFromStart);
    const std::string text(reinterpret_cast<const char*>(page.GetCurrentData()), size_t(page.GetSize()));
    EXPECT_TRUE(context.IsDocumented("EnvelopeMenu"));
    // One sub-window heading, the menu's caption for every point.
    size_t headings = 0;
    for (size_t at = text.find("Properties of all points"); at != std::string::npos;
         at = text.find("Properties of all points", at + 1))
        ++headings;
    EXPECT_EQ(headings, 1u) << text;
    // Nothing of the envelope changed, and no menu window is left.
    EXPECT_EQ(envelope_.points.Count(), 3);
}
} // namespace
