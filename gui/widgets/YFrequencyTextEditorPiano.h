#pragma once

#include "framework/values/YValueFrequency.h"
#include "gui/widgets/YPanel.h"

class YEditTextDialog;
class YKnob;
class YPiano;

// The frequency editor a frequency value adds to its text prompt: a piano
// ("Piano", the editor's client control, scrolled by a bar) and a "Tuning"
// knob (the frequency of A4, note 69: 440 Hz at first, 400 to 480 Hz) in a
// panel "NoteToFrequency" at the top of the prompt's extras container.
// Clicking a key writes its frequency into the prompt's first editor, with
// four decimals; the key nearest to the editor's text is marked when the
// editor is built and after its state (the tuning) is loaded, not while
// the user types. The piano's own state is never restored over the text.
//
// Threads: GUI thread only.
class YValueFrequencyTextEditorPiano : public YContainer
{
public:
    static constexpr double kReferenceFrequency = 440.0;
    static constexpr int32_t kReferenceNote = 69;

    // Built into the prompt's extras container, which owns it from then on.
    // The parent is the prompt's container.
    YValueFrequencyTextEditorPiano(YControl* parent, YEditTextDialog& prompt);

    // The note nearest to a frequency at a tuning: the text's leading number
    // (times 1000 when it contains "kHz"), limited to 20 ... 20000 Hz; a
    // half note and more rounds up; limited to 0 ... 127.
    static int32_t FrequencyTextToNote(const YString& text, double tuning);

    // The piano's key was clicked: its frequency goes into the editor.
    void OnKey(const YOnNotifyParams& params);
    // Marks the key of the editor's text and scrolls it into view.
    void ShowTextOnPiano();
    // The sub-controls' states (the tuning), then the key of the text.
    void LoadState(YXMLItem& element) override;

    YPiano& GetPiano() const noexcept { return *piano_; }
    YKnob& GetTuningKnob() const noexcept { return *knob_; }
    double GetTuning() const noexcept { return tuning_.GetValue(); }

private:
    YEditTextDialog& prompt_;
    YValueFrequency tuning_;
    YPiano* piano_;
    YKnob* knob_;
};

// Adds the editor to a value's text prompt when the value is a frequency
// whose range reaches into the audible band; true when it was added.
bool AddFrequencyTextEditor(YEditTextDialog& prompt, const YValue& value);
