/*
 * Checks the windows that edit a signal generator's steps and its custom shape. Each test builds
 * the generator before the window, so the generator outlives a window that works directly on its
 * fields, and the assertions read those fields back. The step window is driven through its cancel
 * button and its preset manager, without being shown. The shape window is only compared with a
 * plain envelope window, to prove that the two use different preset stores.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/dsp/YSignalGenerator.h"
#include "framework/platform/YXMLItem.h"
#include "gui/graphs/editors/YSignalGeneratorEnvelopeEditor.h"
#include "gui/graphs/editors/YSignalGeneratorStepSequencerEditor.h"
#include "gui/widgets/YButton.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

namespace
{
using SignalGeneratorWindows = WidgetWindowTest;

TEST_F(SignalGeneratorWindows, TheStepWindowOpensOnTheGeneratorsStepsAndCancelBringsThemBack)
{
    YSignalGenerator generator;
    generator.StepItemCount = 5;
    // Index 4 is the last of the five steps. It gets a value and a shape of its own, so a restore
    // that stops one step early fails below.
    generator.StepValues[4] = 0.75f;
    generator.StepTypes[4] = 9;
    generator.StepQuantization = 3;
    generator.StepBaseLowest = true;
    auto window = std::make_unique<YSignalGeneratorStepSequencerEditor>(generator, YValueControlKind::Tracker);
    window->SetStyle(&style_);
    EXPECT_EQ(window->GetIdentifier(), YString("SignalGenerator_StepSequencer"));
    EXPECT_EQ(window->GetCaption(), YString("Step sequencer"));
    EXPECT_FALSE(window->GetHelp().IsEmpty());
    EXPECT_EQ(window->GetCount(), 5);
    EXPECT_EQ(window->GetQuantization(), 3);
    EXPECT_EQ(window->GetGraph().GetBase(), -1.0) << "base on 0%";
    ASSERT_NE(window->GetTypeButton(36), nullptr);

    // These two calls and the direct write to the count spoil values, shapes and count, so that
    // cancel has all three to bring back.
    window->RandomizeValues();
    window->RandomizeShapes();
    generator.StepItemCount = 20;
    window->GetButtonBar().cancel->GetPressEvent().CallHandlers(YOnClickParams{});
    EXPECT_EQ(generator.StepItemCount, 5);
    EXPECT_EQ(generator.StepValues[4], 0.75f);
    EXPECT_EQ(generator.StepTypes[4], 9);
}

// The step window's caption bar has the step-sequence presets' buttons, and
// a preset applied there shows at once and reaches the generator's editor.
TEST_F(SignalGeneratorWindows, TheStepWindowShowsTheStepSequencePresets)
{
    YSignalGenerator generator;
    generator.StepItemCount = 6;
    auto window = std::make_unique<YSignalGeneratorStepSequencerEditor>(generator, YValueControlKind::Tracker);
    window->SetStyle(&style_);
    std::string names;
    // Joining the identifiers checks the order of the buttons as well as their presence; each name
    // leaves a trailing space.
    for (int32_t i = 0; i < window->GetCaptionButtonCount(); ++i)
        names += window->GetCaptionButton(i)->GetIdentifier().ToStdString() + " ";
    EXPECT_EQ(names, "StepBaseLowest Random PresetsButton PresetPrevious PresetNext PresetRandom Copy Paste ");
    EXPECT_EQ(window->GetPresetManager().GetPresets().GetName(), YString("YStepSequence"));

    NotifyCounter changes;
    window->GetChangeEvent().AddHandler(&changes, &NotifyCounter::OnNotify);
    YXMLItem preset("preset");
    // The number in an attribute's name is the step index: Item0 lands in StepValues[0] and Types2
    // in StepTypes[2].
    preset.SetAttribute("Count", "12");
    preset.SetAttribute("Quantization", "3");
    preset.SetAttribute("Item0", "0.5");
    preset.SetAttribute("Types2", "7");
    ASSERT_TRUE(window->GetPresetManager().GetPresets().ApplyPreset(preset, nullptr));
    Deliver();
    EXPECT_EQ(generator.StepItemCount, 12);
    EXPECT_EQ(generator.StepQuantization, 3);
    EXPECT_EQ(generator.StepValues[0], 0.5f);
    EXPECT_EQ(generator.StepTypes[2], 7);
    // Labels mark the borders of the steps, so 12 steps need 13.
    EXPECT_EQ(window->GetStepAxis().GetLabelCount(), 13);
    EXPECT_EQ(changes.count, 1);
}

TEST_F(SignalGeneratorWindows, CustomShapesKeepTheirPresetsApartFromOtherEnvelopes)
{
    YSignalGenerator generator;
    YEnvelope plain;
    // The window gets the generator's lock along with the envelope and must hand it on to its
    // graph, which the last assertion checks.
    auto shape = std::make_unique<YSignalGeneratorEnvelopeEditor>(generator.CustomEnvelope, &generator.GetLock());
    auto other = std::make_unique<YEnvelopeEditor>("EnvelopeEditor", "Envelope", plain);
    EXPECT_EQ(shape->GetIdentifier(), YString("SignalGenerator_EnvelopeEditor"));
    EXPECT_EQ(shape->GetCaption(), YString("Edit signal shape"));
    EXPECT_EQ(shape->GetPresetManager().GetName(), YString("YSignalGeneratorCustomShape"));
    EXPECT_EQ(other->GetPresetManager().GetName(), YString("yenvelope"));
    EXPECT_EQ(shape->GetGraph().GetLock(), &generator.GetLock());
}
} // namespace
