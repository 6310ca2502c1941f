// A size chosen in the style configuration window resizes the open editor
// inside its host at once: through the product's real VST 3 entry the frame
// hears resizeView and sizes the view (the host's window follows), through
// the VST 2 entry the host hears audioMasterSizeWindow and the editor
// reports the new rectangle.
#include <gtest/gtest.h>

#include <vector>

#include "gui/styleconfig/YTexturedStyleConfiguration.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/widgets/YSelector.h"
#include "plugin/formats/vst2/YAudioPluginVSTAdapter.h"
#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"
#include "sdk/vst3/IPlugView.h"
#include "tests/plugin/formats/shared/EditorFormatTestSupport.h"

namespace
{
constexpr uintptr_t kStyleResizeHostWindow = 0x4c00009;
constexpr int32_t kStep120 = 3;

class StyleResizeHost : public EditorFormatTest
{
protected:
    // Chooses 120 % for the width in the configuration window, as the user
    // would (the editor then still fits the headless screen); the height
    // follows while the sizes are linked.
    static void ChooseLargerSize()
    {
        auto* style = dynamic_cast<YTexturedStyle*>(YWindows::GetInstance()->GetStyle());
        ASSERT_NE(style, nullptr);
        YTexturedStyleConfiguration window(*style);
        window.GetSizeSelector(false).SetSelected(YIntLink::Value(kStep120), true);
        Deliver();
        EXPECT_DOUBLE_EQ(style->GetResizeX(), 1.2);
        EXPECT_DOUBLE_EQ(style->GetResizeY(), 1.2);
    }
};

using namespace Steinberg;

// The host's frame: it records each request and sizes the view to it.
class StyleResizeFrame final : public IPlugFrame
{
public:
    tresult queryInterface(const TUID, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    tresult resizeView(IPlugView* view, ViewRect* rect) override
    {
        requests.push_back(*rect);
        ViewRect given = *rect;
        return view->onSize(&given);
    }

    std::vector<ViewRect> requests;
};

TEST_F(StyleResizeHost, Vst3FrameFollowsTheChosenSize)
{
    YAudioPluginVST3Adapter* adapter = YAudioPluginVST3Adapter::Create();
    ASSERT_NE(adapter, nullptr);
    ASSERT_EQ(adapter->initialize(nullptr), kResultOk);
    IPlugView* view = adapter->createView("editor");
    ASSERT_NE(view, nullptr);
    StyleResizeFrame frame;
    view->setFrame(&frame);
    ASSERT_EQ(view->attached(reinterpret_cast<void*>(kStyleResizeHostWindow), kPlatformTypeX11EmbedWindowID),
              kResultTrue);
    ViewRect before{};
    view->getSize(&before);
    ASSERT_GT(before.getWidth(), 0);

    ChooseLargerSize();
    ASSERT_FALSE(frame.requests.empty());
    const ViewRect request = frame.requests.back();
    EXPECT_GT(request.getWidth(), before.getWidth() * 9 / 8);
    EXPECT_GT(request.getHeight(), before.getHeight() * 9 / 8);
    ViewRect after{};
    view->getSize(&after);
    EXPECT_EQ(after.getWidth(), request.getWidth());
    EXPECT_EQ(after.getHeight(), request.getHeight());

    view->removed();
    view->setFrame(nullptr);
    view->release();
    adapter->terminate();
    adapter->release();
    Deliver();
}

using namespace Vst2;

std::vector<std::pair<VstInt32, VstIntPtr>>* g_styleResizeRequests = nullptr;

VstIntPtr StyleResizeHostCallback(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr value, void*, float)
{
    if (opcode == audioMasterVersion)
        return 2400;
    if (opcode == audioMasterSizeWindow && g_styleResizeRequests)
    {
        g_styleResizeRequests->emplace_back(index, value);
        return 1;
    }
    return 0;
}

TEST_F(StyleResizeHost, Vst2HostHearsTheChosenSize)
{
    std::vector<std::pair<VstInt32, VstIntPtr>> requests;
    g_styleResizeRequests = &requests;
    AEffect* effect = YAudioPluginVSTAdapter::Create(StyleResizeHostCallback);
    ASSERT_NE(effect, nullptr);
    auto dispatch = [effect](VstInt32 opcode, VstIntPtr value = 0, void* ptr = nullptr)
    { return effect->dispatcher(effect, opcode, 0, value, ptr, 0); };
    ASSERT_EQ(dispatch(effEditOpen, 0, reinterpret_cast<void*>(kStyleResizeHostWindow)), 1);
    ERect* rect = nullptr;
    dispatch(effEditGetRect, 0, &rect);
    ASSERT_NE(rect, nullptr);
    const int32_t width = rect->right - rect->left;
    const int32_t height = rect->bottom - rect->top;

    ChooseLargerSize();
    ASSERT_FALSE(requests.empty());
    EXPECT_GT(requests.back().first, width * 9 / 8);
    EXPECT_GT(requests.back().second, height * 9 / 8);
    dispatch(effEditGetRect, 0, &rect);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right - rect->left, requests.back().first);
    EXPECT_EQ(rect->bottom - rect->top, requests.back().second);

    dispatch(effEditClose);
    dispatch(effClose);
    g_styleResizeRequests = nullptr;
    Deliver();
}
} // namespace
