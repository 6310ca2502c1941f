// How the ADSR and signal-generator editors use the presets of the object
// they edit, over a fake preset manager given by the window manager: the
// caption buttons, the caption refresh on layout, the Randomize button and
// the shape menu's preset commands, and the refresh after a load.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/dsp/YADSR.h"
#include "framework/dsp/YSignalGenerator.h"
#include "gui/control/YCaptionButton.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/YEditorPresets.h"
#include "gui/graphs/editors/YADSREditorControl.h"
#include "gui/graphs/editors/YSignalGeneratorEditorControl.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YControlValue.h"
#include "tests/gui/graphs/editors/EditorsTestSupport.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

namespace
{
// Records what the editors ask of their presets.
class FakeEditorPresets final : public YEditorPresets
{
public:
    void AddCaptionButtons(YControl& control) override
    {
        // The identifier is what CaptionButtons reports later, so its place in that string shows
        // when the editor asked for this button relative to adding its own.
        control.AddCaptionButton(std::make_unique<YCaptionButton>("FakePresets", YStdIcon(-1), false));
    }
    void UpdatePresetsButtonCaption() override { ++captionUpdates; }
    void OpenPresetWindow(YControl& parent) override { openedOver = &parent; }
    void RandomizeFromPresets(YControl& parent) override { randomizedOver.push_back(&parent); }
    // Stands in for a finished load. The handlers run inside the call, so a test can check their
    // effects on the next line without delivering events.
    void FireLoaded() { OnLoaded.CallHandlers(YOnNotifyParams{}); }

    int captionUpdates = 0;
    YControl* openedOver = nullptr;
    std::vector<YControl*> randomizedOver;
};

// The service lambdas capture nothing and reach the fake of the running test through this pointer,
// which the fixture sets and clears.
FakeEditorPresets* g_editorPresetsFake = nullptr;

// Counts each kind of event separately. OnChange may be attached to more than one event, in which
// case a single load raises its count more than once.
class EditorPresetsEvents : public YEventTarget
{
public:
    void OnChange(const YOnNotifyParams&) { ++changes; }
    void OnTransformation(const YOnNotifyParams&) { ++transformations; }
    void OnHarmonics(const YOnNotifyParams&) { ++harmonics; }
    int changes = 0;
    int transformations = 0;
    int harmonics = 0;
};

class EditorPresetsTest : public WidgetWindowTest
{
protected:
    EditorPresetsTest()
    {
        root_->SetSizeValue(YSize{900, 700});
        g_editorPresetsFake = &presets_;
        // Both services ignore the object they are asked about and return the same fake. They are
        // set in the constructor, so they are in place before a test makes its first editor.
        YPresetServices services;
        services.adsrPresets = [](YADSR&) -> YEditorPresets* { return g_editorPresetsFake; };
        services.generatorPresets = [](YSignalGenerator&) -> YEditorPresets* { return g_editorPresetsFake; };
        manager_.SetPresetServices(services);
    }
    ~EditorPresetsTest() override
    {
        // Members of this class die before those of the base class, which holds root_. Without the
        // early reset the editors would outlive the presets and the objects they edit. The pointer
        // is cleared after that, so an editor going away still finds the fake.
        root_.reset();
        g_editorPresetsFake = nullptr;
    }
    // Joins the identifiers in button order, with a space after each one including the last. The
    // expected strings therefore end in a space, and a control without buttons gives an empty
    // string.
    static std::string CaptionButtons(YControl& control)
    {
        std::string names;
        for (int32_t i = 0; i < control.GetCaptionButtonCount(); ++i)
            names += control.GetCaptionButton(i)->GetIdentifier().ToStdString() + " ";
        return names;
    }

