// The GPU settings window with a window manager on the headless system: it
// shows without a loop of its own; an unchanged choice saves nothing, a
// changed one is written to "GPU.xml" with the restart message for its level.
#include <gtest/gtest.h>

#include <optional>

#include "framework/core/YPathName.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "framework/module/YModule.h"
#include "framework/platform/YFileSystem.h"
#include "framework/platform/YSystemFolders.h"
#include "framework/platform/YXMLItem.h"
#include "gui/widgets/GPUSettingsWindow.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YCheckBoxGroup.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/window/YWindowSystemHeadless.h"
#include "gui/window/YWindows.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/gui/control/ControlTestSupport.h"
#include "tests/gui/widgets/DialogTestSupport.h"

namespace
{
class GPUSettings : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        GetWindowsSettings() = YWindowsSettings();
        if (!GetGlobalEventProcessor())
            CreateGlobalEventProcessor();
        module_.SetName("Widener");
        auto system = std::make_unique<YWindowSystemHeadless>();
        system_ = system.get();
        YWindows::Initialize(&module_, nullptr, std::make_unique<TestStyle>(), std::move(system));
        script_ = std::make_unique<DialogScript>(*YWindows::GetInstance(), *system_);
    }
    void TearDown() override
    {
        script_.reset();
        YWindows::Shutdown();
        GetWindowsSettings() = YWindowsSettings();
        TempFolderTest::TearDown();
    }

    // Chooses the box at the position (top to bottom: full, basic, disabled)
    // and closes the window.
    void Choose(int32_t position)
    {
        script_->Then(
            [position](YControl& window)
            {
                std::vector<YCheckBox*> boxes;
                for (int32_t i = 0; i < window.GetChildCount(); ++i)
                    if (auto* box = dynamic_cast<YCheckBox*>(window.GetChild(i)))
                        boxes.push_back(box);
                ASSERT_EQ(boxes.size(), 3u);
                SelectCheckBoxInGroup(*boxes[size_t(position)]->GetGroup(), *boxes[size_t(position)]);
                DialogScript::Press(window, "closebutton");
            });
    }
    // Opens the window, which shows at once with no loop running, plays the
    // script as the host's loop would and returns what the window reported.
    bool Run()
    {
        std::optional<bool> changed;
        std::unique_ptr<YNonBlockingDialog> dialog =
            ShowGPUSettingsWindow(*YWindows::GetInstance(), nullptr, [&](bool c) { changed = c; });
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return false;
        EXPECT_TRUE(dialog->GetWindow().IsWindowVisible());
        EXPECT_FALSE(system_->GetRecord(dialog->GetWindow())->modalRunning) << "no loop runs";
        EXPECT_FALSE(changed.has_value()) << "nothing happens before the user closes it";
        script_->PlayWithoutLoop();
        EXPECT_TRUE(changed.has_value());
        return changed.value_or(false);
    }
    std::string SavedLevel()
    {
        const YString path = YWindows::GetInstance()->GetGPUSettingsPath();
        YXMLItem item;
        if (!YFile::Exists(path) || !item.LoadFromFile(path))
            return "none";
        return item.GetAttributeWithDefault("Enable", "").ToStdString();
    }

    YModule module_;
    YWindowSystemHeadless* system_ = nullptr;
    std::unique_ptr<DialogScript> script_;
};

TEST_F(GPUSettings, AChangedLevelIsSavedAndTheRestartMessageShown)
{
    const struct
    {
        int32_t position;
        int32_t level;
        const char* message;
    } cases[] = {
        {1, 2, "Basic GPU acceleration has been enabled. Please restart your host."},
        {2, 0,
         "GPU acceleration has been disabled. Please restart your host. Note that non-accelerated graphics will "
         "require much more CPU power and will probably look slightly different."},
        {0, 1, "GPU acceleration has been enabled. Please restart your host."},
    };
    for (const auto& c : cases)
    {
        Choose(c.position);
        script_->Then([](YControl& box) { DialogScript::PressButton(box, 0); });
        EXPECT_TRUE(Run());
        EXPECT_EQ(int32_t(GetWindowsSettings().gpuAcceleration), c.level);
        EXPECT_EQ(SavedLevel(), std::to_string(c.level));
        EXPECT_EQ(script_->texts.back(), c.message);
    }
    EXPECT_EQ(script_->captions.front(), "GPU settings");
}

TEST_F(GPUSettings, TheCheckedBoxClosedAgainSavesNothing)
{
    Choose(0); // full acceleration, as it is
    EXPECT_FALSE(Run());
    EXPECT_EQ(SavedLevel(), "none");
    EXPECT_EQ(script_->captions.size(), 1u);
}

// A level no box shows, closed without a choice: no box is selected, so the
// level -1 is stored (which paints with full acceleration).
TEST_F(GPUSettings, NoSelectedBoxStoresLevelMinusOne)
{
    GetWindowsSettings().gpuAcceleration = YGPUMode(3);
    script_->Then([](YControl& window) { DialogScript::Press(window, "closebutton"); });
    script_->Then([](YControl& box) { DialogScript::PressButton(box, 0); });
    EXPECT_TRUE(Run());
    EXPECT_EQ(GetWindowsSettings().gpuAcceleration, YGPUMode::Unset);
    EXPECT_EQ(SavedLevel(), "-1");
    EXPECT_EQ(script_->texts.back(), "GPU acceleration has been enabled. Please restart your host.");
}
} // namespace
