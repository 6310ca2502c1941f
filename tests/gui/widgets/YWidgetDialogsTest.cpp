// The widget set standing in for the framework's alerts and the plug-in
// core's progress reports: boxes over the owner on the GUI thread, the
// previous responder for other threads, and a cancellable progress window
// behind OpenProgressWindow.
#include <gtest/gtest.h>

#include <thread>

#include "framework/module/YAlertResponder.h"
#include "framework/module/YProgressWindowFactory.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YProgressBar.h"
#include "gui/widgets/YProgressWindow.h"
#include "gui/widgets/YWidgetDialogs.h"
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

TEST_F(WidgetDialogs, AProgressReportIsACancellableProgressWindow)
{
    YWidgetDialogs dialogs(&owner_);
    std::unique_ptr<YProgressReport> report = OpenProgressWindow("Computing optimal output gain using AGC", 40.0);
    YProgressWindow* window = NewestProgressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_EQ(window->GetOwnerWindow(), &owner_);
    EXPECT_EQ(window->GetTextLine(0).GetContent().GetText().ToStdString(), "Computing optimal output gain using AGC");
    report->SetPosition(10.0);
    EXPECT_DOUBLE_EQ(window->GetBar(0).GetFraction(), 0.25);
    report->Wait(50);
    report->CheckCancelled();

    script_.Then([](YControl& box) { DialogScript::PressButton(box, 0); }); // Yes, cancel
    window->GetCancelButton().Press();
    report->Wait(200); // the operation goes on while the question waits
    EXPECT_EQ(ThrownBy([&] { report->CheckCancelled(); }).message, "Processing has been cancelled.");
    report.reset();
    EXPECT_EQ(NewestProgressWindow(), nullptr);

    // Another thread gets a report without a window.
    std::thread worker([] { OpenProgressWindow("Benchmark", 1.0)->CheckCancelled(); });
    worker.join();
    EXPECT_EQ(NewestProgressWindow(), nullptr);
}
} // namespace
