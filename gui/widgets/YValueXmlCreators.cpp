/*
 * Fills the XML loader with one row per element name, pairing the name with a control type and,
 * except for the zoomer, a function that makes the control on a given parent. The controls start
 * with an empty identifier, and those that show text or a value start with empty content or their
 * own defaults. The functions capture nothing, so they hold no state between calls.
 */
#include "gui/widgets/YValueXmlCreators.h"

#include "gui/control/xml/YXmlCreators.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YKnob.h"
#include "gui/widgets/YProgressBar.h"
#include "gui/widgets/YRepeaterButton.h"
#include "gui/widgets/YScrollBar.h"
#include "gui/widgets/YSplitter.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/YSwitcher.h"
#include "gui/widgets/YTracker.h"
#include "gui/widgets/YValueButton.h"
#include "gui/widgets/YZoomer.h"

namespace
{
// The empty text content the descriptions start from: one line, vertically centred.
YContent EmptyLine()
{
    return YContent::FromText(YString(), YContentRecord::kPlainTextFormat);
}
} // namespace

void RegisterValueControlXmlCreators(YControl::YXmlLoader& loader)
{
    // The unary plus turns the lambda into a plain function pointer, which works only while it
    // captures nothing.
    RegisterXmlControl<YStatic>(
        loader, "static", +[](YControl& parent) { return &parent.Make<YStatic>(YString(), EmptyLine(), false); });
    RegisterXmlControl<YLabel>(
        loader, "label", +[](YControl& parent) { return &parent.Make<YLabel>(YString(), EmptyLine()); });
    RegisterXmlControl<YProgressBar>(
        loader, "progressbar", +[](YControl& parent) { return &parent.Make<YProgressBar>(YString(), 0, 100); });
    RegisterXmlControl<YButton>(
        loader, "button",
        +[](YControl& parent) {
            // The button starts from the cleared text format, unlike the other text controls here,
            // which share EmptyLine.
            return &parent.Make<YButton>(YString(), YContent::FromText(YString(), YContentRecord::kClearedTextFormat));
        });
    RegisterXmlControl<YRepeaterButton>(
        loader, "repeaterbutton",
        +[](YControl& parent) { return &parent.Make<YRepeaterButton>(YString(), EmptyLine()); });
    // The check box gets a link of its own, so it has a state before anything outside is bound.
    RegisterXmlControl<YCheckBox>(
        loader, "checkbox",
        +[](YControl& parent) { return &parent.Make<YCheckBox>(YString(), EmptyLine(), YByteLink::Own()); });
    RegisterXmlControl<YSwitcher>(
        loader, "switcher",
        +[](YControl& parent) { return &parent.Make<YSwitcher>(YString(), YValueBinding(), true); });
    // Both bindings are empty: there is no value to edit yet, and without a maximum the tracker is
    // a plain slider, not an interval one.
    RegisterXmlControl<YTracker>(
        loader, "tracker",
        +[](YControl& parent) { return &parent.Make<YTracker>(YString(), YValueBinding(), YValueBinding()); });
    RegisterXmlControl<YKnob>(
        loader, "knob", +[](YControl& parent) { return &parent.Make<YKnob>(YString(), YValueBinding()); });
    RegisterXmlControl<YRotator>(
        loader, "rotator", +[](YControl& parent) { return &parent.Make<YRotator>(YString(), YValueBinding()); });
    // False selects the edit field's face, so a button look has to come from code that constructs
    // the control directly.
    RegisterXmlControl<YValueButton>(
        loader, "valuebutton",
        +[](YControl& parent) { return &parent.Make<YValueButton>(YString(), YValueBinding(), false); });
    RegisterXmlControl<YScrollBar>(
        loader, "scrollbar",
        +[](YControl& parent)
        { return &parent.Make<YScrollBar>(YString(), YOrientation::Vertical, 0, 100, 0, 10, 1); });
    // No function is passed for this row, so making the control is left to the registration
    // template.
    RegisterXmlControl<YZoomer>(loader, "zoomer");
    RegisterXmlControl<YSplitter>(
        loader, "splitter", +[](YControl& parent) { return &parent.Make<YSplitter>(YString(), false); });
}
