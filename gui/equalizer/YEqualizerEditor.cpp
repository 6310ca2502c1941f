/*
 * Assembles the equaliser's graph view from band points, region listening, two response curves and
 * areas, and keeps the filters and the settings window in step with edits. A band edit raises the
 * point-change event, which redesigns the filters, repaints and refreshes the window if one is
 * open. A right click on a band arrives through the menu event and opens that window. The graphs,
 * the window and the editor work on one borrowed equaliser, which must outlive them.
 */
#include "gui/equalizer/YEqualizerEditor.h"

#include "framework/core/YStringFormatter.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "gui/equalizer/YBandSettingsWindow.h"
#include "gui/equalizer/YEqualizerBandImages.h"

namespace
{
using Eq = YEqualizerBase;

constexpr int32_t kLevelLabelStep = 6; // dB

YString FormatGainLabel(const YGraphEditor& /*editor*/, double value)
{
    return YStringFormatter(YString("{+0.2} dB")).ArgDouble(value).GetText();
}
} // namespace

YEqualizerEditor::YEqualizerEditor(YControl* parent, const YString& identifier, YEqualizerBase& equalizer)
    : YGraphEditor(parent, identifier), equalizer_(equalizer), bandGraph_(equalizer),
      listenGraph_(equalizer), shapes_{std::make_unique<YEqualizerShapeGraph>(equalizer),
                                       std::make_unique<YEqualizerShapeGraph>(equalizer)},
      areasGraph_(equalizer.areas), frequencyAxis_(Eq::kMinX, Eq::kMaxX),
      levelAxis_(kLevelLabelStep, "dB", Eq::kMinGain, Eq::kMaxGain)
{
    // The set is static, so the pointer stays valid for the editor's whole life.
    bandGraph_.SetPointImages(&LoadBandPointImages(*this));
    bandGraph_.OnPointChange().AddHandler(this, &YEqualizerEditor::OnBandChanged);
    bandGraph_.OnPointMenu().AddHandler(this, &YEqualizerEditor::OnBandMenu);
    OnGenerateDoc().AddHandler(this, &YEqualizerEditor::DocumentBandSettingsWindow);
    // The band graph first: presses on bands never reach region listening.
    AddGraph(bandGraph_, true);
    AddGraph(listenGraph_, true);
    AddGraph(*shapes_[0], true);
    AddGraph(*shapes_[1], true);
    AddGraph(areasGraph_, true);
    // The listening graph is left out because it draws nothing. The casts give the list one
    // element type.
    for (YGraph* graph : {static_cast<YGraph*>(&bandGraph_), static_cast<YGraph*>(shapes_[0].get()),
                          static_cast<YGraph*>(shapes_[1].get()), static_cast<YGraph*>(&areasGraph_)})
        graph->SetFlag(YGraphFlag::OnTop, true);
    UpdateResponseCurveColors(true, false);

    SetRangeX(Eq::kMinX, Eq::kMaxX);
    SetRangeY(Eq::kMinGain, Eq::kMaxGain);
    SetLabelTexts(&FormatLogFrequencyLabel, &FormatGainLabel, &FormatGainLabel);
    SetRenderers(&frequencyAxis_, &levelAxis_, nullptr);
    if (YModule* module = GetModuleInstance())
        SetHelp(module->LoadDocumentation("E_EqGraph"));
}

YEqualizerEditor::~YEqualizerEditor()
{
    // The window has this editor as its parent and refers to the same equaliser, so it goes before
    // anything else is taken apart.
    bandWindow_.reset();
    // The graphs are members: take them off the list while the editor is whole.
    RemoveAllGraphs(true);
}

void YEqualizerEditor::UpdateResponseCurveColors(bool showCurve, bool twoCurves)
{
    YEqualizerShapeGraph& first = *shapes_[0];
    YEqualizerShapeGraph& second = *shapes_[1];
    first.SetVisible(showCurve);
    if (twoCurves)
    {
        first.SetOwnColor(YColor(0, 60, 120, 255));
        second.SetVisible(showCurve);
        second.SetOwnColor(YColor(0, 160, 0, 255));
        return;
    }
    YColor none = first.GetOwnColor();
    // Keeps the old red, green and blue; alpha 0 alone means that the curve has no colour of its
    // own.
    none.a = 0; // the style's shape colour
    first.SetOwnColor(none);
    second.SetVisible(false);
}

void YEqualizerEditor::ApplyBandEdit()
{
    // The filters come first, so that the repaint requested next shows the new response.
    equalizer_.UpdateFilters();
    RefreshEqualizerViews();
}

void YEqualizerEditor::RefreshEqualizerViews()
{
    Invalidate();
    if (bandWindow_)
        bandWindow_->RefreshValues();
}

void YEqualizerEditor::OpenBandSettings(int32_t band)
{
    // Closes the previous window before the range check, so there is at most one, and an index
    // such as -1 simply closes it.
    bandWindow_.reset();
    if (band < 0 || band >= Eq::kBandCount)
        return;
    bandWindow_ = std::make_unique<YBandSettingsWindow>(equalizer_, band, this);
    bandWindow_->ShowWindow();
}

void YEqualizerEditor::OnBandMenu(const YOnItemParams<int32_t>& params)
{
    OpenBandSettings(params.item);
}

void YEqualizerEditor::DocumentBandSettingsWindow(const YOnItemParams<YDocumentationContext*>& params)
{
    if (!params.item)
        return;
    // A temporary window on band 0, built to be documented and destroyed on return without
    // ShowWindow being called.
    YBandSettingsWindow window(equalizer_, 0, this);
    window.GenerateDoc(*params.item, YString(), -1);
}

void YEqualizerEditor::OnBandChanged(const YOnItemParams<int32_t>& /*params*/)
{
    // The band index isn't needed, since UpdateFilters takes no band.
    ApplyBandEdit();
}

YEqualizerEditor& SetupEqualizerEditor(YControl& parent, YEqualizerBase& equalizer)
{
    return parent.Make<YEqualizerEditor>("EqEditor", equalizer);
}
