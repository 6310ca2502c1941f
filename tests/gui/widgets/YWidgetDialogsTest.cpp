// The widget set standing in for the framework's alerts and the plug-in
// core's progress reports: boxes over the owner on the GUI thread, the
// previous responder for other threads, and a cancellable progress window
// from the dialogs' Open.
#include <gtest/gtest.h>

#include <thread>

#include "framework/core/YException.h"
#include "framework/module/YAlertResponder.h"
#include "framework/module/YProgressWindowFactory.h"
#include "gui/control/content/YMainLoop.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YProgressBar.h"
#include "gui/widgets/YProgressWindow.h"
#include "gui/widgets/YWidgetDialogs.h"
#include "gui/window/YEditorView.h"
#include "tests/gui/control/WindowTestSupport.h"
#include "tests/gui/widgets/DialogTestSupport.h"
#include "tests/gui/widgets/WidgetTestSupport.h"
#include "tests/support/YExceptionTesting.h"

namespace
{
class WidgetDialogs : public WindowTest
{
protected:
    WidgetDialogs() : script_(manager_, *system_) { owner_.ShowWindow(); }

    YProgressWindow* NewestProgressWindow()
    {
        YArray<YControl*>& windows = manager_.GetWindows();
        return windows.Count() > 0 ? dynamic_cast<YProgressWindow*>(windows[windows.Count() - 1]) : nullptr;
    }

