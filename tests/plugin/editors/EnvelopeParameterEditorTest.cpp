/*
 * Checks that an envelope parameter editor publishes its graph and itself through the two pointer
 * slots handed to its constructor, that a preset loaded into the graph lands in the caller's
 * envelope with a single change notification, and that destroying the editor sets both slots back
 * to null.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/platform/YXMLItem.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/editors/YEnvelopeParameterEditor.h"
#include "tests/gui/graphs/envelope/EnvelopeGraphTestSupport.h"

namespace
{
using EnvelopePresets = EnvelopeGraphTest;

TEST_F(EnvelopePresets, AnEnvelopeParameterEditorFillsTheEffectsSlotsWhileItLives)
{
    YAudioPlugin plugin;
    YEnvelope effectEnvelope = RampEnvelope(0.0, 1.0);
    YEnvelopeGraphLink* graphSlot = nullptr;
    YGraphView* viewSlot = nullptr;
    {
        // The inner scope ends the editor's life before the slots are checked, while the plug-in,
        // the envelope and the slots it refers to, declared outside, outlive it.
        auto owned = std::make_unique<YEnvelopeParameterEditor>(nullptr, "Parameter", effectEnvelope, &plugin,
                                                                graphSlot, viewSlot, 0);
        YEnvelopeParameterEditor& control = *owned;
        ASSERT_EQ(graphSlot, &control.GetGraph());
        ASSERT_EQ(viewSlot, &control);
        EXPECT_EQ(graphSlot->GetEnvelope(), &effectEnvelope);
        ASSERT_NE(control.GetGraph().GetLock(), nullptr);
        // An edit goes through the plug-in's settings locks.
        YXMLItem preset("preset");
        graph_.StorePreset(preset);
        EditorChangeCounter changes;
        graphSlot->OnChange.AddHandler(&changes, &EditorChangeCounter::OnChange);
        ASSERT_TRUE(control.GetGraph().LoadPreset(preset));
        EXPECT_EQ(effectEnvelope.points.Count(), 3);
        EXPECT_EQ(changes.count, 1);
        viewSlot->InvalidateGraph();
    }
    EXPECT_EQ(graphSlot, nullptr);
    EXPECT_EQ(viewSlot, nullptr);
}
} // namespace
