/*
 * Builds value controls in layers: the bare function makes the control, the labelled one adds a
 * label beside it, and the general one handles knobs itself and passes other kinds to the labelled
 * one. The binding is moved down this chain, so a caller's binding is used up by the call.
 */
#include "gui/widgets/YValueControlCreation.h"

#include "gui/control/layout/YLayoutGrid.h"
#include "gui/widgets/YDialogBuilding.h"
#include "gui/widgets/YKnob.h"
#include "gui/widgets/YTracker.h"
#include "gui/widgets/YValueButton.h"

YControl* CreateValueControlBare(YControl& parent, YValueControlKind kind, const YString& identifier,
                                 YValueBinding value, bool buttonLook)
{
    switch (kind)
    {
    case YValueControlKind::Tracker:
        return &parent.Make<YTracker>(identifier, std::move(value), YValueBinding());
    // A knob kind ends up here too, so a real YKnob comes only from CreateValueControl.
    case YValueControlKind::Knob:
    case YValueControlKind::ValueButton:
        return &parent.Make<YValueButton>(identifier, std::move(value), buttonLook);
    }
    // A kind outside the enumeration, such as 3, arrives with the binding unmoved, so a value it
    // owns is deleted with the parameter.
    return nullptr;
}

YControl* CreateValueControlWithLabel(YControl& parent, YValueControlKind kind, const YContent& label,
                                      const YString& identifier, YValueBinding value, bool buttonLook)
{
    YControl* control = CreateValueControlBare(parent, kind, identifier, std::move(value), buttonLook);
    if (control)
        CreateLabelledControl(parent, label, *control);
    return control;
}

YControl* CreateValueControl(YControl& parent, YValueControlKind kind, const YContent& label, const YString& identifier,
                             YValueBinding value, bool buttonLook)
{
    if (kind != YValueControlKind::Knob)
        return CreateValueControlWithLabel(parent, kind, label, identifier, std::move(value), buttonLook);
    auto& knob = parent.Make<YKnob>(identifier, std::move(value));
    knob.SetLabel(label);
    YLayout* layout = parent.GetLayoutCount() > 0 ? parent.GetLayout(parent.GetLayoutCount() - 1)
                                                  : &parent.MakeLayout<YLayoutGrid>(2, 0);
    layout->Add(knob);
    layout->SetSpan(knob, 2, true);
    return &knob;
}
