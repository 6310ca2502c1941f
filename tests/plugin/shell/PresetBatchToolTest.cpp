// The preset batch tool of the product's editor, run by a Ctrl+Alt+Shift
// click on the editor's Presets button on the headless window system: every
// preset outside the randomiser folders is loaded and rewritten with the
// settings it loaded, its name capitalised, under a progress window over the
// editor; a preset that does not load is left as it was, and a cancel ends
// the run in an error box.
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
#include "gui/widgets/YButton.h"
#include "gui/widgets/YMessageDialogWindow.h"
#include "gui/widgets/YProgressWindow.h"
#include "gui/widgets/YStatic.h"
#include "plugin/presets/YMainPresetManager.h"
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

    // A press and release over the editor's Presets button with the keys held.
    void ClickPresets(uint8_t keys)
    {
        YControl* button = nullptr;
        for (int32_t i = 0; i < Root().GetCaptionButtonCount(); ++i)
            if (Root().GetCaptionButton(i)->GetIdentifier().Equals("PresetsButton"))
                button = Root().GetCaptionButton(i)->GetControl();
        ASSERT_NE(button, nullptr);
        const YPoint middle{button->GetWindowOrigin().x + button->GetSize().width / 2,
                            button->GetWindowOrigin().y + button->GetSize().height / 2};
        System().InjectMouse(Root(), YMessageKind::LeftDown, middle, keys);
        System().InjectMouse(Root(), YMessageKind::LeftUp, middle, keys);
        System().ProcessEvents();
        Deliver();
        Pump(0);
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
} // namespace
