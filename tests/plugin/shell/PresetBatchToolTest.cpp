// The preset batch tool of the product's editor, run by a Ctrl+Alt+Shift
// click on the editor's Presets button on the headless window system: every
// preset outside the randomiser folders is loaded and rewritten with the
// settings it loaded, its name capitalised, under a progress window over the
// editor, one preset per turn of the host's loop after the click returned;
// a preset that does not load is left as it was, a cancel ends the run in an
// error box, and closing the editor ends it without one.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "effect/SolvimbraParameters.h"
#include "framework/core/YEventTarget.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "framework/module/YPresetStore.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YCaptionButton.h"
#include "gui/control/YControlMessage.h"
#include "gui/control/YWindowsCore.h"
#include "gui/control/content/YMainLoop.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YMessageDialogWindow.h"
#include "gui/widgets/YProgressWindow.h"
#include "gui/widgets/YStatic.h"
#include "plugin/presets/YMainPresetManager.h"
#include "plugin/shell/YPresetBatchRun.h"
#include "tests/plugin/editors/ProductEditorHostTest.h"

namespace
{
using namespace vst3fakes;

constexpr int32_t kBatchBlock = 256;
constexpr uintptr_t kBatchHostWindow = 0x4c00011;
constexpr uint8_t kBatchKeys = YModifier::Command | YModifier::Option | YModifier::Shift;

class PresetBatchTool : public ProductEditorHostTest
{
protected:
    void SetUp() override
    {
        ProductEditorHostTest::SetUp();
        CreatePlugin(kBatchBlock, 48000.0);
        main_ = dynamic_cast<YMainPresetManager*>(&plugin_->GetMainPresets());
        ASSERT_NE(main_, nullptr);
        Presets().LoadPresetStore();
        Presets().GetStoreRoot().RemoveAllSubItems();
        for (const auto& [name, width] : kWidths)
            CreatePreset(name.c_str(), width);
        // The randomiser's material is never rewritten.
        YXMLItem& root = Presets().GetStoreRoot();
        YXMLItem& randomizer = *root.AddSubItem(YPresetStore::kFolderElement);
        randomizer.SetAttribute(YPresetStore::kFolderName, "Randomizer");
        MovePreset("random pad", randomizer);
        // An earlier version's form: a setting this version no longer writes.
        for (YXMLItem* preset : root.SubItems())
            if (NameOf(*preset) == "LOUD ROOM")
                preset->AddSubItem("ObsoleteSetting");
        YXMLItem& broken = *root.AddSubItem(YPresetStore::kPresetElement);
        broken.SetAttribute(YPresetStore::kPresetName, "broken one");
        broken.SetAttribute(YPresetStore::kCompressed, "1");
        broken.SetText("not hexadecimal");
        Presets().SavePresetStore();
        OpenEditor(kBatchHostWindow);
        plugin_->SetParameter(SolvimbraParameter::Widening, false, 0.75);
    }

    YMainPresetManager::Manager& Presets() const { return main_->GetPresets(); }
    void CreatePreset(const char* name, double width)
    {
        plugin_->SetParameter(SolvimbraParameter::Widening, false, width);
        Presets().CreatePresetWithName(name);
    }
    static std::string NameOf(const YXMLItem& preset)
    {
        return preset.GetAttributeWithDefault(YPresetStore::kPresetName, YString()).ToStdString();
    }
    void MovePreset(const char* name, YXMLItem& folder)
    {
        for (YXMLItem* preset : Presets().GetStoreRoot().SubItems())
            if (NameOf(*preset) == name)
            {
                YPresetStore::MoveXMLItemTo(*preset, folder);
                return;
            }
        ADD_FAILURE() << name;
    }
    // Every preset of the store as it is on disk, with where it is.
    std::vector<std::string> StoredNames()
    {
        Presets().LoadPresetStore();
        YPresetElementList list;
        Presets().CollectPresets(list, false);
        std::vector<std::string> names;
        for (int32_t i = 0; i < list.Count(); ++i)
            names.push_back(NameOf(*list[i]));
        return names;
    }
    YXMLItem& StoredPreset(const char* name)
    {
        YPresetElementList list;
        Presets().CollectPresets(list, false);
        for (int32_t i = 0; i < list.Count(); ++i)
            if (NameOf(*list[i]) == name)
                return *list[i];
        throw std::runtime_error(std::string("no preset ") + name);
    }
    double Width() const { return plugin_->GetParameter(SolvimbraParameter::Widening); }

