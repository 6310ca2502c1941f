// The VST 3 editor view in process: creation, embedding into a host's X11
// window, the host's run loop driving the GUI, sizes and resize requests,
// against a recording editor and GUI loop.
#include <functional>
#include <vector>

#include "plugin/formats/vst3/YVST3EditorView.h"
#include "tests/plugin/formats/shared/FakeEditor.h"
#include "tests/plugin/formats/vst3/VST3TestSupport.h"

using namespace Steinberg;

namespace
{
// The host's frame around a view, with its run loop; on the test's stack.
class FakeFrame final : public IPlugFrame, public Linux::IRunLoop
{
public:
    tresult queryInterface(const TUID iid, void** obj) override
    {
        *obj = nullptr;
        if (!Linux::IRunLoop::iid.Matches(iid))
            return kNoInterface;
        ++references;
        *obj = static_cast<Linux::IRunLoop*>(this);
        return kResultOk;
    }
    uint32 addRef() override { return uint32(++references); }
    uint32 release() override { return uint32(--references); }

    tresult resizeView(IPlugView* view, ViewRect* rect) override
    {
        resizes.push_back(*rect);
        if (onResize)
            onResize(view, *rect);
        return kResultOk;
    }
    tresult registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
    {
        eventHandler = handler;
        descriptor = fd;
        return kResultOk;
    }
    tresult unregisterEventHandler(Linux::IEventHandler* handler) override
    {
        if (handler == eventHandler)
            eventHandler = nullptr;
        return kResultOk;
    }
    tresult registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override
    {
        timer = handler;
        interval = milliseconds;
        return kResultOk;
    }
    tresult unregisterTimer(Linux::ITimerHandler* handler) override
    {
        if (handler == timer)
            timer = nullptr;
        return kResultOk;
    }

    int references = 0;
    std::vector<ViewRect> resizes;
    std::function<void(IPlugView*, const ViewRect&)> onResize;
    Linux::IEventHandler* eventHandler = nullptr;
    Linux::FileDescriptor descriptor = -1;
    Linux::ITimerHandler* timer = nullptr;
    Linux::TimerInterval interval = 0;
};

struct ViewRelease
{
    void operator()(IPlugView* view) const noexcept { view->release(); }
};
using ViewPtr = std::unique_ptr<IPlugView, ViewRelease>;

class VST3EditorView : public VST3Test
{
protected:
    void SetUp() override
    {
        VST3Test::SetUp();
        adapter = MakeAdapter();
        ASSERT_TRUE(adapter);
    }
    void TearDown() override
    {
        adapter.reset();
        VST3Test::TearDown();
    }
    ViewPtr MakeView() { return ViewPtr(adapter->createView("editor")); }
    YTarovineStudiosAudioEffectPlugin& Plugin() { return adapter->GetPlugin(); }

    static constexpr uintptr_t kHostWindow = 0x4400007;
    AdapterPtr adapter;
    FakeEditorRecord record;
    FakeGuiLoop loop;
    FakeFrame frame;
};

void* AsParent(uintptr_t window)
{
    return reinterpret_cast<void*>(window);
}

TEST_F(VST3EditorView, OnlyTheEditorNameGivesAViewAndEachCallANewOne)
{
    EXPECT_EQ(adapter->createView("Editor"), nullptr);
    EXPECT_EQ(adapter->createView(nullptr), nullptr);
    ViewPtr first = MakeView();
    ViewPtr second = MakeView();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->isPlatformTypeSupported("X11EmbedWindowID"), kResultTrue);
    EXPECT_EQ(first->isPlatformTypeSupported("NSView"), kResultFalse);
    EXPECT_EQ(first->isPlatformTypeSupported(nullptr), kResultFalse);
    void* asView = nullptr;
    ASSERT_EQ(first->queryInterface(IPlugView::iid, &asView), kResultOk);
    EXPECT_EQ(asView, first.get());
    first->release();
    void* other = nullptr;
    EXPECT_EQ(first->queryInterface(IPlugFrame::iid, &other), kNoInterface);
    EXPECT_EQ(other, nullptr);
}

// The host's order: frame, size, attach, the loop runs, remove; a second
// attach finds the same editor.
TEST_F(VST3EditorView, AttachedEmbedsAndRunsOnTheHostsLoopUntilRemoved)
{
    AdoptFakeEditor(Plugin(), record, {640, 400});
    ViewPtr view = MakeView();
    view->setFrame(&frame);
    ViewRect rect{};
    EXPECT_EQ(view->getSize(&rect), kResultOk);
    EXPECT_EQ(rect.getWidth(), 640);
    EXPECT_EQ(rect.getHeight(), 400);
    for (int round = 0; round < 2; ++round)
    {
        record.calls.clear();
        ASSERT_EQ(view->attached(AsParent(kHostWindow), "X11EmbedWindowID"), kResultOk);
        EXPECT_EQ(record.calls, (std::vector<std::string>{"OpenWindow", "Embed"}));
        EXPECT_EQ(record.parent, kHostWindow);
        EXPECT_TRUE(Plugin().IsEditorActive());
        ASSERT_TRUE(frame.eventHandler && frame.timer);
        EXPECT_EQ(frame.descriptor, 42);
        EXPECT_EQ(frame.interval, 25u);
        // The descriptor's input is read; a timer also reads what the
        // connection queued without the descriptor showing it.
        loop.events = loop.timers = 0;
        frame.eventHandler->onFDIsSet(42);
        EXPECT_EQ(loop.events, 1);
        EXPECT_EQ(loop.timers, 0);
        frame.timer->onTimer();
        frame.timer->onTimer();
        EXPECT_EQ(loop.events, 3);
        EXPECT_EQ(loop.timers, 2);

        record.calls.clear();
        view->removed();
        EXPECT_FALSE(Plugin().IsEditorActive());
        ASSERT_FALSE(record.calls.empty());
        EXPECT_EQ(record.calls.back(), "Detach");
        EXPECT_EQ(frame.eventHandler, nullptr);
        EXPECT_EQ(frame.timer, nullptr);
        EXPECT_EQ(frame.references, 0) << "the run loop is given back";
    }
}

