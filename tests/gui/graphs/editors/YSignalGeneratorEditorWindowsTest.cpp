#include <memory>

#include <gtest/gtest.h>

#include "framework/dsp/YSignalGenerator.h"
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

    window->RandomizeValues();
    window->RandomizeShapes();
    generator.StepItemCount = 20;
    window->GetButtonBar().cancel->GetPressEvent().CallHandlers(YOnClickParams{});
    EXPECT_EQ(generator.StepItemCount, 5);
    EXPECT_EQ(generator.StepValues[4], 0.75f);
    EXPECT_EQ(generator.StepTypes[4], 9);
}

TEST_F(SignalGeneratorWindows, CustomShapesKeepTheirPresetsApartFromOtherEnvelopes)
{
    YSignalGenerator generator;
    YEnvelope plain;
    auto shape = std::make_unique<YSignalGeneratorEnvelopeEditor>(generator.CustomEnvelope, &generator.GetLock());
    auto other = std::make_unique<YEnvelopeEditor>("EnvelopeEditor", "Envelope", plain);
    EXPECT_EQ(shape->GetIdentifier(), YString("SignalGenerator_EnvelopeEditor"));
    EXPECT_EQ(shape->GetCaption(), YString("Edit signal shape"));
    EXPECT_EQ(shape->GetPresetManager().GetName(), YString("YSignalGeneratorCustomShape"));
    EXPECT_EQ(other->GetPresetManager().GetName(), YString("yenvelope"));
    EXPECT_EQ(shape->GetGraph().GetLock(), &generator.GetLock());
}
} // namespace
