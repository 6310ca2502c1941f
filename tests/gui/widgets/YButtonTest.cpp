// Buttons on the headless window system: the standard kinds, presses by the
// mouse and by Return (focused and default), switches and radio groups,
// the look without background, state, and the repeater's timing in
// virtual time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/platform/YXMLItem.h"
#include "gui/control/YDocumentation.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/content/YMainLoop.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YRepeaterButton.h"
#include "tests/gui/control/WindowTestSupport.h"
#include "tests/gui/widgets/ValueControlTestSupport.h"

namespace
{
// Records the press events of buttons as they are delivered.
class PressRecorder : public YEventTarget
{
public:
    // Handlers may be added to several buttons; the points of all of them land in one list, in the
    // order of delivery.
    void Watch(YButton& button) { button.GetPressEvent().AddHandler(this, &PressRecorder::OnPress); }
    // The point is read while the parameters are still at hand, so a test can look at it after the
    // delivery is over.
    void OnPress(const YOnClickParams& params) { points.push_back(GetClickPoint(params)); }
    std::vector<YPoint> points;
};

using Buttons = ValueControlTest;

// Records the documentation callbacks a button forwards.
class DocumentationRecorder : public YEventTarget
{
public:
    // The item of the parameters is the context and their data is the sender, which is the order
    // the fields of Call expect.
    void OnPrepare(const YOnItemParams<YDocumentationContext*>& params)
    {
        calls.push_back({"prepare", params.item, params.data});
    }
    void OnGenerate(const YOnItemParams<YDocumentationContext*>& params)
    {
        calls.push_back({"generate", params.item, params.data});
    }
    // An aggregate filled by position from the handlers above, so reordering its fields means
    // changing both push_back calls too.
    struct Call
    {
        std::string kind;
        YDocumentationContext* context;
        // The address of the sending button as an integer, since the event carries its sender that
        // way.
        int64_t sender;
    };
    std::vector<Call> calls;
};

// Both callbacks run inside the call that raises them: the test reads the records without a
// Deliver in between, unlike the press events of the other tests.
TEST_F(Buttons, DocumentationCallbacksReachTheOwner)
{
    YButton button(nullptr, "Doc", YContent::FromText("Doc"));
    DocumentationRecorder recorder;
    button.prepareDocEvent.AddHandler(&recorder, &DocumentationRecorder::OnPrepare);
    button.generateDocEvent.AddHandler(&recorder, &DocumentationRecorder::OnGenerate);
    button.PrepareGenerateDoc();
    YDocumentationContext context;
    button.GenerateDoc(context);
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0].kind, "prepare");
    // Preparing has no context to hand over yet, so the handler must be ready for null; generating
    // passes on the very object of the caller, compared by address below.
    EXPECT_EQ(recorder.calls[0].context, nullptr);
    EXPECT_EQ(recorder.calls[1].kind, "generate");
    EXPECT_EQ(recorder.calls[1].context, &context);
    for (const auto& call : recorder.calls)
        EXPECT_EQ(call.sender, reinterpret_cast<intptr_t>(&button));
}