TEST_F(VST3EditorView, OtherPlatformsAndMissingParentsStayClosed)
{
    ViewPtr view = MakeView();
    // With no style installed the editor is made in the built-in style, so a
    // size is always there to report.
    ViewRect rect{1, 2, 3, 4};
    EXPECT_EQ(view->getSize(&rect), kResultOk);
    EXPECT_GT(rect.right, 3);

    AdoptFakeEditor(Plugin(), record);
    EXPECT_EQ(view->attached(AsParent(kHostWindow), "NSView"), kResultFalse);
    EXPECT_EQ(view->attached(nullptr, "X11EmbedWindowID"), kResultFalse);
    EXPECT_FALSE(Plugin().IsEditorActive());
    EXPECT_EQ(record.parent, 0u);
    // Removing what was never attached changes nothing.
    view->removed();
    EXPECT_TRUE(record.calls.empty() || record.calls == std::vector<std::string>{"OpenWindow"});
}

TEST_F(VST3EditorView, SizesFollowTheEditorsRules)
{
    AdoptFakeEditor(Plugin(), record, {4, 300});
    ViewPtr view = MakeView();
    ViewRect rect{};
    view->getSize(&rect);
    EXPECT_EQ(rect.right, 0) << "a sliver of 4 pixels is no width";
    EXPECT_EQ(rect.bottom, 300);

    // Not resizable: the constraint answers the editor's own size.
    ViewRect small{10, 20, 110, 120};
    EXPECT_EQ(view->checkSizeConstraint(&small), kResultOk);
    EXPECT_EQ(small.right, 14);
    EXPECT_EQ(small.bottom, 320);
    ViewRect large{0, 0, 900, 700};
    view->checkSizeConstraint(&large);
    EXPECT_EQ(large.right, 4);
    EXPECT_EQ(large.bottom, 300);
    EXPECT_EQ(view->canResize(), kResultFalse);

    // A host that sets a size anyway gets it applied.
    ViewRect host{0, 0, 820, 540};
    EXPECT_EQ(view->onSize(&host), kResultOk);
    ASSERT_FALSE(record.sizes.empty());
    EXPECT_EQ(record.sizes.back(), (YPluginEditorSize{820, 540}));
    EXPECT_EQ(Plugin().GetEditor()->GetSize(), (YPluginEditorSize{820, 540}));
}

// The editor's request goes to the frame of the view made last; the
// frame's answer may ask again from inside, which gives no second request.
TEST_F(VST3EditorView, ResizeRequestsReachTheLatestViewsFrameOnce)
{
    AdoptFakeEditor(Plugin(), record);
    EXPECT_FALSE(Plugin().ResizeEditor({700, 500})) << "no view yet";
    ViewPtr first = MakeView();
    ViewPtr second = MakeView();
    FakeFrame firstFrame;
    first->setFrame(&firstFrame);
    EXPECT_FALSE(Plugin().ResizeEditor({700, 500})) << "the latest view has no frame";
    second->setFrame(&frame);
    frame.onResize = [this](IPlugView* view, const ViewRect& rect)
    {
        EXPECT_TRUE(adapter->ChangeEditorSize({1, 1}));
        ViewRect given = rect;
        view->onSize(&given);
    };
    EXPECT_TRUE(Plugin().ResizeEditor({700, 500}));
    ASSERT_EQ(frame.resizes.size(), 1u);
    EXPECT_EQ(frame.resizes[0].getWidth(), 700);
    EXPECT_EQ(frame.resizes[0].getHeight(), 500);
    EXPECT_TRUE(firstFrame.resizes.empty());
    EXPECT_EQ(Plugin().GetEditor()->GetSize(), (YPluginEditorSize{700, 500}));

    // A view that is gone is asked nothing.
    second.reset();
    EXPECT_FALSE(adapter->ChangeEditorSize({710, 510}));
    EXPECT_EQ(frame.resizes.size(), 1u);
}

// A host that releases a view without removing it first leaves nothing
// registered and the editor out of its window.
TEST_F(VST3EditorView, ReleasingAnAttachedViewDetachesIt)
{
    AdoptFakeEditor(Plugin(), record);
    ViewPtr view = MakeView();
    view->setFrame(&frame);
    ASSERT_EQ(view->attached(AsParent(kHostWindow), "X11EmbedWindowID"), kResultOk);
    view.reset();
    EXPECT_FALSE(Plugin().IsEditorActive());
    EXPECT_EQ(record.parent, 0u);
    EXPECT_EQ(frame.timer, nullptr);
    EXPECT_EQ(frame.references, 0);
}
} // namespace
