// The product's editor embedded in a host's window on a real X server, as a
// VST 3 host opens it and drives its GUI loop every 10 ms: once it has
// settled, an editor with nothing changing sends the server no request
// (no paint, no flush, no query), while a change still reaches the screen.
// Skipped without a display unless YTEST_REQUIRE_DISPLAY=1.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "gui/control/YWindowsCore.h"
#include "gui/window/x11/YPlatformWindowSystem.h"
#include "gui/window/x11/YWindowSystemX11.h"
#include "gui/window/x11/YX11Connection.h"
#include "plugin/core/YPluginGuiLoop.h"
#include "sdk/vst3/IPlugView.h"
#include "tests/plugin/editors/ProductEditorHostTest.h"
#include "tests/support/X11DisplayWait.h"

#include <X11/Xlib.h>

namespace
{
using namespace vst3fakes;

constexpr int32_t kBlock = 480;
constexpr double kRate = 48000.0;

class ProductEditorX11 : public ProductEditorHostTest
{
protected:
    // The shipped style on the platform's window system: X11 on this display.
    YPluginEditorSideImpl& InstallEditorSide() override
    {
        return InstallHeadlessEditorSide(ProductServicesOn(&CreatePlatformWindowSystem));
    }
    void SetUp() override
    {
        if (NoDisplayToTestOn())
            GTEST_SKIP() << "needs a display: run under xvfb-run -a";
        ProductEditorHostTest::SetUp();
        host_ = OpenDisplayPatiently();
        ASSERT_NE(host_, nullptr) << "no display answers";
        parent_ = XCreateSimpleWindow(host_, DefaultRootWindow(host_), 0, 0, 1600, 900, 0, 0, 0);
        XMapWindow(host_, parent_);
        XSync(host_, False);
        CreatePlugin(kBlock, kRate);
    }
    void TearDown() override
    {
        if (!side_)
            return; // skipped before the set-up
        if (view_)
        {
            view_->removed();
            view_->release();
            view_ = nullptr;
            RunPluginGuiLoopOnce();
        }
        if (host_)
        {
            XDestroyWindow(host_, parent_);
            XCloseDisplay(host_);
            host_ = nullptr;
        }
        ProductEditorHostTest::TearDown();
    }

    // Creates the view and embeds it in the host's window; the plug-in's own
    // connection to the server.
    Display* Embed()
    {
        view_ = adapter_->createView("editor");
        EXPECT_NE(view_, nullptr);
        if (!view_ || view_->attached(reinterpret_cast<void*>(parent_), Steinberg::kPlatformTypeX11EmbedWindowID) !=
                          Steinberg::kResultOk)
            return nullptr;
        YWindowsCore* manager = YWindowsCore::GetInstance();
        auto* system = manager ? dynamic_cast<YWindowSystemX11*>(manager->GetWindowSystem()) : nullptr;
        return system ? system->GetConnection().GetDisplay() : nullptr;
    }
    // Host ticks: the blocks the audio thread ran meanwhile (none when
    // level is below 0), then one turn of the plug-in's GUI loop.
    void Ticks(int32_t count, float level = -1.0f)
    {
        for (int32_t tick = 0; tick < count; ++tick)
        {
            if (level >= 0.0f)
                ProcessSine(level);
            RunPluginGuiLoopOnce();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // A 440 Hz block, louder on the left.
    void ProcessSine(float level)
    {
        Block block(kBlock);
        for (size_t i = 0; i < size_t(kBlock); ++i, ++sample_)
        {
            const float sine = level * float(std::sin(2.0 * M_PI * 440.0 * double(sample_) / kRate));
            block.left[i] = sine;
            block.right[i] = 0.5f * sine;
        }
        adapter_->process(block.data);
    }

    Display* host_ = nullptr;
    Window parent_ = 0;
    Steinberg::IPlugView* view_ = nullptr;
    int64_t sample_ = 0;
};

TEST_F(ProductEditorX11, AnOpenEditorWithNothingChangingSendsNoRequest)
{
    Display* plugin = Embed();
    ASSERT_NE(plugin, nullptr) << "the editor is not on the X11 window system";
    // Audio moves the meters, then stops; the editor settles.
    Ticks(30, 0.4f);
    Ticks(50);
    const unsigned long before = NextRequest(plugin);
    Ticks(200);
    EXPECT_EQ(NextRequest(plugin) - before, 0ul) << "requests over 200 idle ticks";

    Ticks(30, 0.8f);
    EXPECT_GT(NextRequest(plugin), before) << "moving meters still reach the screen";
}
} // namespace