    ProbeControl& owner_ = MakeWindow("Main", YSize{300, 200});
    DialogScript script_;
    AlertRecorder before_; // what was installed before the widget dialogs
};

TEST_F(WidgetDialogs, AlertsBecomeTheWidgetSetsBoxesOverTheOwner)
{
    YWidgetDialogs dialogs(&owner_);
    for (int i = 0; i < 3; ++i)
        script_.Then([](YControl& box) { DialogScript::PressButton(box, 0); });
    ShowMessageBox("Sorry, the drag & drop operation failed.");
    ShowErrorBox(YString("Could not read file."));
    ShowInformationBox(YString("Benchmark results"), YString("Processing time: <l1>1.5 seconds</l1>"));
    // Shown without waiting, stacked: the user closes the newest first.
    EXPECT_TRUE(script_.captions.empty());
    script_.PlayWithoutLoop();
    EXPECT_EQ(script_.captions, (std::vector<std::string>{"Benchmark results", "Error", "Information"}));
    EXPECT_EQ(script_.texts[2], "Sorry, the drag & drop operation failed.");
    EXPECT_EQ(script_.texts[1], "Could not read file.");
    EXPECT_TRUE(before_.shown.empty());
}

TEST_F(WidgetDialogs, AlertsFromAnotherThreadGoToTheResponderInstalledBefore)
{
    {
        YWidgetDialogs dialogs(&owner_);
        std::thread worker([] { ShowErrorBox(YString("Could not save state.")); });
        worker.join();
        EXPECT_EQ(before_.shown, (std::vector<std::string>{"Could not save state."}));
        EXPECT_TRUE(script_.captions.empty());
    }
    // Destroyed, the widget dialogs give the responder back.
    ShowMessageBox("After");
    EXPECT_EQ(before_.shown.back(), "After");
}

// Two editors closed in the order they opened: the one still open keeps
// the boxes, and once it goes too the responder from before is back.
TEST_F(WidgetDialogs, DialogsMayGoInTheOrderTheyCame)
{
    ProbeControl& second = MakeWindow("Second", YSize{300, 200});
    second.ShowWindow();
    auto first = std::make_unique<YWidgetDialogs>(&owner_);
    auto later = std::make_unique<YWidgetDialogs>(&second);
    first.reset();
    EXPECT_EQ(GetAlertResponder(), later.get());
    ShowErrorBox(YString("Could not read file."));
    YArray<YControl*>& windows = manager_.GetWindows();
    EXPECT_EQ(windows[windows.Count() - 1]->GetOwnerWindow(), &second);
    later.reset();
    ShowMessageBox("After");
    EXPECT_EQ(before_.shown, (std::vector<std::string>{"After"}));
}

// Two editors open: a box or progress window raised while a window of the
// first is in action (its click, a window it owns, its progress ticks)
// shows over the first, though the second's dialogs came last and open the
// progress window.
TEST_F(WidgetDialogs, WhatAnEditorsWindowRaisesShowsOverThatEditor)
{
    ProbeControl& second = MakeWindow("Second", YSize{300, 200});
    second.ShowWindow();
    ProbeControl& ownedByFirst = MakeWindow("Owned", YSize{100, 100});
    ownedByFirst.SetOwnerWindow(&owner_);
    YWidgetDialogs first(&owner_);
    YWidgetDialogs later(&second);
    YArray<YControl*>& windows = manager_.GetWindows();
    const auto newestOwner = [&] { return windows[windows.Count() - 1]->GetOwnerWindow(); };

    struct Case
    {
        const char* name;
        YControl* inAction;
        YControl* expectedOwner;
    };
    for (const Case& c : {Case{"the first editor", &owner_, &owner_}, Case{"its own window", &ownedByFirst, &owner_},
                          Case{"the second editor", &second, &second}, Case{"none", nullptr, &second}})
    {
        SCOPED_TRACE(c.name);
        const YEditorView::InAction inAction(c.inAction);
        ShowErrorBox(YString("Could not read file."));
        EXPECT_EQ(newestOwner(), c.expectedOwner);
        std::unique_ptr<YProgressReport> report = later.Open("Performing benchmark", 1.0);
        EXPECT_EQ(newestOwner(), c.expectedOwner);
    }

    // The results a progress tick raises go over the progress window's editor.
    std::unique_ptr<YProgressReport> report;
    {
        const YEditorView::InAction inAction(&owner_);
        report = later.Open("Performing benchmark", 1.0);
    }
    ASSERT_TRUE(report->StartTicks(100,
                                   [&]
                                   {
                                       report.reset();
                                       ShowInformationBox(YString("Benchmark results"), YString("Done"));
                                   }));
    GetMainLoop().AdvanceVirtualTime(system_->GetClock(), 150);
    EXPECT_EQ(report, nullptr);
    EXPECT_EQ(newestOwner(), &owner_);
}

// The operation runs in steps the main loop ticks (the host's timer inside
// a plug-in): the window is up when the call returns, no loop runs, and a
// report only paints; the loop delivers the window's input, Cancel above all.
TEST_F(WidgetDialogs, AProgressReportIsACancellableWindowTickedByTheMainLoop)
{
    YWidgetDialogs dialogs(&owner_);
    std::unique_ptr<YProgressReport> report =
        OpenProgressWindow(&dialogs, "Computing optimal output gain using AGC", 40.0);
    YProgressWindow* window = NewestProgressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_FALSE(system_->GetRecord(*window)->modalRunning) << "no loop runs";
    EXPECT_EQ(window->GetOwnerWindow(), &owner_);
    EXPECT_EQ(window->GetTextLine(0).GetContent().GetText().ToStdString(), "Computing optimal output gain using AGC");

    int32_t ticks = 0;
    bool cancelled = false;
    ASSERT_TRUE(report->StartTicks(100,
                                   [&]
                                   {
                                       try
                                       {
                                           report->CheckCancelled();
                                           report->SetPosition(++ticks);
                                       }
                                       catch (const YException& e)
                                       {
                                           cancelled = e.GetMessage() == YString("Processing has been cancelled.");
                                           report.reset(); // the tick closes its own window
                                       }
                                   }));
    EXPECT_EQ(ticks, 0);
    // Input queued for the loop stays queued while the report paints.
    system_->InjectWait(5);
    report->SetPosition(10.0);
    EXPECT_DOUBLE_EQ(window->GetBar(0).GetFraction(), 0.25);
    EXPECT_EQ(system_->GetPendingInputCount(), 1);
    GetMainLoop().AdvanceVirtualTime(system_->GetClock(), 250);
    EXPECT_EQ(ticks, 2);
    EXPECT_DOUBLE_EQ(window->GetBar(0).GetFraction(), 2.0 / 40.0);
    EXPECT_EQ(system_->GetPendingInputCount(), 1);
    system_->ProcessEvents();

    // Cancel asks first; the ticks go on while the question waits.
    script_.Then([](YControl& box) { DialogScript::PressButton(box, 0); }); // Yes, cancel
    window->GetCancelButton().Press();
    script_.PlayWithoutLoop();
    EXPECT_FALSE(cancelled);
    GetMainLoop().AdvanceVirtualTime(system_->GetClock(), 100);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(report, nullptr);
    EXPECT_EQ(NewestProgressWindow(), nullptr);
    const int32_t done = ticks;
    GetMainLoop().AdvanceVirtualTime(system_->GetClock(), 500);
    EXPECT_EQ(ticks, done);

    // Another thread gets no window: its report runs without one, and
    // without ticks.
    std::thread worker(
        [&dialogs]
        {
            EXPECT_EQ(dialogs.Open("Benchmark", 1.0), nullptr);
            std::unique_ptr<YProgressReport> windowless = OpenProgressWindow(&dialogs, "Benchmark", 1.0);
            windowless->CheckCancelled();
            EXPECT_FALSE(windowless->StartTicks(100, [] {}));
        });
    worker.join();
    EXPECT_EQ(NewestProgressWindow(), nullptr);
}
} // namespace