    // A press and release over the middle of the control with the keys held.
    void Click(YControl& control, uint8_t keys = 0)
    {
        YControl& window = *control.GetRoot();
        const YPoint middle{control.GetWindowOrigin().x + control.GetSize().width / 2,
                            control.GetWindowOrigin().y + control.GetSize().height / 2};
        System().InjectMouse(window, YMessageKind::LeftDown, middle, keys);
        System().InjectMouse(window, YMessageKind::LeftUp, middle, keys);
        System().ProcessEvents();
        Deliver();
        Pump(0);
    }
    // The same over the editor's Presets button.
    void ClickPresets(uint8_t keys)
    {
        YControl* button = nullptr;
        for (int32_t i = 0; i < Root().GetCaptionButtonCount(); ++i)
            if (Root().GetCaptionButton(i)->GetIdentifier().Equals("PresetsButton"))
                button = Root().GetCaptionButton(i)->GetControl();
        ASSERT_NE(button, nullptr);
        Click(*button, keys);
    }
    // Turns the host's loop until the run's window went (at most a second
    // of the loop's time); false when it is still there.
    bool FinishRun()
    {
        for (int turn = 0; turn < 100 && ShownProgressWindow(); ++turn)
            Pump(YPresetBatchRun::kTickMilliseconds);
        return ShownProgressWindow() == nullptr;
    }
    // Any progress window, shown or not; null when none is left.
    static YProgressWindow* AnyProgressWindow()
    {
        YArray<YControl*>& windows = YWindowsCore::GetInstance()->GetWindows();
        for (int32_t i = 0; i < windows.Count(); ++i)
            if (auto* progress = dynamic_cast<YProgressWindow*>(windows[i]))
                return progress;
        return nullptr;
    }
    // The progress window shown over the editor, null when none is.
    YProgressWindow* ShownProgressWindow() const
    {
        YArray<YControl*>& windows = YWindowsCore::GetInstance()->GetWindows();
        for (int32_t i = 0; i < windows.Count(); ++i)
            if (auto* progress = dynamic_cast<YProgressWindow*>(windows[i]);
                progress && progress->IsWindowVisible() && progress->GetOwnerWindow() == &Root())
                return progress;
        return nullptr;
    }

    // The newest message box shown, null when none is.
    static YMessageDialogWindow* NewestBox()
    {
        YArray<YControl*>& windows = YWindowsCore::GetInstance()->GetWindows();
        for (int32_t i = windows.Count() - 1; i >= 0; --i)
            if (auto* box = dynamic_cast<YMessageDialogWindow*>(windows[i]); box && box->IsWindowVisible())
                return box;
        return nullptr;
    }
    static std::string TextOf(YMessageDialogWindow& box)
    {
        return box.GetTextControl().GetContent().GetText().ToStdString();
    }

    const std::vector<std::pair<std::string, double>> kWidths{
        {"bright pad", 0.1}, {"LOUD ROOM", 0.3}, {"wide Room", 0.6}, {"random pad", 0.9}};
    YMainPresetManager* main_ = nullptr;
    YEventTarget listener_;
};

TEST_F(PresetBatchTool, ACtrlAltShiftClickOnPresetsRewritesEveryPresetWithItsOwnSettings)
{
    std::vector<std::string> progressLines;
    Presets().GetSettingsLoadedEvent().AddHandler(
        &listener_,
        [&](const YOnItemParams<YMainPresetManager*>&)
        {
            YProgressWindow* progress = ShownProgressWindow();
            progressLines.push_back(progress ? progress->GetTextLine(0).GetContent().GetText().ToStdString()
                                             : "no progress window");
        });
    ClickPresets(kBatchKeys);
    ASSERT_TRUE(FinishRun());

    // Lower case gets a capital; all capitals keep the first; a lower-case
    // second letter keeps the rest; the randomiser's and the broken one's stay.
    EXPECT_EQ(StoredNames(),
              (std::vector<std::string>{"Bright pad", "Loud room", "Wide Room", "broken one", "random pad"}));
    EXPECT_FALSE(StoredPreset("Loud room").FindSubItem("ObsoleteSetting")) << "not rewritten";
    EXPECT_EQ(StoredPreset("broken one").GetText().ToStdString(), "not hexadecimal");
    // The three presets that load, under the window; the click's Ctrl may
    // load a random one before.
    const std::vector<std::string> underWindow(3, "Processing presets");
    ASSERT_GE(progressLines.size(), 3u);
    EXPECT_LE(progressLines.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(progressLines.end() - 3, progressLines.end()), underWindow);
    EXPECT_EQ(ShownProgressWindow(), nullptr) << "the progress window stays after the run";

    // Each preset keeps its own settings, none another's.
    const std::map<std::string, double> rewritten{{"Bright pad", 0.1}, {"Loud room", 0.3}, {"Wide Room", 0.6}};
    for (int32_t i = 0; i < Presets().CountStepPresets(); ++i)
    {
        plugin_->SetParameter(SolvimbraParameter::Widening, false, 0.75);
        if (!Presets().ApplyStepPreset(&Root(), i))
            continue;
        const std::string name = Presets().GetCurrentPresetName().ToStdString();
        ASSERT_TRUE(rewritten.count(name)) << name;
        EXPECT_NEAR(Width(), rewritten.at(name), 1e-6) << name;
    }
}

TEST_F(PresetBatchTool, AClickWithFewerKeysRewritesNothing)
{
    const std::vector<std::string> before = StoredNames();
    for (const uint8_t keys : {uint8_t(0), YModifier::Command, uint8_t(YModifier::Option | YModifier::Shift)})
    {
        SCOPED_TRACE(int(keys));
        ClickPresets(keys);
        Pump(100);
        EXPECT_EQ(StoredNames(), before);
        EXPECT_TRUE(StoredPreset("LOUD ROOM").FindSubItem("ObsoleteSetting"));
    }
}

TEST_F(PresetBatchTool, ACancelEndsTheRunInAnErrorBox)
{
    int loads = 0;
    std::string question;
    Presets().GetSettingsLoadedEvent().AddHandler(&listener_,
                                                  [&](const YOnItemParams<YMainPresetManager*>&)
                                                  {
                                                      // The user cancels while the first preset loads
                                                      // (the click's random load comes before the window).
                                                      YProgressWindow* progress = ShownProgressWindow();
                                                      if (!progress || ++loads != 1)
                                                          return;
                                                      progress->OnCancelClicked();
                                                      YMessageDialogWindow* box = NewestBox();
                                                      ASSERT_NE(box, nullptr);
                                                      question = TextOf(*box);
                                                      box->GetButton(0).Press(); // Yes
                                                      System().ProcessEvents();
                                                      GetGlobalEventProcessor()->ProcessEvents();
                                                  });
    ClickPresets(kBatchKeys);
    ASSERT_TRUE(FinishRun());
    EXPECT_EQ(question, "Are you sure you want to cancel the operation?");
    YMessageDialogWindow* error = NewestBox();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetCaption().ToStdString(), "Error");
    EXPECT_EQ(TextOf(*error), "Processing has been cancelled.");
    EXPECT_EQ(loads, 1);
    // The first preset was rewritten before the cancel took effect; no other.
    EXPECT_EQ(StoredNames(),
              (std::vector<std::string>{"Bright pad", "LOUD ROOM", "wide Room", "broken one", "random pad"}));
}

