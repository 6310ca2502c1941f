// A knob attached to a real parameter of the product plug-in, in its VST 3
// adapter, while an audio thread processes blocks: dragging the knob with
// injected mouse events sets the parameter and tells the host (its edit
// gesture begins as the button goes down, each step follows once, and the
// gesture ends as the button comes up); a change the host automates in a
// block moves the knob at the next delivery of the plug-in's notifications
// (the editor timer's), through the adapter's update path. tools/test.sh runs this
// program under ThreadSanitizer, which must report nothing; in the product
// build the audio thread is also counted: it allocates nothing and never
// waits for a lock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "effect/SolvimbraParameters.h"
#include "gui/control/YWindowsCore.h"
#include "gui/widgets/YKnob.h"
#include "gui/widgets/YParameterValue.h"
#include "gui/window/YWindowSystemHeadless.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/adapter/YParameterPanel.h"
#include "plugin/editors/YParameterAttachment.h"
#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"
#include "tests/gui/control/ControlTestSupport.h"
#include "tests/gui/raster/RasterTestSupport.h"
#include "tests/gui/window/HeadlessTestSupport.h"
#include "tests/plugin/formats/shared/FormatTestSupport.h"
#include "tests/plugin/formats/vst3/VST3Fakes.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/LockCounter.h"
#include "tests/support/LockWatch.h"

namespace
{
using namespace vst3fakes;

constexpr int32_t kBlock = 512;
constexpr int32_t kParameter = SolvimbraParameter::Widening;

// The editor's side of a plug-in parameter: reads the parameter, and a
// user's change sets it and tells the host through the plug-in.
class PluginParameterAccess final : public YParameterAccess
{
public:
    PluginParameterAccess(YAudioPlugin& plugin, int32_t index) : plugin_(plugin), index_(index) {}
    double Read() override { return plugin_.GetParameter(index_); }
    void Write(double position) override
    {
        plugin_.SetParameter(index_, false, position);
        plugin_.SendAutomation(index_, position);
    }
    void BeginChange() override { plugin_.BeginEditorAutomation(index_); }
    void EndChange() override { plugin_.EndEditorAutomation(index_); }
    YString Describe(double position) override { return plugin_.GetParameterValueNameFrom01(index_, position); }
    double Parse(const YString& text) override { return plugin_.ParseParameterValueName(index_, text); }
    int32_t GetStepCount() override { return plugin_.GetParameterStepCount(index_); }
    double GetDefault() override { return plugin_.GetParameterDefaultValue(index_); }

private:
    YAudioPlugin& plugin_;
    int32_t index_;
};

// The host's component handler, shared by the host's threads.
class LockedHandler final : public IComponentHandler
{
public:
    tresult queryInterface(const TUID, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    tresult beginEdit(ParamID id) override { return Log("begin " + std::to_string(id)); }
    tresult performEdit(ParamID id, ParamValue value) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        performed_.push_back(value);
        log_.push_back("perform " + std::to_string(id));
        return kResultOk;
    }
    tresult endEdit(ParamID id) override { return Log("end " + std::to_string(id)); }
    tresult restartComponent(int32) override { return kResultOk; }

    std::vector<std::string> Log() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return log_;
    }
    std::vector<double> Performed() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return performed_;
    }

private:
    tresult Log(std::string entry)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        log_.push_back(std::move(entry));
        return kResultOk;
    }

    mutable std::mutex mutex_;
    std::vector<std::string> log_;
    std::vector<double> performed_;
};

// The adapter's panel: the one knob, refreshed when its parameter reports.
class KnobPanel final : public YParameterPanel
{
public:
    void RefreshParameterControl(int32_t parameterIndex) override
    {
        if (parameterIndex == kParameter && attachment)
            attachment->Refresh();
    }
    void Update() override
    {
        if (attachment)
            attachment->Refresh();
    }

    YParameterAttachment* attachment = nullptr;
};

class KnobStyle : public TestStyle
{
public:
    KnobStyle() : font_(6) {}
    YFont* GetStdFont(YStdFont, const YControl*, uint8_t) override { return &font_; }

private:
    FixedTestFont font_;
};

