// The arpeggiator's and a modulator's editor windows destroyed while the
// user is at work in them: their controls die before the copies, bindings
// and links they use, so the arpeggiator and the modulator keep what the
// windows published, and no timer, slot or window of theirs is left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "gui/graphs/editors/YSignalGeneratorEditorControl.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckGrid.h"
#include "gui/widgets/YControlValue.h"
#include "plugin/editors/YArpEditor.h"
#include "plugin/editors/YLFOEditor.h"
#include "plugin/editors/YModulatorEditorLinks.h"
#include "plugin/modulation/YLFO.h"
#include "tests/gui/control/TeardownProbe.h"
#include "tests/plugin/editors/ProductArpPlugin.h"
#include "tests/plugin/editors/ProductPluginWindowTest.h"

namespace
{
class ModulatorEditorsTeardown : public ProductPluginWindowTest
{
protected:
    // A left press at the middle of a control that is not released.
    void PressAndHold(YControl& window, YControl& control)
    {
        const YPoint origin = control.GetWindowOrigin();
        const YPoint middle{origin.x + control.GetSize().width / 2, origin.y + control.GetSize().height / 2};
        system_->InjectMouse(window, YMessageKind::LeftDown, middle);
        system_->InjectMouse(window, YMessageKind::MouseMove, YPoint{middle.x + 3, middle.y});
        system_->ProcessEvents();
        Deliver();
    }
    // Lets the main loop's clock run, so timers a window left would fire.
    void RunClock()
    {
        system_->InjectWait(200);
        system_->ProcessEvents();
        Deliver();
    }
    static YControl* Find(YControl& control, const char* identifier)
    {
        if (control.GetIdentifier() == YString(identifier))
            return &control;
        for (int32_t i = 0; i < control.GetChildCount(); ++i)
            if (YControl* found = Find(*control.GetChild(i), identifier))
                return found;
        return nullptr;
    }
};

TEST_F(ModulatorEditorsTeardown, TheArpeggiatorKeepsItsMatricesWhenItsWindowDiesMidDrag)
{
    ProductArpAdapterFactory factory;
    std::unique_ptr<YTarovineStudiosAudioEffectPlugin> plugin = MakeProductArpPlugin(factory);
    ASSERT_TRUE(plugin->IsInitialized());
    YArp& arp = dynamic_cast<YArp&>(*plugin->GetArpeggiator());
    auto editor = std::make_unique<YArpEditor>(arp, *plugin);
    editor->ShowWindow();
    Deliver();
    // The bindings and the step watch tick; the Steps control has the focus
    // while the button is held down over the note matrix.
    RunClock();
    editor->GetParameterControls()[0]->SetFocus();
    PressAndHold(*editor, editor->GetGrid(YArpEditor::Matrix::Note));
    // A child of a matrix reads the editor's parameter controls as it dies.
    YControlValue* steps = nullptr;
    YArpEditor& arpWindow = *editor;
    arpWindow.GetGrid(YArpEditor::Matrix::Velocity)
        .Make<TeardownProbe>([&] { steps = arpWindow.GetParameterControls()[0]; });
    const auto notes = arp.noteMatrix;
    const auto octaves = arp.octaveMatrix;

    editor.reset();
    RunClock();
    EXPECT_NE(steps, nullptr);
    EXPECT_TRUE(std::equal(notes.begin(), notes.end(), arp.noteMatrix.begin()));
    EXPECT_TRUE(std::equal(octaves.begin(), octaves.end(), arp.octaveMatrix.begin()));
    // A new window shows them.
    YArpEditor again(arp, *plugin);
    EXPECT_EQ(*again.GetGrid(YArpEditor::Matrix::Note).Cell(0, YArpEditor::kUpRow),
              notes[size_t(YArpEditor::kUpRow * YArp::kSteps)]);
}

TEST_F(ModulatorEditorsTeardown, AModulatorsWindowLeavesItsSlotsEmptyWhenItDiesWithItsDialogsOpen)
{
    YLFO& modulator = dynamic_cast<YLFO&>(plugin_->GetModulator(0));
    auto editor = std::make_unique<YLFOEditor>(*plugin_, 0, modulator);
    editor->AttachToModulator();
    ASSERT_NE(modulator.shapeEditor, nullptr);
    editor->ShowWindow();
    Deliver();
    RunClock();
    // The detector's window and the parameter selector wait over it, the
    // target's value has the focus and the shape editor the held button.
    editor->OpenAdvancedDetectorSettings();
    editor->GetParameterButton().Press();
    Deliver();
    auto* value = dynamic_cast<YControlValue*>(Find(*editor, "Value"));
    ASSERT_NE(value, nullptr);
    value->SetFocus();
    PressAndHold(*editor, editor->GetShapeEditor());
    // A child of the shape editor reaches the link that watches it as it dies.
    bool linkReached = false;
    YLFOEditor& lfoWindow = *editor;
    lfoWindow.GetShapeEditor().Make<TeardownProbe>(
        [&]
        {
            lfoWindow.GetShapeLink().RemoveHandlersOf(nullptr);
            linkReached = true;
        });
    const int32_t targets = modulator.GetTargetCount();

    editor.reset();
    RunClock();
    EXPECT_TRUE(linkReached);
    EXPECT_EQ(modulator.shapeEditor, nullptr);
    EXPECT_EQ(modulator.envelopeEditor, nullptr);
    EXPECT_EQ(modulator.GetTargetCount(), targets);
    // A new window attaches in its place.
    YLFOEditor again(*plugin_, 0, modulator);
    again.AttachToModulator();
    EXPECT_EQ(modulator.shapeEditor, &again.GetShapeLink());
    again.DetachFromModulator();
}
} // namespace
