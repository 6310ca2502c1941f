/*
 * Tests the step sequencer window and its graph, first over a plain count and value array and then
 * over a signal generator, which adds shapes, quantization and random buttons. The window edits
 * the caller's memory in place, so the tests write to those variables or aim mouse messages at the
 * graph, then read the same variables back. After a direct write they call UpdateAxes or the count
 * control's change handler to bring the window up to date. Cancel is expected to restore the state
 * the window was opened on. The last test paints the graph alone on a fake host.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/YRandomState.h"
#include "framework/dsp/YSignalGenerator.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/editors/YStepSequencerEditor.h"
#include "gui/widgets/YButton.h"
#include "tests/gui/graphs/GraphTestSupport.h"
#include "tests/gui/graphs/RecordingDrawer.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

namespace
{
// Searches depth first and returns the first match, or null if there is none. The parent itself is
// not compared, only what lies below it.
YControl* FindStepControl(YControl& parent, const char* identifier)
{
    for (int32_t i = 0; i < parent.GetChildCount(); ++i)
    {
        YControl& child = *parent.GetChild(i);
        if (child.GetIdentifier() == YString(identifier))
            return &child;
        if (YControl* found = FindStepControl(child, identifier))
            return found;
    }
    return nullptr;
}

// A step sequencer window over the test's own count and values (or a
// signal generator's), in the widget test style.
class StepSequencerTest : public WidgetWindowTest
{
protected:
    std::unique_ptr<YStepSequencerEditor> Open(YSignalGenerator* generator = nullptr)
    {
        // The window gets pointers to the count and the values, so whichever owner is chosen must
        // outlive it. The fixture's members do, and so does its generator.
        int32_t* count = generator ? &generator->StepItemCount : &count_;
        float* values = generator ? generator->StepValues : values_;
        auto window = std::make_unique<YStepSequencerEditor>("StepSequencer", "Step sequencer", count, values,
                                                             YValueControlKind::ValueButton, generator);
        window->SetStyle(&style_);
        window->GetChangeEvent().AddHandler(&changes_, &NotifyCounter::OnNotify);
        return window;
    }
    // Opens the window without a modal loop, laid out at a fixed size.
    void Lay(YStepSequencerEditor& window)
    {
        // Tests that aim with Point need this first, because the graph has no area to aim at until
        // the window is laid out.
        OpenWindow(window, YPoint{100, 50}, YSize{700, 500});
        Realize(window);
        Deliver();
    }
    static std::vector<std::string> Labels(const YAxisRendererList& axis)
    {
        std::vector<std::string> labels;
        for (int32_t i = 0; i < axis.GetLabelCount(); ++i)
            labels.push_back(axis.GetLabelText(i).ToStdString());
        return labels;
    }
    // A press (or a drag step) on the graph at fractions of its area.
    static void Point(YStepSequencerEditor& window, YMessageKind kind, double fx, double fy, uint8_t modifiers)
    {
        // The area's right and bottom are inclusive, hence the + 1 for its size. A fraction of 0
        // hits the first column or row and 0.999 the last. With 8 steps, fx = 0.3 falls at 2.4 and
        // so on step 2.
        const YRect area = window.GetGraphEditor().GetGraphArea();
        const YPoint origin = window.GetGraphEditor().GetWindowOrigin();
        YControlMessage message;
        message.kind = kind;
        message.x = origin.x + area.left + int32_t(fx * (area.right - area.left + 1));
        message.y = origin.y + area.top + int32_t(fy * (area.bottom - area.top + 1));
        message.modifiers = modifiers;
        // The message goes straight to the graph and not through the window system's queue, so its
        // effect can be checked on the next line.
        window.GetGraph().ProcessMessage(window.GetGraphEditor(), message);
    }

    int32_t count_ = 8;
    float values_[32] = {};
    NotifyCounter changes_;
};

TEST_F(StepSequencerTest, WithoutAGeneratorThereAreOnlyTheStepsAndTheirCount)
{
    auto window = Open();
    // Eight steps have nine borders, and the ninth label stands at the right end, position 1.0.
    EXPECT_EQ(Labels(window->GetStepAxis()), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_DOUBLE_EQ(window->GetStepAxis().GetLabelPosition(8), 1.0);
    EXPECT_EQ(window->GetPercentAxis().GetLabelText(0).ToStdString(), "-100%");
    EXPECT_NE(window->GetCountControl(), nullptr);
    EXPECT_EQ(window->GetCountControl()->GetIdentifier(), YString("Count"));
    EXPECT_EQ(window->GetQuantizationControl(), nullptr);
    EXPECT_EQ(window->GetTypeButton(0), nullptr);
    EXPECT_EQ(FindStepControl(*window, "RandomValues"), nullptr);
    // A quantization of 1 means free values; the random test below shows fractions under it.
    EXPECT_EQ(window->GetQuantization(), 1);
    EXPECT_EQ(window->GetGraph().GetMinimum(), -1.0);
    EXPECT_EQ(window->GetGraph().GetMaximum(), 1.0);
    EXPECT_EQ(window->GetGraphEditor().GetMinY(), -1.0);
    EXPECT_FALSE(window->GetGraphEditor().GetOptions().zoomX);
}

TEST_F(StepSequencerTest, DrawingEditsInPlaceAndCancelRestoresTheStartingSteps)
{
    values_[2] = 0.25f;
    auto window = Open();
    bool ran = false;
    // ShowModal blocks until the window closes, so the editing is queued beforehand and runs
    // inside the modal loop. The flag proves that it ran, since a skipped action would leave the
    // checks in it unmade.
    system_->InjectAction(
        [&]
        {
            ran = true;
            YStepSequencerEditor& w = *window;
            Point(w, YMessageKind::LeftDown, 0.01, 0.0, YModifier::LeftButton); // step 0 to the top
            // One move jumps from step 0 to step 2 near the bottom row. Step 0 must keep the 1.0
            // of the press.
            Point(w, YMessageKind::MouseMove, 0.3, 0.999, YModifier::LeftButton);
            EXPECT_EQ(values_[0], 1.0f);
            EXPECT_LT(values_[2], -0.9f);
            Point(w, YMessageKind::RightDown, 0.3, 0.0, YModifier::RightButton);
            EXPECT_EQ(values_[2], 0.0f) << "the base";
            // Changed behind the window's back, so that cancel has to restore the count too.
            count_ = 12;
            w.GetButtonBar().cancel->Press();
        });
    EXPECT_EQ(window->ShowModal(nullptr), YModalValue::Cancel);
    Deliver();
    EXPECT_TRUE(ran);
    EXPECT_EQ(values_[0], 0.0f);
    EXPECT_EQ(values_[2], 0.25f);
    EXPECT_EQ(count_, 8);
    EXPECT_GE(changes_.count, 3) << "each step, and the cancel";
}

TEST_F(StepSequencerTest, ACountChangeRelabelsAndResetsTheBase)
{
    auto window = Open();
    // Any base other than 0 would do; it makes the reset visible.
    window->GetGraph().SetBase(0.5);
    count_ = 3;
    // Writing count_ alone tells the window nothing, so the control's handler is run as if the
    // user had changed it.
    window->GetCountControl()->ExecuteOnChange();
    Deliver();
    EXPECT_EQ(Labels(window->GetStepAxis()), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(window->GetGraph().GetBase(), 0.0);
}

// A generator with all its steps at 0 and flat shapes.
class GeneratorStepSequencerTest : public StepSequencerTest
{
protected:
    GeneratorStepSequencerTest()
    {
        generator_.StepItemCount = 6;
        generator_.StepBaseLowest = false;
        // One step differs from the others, so a restore that merely clears the shapes would be
        // noticed.
        generator_.StepTypes[1] = 5;
    }
    YSignalGenerator generator_;
};

TEST_F(GeneratorStepSequencerTest, TheGeneratorAddsShapesQuantizationBaseSwitchAndRandomButtons)
{
    auto window = Open(&generator_);
    for (int32_t type : {0, 1, 36})
    {
        ASSERT_NE(window->GetTypeButton(type), nullptr) << type;
        const YBitmap* icon = window->GetTypeIcon(type);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetWidth(), 32);
        // Column 0, row 31 is the bottom left corner of the icon, which the filled area has to
        // reach.
        EXPECT_NE(icon->GetPixel(0, 31).a, 0) << "the area under the shape";
    }
    EXPECT_EQ(window->GetTypeButton(36)->GetIdentifier(), YString("Type36"));
    EXPECT_NE(window->GetQuantizationControl(), nullptr);
    EXPECT_NE(FindStepControl(*window, "RandomValues"), nullptr);
    EXPECT_NE(FindStepControl(*window, "RandomShapes"), nullptr);
    bool hasBaseSwitch = false;
    for (int32_t i = 0; i < window->GetCaptionButtonCount(); ++i)
        hasBaseSwitch |= window->GetCaptionButton(i)->GetIdentifier() == YString("StepBaseLowest");
    EXPECT_TRUE(hasBaseSwitch);
    EXPECT_EQ(Labels(window->GetStepAxis()).size(), 7u);
}

TEST_F(GeneratorStepSequencerTest, RandomValuesKeepToTheLevelsAndRandomShapesToTheShapes)
{
    auto window = Open(&generator_);
    generator_.StepQuantization = 3;
    // The quantization was written directly into the generator; the axes follow only after this
    // call.
    window->UpdateAxes();
    EXPECT_EQ(Labels(window->GetLevelAxis()), (std::vector<std::string>{"0", "1", "2"}));
    // Index 6 is the first step past the count of 6, where a loop running one too far would write.
    const float beyond = generator_.StepValues[6];
    std::set<float> seen;
    // Twenty runs give 120 random values. The set must come out equal to the three levels, so each
    // level has to turn up and nothing between them may: levels 0, 1 and 2 stand for -1, 0 and 1.
    for (int run = 0; run < 20; ++run)
    {
        window->RandomizeValues();
        for (int32_t i = 0; i < 6; ++i)
            seen.insert(generator_.StepValues[i]);
        window->RandomizeShapes();
        for (int32_t i = 0; i < 6; ++i)
            EXPECT_LE(generator_.StepTypes[i], 36);
    }
    EXPECT_EQ(seen, (std::set<float>{-1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(generator_.StepValues[6], beyond) << "steps beyond the count stay";

    generator_.StepQuantization = 1;
    // Read before the call, so that the test can repeat the same random sequence. The first step
    // uses the first state after it: bits of 16383 would give 0, and 8191 would give -0.5.
    const uint32_t before = g_RandomState32.Get();
    window->RandomizeValues();
    const uint32_t x = YRandomState32::Step(before);
    EXPECT_EQ(generator_.StepValues[0], float((int32_t(YRandomState32::Bits15(x)) - 16383) / 16384.0));
    // Six steps take one random number each, so the shared state must have moved on by exactly
    // six.
    EXPECT_EQ(g_RandomState32.Get(), YRandomState32::Advance(before, 6)) << "the state is stored back";
}

TEST_F(GeneratorStepSequencerTest, TheSelectedShapeGoesToEveryStepTheMouseSetsAndCancelBringsTheShapesBack)
{
    auto window = Open(&generator_);
    std::vector<int32_t> typed;
    struct TypeRecorder : YEventTarget
    {
        std::vector<int32_t>* out;
        // The event's item is the index of the step that was set, not its shape, so the list below
        // holds 3 and not 7.
        void On(const YOnItemParams<int32_t>& p) { out->push_back(p.item); }
    } recorder;
    recorder.out = &typed;
    window->GetGraph().GetTypeEvent().AddHandler(&recorder, &TypeRecorder::On);
    Lay(*window);
    window->GetTypeButton(7)->Press();
    Deliver();
    EXPECT_EQ(window->GetGraph().GetSelectedType(), 7);
    // Half of six steps is 3, counted from 0, so this is the fourth step.
    Point(*window, YMessageKind::LeftDown, 0.5, 0.5, YModifier::LeftButton); // step 3 of 6
    EXPECT_EQ(generator_.StepTypes[3], 7);
    EXPECT_EQ(typed, std::vector<int32_t>{3});

    generator_.StepQuantization = 5;
    window->UpdateAxes();
    // With five levels, level k stands for -1 + k / 2, so level 2 is 0. A fraction of 0.45 from
    // the top lies in the middle one of five equal bands, 0.4 to 0.6.
    Point(*window, YMessageKind::LeftDown, 0.0, 0.45, YModifier::LeftButton); // level 2 of 0..4
    EXPECT_EQ(generator_.StepValues[0], 0.0f);

    window->GetButtonBar().cancel->GetPressEvent().CallHandlers(YOnClickParams{});
    // Step 3 goes back to shape 0 and step 1 keeps the 5 from the fixture, so each step gets its
    // own shape back.
    EXPECT_EQ(generator_.StepTypes[3], 0);
    EXPECT_EQ(generator_.StepTypes[1], 5);
}

TEST_F(GeneratorStepSequencerTest, BaseOnZeroMovesTheBaseToTheBottom)
{
    generator_.StepBaseLowest = true;
    auto window = Open(&generator_);
    Lay(*window);
    // The stored values still run from -1 to 1; only the scale shown starts at 0. The base is
    // therefore -1.0 while the editor's lower end reads 0.
    EXPECT_EQ(window->GetGraph().GetBase(), -1.0);
    EXPECT_EQ(window->GetGraphEditor().GetMinY(), 0.0);
    EXPECT_EQ(window->GetPercentAxis().GetLabelText(0).ToStdString(), "0%");
    // Moved off the base first, so the right press has something to reset.
    generator_.StepValues[0] = 0.5f;
    Point(*window, YMessageKind::RightDown, 0.0, 0.5, YModifier::RightButton);
    EXPECT_EQ(generator_.StepValues[0], -1.0f);
}

TEST(StepSequencerGraphPaint, TheGeneratorsStepsAreFilledDownToTheBaseRow)
{
    YSignalGenerator generator;
    generator.StepItemCount = 2;
    generator.StepBaseLowest = false;
    generator.StepValues[0] = 1.0f;
    generator.StepValues[1] = -1.0f;
    int32_t count = 2;
    // The limits are inclusive: 100 columns and 101 rows, so each of the two steps gets 50
    // columns.
    FakeGraphHost host(YRect{0, 0, 99, 100}); // outlives the graph, which leaves it when destroyed
    YStepSequencerGraph graph;
    graph.SetValues(generator.StepValues);
    graph.SetCount(&count);
    graph.SetGenerator(&generator);
    graph.SetOwnColor(YColor(10, 20, 30, 255));
    host.Attach(graph);
    RecordingDrawer drawer;
    graph.Paint(host, drawer);
    ASSERT_EQ(drawer.calls.size(), 2u);
    EXPECT_EQ(drawer.calls[0].kind, "fill");
    EXPECT_EQ(drawer.calls[0].value, 100) << "base 0 is the bottom row";
    // The opaque 255 counts as 256 here, which keeps the full 100: 25600 >> 8.
    EXPECT_EQ(drawer.calls[0].color.a, (256 * 100) >> 8);
    const auto& points = drawer.calls[1].points;
    ASSERT_EQ(points.size(), 100u);
    EXPECT_EQ(points[0].y, 0.0) << "the first step at the top";
    EXPECT_EQ(points[99].y, 100.0) << "the second at the bottom";
    // Column 49 is the last one of the first step, so the curve must not start down before column
    // 50.
    EXPECT_EQ(points[49].y, 0.0);
}
} // namespace