class ParameterKnob : public FormatTest
{
protected:
    void SetUp() override
    {
        FormatTest::SetUp();
        if (!GetGlobalEventProcessor())
            CreateGlobalEventProcessor();
        system_ = InstallHeadlessWindowSystem(manager_);

        adapter_ = YAudioPluginVST3Adapter::Create();
        ASSERT_NE(adapter_, nullptr);
        ASSERT_EQ(adapter_->initialize(nullptr), kResultOk);
        ASSERT_EQ(adapter_->setComponentHandler(&handler_), kResultOk);
        ProcessSetup setup{kRealtime, kSample32, kBlock, 48000.0};
        ASSERT_EQ(adapter_->setupProcessing(setup), kResultOk);
        ASSERT_EQ(adapter_->setActive(1), kResultOk);
        plugin_ = &adapter_->GetPlugin();
        plugin_->SetParameter(kParameter, false, 0.5);

        window_ = std::make_unique<YControl>(nullptr, "Editor");
        window_->SetStyle(&style_);
        window_->EditFlags().automaticSize = false;
        window_->EditFlags().resizableX = window_->EditFlags().resizableY = false;
        knob_ = &window_->Make<YKnob>("Widening", YValueBinding());
        knob_->EditFlags().automaticSize = false;
        knob_->EditFlags().autoDetectMinimalSize = false;
        knob_->SetPosition(YPoint{10, 10});
        knob_->SetSizeValue(YSize{100, 40});
        attachment_ = std::make_unique<YParameterAttachment>(
            *knob_, std::make_unique<PluginParameterAccess>(*plugin_, kParameter));
        panel_.attachment = attachment_.get();
        adapter_->GetPlugin().SetParameterPanel(&panel_);
        // The knob stands in an open editor: its timer (OnTimer here) is then
        // the one place that delivers the plug-in's notifications, and the
        // host's reads of the controller deliver none.
        plugin_->SetEditorActive(true);
        window_->CreateWindowLock();
        window_->SetControlType(YControlType::Window);
        window_->EditFlags().moveToScreenCenter = false;
        window_->SetPosition(YPoint{100, 50});
        window_->SetSizeValue(YSize{200, 100});
        system_->CreateWindow(*window_, "Editor", 0, YPoint{100, 50}, YSize{200, 100}, false);
        window_->EditFlags().window = true;
        manager_.AddWindow(window_.get());
        window_->RealizeWindow();
        system_->ShowWindow(*window_);
        system_->InjectActivation(*window_, true);
        system_->ProcessEvents();
    }
    void TearDown() override
    {
        if (adapter_)
            adapter_->GetPlugin().SetParameterPanel(nullptr);
        attachment_.reset();
        window_.reset();
        if (adapter_)
        {
            adapter_->setActive(0);
            adapter_->terminate();
            adapter_->release();
        }
        Deliver();
        YWindowsCore::SetInstance(nullptr);
        FormatTest::TearDown();
    }
    void Mouse(YMessageKind kind, YPoint point, uint8_t modifiers = 0)
    {
        system_->InjectMouse(*window_, kind, point, modifiers);
        system_->ProcessEvents();
    }
    // The host's UI thread reads the controller now and then (with the
    // editor open a read delivers nothing); waits at most a few seconds for
    // the condition.
    template <class Condition>
    bool WaitFor(Condition condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            (void)adapter_->getParamNormalized(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    YWindowsCore manager_;
    YWindowSystemHeadless* system_ = nullptr;
    KnobStyle style_;
    LockedHandler handler_;
    YAudioPluginVST3Adapter* adapter_ = nullptr;
    YAudioPlugin* plugin_ = nullptr;
    std::unique_ptr<YControl> window_;
    YKnob* knob_ = nullptr;
    KnobPanel panel_;
    std::unique_ptr<YParameterAttachment> attachment_;
};

TEST_F(ParameterKnob, DraggingNotifiesTheHostAndAutomationMovesTheKnob)
{
    std::atomic<bool> stop{false};
    std::atomic<bool> automate{false};
    std::atomic<int64_t> blocks{0};
    std::atomic<int64_t> audioAllocations{0};
    std::atomic<int64_t> audioLockWaits{0};
    std::thread audio(
        [&]
        {
            Block block(kBlock);
            Changes automation;
            automation.Add(kParameter, {{0, 0.9}});
            LockWatch::SetWaitsForbidden(true);
            while (!stop.load())
            {
                block.data.inputParameterChanges = automate.exchange(false) ? &automation : nullptr;
                AllocationCounter allocations;
                LockCounter locks;
                adapter_->process(block.data);
                audioAllocations += allocations.GetCount();
                audioLockWaits += locks.GetWaitCount();
                ++blocks;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });

    // A left drag of 10 pixels up, one at a time (the pointer returns to
    // where the drag started after each): 4 steps of 1/1000 a pixel.
    ASSERT_DOUBLE_EQ(knob_->GetValue()->GetNormalized(), 0.5);
    const std::string id = std::to_string(kParameter);
    Mouse(YMessageKind::LeftDown, {20, 40});
    EXPECT_EQ(handler_.Log(), std::vector<std::string>{"begin " + id});
    for (int i = 0; i < 10; ++i)
        Mouse(YMessageKind::MouseMove, {20, 39}, YModifier::LeftButton);
    EXPECT_EQ(handler_.Log().size(), 11u);
    Mouse(YMessageKind::LeftUp, {20, 40});
    EXPECT_NEAR(plugin_->GetParameter(kParameter), 0.54, 1e-9);
    EXPECT_NEAR(knob_->GetValue()->GetNormalized(), 0.54, 1e-9);
    {
        const std::vector<std::string> log = handler_.Log();
        ASSERT_EQ(log.size(), 12u);
        EXPECT_EQ(log.front(), "begin " + id);
        for (size_t i = 1; i + 1 < log.size(); ++i)
            EXPECT_EQ(log[i], "perform " + id);
        EXPECT_EQ(log.back(), "end " + id);
        EXPECT_NEAR(handler_.Performed().back(), 0.54, 1e-9);
    }

    // The host automates the parameter in a block; the knob follows at the
    // next delivery, and only then.
    const YString before = knob_->GetContent().GetText();
    automate = true;
    EXPECT_TRUE(WaitFor([&] { return std::fabs(plugin_->GetParameter(kParameter) - 0.9) < 1e-6; }));
    EXPECT_NEAR(knob_->GetValue()->GetNormalized(), 0.54, 1e-9);
    EXPECT_TRUE(WaitFor(
        [&]
        {
            plugin_->OnTimer();
            return std::fabs(knob_->GetValue()->GetNormalized() - 0.9) < 1e-6;
        }));
    EXPECT_NE(knob_->GetContent().GetText(), before);
    EXPECT_EQ(knob_->GetContent().GetText(), plugin_->GetParameterValueNameFrom01(kParameter, 0.9));

    stop = true;
    audio.join();
    Deliver();
    EXPECT_GT(blocks.load(), 0);
    if (AllocationCounter::CountsCAllocations())
    {
        EXPECT_EQ(audioAllocations.load(), 0);
    }
    if (LockCounter::CountsLocks())
    {
        EXPECT_EQ(audioLockWaits.load(), 0);
    }
}
} // namespace