// Runs through a table of kinds, building one button for each. Close shares the icon name and the
// modal value of Cancel, and the last row casts 7 to the enumeration to pin what a kind outside
// the named ones yields: an empty caption and no modal value.
TEST_F(Buttons, StandardKinds)
{
    const struct
    {
        YStdButton kind;
        const char* caption;
        const char* icon;
        YModalValue modal;
    } cases[] = {
        {YStdButton::Ok, "Ok", "ok", YModalValue::Ok},
        {YStdButton::Cancel, "Cancel", "cancel", YModalValue::Cancel},
        {YStdButton::Close, "Close", "cancel", YModalValue::Cancel},
        {YStdButton::Yes, "Yes", "ok", YModalValue::Yes},
        {YStdButton::No, "No", "cancel", YModalValue::No},
        {YStdButton::Process, "Process", "process", YModalValue::None},
        {YStdButton(7), "", nullptr, YModalValue::None},
    };
    for (const auto& c : cases)
    {
        auto* button = &root_->Make<YButton>("Kind", c.kind);
        EXPECT_EQ(button->GetContent().GetText().ToStdString(), c.caption);
        YContent content = button->GetContent();
        const YContentData& data = YContentData::Of(content);
        // A row with a null icon skips the check of the image kind.
        if (c.icon)
        {
            EXPECT_EQ(data.GetImageKind(), YContentImageKind::StdIcon) << c.caption;
        }
        EXPECT_EQ(data.alignment, YPlacement::CenterCenter);
        EXPECT_EQ(button->GetModalResult(), c.modal) << c.caption;
        // The height holds for the kind without caption and icon as well, and differs from the 20
        // pixels the test style sets as the default of a button.
        EXPECT_EQ(button->GetMinimalClientSize().height, 24) << c.caption;
        EXPECT_EQ(button->GetControlType(), YControlType::Button);
    }
}

// The press belongs to the release: it needs both ends of the click on the button, and holding the
// mouse down changes no more than the look.
TEST_F(Buttons, AMouseClickPressesOnReleaseInside)
{
    PressRecorder presses;
    YButton& button = Place(&root_->Make<YButton>("Button", YContent::FromText("Go")), YRect{10, 10, 59, 29});
    presses.Watch(button);
    Show();
    // Pressed and released outside: nothing.
    Drag(YMessageKind::LeftDown, {{20, 20}, {120, 120}});
    // Press events are posted, not sent at once. Without emptying the queue first, the check below
    // would pass even if a press were waiting in it.
    Deliver();
    EXPECT_TRUE(presses.points.empty());
    // Pressed look while held.
    Mouse(YMessageKind::LeftDown, {20, 20});
    EXPECT_TRUE(button.IsPressedLook());
    EXPECT_TRUE(button.GetDrawState() & YDrawState::Clicked);
    Mouse(YMessageKind::LeftUp, {21, 22});
    Deliver();
    ASSERT_EQ(presses.points.size(), 1u);
    // The event carries the point of the release, not that of the press at (20, 20). It is in
    // window coordinates: relative to the button at (10, 10) it would be (11, 12).
    EXPECT_EQ(presses.points[0].x, 21);
    EXPECT_EQ(presses.points[0].y, 22);
    EXPECT_FALSE(button.IsPressedLook());
    YCursor* cursor = nullptr;
    EXPECT_EQ(button.GetCursorAt(YPoint{1, 1}, cursor), YStdCursor::Link);
}

TEST_F(Buttons, ReturnPressesTheFocusedButtonOnItsReleaseAndSpaceDoesNot)
{
    PressRecorder presses;
    YButton& button = Place(&root_->Make<YButton>("Button", YContent::FromText("Go")), YRect{10, 10, 59, 29});
    presses.Watch(button);
    Show();
    button.SetFocus();
    // Space goes through a full stroke before Return, so a press caused by it would show up in the
    // check for an empty list.
    Key(YMessageKind::KeyDown, YKeyCode::Space);
    Key(YMessageKind::KeyUp, YKeyCode::Space);
    Key(YMessageKind::KeyDown, YKeyCode::Return);
    // Delivering between the two halves of the Return stroke separates them: the key going down
    // changes the look, and the event waits for the key going up.
    Deliver();
    EXPECT_TRUE(presses.points.empty());
    EXPECT_TRUE(button.IsPressedLook());
    Key(YMessageKind::KeyUp, YKeyCode::Return);
    Deliver();
    EXPECT_EQ(presses.points.size(), 1u);
    EXPECT_FALSE(button.IsPressedLook());
}

