/*
 * Puts a piano and a tuning knob into a text prompt and converts between keys and frequency text.
 * OnKey turns a clicked key into text, ShowTextOnPiano turns the text into a marked key, and both
 * use the current tuning_.
 */
#include "gui/widgets/YFrequencyTextEditorPiano.h"

#include <algorithm>
#include <cmath>

#include "framework/core/YTranslation.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YEditTextDialog.h"
#include "gui/widgets/YKnob.h"
#include "gui/widgets/YPiano.h"

YValueFrequencyTextEditorPiano::YValueFrequencyTextEditorPiano(YControl* parent, YEditTextDialog& prompt)
    : YContainer(parent, "NoteToFrequency"), prompt_(prompt),
      tuning_(YValueLink<double>::Initial(kReferenceFrequency), 400.0, 480.0)
{
    piano_ = &Make<YPiano>("Piano", false);
    SetClientControl(piano_);
    piano_->changeEvent.AddHandler(this, &YValueFrequencyTextEditorPiano::OnKey);
    // Needs piano_ and tuning_, but not the knob, which is made afterwards.
    ShowTextOnPiano();
    knob_ = &Make<YKnob>("Tuning", YValueBinding::To(tuning_));
    knob_->SetLabel(YContent::FromText(YTranslate("Tuning")));
    knob_->SetLayoutRatio(YPoint{knob_->GetLayoutRatio().x, 0});
    MakeLayout<YLayoutLeft>().Add(*knob_);
    prompt.GetContainer().MakeLayout<YLayoutTop>().Add(*this);
    prompt.GetContainer().Update();
}

int32_t YValueFrequencyTextEditorPiano::FrequencyTextToNote(const YString& text, double tuning)
{
    double hertz = YString::ToDouble(text);
    if (text.FindNoCase("kHz") >= 0)
        hertz *= 1000.0;
    // Limiting before the logarithm keeps its argument positive: a text of 0 counts as 20 Hz and
    // gives note 15 at 440 Hz.
    hertz = std::clamp(hertz, 20.0, 20000.0);
    // Twelve notes to the octave, counted from the reference note: 880 Hz at a tuning of 440 gives
    // 12 * 1 + 69 = 81.
    const double n = 12.0 * std::log(hertz / tuning) / std::log(2.0) + kReferenceNote;
    const double whole = std::trunc(n);
    const int32_t note = int32_t(whole) + (n - whole >= 0.5 ? 1 : 0);
    return std::clamp(note, 0, 127);
}

void YValueFrequencyTextEditorPiano::OnKey(const YOnNotifyParams& /*params*/)
{
    const int32_t key = piano_->GetCurrentNote();
    // The inverse of FrequencyTextToNote: key 81 at 440 Hz gives 880, written as "880.0000".
    const double hertz = tuning_.GetValue() * std::pow(2.0, (key - kReferenceNote) / 12.0);
    prompt_.GetEditor().SetText(YString::Printf("%.04f", hertz));
}

void YValueFrequencyTextEditorPiano::ShowTextOnPiano()
{
    const int32_t key = FrequencyTextToNote(prompt_.GetEditor().GetText(), tuning_.GetValue());
    piano_->SetCurrentNote(YIntLink::Value(key));
    piano_->ScrollToNote(key);
    piano_->EditFlags().enableSaveState = false;
}

void YValueFrequencyTextEditorPiano::LoadState(YXMLItem& element)
{
    // Comes first because it restores the tuning that the text's key is computed with.
    YContainer::LoadState(element);
    ShowTextOnPiano();
}

bool AddFrequencyTextEditor(YEditTextDialog& prompt, const YValue& value)
{
    const std::optional<YHertzRange> range = value.GetHertzRange();
    if (!range || !range->ReachesAudibleBand())
        return false;
    // The result can be dropped, since the constructor adds the new panel to the container's
    // layout itself.
    prompt.GetContainer().Make<YValueFrequencyTextEditorPiano>(prompt);
    return true;
}
