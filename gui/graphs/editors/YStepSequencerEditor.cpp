/*
 * Edits a step sequence in place: the graph and the value controls write straight into the
 * caller's count, values and generator, or into the window's own storage where those are not
 * given. The constructor takes a backup before the controls are built, and OnCancel copies it
 * back. Changes of the count, the base or the quantization pass through UpdateAxes, which derives
 * the axis labels, the base and the graph's levels from the current settings. Shapes,
 * quantization, the base option and the random buttons exist only with a generator.
 */
#include "gui/graphs/editors/YStepSequencerEditor.h"

#include <algorithm>
#include <cmath>

#include "framework/core/YRandomState.h"
#include "framework/core/YStringFormatter.h"
#include "framework/core/YTranslation.h"
#include "framework/dsp/YSignalGenerator.h"
#include "gui/control/YCaptionButton.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/drawing/YBitmap.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/YGraphMapping.h"
#include "gui/graphs/editors/YStepShapeIcon.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"

namespace
{
constexpr int32_t kDefaultSteps = 8;
constexpr int32_t kTypeColumns = 4;
constexpr int32_t kPercentStep = 20;
constexpr YSize kGraphMinimalSize{300, 200};

const char* const kRandomValuesHelp = "<name><img icon=randomize> Random values button</name> generates random "
                                      "sequence of values, but keeps the shape of each step.";
const char* const kRandomShapesHelp = "<name><img icon=randomize> Random shapes button</name> generates random "
                                      "sequence of shapes, but keeps the values of each step.";

YString StepDecimalText(int32_t value)
{
    return YStringFormatter(YString("{0}")).ArgInteger(value).GetText();
}

YContent StepTextWithIcon(const char* text, const char* icon)
{
    YContent content = YContent::FromText(YTranslate(text));
    YContentData::ForChange(content).SetStdIcon(ParseStdIconName(icon));
    return content;
}
} // namespace

// The count, the values and the generator may each be null: a missing count starts at 8 in the
// window's own link, and missing values use ownValues_. Values that are passed in must hold
// kMaxSteps floats whatever the count is, because the backup reads the whole array.
YStepSequencerEditor::YStepSequencerEditor(const YString& identifier, const YString& caption, int32_t* count,
                                           float* values, YValueControlKind kind, YSignalGenerator* generator)
    : YWindow(nullptr, identifier, caption, 0), generator_(generator), values_(values ? values : ownValues_.data()),
      countValue_(count ? YValueLink<int>::Over(*count) : YValueLink<int>::Initial(kDefaultSteps), kMinSteps,
                  kMaxSteps),
      quantizationValue_(generator ? YValueLink<int>::Over(generator->StepQuantization) : YValueLink<int>::Initial(1),
                         1, kMaxQuantization, 1, YTranslate("Off")),
      presets_(*this)
{
    SetCaptionType(YCaptionType::Normal);
    if (GetCaption().IsEmpty())
        SetCaption(caption, YCaptionType::Normal);

    graph_.SetValues(values_);
    graph_.SetCount(countValue_.GetTarget());
    graph_.SetGenerator(generator_);
    graph_.SetRange(-1.0, 1.0);
    graph_.SetBase(0.0);
    graph_.GetItemEvent().AddHandler(this, &YStepSequencerEditor::OnStepChanged);
    // The backup spans all kMaxSteps entries, so steps beyond the present count, which become
    // editable when the count is raised, are restored too.
    backup_.count = countValue_.GetValue();
    std::copy_n(values_, kMaxSteps, backup_.values.begin());
    if (generator_)
        std::copy_n(generator_->StepTypes, kMaxSteps, backup_.types.begin());

    if (generator_)
    {
        // The caption button switches an int, while the generator holds a flag, so the button
        // works on this copy and OnBaseChange writes it back.
        baseLowest_ = generator_->StepBaseLowest ? 1 : 0;
        auto button = std::make_unique<YCaptionButton>("StepBaseLowest", YStdIcon{}, true, &baseLowest_);
        button->flags &= uint16_t(~YCaptionButton::kUnswitchable);
        button->caption = YTranslate("Base on 0%");
        button->clickEvent.AddHandler(this, &YStepSequencerEditor::OnBaseChange);
        AddCaptionButton(std::move(button));
    }
    presets_.AddCaptionButtons(*this);

    editor_.Make(*this, "graph");
    SetClientControl(editor_.Get());
    editor_->AddGraph(graph_, true);
    editor_->SetMinimalSizeValue(kGraphMinimalSize);
    YGraphEditorOptions options = editor_->GetOptions();
    options.zoomX = options.zoomY = false;
    editor_->SetOptions(options);
    editor_->SetSubdivisions(0, 4);

    CreateOkCancelButtonBar(buttons_, *this, true);
    buttons_.cancel->GetPressEvent().AddHandler(this, &YStepSequencerEditor::OnCancel);

    if (generator_)
        BuildTypePanel();
    // The value controls stand in a grid of their own above the buttons.
    settings_.Make(*this, "Settings");
    MakeLayout<YLayoutBottom>().Add(*settings_);
    settings_->MakeLayout<YLayoutGrid>(2, 0);
    countControl_ = CreateValueControl(*settings_, kind, YContent::FromText(YTranslate("Number of steps")), "Count",
                                       YValueBinding::To(countValue_));
    // The control can come back null, so the handler is attached only if there is one.
    if (countControl_)
        countControl_->GetChangeEvent().AddHandler(this, &YStepSequencerEditor::OnCountChange);
    if (generator_)
        BuildGeneratorControls(kind);
    // Comes last because it needs the graph, the editor and the values in place; it gives the axes
    // their first labels.
    UpdateAxes();
}