// The focus sits on another control that leaves Return alone, so the key falls through to the
// window's default button, which again presses on the release.
TEST_F(Buttons, TheDefaultButtonTakesReturnNobodyConsumed)
{
    PressRecorder presses;
    YButton& button = Place(&root_->Make<YButton>("Default", YContent::FromText("Ok")), YRect{10, 10, 59, 29});
    auto* other = &root_->Make<ProbeControl>("Other", YRect{70, 10, 99, 29});
    button.SetDefault();
    presses.Watch(button);
    Show();
    other->SetFocus();
    // Being the default shows in the font, even while the focus is elsewhere.
    EXPECT_EQ(button.GetFont(), YStdFont::Bold);
    Key(YMessageKind::KeyDown, YKeyCode::Return);
    Key(YMessageKind::KeyUp, YKeyCode::Return);
    Deliver();
    EXPECT_EQ(presses.points.size(), 1u);
    // A release whose press went elsewhere presses nothing.
    Key(YMessageKind::KeyUp, YKeyCode::Return);
    Deliver();
    EXPECT_EQ(presses.points.size(), 1u);
}

// Covers a switch with its own state first, then one whose state lives in a flag outside, and
// finally its return to a state of its own.
TEST_F(Buttons, ASwitchTogglesAndNotifiesBeforeThePressEvent)
{
    YButton& button = Place(&root_->Make<YButton>("Switch", YContent::FromText("On")), YRect{10, 10, 59, 29});
    button.SetSwitchable(true);
    std::vector<std::string> order;
    // One target receives both events and appends to one list; two separate recorders would count
    // them but lose which came first.
    struct Watcher : YEventTarget
    {
        std::vector<std::string>* order;
        void OnNotify(const YOnNotifyParams&) { order->push_back("notify"); }
        void OnPress(const YOnClickParams&) { order->push_back("press"); }
    } watcher;
    watcher.order = &order;
    button.GetChangeEvent().AddHandler(&watcher, &Watcher::OnNotify);
    button.GetPressEvent().AddHandler(&watcher, &Watcher::OnPress);
    Show();
    // With a single point the drag has no moves: it is a press and a release at the same place,
    // hence one click.
    Drag(YMessageKind::LeftDown, {{20, 20}});
    Deliver();
    EXPECT_TRUE(button.IsChecked());
    EXPECT_EQ(order, (std::vector<std::string>{"notify", "press"}));
    // A switched-on switch keeps its pressed look with the pointer elsewhere.
    Mouse(YMessageKind::MouseMove, {150, 120});
    EXPECT_TRUE(button.GetDrawState() & YDrawState::Clicked);
    Drag(YMessageKind::LeftDown, {{20, 20}});
    // The state flips during the click itself, so it can be read without a Deliver; the events
    // merely report it later.
    EXPECT_FALSE(button.IsChecked());

    // Bound to an outside flag, the button shows and changes it.
    bool outside = true;
    // The switch was just turned off, so reading true here can come from nothing but the linked
    // flag.
    button.SetSwitchedLink(YBoolLink::To(outside));
    EXPECT_TRUE(button.IsChecked());
    button.Press();
    EXPECT_FALSE(outside);
    // The button goes back to its own state before it is given true. The flag must stay false,
    // which shows that the new value is not written through the former link.
    button.SetSwitchedLink(YBoolLink::Own());
    button.SetSwitchedLink(YBoolLink::Value(true));
    EXPECT_TRUE(button.IsChecked());
    EXPECT_FALSE(outside);
}

