// Drag and drop between controls, files dropped from the system, the help
// key and button, and the documentation steps of a window.
#include <gtest/gtest.h>

#include "framework/core/YStringList.h"
#include "framework/platform/YMemoryStream.h"
#include "gui/control/YDocumentation.h"
#include "gui/control/YWindow.h"
#include "gui/control/content/YMainLoop.h"
#include "tests/gui/control/WindowTestSupport.h"
#include "tests/support/YExceptionTesting.h"

namespace
{
// A control that takes dropped files or dragged controls and records what
// reached it.
class DropControl final : public ProbeControl
{
public:
    // The flag alone decides whether the window's search for a drop target stops at this control;
    // DropFiles itself never looks at it.
    DropControl(YControl* parent, const char* identifier, YRect rect, bool acceptsFiles)
        : ProbeControl(parent, identifier, rect)
    {
        EditFlags().acceptsFiles = acceptsFiles;
    }
    // Counts paths rather than calls, so one delivery of two files adds 2. With passOn set the
    // base implementation takes the list on to the ancestors and its answer is returned; otherwise
    // the drop ends here as accepted.
    bool DropFiles(const YStringList& paths) override
    {
        files += paths.Count();
        return passOn ? ProbeControl::DropFiles(paths) : true;
    }
    // Keeps the point as it arrives, in this control's own coordinates, and answers with whatever
    // the test put in dropResult.
    int8_t AcceptDrop(YControl* source, YPoint point) override
    {
        offered.push_back({source, point});
        return dropResult;
    }
    // Reaches the source of the drag, not the target, and carries the answer that the target's
    // AcceptDrop gave.
    void DragFinished(YControl* target, YPoint point, int8_t result) override
    {
        finished.push_back({target, point, result});
    }

    struct Finish
    {
        YControl* target;
        YPoint point;
        int8_t result;
    };
    int files = 0;
    bool passOn = false;
    int8_t dropResult = 0;
    std::vector<std::pair<YControl*, YPoint>> offered;
    std::vector<Finish> finished;
};

// A control whose help goes the base's way (to its window's manager).
class HelpControl final : public ProbeControl
{
public:
    using ProbeControl::ProbeControl;
    // The qualified call bypasses whatever ProbeControl does with help, so the request runs
    // through YControl's own code.
    void ShowHelp(int32_t mode, YControl* subject) override { YControl::ShowHelp(mode, subject); }
};

// A window manager core that records the help it is asked to show.
class HelpRecorder final : public YWindowsCore
{
public:
    // Only the subject's address is kept, so entries have to be compared while that control is
    // still alive.
    void ShowControlHelp(int32_t mode, YControl& subject) override { shown.push_back({mode, &subject}); }
    std::vector<std::pair<int32_t, YControl*>> shown;
};

// A documentation writer that records the calls and writes a marker per control.
class RecordingWriter final : public YDocumentationWriter
{
public:
    void GenerateDocumentation(YControl& control) override { generated.push_back(&control); }
    void SaveWindowScreenshot(YControl& control) override { screenshots.push_back(&control); }
    void WriteControlDocumentation(YControl& control, YDocumentationContext& context) override
    {
        // The joined std::string is a temporary that lives until the end of this statement, long
        // enough for the text to be built from its characters.
        context.Write(YString::CopyText(("[" + control.GetIdentifier().ToStdString() + "]").c_str()));
        // Every call adds one entry, with -1 for a missing picture, so the size of the list also
        // tells how many controls were written.
        pictures.push_back(context.screenshot ? context.screenshot->GetWidth() : -1);
    }
    std::vector<YControl*> generated;
    std::vector<YControl*> screenshots;
    std::vector<int32_t> pictures;
};

class DragAndHelp : public WindowTest
{
protected:
    // SetDocumentationWriter returns the writer it replaces, which is kept for the destructor.
    // Members are initialised in the order of their declaration, so writer_ is already constructed
    // when its address is installed; keep it declared before previousWriter_.
    DragAndHelp() : previousWriter_(SetDocumentationWriter(&writer_)) {}
    ~DragAndHelp() override
    {
        // The installed writer is a member of this fixture, so it has to be taken out before the
        // members are destroyed. The settings are global as well: without the reset, a
        // documentationMode switched on by one test would carry over into the next.
        SetDocumentationWriter(previousWriter_);
        GetWindowsSettings() = YWindowsSettings();
    }