YStepSequencerEditor::~YStepSequencerEditor()
{
    // The editor outlives the axes and the graph.
    editor_->SetRenderers(nullptr, nullptr, nullptr);
    editor_->RemoveGraph(graph_);
}

void YStepSequencerEditor::BuildTypePanel()
{
    YControl& panel = typePanel_.Make(*this, "Types");
    MakeLayout<YLayoutLeft>().Add(panel);
    YLayoutTop& first = panel.MakeLayout<YLayoutTop>();
    YLayoutGrid& grid = panel.MakeLayout<YLayoutGrid>(kTypeColumns, 0);
    for (int32_t type = 0; type < kShapeCount; ++type)
    {
        // The window keeps the bitmaps in typeIcons_, as the button's content is given a plain
        // pointer to them.
        typeIcons_[size_t(type)] = PaintStepShapeIcon(*this, type);
        YContent icon;
        YContentData::ForChange(icon).SetBitmap(typeIcons_[size_t(type)].get());
        YString name("Type");
        name.Append(StepDecimalText(type));
        YButton& button = panel.Make<YButton>(name, icon);
        button.SetSwitchable(true);
        button.SetUnswitchable(true); // a second click selects no shape
        button.SetSwitchedValue(type);
        button.SetUnswitchedValue(YStepSequencerGraphBase::kNoType);
        // The buttons share the graph's selected type as their group value, so a click sets the
        // shape in the graph by itself and OnTypeClick has only to repaint.
        button.SetGroupValueLink(graph_.GetSelectedTypeLink());
        button.GetPressEvent().AddHandler(this, &YStepSequencerEditor::OnTypeClick);
        // Shape 0 stands alone at the top; the others fill the grid of four columns below.
        if (type == 0)
            first.Add(button);
        else
            grid.Add(button);
        typeButtons_[size_t(type)] = &button;
    }
}

// Call only with a generator: the quantization link then points at its StepQuantization, and the
// random shapes are written into its StepTypes.
void YStepSequencerEditor::BuildGeneratorControls(YValueControlKind kind)
{
    quantizationControl_ = CreateValueControl(*settings_, kind, YContent::FromText(YTranslate("Quantization")),
                                              "Quantization", YValueBinding::To(quantizationValue_));
    if (quantizationControl_)
        quantizationControl_->GetChangeEvent().AddHandler(this, &YStepSequencerEditor::OnQuantizationChange);
    YControl& randomRow = randomRow_.Make(*this, "Random");
    MakeLayout<YLayoutBottom>().Add(randomRow);
    YLayoutLeft& row = randomRow.MakeLayout<YLayoutLeft>();
    const auto addButton = [&](const char* identifier, const char* title, const char* help,
                               void (YStepSequencerEditor::*handler)(const YOnClickParams&))
    {
        YButton& button = randomRow.Make<YButton>(identifier, StepTextWithIcon(title, "randomize"));
        button.SetHelp(YTranslate(help));
        button.GetPressEvent().AddHandler(this, handler);
        row.Add(button);
    };
    addButton("RandomValues", "Random values", kRandomValuesHelp, &YStepSequencerEditor::OnRandomValues);
    addButton("RandomShapes", "Random shapes", kRandomShapesHelp, &YStepSequencerEditor::OnRandomShapes);
}

bool YStepSequencerEditor::IsBaseLowest() const noexcept
{
    return generator_ && generator_->StepBaseLowest;
}