// The buttons of a group hold no state of their own: each compares the shared integer with its
// switched value, and a press writes that value. Choosing one thereby turns the others off.
TEST_F(Buttons, RadioGroupsShareOneInteger)
{
    // No member has the value 0, so nothing is selected at the start.
    int32_t group = 0;
    auto* first = &root_->Make<YButton>("First", YContent::FromText("1"));
    auto* second = &root_->Make<YButton>("Second", YContent::FromText("2"));
    auto* passive = &root_->Make<YButton>("Passive", YContent::FromText("3"));
    for (YButton* button : {first, second, passive})
        button->SetGroupValueLink(&group);
    first->SetSwitchable(true);
    second->SetSwitchable(true);
    first->SetSwitchedValue(1);
    second->SetSwitchedValue(2);
    passive->SetSwitchedValue(3);
    second->Press();
    EXPECT_EQ(group, 2);
    EXPECT_TRUE(second->IsChecked());
    EXPECT_FALSE(first->IsChecked());
    // Pressing the selected member again leaves it selected, as radio buttons do; a plain switch
    // would turn off.
    second->Press();
    EXPECT_EQ(group, 2);
    // With this set, a second press clears the choice by writing -1 into the group, so -1 must not
    // serve as the switched value of a member.
    second->SetUnswitchable(true);
    second->Press();
    EXPECT_EQ(group, -1);
    // A member that is not switchable is not selected by a press.
    passive->Press();
    EXPECT_EQ(group, -1);

    YXMLItem state("state");
    first->Press();
    EXPECT_TRUE(first->SaveState(state));
    EXPECT_EQ(state.GetAttributeWithDefault("switched", "").ToStdString(), "1");
    // Moves the group away from 1 so that the load has something to restore; the result then shows
    // that loading writes through the shared integer.
    group = 0;
    first->LoadState(state);
    EXPECT_EQ(group, 1);
}

// Closing must not swallow the press: the event is posted first and still arrives, although the
// window ends up hidden with the button's modal value as its result.
TEST_F(Buttons, AButtonWithAModalValueClosesItsWindowAfterPosting)
{
    PressRecorder presses;
    auto* cancel = &root_->Make<YButton>("Cancel", YStdButton::Cancel);
    presses.Watch(*cancel);
    Show();
    // Returns without running a modal loop, which leaves the test free to press the button itself.
    root_->ShowModalNoWait(nullptr);
    cancel->Press();
    Deliver();
    EXPECT_EQ(presses.points.size(), 1u);
    EXPECT_EQ(root_->GetModalResult(), YModalValue::Cancel);
    EXPECT_FALSE(root_->IsWindowVisible());
}

TEST_F(Buttons, TheLookWithoutBackgroundOverlaysTheHighlightColour)
{
    YButton& button = Place(&root_->Make<YButton>("Flat", YContent()), YRect{10, 10, 29, 29});
    button.SetShowBackground(false);
    EXPECT_EQ(button.GetControlType(), YControlType::NoBackground);
    Show();
    std::vector<YColor> painted;
    // Overrides just the rectangle fill and notes its colour, so the size of the list tells how
    // many fills the paintings made.
    struct Recording : YDrawer
    {
        std::vector<YColor>* colors;
        void FillRectangle(YRect, YColor color, YColorOp) override { colors->push_back(color); }
    } drawer;
    drawer.colors = &painted;
    button.PaintBackground(drawer);
    // With the button neither hot nor pressed, nothing is filled and whatever lies behind it stays
    // visible.
    EXPECT_TRUE(painted.empty());
    Mouse(YMessageKind::MouseMove, {20, 20});
    button.PaintBackground(drawer);
    Mouse(YMessageKind::LeftDown, {20, 20});
    button.PaintBackground(drawer);
    // One fill from the hot painting and one from the pressed painting, in that order.
    ASSERT_EQ(painted.size(), 2u);
    // Hot: the shape colour at 30/256 of its alpha; pressed: its
    // brightness-normalised form (a dark grey turns white) at 230/256.
    EXPECT_EQ(painted[0].a, uint8_t((201 * 30) >> 8));
    EXPECT_EQ(painted[0].r, 100);
    // The shape colour of the style has alpha 200, which enters as 201: hot gives 201 * 30 / 256 =
    // 23 and pressed 201 * 230 / 256 = 180, both truncated.
    EXPECT_EQ(painted[1].a, uint8_t((201 * 230) >> 8));
    EXPECT_EQ(painted[1].r, 255);
}

