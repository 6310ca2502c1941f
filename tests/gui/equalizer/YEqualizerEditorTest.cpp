/*
 * Exercises the equalizer editor from three sides: the graphs, ranges and label texts it is set up
 * with, the filter redesign after a band edit, and the documentation it generates. The setup tests
 * work on a bare parent control, while the documentation test needs a shown window from its
 * fixture. That fixture installs a recording writer for the length of a test; the editor then
 * writes into a memory stream, and both the page text and the writer's notes are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/YValueText.h"
#include "framework/dsp/YEqualizerProcessor.h"
#include "framework/platform/YMemoryStream.h"
#include "gui/control/YDocumentation.h"
#include "gui/equalizer/YBandSettingsWindow.h"
#include "gui/equalizer/YEqualizerEditor.h"
#include "tests/gui/control/ControlWindowTestSupport.h"

namespace
{
TEST(EqualizerEditorSetup, GraphsRangesAndTexts)
{
    YEqualizerProcessor eq;
    YControl parent(nullptr, "panel");
    YEqualizerEditor& editor = SetupEqualizerEditor(parent, eq);
    EXPECT_EQ(editor.GetIdentifier(), YString("EqEditor"));
    ASSERT_EQ(editor.GetGraphCount(), 5);
    EXPECT_EQ(editor.GetGraph(0), &editor.GetBandGraph());
    EXPECT_EQ(editor.GetGraph(1), &editor.GetListenGraph());
    EXPECT_EQ(editor.GetGraph(2), &editor.GetShapeGraph(0));
    EXPECT_EQ(editor.GetGraph(3), &editor.GetShapeGraph(1));
    EXPECT_EQ(editor.GetGraph(4), &editor.GetAreasGraph());
    // The listen graph at index 1 is the one exception; the other four must carry the flag.
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(editor.GetGraph(i)->HasFlag(YGraphFlag::OnTop), i != 1) << i;
    EXPECT_TRUE(editor.GetShapeGraph(0).IsVisible());
    EXPECT_EQ(editor.GetShapeGraph(0).GetOwnColor().a, 0);
    EXPECT_FALSE(editor.GetShapeGraph(1).IsVisible());

    EXPECT_EQ(editor.GetMinX(), YEqualizerBase::kMinX);
    EXPECT_EQ(editor.GetMaxX(), YEqualizerBase::kMaxX);
    EXPECT_EQ(editor.GetMinY(), -24.0);
    EXPECT_EQ(editor.GetMaxY(), 24.0);
    // X values are base-10 logarithms of the frequency, so 3.0 reads as 10^3 = 1000 Hz.
    EXPECT_EQ(editor.XLabelText(3.0), FormatFrequency(1000.0));
    EXPECT_EQ(editor.YLabelText(6.0), YString("+6.00 dB"));

    editor.UpdateResponseCurveColors(true, true);
    EXPECT_TRUE(editor.GetShapeGraph(1).IsVisible());
    EXPECT_EQ(editor.GetShapeGraph(1).GetOwnColor(), YColor(0, 160, 0, 255));
}

TEST(EqualizerEditorSetup, BandEditsRedesignTheFilters)
{
    YEqualizerProcessor eq;
    eq.InitProcessing(48000.0, 1.0);
    YControl parent(nullptr, "panel");
    YEqualizerEditor& editor = SetupEqualizerEditor(parent, eq);
    // Compared with the count after the edit, so the test does not depend on how many bands start
    // enabled.
    const int32_t before = eq.GetDesignedSections().count;
    eq.GetBand(0).Enabled = true;
    editor.ApplyBandEdit();
    EXPECT_GT(eq.GetDesignedSections().count, before);
}

// Writes a marker per documented control and notes what was shown then.
class EqualizerDocWriter final : public YDocumentationWriter
{
public:
    void WriteControlDocumentation(YControl& control, YDocumentationContext& context) override
    {
        context.Write(YString::CopyText(("[" + control.GetIdentifier().ToStdString() + "]").c_str()));
        // Other controls leave their marker in the page but add nothing to the two lists, so both
        // lists stay index-aligned.
        if (auto* window = dynamic_cast<YBandSettingsWindow*>(&control))
        {
            bands.push_back(window->GetBandIndex());
            shown.push_back(window->IsWindowVisible());
        }
    }
    std::vector<int32_t> bands;
    std::vector<bool> shown;
};

class EqualizerEditorDocumentation : public ControlWindowTest
{
protected:
    // Taking the address of writer_ here relies on the member order: writer_ is declared before
    // previous_ and is therefore already constructed. The destructor body puts the old writer back
    // while writer_ still exists.
    EqualizerEditorDocumentation() : previous_(SetDocumentationWriter(&writer_)) {}
    ~EqualizerEditorDocumentation() override { SetDocumentationWriter(previous_); }

    EqualizerDocWriter writer_;
    YDocumentationWriter* previous_;
};

TEST_F(EqualizerEditorDocumentation, ShowsTheFirstBandsSettingsWindowAsASubWindow)
{
    YEqualizerProcessor eq;
    YEqualizerEditor& editor = SetupEqualizerEditor(*root_, eq);
    Show();
    YMemoryStream page;
    YDocumentationContext context;
    context.output = &page;
    context.defaultLevel = 1; // inside a window's page
    editor.GenerateDoc(context);
    // Generating left the stream position behind the written text, so it goes back to the start
    // before reading.
    page.Seek(0, 0);
    std::string text(size_t(page.GetSize()), '\0');
    page.Read(text.data(), int32_t(text.size()));
    EXPECT_EQ(text, "<div class=\"subwindow\">[EqBandSettings]</div>");
    EXPECT_EQ(writer_.bands, std::vector<int32_t>{0});
    EXPECT_EQ(writer_.shown, std::vector<bool>{true});
    // The window lived only for the step; the editor keeps none open.
    EXPECT_EQ(editor.GetBandSettingsWindow(), nullptr);
}
} // namespace
