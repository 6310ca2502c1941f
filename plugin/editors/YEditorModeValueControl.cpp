/*
 * Builds one value control for the given editor mode and returns it as its common base, so callers
 * need not know which kind they got.
 */
#include "plugin/editors/YEditorModeValueControl.h"

#include "gui/widgets/YDialogBuilding.h"
#include "gui/widgets/YKnob.h"
#include "gui/widgets/YTracker.h"
#include "gui/widgets/YValueButton.h"

YControlValue& MakeEditorModeValueControl(YControl& parent, YWindows::EditorMode mode, const YContent& caption,
                                          const char* identifier, std::unique_ptr<YValue> value,
                                          const std::function<void(YKnob&)>& placeKnob)
{
    switch (mode)
    {
    case YWindows::EditorMode::Sliders:
    {
        // Just one case runs, so the value is moved once, into the control made there.
        auto& tracker = parent.Make<YTracker>(identifier, YValueBinding::Own(std::move(value)), YValueBinding());
        CreateLabelledControl(parent, caption, tracker);
        return tracker;
    }
    case YWindows::EditorMode::Knobs:
    {
        // The knob carries the caption itself, so no separate label is made as in the other two
        // cases.
        auto& knob = parent.Make<YKnob>(identifier, YValueBinding::Own(std::move(value)));
        knob.SetLabel(caption);
        placeKnob(knob);
        return knob;
    }
    // Any mode other than the two above ends here.
    default:
    {
        auto& button = parent.Make<YValueButton>(identifier, YValueBinding::Own(std::move(value)), true);
        CreateLabelledControl(parent, caption, button);
        return button;
    }
    }
}