// Brings the axes and the graph into line with the count, the base and the quantization. It reads
// the stored settings, so a handler must write its change before calling it.
void YStepSequencerEditor::UpdateAxes()
{
    // At least 1, because the count divides the label positions below.
    const int32_t count = std::clamp(countValue_.GetValue(), 1, kMaxSteps);
    stepAxis_.Clear();
    // There is one label more than there are steps, the last at the right edge: 4 steps give the
    // labels 1 to 5 at 0, 0.25, 0.5, 0.75 and 1.
    for (int32_t k = 0; k <= count; ++k)
        stepAxis_.AddLabel(StepDecimalText(k + 1), double(k) / count);
    editor_->SetRenderers(&stepAxis_, nullptr, nullptr);

    const bool baseLowest = IsBaseLowest();
    // The base, the lower end of the Y range and the start of the percent axis must change
    // together: −1, 0 and 0 with the lowest base, otherwise 0, −1 and −100.
    graph_.SetBase(baseLowest ? -1.0 : 0.0);
    editor_->SetRangeY(baseLowest ? 0.0 : -1.0, editor_->GetMaxY());

    const int32_t levels = quantizationValue_.GetValue();
    graph_.SetQuantization(levels);
    // A quantization of 1 means off and gets the percent axis, which also keeps levels - 1 from
    // being zero. With 5 levels the labels 0 to 4 stand at 0, 0.25, 0.5, 0.75 and 1.
    if (levels > 1)
    {
        levelAxis_.Clear();
        for (int32_t i = 0; i < levels; ++i)
            levelAxis_.AddLabel(StepDecimalText(i), double(i) / (levels - 1));
        editor_->SetLeftRenderer(&levelAxis_);
    }
    else
    {
        percentAxis_.SetRange(baseLowest ? 0 : -100, 100, kPercentStep);
        editor_->SetLeftRenderer(&percentAxis_);
    }
    editor_->Invalidate();
}

void YStepSequencerEditor::OnBaseChange(const YOnItemParams<YCaptionButton*>&)
{
    // Must precede UpdateAxes, which reads the flag from the generator and not from baseLowest_.
    if (generator_)
        generator_->StepBaseLowest = baseLowest_ != 0;
    UpdateAxes();
    ExecuteOnChange();
}

void YStepSequencerEditor::OnTypeClick(const YOnClickParams&)
{
    // The press does not name its button; the group's old one changes look too.
    for (YButton* button : typeButtons_)
        button->Invalidate();
}

void YStepSequencerEditor::OnCountChange(const YOnNotifyParams&)
{
    UpdateAxes();
    ExecuteOnChange();
}

void YStepSequencerEditor::OnQuantizationChange(const YOnNotifyParams&)
{
    UpdateAxes();
}

// Gives each step within the count a new value in −1..1; later steps and the shapes keep theirs.
void YStepSequencerEditor::RandomizeValues()
{
    const int32_t levels = quantizationValue_.GetValue();
    const int32_t count = std::clamp(countValue_.GetValue(), 0, kMaxSteps);
    // The shared random state is advanced in a local copy and stored after the loop, so the next
    // use continues the sequence instead of repeating it.
    uint32_t x = g_RandomState32.Get();
    for (int32_t i = 0; i < count; ++i)
    {
        x = YRandomState32::Step(x);
        const int32_t r = int32_t(YRandomState32::Bits15(x));
        if (levels > 1)
        {
            // Picks one of the evenly spaced levels: with 5 levels, r = 0 gives k = 0 and −1, r =
            // 16384 gives k = 2 and 0, and r = 32767 gives k = 4 and 1. Without quantization r is
            // only shifted and scaled, from just above −1 up to exactly 1.
            const int32_t k = RoundHalfUpInt(r / 32767.0 * (levels - 1));
            values_[i] = float(k * 2.0 / (levels - 1) - 1.0);
        }
        else
            values_[i] = float((r - 16383) * (1.0 / 16384.0));
    }
    g_RandomState32.Set(x);
    editor_->Invalidate();
    ExecuteOnChange();
}

void YStepSequencerEditor::RandomizeShapes()
{
    if (!generator_)
        return;
    const int32_t count = std::clamp(countValue_.GetValue(), 0, kMaxSteps);
    // The remainder keeps each shape number below kShapeCount; a count of zero changes no step.
    for (int32_t i = 0; i < count; ++i)
        generator_->StepTypes[i] = uint8_t((g_RandomState32.Next() >> 16) % kShapeCount);
    editor_->Invalidate();
    ExecuteOnChange();
}

void YStepSequencerEditor::OnCancel(const YOnClickParams&)
{
    // Copies back in the opposite direction to the constructor. The count is written through its
    // target, past the control and its change handler, so the ExecuteOnChange at the end reports
    // the whole restoration once.
    std::copy(backup_.values.begin(), backup_.values.end(), values_);
    *countValue_.GetTarget() = backup_.count;
    if (generator_)
        std::copy(backup_.types.begin(), backup_.types.end(), generator_->StepTypes);
    ExecuteOnChange();
}