    // The width of 200 matters beyond the layout: the documentation tests expect it as the width
    // of each picture taken.
    ProbeControl& ShownWindow()
    {
        ProbeControl& window = MakeWindow("Main", YSize{200, 100});
        window.ShowWindow();
        return window;
    }
    // Turns a point inside the window into a screen position. DeliverDroppedFiles is given only
    // the paths, so the tests choose the place of the drop by moving the pointer first.
    void PointAt(const YControl& window, YPoint point)
    {
        system_->SetPointer(YPoint{window.GetPosition().x + point.x, window.GetPosition().y + point.y});
    }
    // Two paths, so each control that such a delivery reaches counts 2.
    static YStringList Paths()
    {
        YStringList paths;
        paths.Add("/tmp/a.wav");
        paths.Add("/tmp/b.wav");
        return paths;
    }
    std::string Page(YMemoryStream& page)
    {
        // Writing leaves the position at the end of the stream, so it goes back to the start
        // before the whole content is read.
        page.Seek(0, 0);
        std::string text(size_t(page.GetSize()), '\0');
        page.Read(text.data(), int32_t(text.size()));
        return text;
    }

    RecordingWriter writer_;
    YDocumentationWriter* previousWriter_;
};

TEST_F(DragAndHelp, DroppedFilesGoToTheNearestAncestorThatAcceptsFiles)
{
    ProbeControl& window = ShownWindow();
    auto* panel = &window.Make<DropControl>("Panel", YRect{0, 0, 99, 99}, true);
    auto* inner = &panel->Make<DropControl>("Inner", YRect{10, 10, 49, 49}, false);
    auto* taker = &panel->Make<DropControl>("Taker", YRect{50, 10, 89, 49}, true);
    window.UpdatePositions();
    window.PropagateDropMark();

    // This drop comes through the event queue and carries its own point. (20, 20) lies in Inner,
    // which does not accept files, so the single path goes up to Panel.
    system_->InjectFileDrop(window, YPoint{20, 20}, {"/tmp/a.wav"});
    system_->ProcessEvents();
    EXPECT_EQ(inner->files, 0);
    EXPECT_EQ(panel->files, 1);

    // A control that passes the list on reaches its ancestors.
    taker->passOn = true;
    PointAt(window, YPoint{60, 20});
    EXPECT_TRUE(window.DeliverDroppedFiles(Paths()));
    // (60, 20) lies in Taker, which counts both paths and then hands them on, so Panel goes from 1
    // to 1 + 2 = 3.
    EXPECT_EQ(taker->files, 2);
    EXPECT_EQ(panel->files, 3);

    // Outside every control that takes files, the drop is refused.
    PointAt(window, YPoint{150, 50});
    // x = 150 is past Panel's right edge at 99, which leaves only the window itself, and that does
    // not accept files.
    EXPECT_FALSE(window.DeliverDroppedFiles(Paths()));
}

TEST_F(DragAndHelp, DroppedFilesAreRefusedWhileAModalWindowRuns)
{
    ProbeControl& window = ShownWindow();
    auto* panel = &window.Make<DropControl>("Panel", YRect{0, 0, 99, 99}, true);
    window.UpdatePositions();
    PointAt(window, YPoint{20, 20});
    ProbeControl& dialog = MakeWindow("Dialog", YSize{50, 50}, &window);
    // Returns at once instead of waiting for the dialog to close, which lets the test try a drop
    // while the modal state is in force.
    dialog.ShowModalNoWait(YControl::CurrentOwner());
    EXPECT_FALSE(window.DeliverDroppedFiles(Paths()));
    dialog.CloseWindow(YModalValue::Ok);
    EXPECT_TRUE(window.DeliverDroppedFiles(Paths()));

    // Nor while another window handles its messages alone.
    ProbeControl& progress = MakeWindow("Progress", YSize{50, 50});
    progress.ShowWindow();
    // Starts as true so that the check below also fails if the key message never reaches the
    // handler.
    bool accepted = true;
    progress.onMessage = [&](const YControlMessage& message)
    {
        // The drop is tried from inside the handler, because the state under test lasts only while
        // progress is working through its own messages.
        if (message.kind == YMessageKind::KeyDown)
            accepted = window.DeliverDroppedFiles(Paths());
        return 0;
    };
    system_->InjectKey(progress, YMessageKind::KeyDown, 'A');
    // The injected key is only queued until this call, which handles the messages of progress
    // alone.
    progress.FlushMessagesOfThisWindow();
    EXPECT_FALSE(accepted);
    // Just one of the three deliveries got through, the one after the dialog was closed, and it
    // brought two paths.
    EXPECT_EQ(panel->files, 2);
}

TEST_F(DragAndHelp, ReleasingTheButtonDropsOnTheControlUnderThePointer)
{
    ProbeControl& window = ShownWindow();
    auto* source = &window.Make<DropControl>("Source", YRect{0, 0, 49, 49}, false);
    auto* target = &window.Make<DropControl>("Target", YRect{100, 0, 149, 49}, false);
    window.UpdatePositions();
    system_->InjectMouse(window, YMessageKind::LeftDown, YPoint{10, 10});
    system_->ProcessEvents();
    // The press has to be processed first: the drag starts from a source that already holds the
    // button, and the later release is what ends it.
    source->StartDragDrop();
    system_->InjectMouse(window, YMessageKind::MouseMove, YPoint{110, 20});
    system_->InjectMouse(window, YMessageKind::LeftUp, YPoint{120, 30});
    system_->ProcessEvents();
    ASSERT_EQ(target->offered.size(), 1u);
    EXPECT_EQ(target->offered[0].first, source);
    // The release at (120, 30) in the window becomes (20, 30) in Target, whose left edge is at
    // 100.
    EXPECT_EQ(target->offered[0].second, (YPoint{20, 30}));
    ASSERT_EQ(source->finished.size(), 1u);
    EXPECT_EQ(source->finished[0].target, target);
    EXPECT_EQ(source->finished[0].result, 0);
    // Finishing the drag also has to undo what the press began: the pressed flag, the mouse
    // capture and the manager's note of the source.
    EXPECT_FALSE(source->Flags().leftPressed);
    EXPECT_FALSE(source->IsCaptureHolder());
    EXPECT_EQ(manager_.dragSource, nullptr);

    // Over empty space the window itself is the target.
    target->dropResult = 5;
    system_->InjectMouse(window, YMessageKind::LeftDown, YPoint{10, 10});
    system_->ProcessEvents();
    source->StartDragDrop();
    system_->InjectMouse(window, YMessageKind::LeftUp, YPoint{180, 80});
    system_->ProcessEvents();
    ASSERT_EQ(source->finished.size(), 2u);
    EXPECT_EQ(source->finished[1].target, &window);
    // The window is its own frame of reference here, so the point comes back unchanged.
    EXPECT_EQ(source->finished[1].point, (YPoint{180, 80}));
}

TEST_F(DragAndHelp, TheHelpKeyAndButtonAskTheWindowManager)
{
    HelpRecorder help;
    // Replaces the fixture's window system with one that works for the recorder, so this test
    // sends its input through headless and not through system_.
    YWindowSystemHeadless& headless = *InstallHeadlessWindowSystem(help);
    {
        // Lives in an inner block so that the window is destroyed before the manager is switched
        // back and before help goes out of scope.
        HelpControl window(nullptr, "Main", YRect{0, 0, 199, 99});
        window.CreateWindow(nullptr, "Main", 0, YPoint{100, 50}, YSize{200, 100}, false);
        auto* field = &window.Make<HelpControl>("Field", YRect{10, 10, 59, 29});
        window.ShowWindow();
        // A control without help text still asks: the display decides.
        headless.InjectMouse(window, YMessageKind::MouseMove, YPoint{20, 20});
        headless.InjectKey(window, YMessageKind::KeyDown, YKeyCode::F1);
        headless.ProcessEvents();
        window.OnHelpButton();
        field->ShowHelp(1, field);
        ASSERT_EQ(help.shown.size(), 3u);
        // The pointer at (20, 20) is over Field, so F1 asks with mode 0 for that control and not
        // for the window. The help button asks with mode 1 for the window itself.
        EXPECT_EQ(help.shown[0], (std::pair<int32_t, YControl*>{0, field}));
        EXPECT_EQ(help.shown[1], (std::pair<int32_t, YControl*>{1, &window}));
        EXPECT_EQ(help.shown[2], (std::pair<int32_t, YControl*>{1, field}));
        // Documentation mode is off, so the help button went to the manager and left the writer
        // alone.
        EXPECT_TRUE(writer_.generated.empty());
    }
    // The recorder is a local variable, so the fixture's manager has to be the current instance
    // again before this function returns.
    YWindowsCore::SetInstance(&manager_);
}

TEST_F(DragAndHelp, TheHelpButtonWithModifiersDocumentsOrTakesAScreenshot)
{
    ProbeControl& window = ShownWindow();
    const uint8_t all = YModifier::Command | YModifier::Option | YModifier::Shift;
    // The key itself is irrelevant. The event sets the modifier state that the two help button
    // calls read, since neither takes modifiers as an argument.
    system_->InjectKey(window, YMessageKind::KeyUp, 'X', 0, all);
    system_->ProcessEvents();
    window.OnHelpButton();
    // The three modifiers are not enough: the same call documents the window only once
    // documentationMode is on as well.
    EXPECT_TRUE(writer_.generated.empty());
    GetWindowsSettings().documentationMode = true;
    window.OnHelpButton();
    EXPECT_EQ(writer_.generated, std::vector<YControl*>{&window});

    window.OnHelpButtonScreenshot();
    // The screenshot wants Command and Shift without Option, so nothing is taken while all three
    // are held.
    EXPECT_TRUE(writer_.screenshots.empty());
    system_->InjectKey(window, YMessageKind::KeyUp, 'X', 0, YModifier::Command | YModifier::Shift);
    system_->ProcessEvents();
    window.OnHelpButtonScreenshot();
    EXPECT_EQ(writer_.screenshots, std::vector<YControl*>{&window});
}

TEST_F(DragAndHelp, EachNameIsDocumentedOnceAndSubWindowsAreWrapped)
{
    ProbeControl& window = ShownWindow();
    YMemoryStream page;
    YDocumentationContext context;
    context.output = &page;
    window.GenerateDocScreenshot(context, "", 0);
    // Adds nothing to the page, because this name was already documented and the comparison
    // ignores case. The name "#" is exempt and is written both times below.
    window.GenerateDocScreenshot(context, "main", 0);
    window.GenerateDocScreenshot(context, "#", 0);
    window.GenerateDocScreenshot(context, "#", 1);
    context.defaultLevel = 1;
    // The level of -1 stands for the context's defaultLevel, here 1, and a level of 1 wraps the
    // marker in the subwindow element.
    window.GenerateDocScreenshot(context, "Other", -1);
    EXPECT_EQ(Page(page), "[Main][Main]<div class=\"subwindow\">[Main]</div><div class=\"subwindow\">[Main]</div>");
    // Five calls, one of them skipped, leave four pictures, each as wide as the window.
    EXPECT_EQ(writer_.pictures, (std::vector<int32_t>(4, 200)));
    // A step has to leave the context as it found it, so that the next one starts without an old
    // picture, heading depth or subwindow state.
    EXPECT_EQ(context.screenshot, nullptr);
    EXPECT_EQ(context.headingDepth, 0);
    EXPECT_FALSE(context.insideSubWindow);
}

TEST_F(DragAndHelp, InDocumentationModeAWindowIsPreparedAndGivenTimeToPaint)
{
    ProbeControl& window = ShownWindow();
    auto* panel = &window.Make<ProbeControl>("Panel", YRect{0, 0, 99, 49});
    panel->EditFlags().collapsable = true;
    panel->SetCollapsed(true);
    panel->SetEnabled(false);
    YDocumentationContext context;
    const int64_t start = GetMainLoop().Now();
    window.GenerateDocScreenshot(context, "", 0);
    // Outside documentation mode the step neither waits nor touches the controls, so the clock
    // stands still and the panel stays collapsed.
    EXPECT_EQ(GetMainLoop().Now(), start);
    EXPECT_TRUE(panel->IsCollapsed());

    GetWindowsSettings().documentationMode = true;
    // Uses "#" so that the step is not skipped as a repeat of the name documented above.
    window.GenerateDocScreenshot(context, "#", 0);
    // The waiting shows on the main loop's clock, which has to advance by at least 2500 before the
    // step returns.
    EXPECT_GE(GetMainLoop().Now(), start + 2500);
    EXPECT_FALSE(panel->IsCollapsed());
    EXPECT_TRUE(panel->Flags().enabled);
    EXPECT_FALSE(window.Flags().autoSaveState);
}

TEST_F(DragAndHelp, AWindowClosedWhileDocumentedStopsTheStep)
{
    // Created but never shown, which the step treats like a window that was closed under it.
    ProbeControl& window = MakeWindow("Closed", YSize{50, 50});
    YDocumentationContext context;
    EXPECT_EQ(ThrownBy([&] { window.GenerateDocScreenshot(context, "", 0); }).message,
              "Window has been unexpectedly closed.");
    // The exception must not leave a picture behind in the context.
    EXPECT_EQ(context.screenshot, nullptr);
}

TEST_F(DragAndHelp, AWindowBaseIsShownDocumentedAndClosed)
{
    ProbeControl& main = ShownWindow();
    YWindow settings(&main, "Settings", "Settings", 0);
    settings.SetSizeValue(YSize{80, 40});
    settings.EditFlags().autoDetectMinimalSize = false;
    YMemoryStream page;
    YDocumentationContext context;
    context.output = &page;
    // Nothing here shows the window beforehand: the call opens it, documents it at level 1, hence
    // the wrapper, and closes it again.
    settings.GenerateDoc(context, "", 1);
    EXPECT_EQ(Page(page), "<div class=\"subwindow\">[Settings]</div>");
    EXPECT_FALSE(settings.IsWindowVisible());
    EXPECT_FALSE(settings.Flags().autoSaveState);
}
} // namespace