TEST_F(Buttons, XmlAttributes)
{
    YButton& button = root_->Make<YButton>("Xml", YContent());
    YXMLItem element("button");
    element.SetAttribute("text", "Play");
    element.SetAttribute("switchable", "1");
    element.SetAttribute("switched", "256"); // the low 8 bits decide: off
    element.SetAttribute("switchedvalue", "4");
    element.SetAttribute("modalvalue", "yes");
    element.SetAttribute("showbackground", "0");
    button.LoadFromXML(element);
    EXPECT_TRUE(button.IsSwitchable());
    EXPECT_FALSE(button.IsChecked());
    EXPECT_EQ(button.GetSwitchedValue(), 4);
    EXPECT_EQ(button.GetModalResult(), YModalValue::Yes);
    // The attribute leads to the same control type as SetShowBackground(false).
    EXPECT_EQ(button.GetControlType(), YControlType::NoBackground);
    EXPECT_EQ(button.GetContent().GetText().ToStdString(), "Play");
}

// Checks the rhythm twice: first by the clock, through the times at which events arrive, then by
// calling the repeat step directly and reading the interval, which reaches the lower limit without
// waiting.
TEST_F(Buttons, ARepeaterPressesAtOnceThenFasterAndFaster)
{
    PressRecorder presses;
    YRepeaterButton& button =
        Place(&root_->Make<YRepeaterButton>("Repeat", YContent::FromText("+")), YRect{10, 10, 29, 29});
    presses.Watch(button);
    Show();
    YVirtualClock& clock = system_->GetClock();
    std::vector<int64_t> times;
    struct Stamper : YEventTarget
    {
        std::vector<int64_t>* times;
        YVirtualClock* clock;
        int64_t start;
        void OnPress(const YOnClickParams&) { times->push_back(clock->NowMilliseconds() - start); }
    } stamper;
    stamper.times = &times;
    stamper.clock = &clock;
    // Times are taken relative to the moment before the mouse goes down, so what the clock read
    // until then does not matter.
    stamper.start = clock.NowMilliseconds();
    button.GetPressEvent().AddHandler(&stamper, &Stamper::OnPress);
    Mouse(YMessageKind::LeftDown, {20, 20});
    Deliver();
    // The presses post their event; each is delivered at its tick.
    for (int ms = 0; ms < 1000; ++ms)
    {
        // Steps of one millisecond with a delivery after each let the handler read the clock at
        // the tick that posted the event; one long step would stamp late.
        system_->PumpMessagesFor(*root_, 1);
        Deliver();
    }
    // Each time adds the next gap: 0 + 200 = 200, + 180 = 380, + 162 = 542, up to 817 + 117 = 934.
    // The following gap of 105 would lead to 1039, past the end of the loop.
    EXPECT_EQ(times, (std::vector<int64_t>{0, 200, 380, 542, 687, 817, 934}));
    Mouse(YMessageKind::LeftUp, {20, 20});
    // Long enough to cover the tick due at 1039, so an unchanged count shows that the release
    // stopped the timer.
    system_->PumpMessagesFor(*root_, 500);
    Deliver();
    EXPECT_EQ(times.size(), 7u);
    EXPECT_FALSE(button.IsRunning());

    // The gaps shrink by a tenth (truncated) down to 40 ms.
    std::vector<int32_t> gaps;
    // A new press starts over at 200 ms instead of going on from the shortened gap.
    Mouse(YMessageKind::LeftDown, {20, 20});
    for (int i = 0; i < 17; ++i)
    {
        // Read before the step, so the first entry is the starting gap and 17 entries need 17
        // steps.
        gaps.push_back(button.GetCurrentInterval());
        button.Repeat();
    }
    Mouse(YMessageKind::LeftUp, {20, 20});
    // For example 162 * 9 / 10 = 145.8 becomes 145, and 145 gives 130. At the end 43 would give
    // 38, which is raised to 40 and stays there.
    EXPECT_EQ(gaps, (std::vector<int32_t>{200, 180, 162, 145, 130, 117, 105, 94, 84, 75, 67, 60, 54, 48, 43, 40, 40}));
}
} // namespace