    FakeEditorPresets presets_;
    // Edited objects outlive the editors, which go with the window.
    YADSR adsr;
    YSignalGenerator generator;
    EditorPresetsEvents events_;
    MenuRecorder menus_;
};

TEST_F(EditorPresetsTest, TheADSREditorShowsThePresetButtonsFirstAndRefreshesAfterALoad)
{
    adsr.sampleRate = 1000.0;
    adsr.Update();
    auto& editor =
        root_->Make<YADSREditorControl>("ADSR", YEditLink<YADSR>::InPlace(adsr), YValueControlKind::ValueButton);
    // One handler listens to both the value control's change event and the editor's own OnChange,
    // which is why a single load has to count 2 below.
    editor.GetChangeEvent().AddHandler(&events_, &EditorPresetsEvents::OnChange);
    editor.OnChange.AddHandler(&events_, &EditorPresetsEvents::OnChange);
    EXPECT_EQ(editor.GetPresets(), &presets_);
    EXPECT_EQ(CaptionButtons(editor), "FakePresets CustomShape ImmediateRelease ");

    // The count is taken first because building the editor may already have refreshed the caption;
    // just the growth during UpdatePosition matters.
    const int before = presets_.captionUpdates;
    editor.UpdatePosition();
    EXPECT_GT(presets_.captionUpdates, before) << "every layout names the current preset";

    // The preview shows the loaded stages.
    const double attackEnd = editor.GetPreviewGraph().GetEnvelope()->points[1].x;
    // The object is edited in place, so a load is imitated by changing it directly and then firing
    // the event. The preview is compared after the event, when the editor has had its chance to
    // redraw the envelope.
    adsr.Attack = 2.0;
    adsr.Update();
    presets_.FireLoaded();
    EXPECT_EQ(events_.changes, 2) << "the control's change event and the host's";
    EXPECT_NE(editor.GetPreviewGraph().GetEnvelope()->points[1].x, attackEnd);
}

TEST_F(EditorPresetsTest, TheSignalGeneratorEditorRandomizesAndOpensPresetsFromItsButtonAndMenu)
{
    auto& editor = root_->Make<YSignalGeneratorEditorControl>(
        "Generator", YEditLink<YSignalGenerator>::InPlace(generator), YValueControlKind::ValueButton, false);
    // Each of the three events gets its own counter, so the end of the test can tell that one load
    // raised each of them exactly once.
    editor.OnChange.AddHandler(&events_, &EditorPresetsEvents::OnChange);
    editor.OnTransformationChange.AddHandler(&events_, &EditorPresetsEvents::OnTransformation);
    editor.OnHarmonicsGeneratorChange.AddHandler(&events_, &EditorPresetsEvents::OnHarmonics);
    EXPECT_EQ(CaptionButtons(editor), "FakePresets ");

    auto& randomize = FindEditorControlAs<YButton>(editor, "Randomize");
    // The click handlers are called directly, without a mouse message. The presets must receive
    // the editor as the parent, not the button that was clicked.
    randomize.GetLeftClickEvent().CallHandlers(MakeClickParams(&randomize, YPoint{}));
    ASSERT_EQ(presets_.randomizedOver.size(), 1u);
    EXPECT_EQ(presets_.randomizedOver[0], &editor);

    editor.ShowShapeMenu();
    // The three commands close the menu: 18 rows come before them at indexes 0 to 17, and they
    // take 18, 19 and 20. A row added earlier in the menu shifts all of these numbers.
    ASSERT_EQ(menus_.rows.size(), 21u);
    EXPECT_EQ(menus_.rows[18].id, YSignalGeneratorEditorControl::kMenuPresets);
    EXPECT_EQ(menus_.rows[18].text.ToStdString(), "Presets");
    EXPECT_EQ(menus_.rows[19].id, YSignalGeneratorEditorControl::kMenuRandomize);
    EXPECT_EQ(menus_.rows[20].id, YSignalGeneratorEditorControl::kMenuNormalize);
    menus_.Choose(YSignalGeneratorEditorControl::kMenuPresets);
    EXPECT_EQ(presets_.openedOver, &editor);
    editor.ShowShapeMenu();
    menus_.Choose(YSignalGeneratorEditorControl::kMenuRandomize);
    // The first entry came from the button and the second from the menu, so both routes end in the
    // same call.
    EXPECT_EQ(presets_.randomizedOver.size(), 2u);
    EXPECT_EQ(events_.changes, 0) << "the commands change nothing themselves";

    // Written straight into the generator, past the controls. The Shape control can show "Saw"
    // only if the load handler reads the value again.
    generator.Shape = 13.0;
    presets_.FireLoaded();
    EXPECT_EQ(FindEditorControlAs<YControlValue>(editor, "Shape").GetValue()->GetText().ToStdString(), "Saw");
    EXPECT_EQ(events_.changes, 1);
    EXPECT_EQ(events_.transformations, 1);
    EXPECT_EQ(events_.harmonics, 1);
}
} // namespace
