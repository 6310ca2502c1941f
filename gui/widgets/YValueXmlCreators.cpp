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
    RegisterXmlControl<YStatic>(
        loader, "static", +[](YControl& parent) { return new YStatic(&parent, YString(), EmptyLine(), false); });
    RegisterXmlControl<YLabel>(
        loader, "label", +[](YControl& parent) { return new YLabel(&parent, YString(), EmptyLine()); });
    RegisterXmlControl<YProgressBar>(
        loader, "progressbar", +[](YControl& parent) { return new YProgressBar(&parent, YString(), 0, 100); });
    RegisterXmlControl<YButton>(
        loader, "button",
        +[](YControl& parent)
        { return new YButton(&parent, YString(), YContent::FromText(YString(), YContentRecord::kClearedTextFormat)); });
    RegisterXmlControl<YRepeaterButton>(
        loader, "repeaterbutton",
        +[](YControl& parent) { return new YRepeaterButton(&parent, YString(), EmptyLine()); });
    RegisterXmlControl<YCheckBox>(
        loader, "checkbox",
        +[](YControl& parent) { return new YCheckBox(&parent, YString(), EmptyLine(), YByteLink::Own()); });
    RegisterXmlControl<YSwitcher>(
        loader, "switcher", +[](YControl& parent) { return new YSwitcher(&parent, YString(), nullptr, false, true); });
    RegisterXmlControl<YTracker>(
        loader, "tracker",
        +[](YControl& parent) { return new YTracker(&parent, YString(), nullptr, false, nullptr, false); });
    RegisterXmlControl<YKnob>(
        loader, "knob", +[](YControl& parent) { return new YKnob(&parent, YString(), nullptr, false); });
    RegisterXmlControl<YRotator>(
        loader, "rotator", +[](YControl& parent) { return new YRotator(&parent, YString(), nullptr, false); });
    RegisterXmlControl<YValueButton>(
        loader, "valuebutton",
        +[](YControl& parent) { return new YValueButton(&parent, YString(), nullptr, false, false); });
    RegisterXmlControl<YScrollBar>(
        loader, "scrollbar",
        +[](YControl& parent) { return new YScrollBar(&parent, YString(), YScrollBar::kVertical, 0, 100, 0, 10, 1); });
    RegisterXmlControl<YZoomer>(loader, "zoomer");
    RegisterXmlControl<YSplitter>(
        loader, "splitter", +[](YControl& parent) { return new YSplitter(&parent, YString(), false); });
}
