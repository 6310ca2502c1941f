#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "framework/values/YValueIntWithSpecialValue0.h"
#include "framework/values/YValueNumber.h"
#include "gui/control/YChild.h"
#include "gui/control/YWindow.h"
#include "gui/graphs/YAxisRendererLabels.h"
#include "gui/graphs/YAxisRendererList.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/editors/YStepSequencerGraph.h"
#include "gui/widgets/YButtonBar.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YValueControlCreation.h"
#include "presets/instances/YStepSequencePresetManager.h"

class YBitmap;
class YButton;
class YCaptionButton;
class YGraphEditor;
class YSignalGenerator;

// The window in which the user draws a step sequence: 2 to 32 steps as bars
// in a graph editor, with the number of steps below. It edits the caller's
// count and values in place (the caller sees every change through the
// window's change event) and Cancel brings back what they were when the
// window opened. With a signal generator it edits the generator's step
// sequence: each step also has one of its 37 shapes (a column of shape
// buttons sets the shape the mouse gives), the steps show as the rendered
// wave, and there are the quantization, the "Base on 0%" switch and the
// random values and shapes buttons. Its caption bar has the buttons of the
// step-sequence presets. The count, values and generator must outlive the
// window. GUI thread only.
class YStepSequencerEditor : public YWindow, public YStepSequencePresetOwner
{
public:
    static constexpr int32_t kMinSteps = YStepSequence::kMinSteps;
    static constexpr int32_t kMaxSteps = YStepSequence::kMaxSteps;
    static constexpr int32_t kMaxQuantization = YStepSequence::kMaxQuantization;
    static constexpr int32_t kShapeCount = YStepSequence::kShapeCount;
    static constexpr int32_t kIconSize = 32;

    // A null count makes the window hold its own (8); a null values array
    // one of its own.
    YStepSequencerEditor(const YString& identifier, const YString& caption, int32_t* count, float* values,
                         YValueControlKind kind, YSignalGenerator* generator);
    ~YStepSequencerEditor() override;

    // Rebuilds the axis labels, the base and the level range from the count,
    // the base option and the quantization, and repaints the graph.
    void UpdateAxes();

    // The sequence its presets hold: shapes only with a generator; showing
    // one fires the change event and refreshes the axes and the graph.
    YStepSequence GetStepSequence() const override;
    bool HasStepShapes() const noexcept override { return generator_ != nullptr; }
    void ShowStepSequence(const YStepSequence& sequence) override;
    YStepSequencePresetManager& GetPresetManager() noexcept { return presets_; }

    YStepSequencerGraph& GetGraph() noexcept { return graph_; }
    YGraphEditor& GetGraphEditor() const noexcept { return *editor_; }
    const YOkCancelButtonBar& GetButtonBar() const noexcept { return buttons_; }
    YControl* GetCountControl() const noexcept { return countControl_; }
    YControl* GetQuantizationControl() const noexcept { return quantizationControl_; }
    int32_t GetCount() const noexcept { return countValue_.GetValue(); }
    int32_t GetQuantization() const noexcept { return quantizationValue_.GetValue(); }
    const YAxisRendererList& GetStepAxis() const noexcept { return stepAxis_; }
    const YAxisRendererList& GetLevelAxis() const noexcept { return levelAxis_; }
    const YAxisRendererPercents& GetPercentAxis() const noexcept { return percentAxis_; }
    // The shape buttons "Type0" ... "Type36" (null without a generator).
    YButton* GetTypeButton(int32_t type) const noexcept { return typeButtons_[size_t(type)]; }
    const YBitmap* GetTypeIcon(int32_t type) const noexcept { return typeIcons_[size_t(type)].get(); }

    // The random buttons' actions: values in -1 .. 1 (on the quantization's
    // levels), and (with a generator) shapes, from the program-wide generator.
    void RandomizeValues();
    void RandomizeShapes();

private:
    struct Backup
    {
        int32_t count = 0;
        std::array<float, kMaxSteps> values{};
        std::array<uint8_t, kMaxSteps> types{};
    };

    void BuildTypePanel();
    void BuildGeneratorControls(YValueControlKind kind);
    void OnStepChanged(const YOnItemParams<int32_t>&) { FireNotify(); }
    void OnBaseChange(const YOnItemParams<YCaptionButton*>&);
    void OnTypeClick(const YOnClickParams&);
    void OnCountChange(const YOnNotifyParams&);
    void OnQuantizationChange(const YOnNotifyParams&);
    void OnRandomValues(const YOnClickParams&) { RandomizeValues(); }
    void OnRandomShapes(const YOnClickParams&) { RandomizeShapes(); }
    void OnCancel(const YOnClickParams&);
    bool IsBaseLowest() const noexcept;

    YOkCancelButtonBar buttons_;
    YSignalGenerator* generator_;
    std::array<float, kMaxSteps> ownValues_{};
    float* values_;
    YValueInt countValue_;
    YValueIntWithSpecialValue0 quantizationValue_;
    YAxisRendererList stepAxis_;
    YAxisRendererList levelAxis_;
    YAxisRendererPercents percentAxis_;
    YStepSequencerGraph graph_;
    YControl* countControl_ = nullptr;
    YControl* quantizationControl_ = nullptr;
    uint8_t baseLowest_ = 0;
    std::array<std::unique_ptr<YBitmap>, kShapeCount> typeIcons_;
    std::array<YButton*, kShapeCount> typeButtons_{};
    Backup backup_;
    YStepSequencePresetManager presets_;
    // After the values, the graph and the icons they show, so they die first.
    YChild<YGraphEditor> editor_;
    YChild<YContainer> typePanel_;
    YChild<YContainer> settings_;
    YChild<YContainer> randomRow_;
};