// The batch click returns at once with the progress window up and no loop of
// its own running: the host's loop rewrites the presets, one per turn of its
// timer. Closing the editor meanwhile ends the run with no window left and
// nothing reported; after a reopen, the window's Cancel button asks, and Yes
// ends the run in the error box; a destroyed editor takes its run along.
TEST_F(PresetBatchTool, ABatchClickReturnsWithItsWindowUpAndEndsWithTheEditorOrCancel)
{
    const std::vector<std::string> before = StoredNames();
    const int32_t timers = GetMainLoop().GetTimerCount();
    ClickPresets(kBatchKeys);
    YProgressWindow* progress = ShownProgressWindow();
    ASSERT_NE(progress, nullptr) << "the click returned without its window";
    EXPECT_FALSE(System().GetRecord(*progress)->modalRunning) << "no loop runs";
    EXPECT_EQ(StoredNames(), before) << "rewritten inside the click";
    Pump(YPresetBatchRun::kTickMilliseconds);
    EXPECT_EQ(StoredNames(),
              (std::vector<std::string>{"Bright pad", "LOUD ROOM", "wide Room", "broken one", "random pad"}))
        << "one preset per turn of the host's loop";

    // The host's loop stops with the close: the run goes within it.
    plugin_->SetEditorActive(false);
    Editor().SetParentWindowHandle(0);
    EXPECT_EQ(AnyProgressWindow(), nullptr) << "the run's window outlived the editor";
    EXPECT_EQ(GetMainLoop().GetTimerCount(), timers) << "the run still ticks";
    Deliver();
    Pump(100);
    EXPECT_EQ(NewestBox(), nullptr) << "nothing reported";
    EXPECT_EQ(StoredNames(),
              (std::vector<std::string>{"Bright pad", "LOUD ROOM", "wide Room", "broken one", "random pad"}))
        << "the run went on without the editor";

    OpenEditor(kBatchHostWindow);
    ClickPresets(kBatchKeys);
    progress = ShownProgressWindow();
    ASSERT_NE(progress, nullptr) << "no second run after the reopen";
    Click(progress->GetCancelButton());
    YMessageDialogWindow* question = NewestBox();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(TextOf(*question), "Are you sure you want to cancel the operation?");
    Click(question->GetButton(0)); // Yes
    ASSERT_TRUE(FinishRun());
    YMessageDialogWindow* error = NewestBox();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(TextOf(*error), "Processing has been cancelled.");
    Click(error->GetButton(0));
    EXPECT_EQ(NewestBox(), nullptr) << "the error box stays after Close";

    // A host that destroys the editor at once takes the run along.
    ClickPresets(kBatchKeys);
    ASSERT_NE(ShownProgressWindow(), nullptr);
    plugin_->SetEditorActive(false);
    plugin_->DestroyEditor();
    Deliver();
    EXPECT_EQ(AnyProgressWindow(), nullptr) << "the run's window outlived the editor";
}
} // namespace
