/*
 * Turns two percentage knobs into a blend of the plug-in's slots. The constructor builds the knobs
 * and keeps plain pointers to their values. Open begins the morph in the plug-in and sets the
 * knobs to a starting corner; after that a knob's change event sends both positions to MorphSlots,
 * and the release that ends a drag closes the gestures.
 */
#include "plugin/shell/YMorphWindow.h"

#include <memory>

#include "framework/core/YTranslation.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControlMessage.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/widgets/YKnob.h"
#include "plugin/adapter/YTarovineStudiosAudioEffectPlugin.h"

namespace
{
// Slots A-D sit at the corners; the knobs run from A to B and from A to C.
constexpr int32_t kCornerCount = 4;

// The knobs show the way from one corner to the other in percent.
constexpr double kFullWay = 100.0;

// Gives back both parts: the control through knob, and its value as the result. The knob owns the
// value, so the reference must not be used after the knob is gone.
YValueDouble& AddMorphKnob(YControl& window, YLayout& row, const char* identifier, const char* label, YKnob*& knob)
{
    auto value = std::make_unique<YValueDouble>(YValueLink<double>::Initial(0.0), 0.0, kFullWay);
    YXMLItem definition("value");
    definition.SetAttribute("default", "0");
    definition.SetAttribute("format", "{0.0}%");
    value->LoadDefinition(definition);
    // Taken before the move below empties the pointer; the value itself stays where it is.
    YValueDouble& kept = *value;
    knob = &window.Make<YKnob>(identifier, YValueBinding::Own(std::move(value)));
    knob->SetLabel(YContent::FromText(YTranslate(label)));
    row.Add(*knob);
    return kept;
}
} // namespace

YMorphWindow::YMorphWindow(YTarovineStudiosAudioEffectPlugin& plugin, YControl* owner)
    : YWindow(owner, "Morphing", YTranslate("Morphing"), 1), plugin_(plugin)
{
    if (YModule* module = GetModuleInstance())
        SetHelp(module->LoadDocumentation("F_AHMorphing"));
    YLayout& row = MakeLayout<YLayoutHorizontal>();
    x_ = &AddMorphKnob(*this, row, "horizontal", "A-B / C-D", horizontal_);
    y_ = &AddMorphKnob(*this, row, "vertical", "A-C / B-D", vertical_);
    for (YKnob* knob : {horizontal_, vertical_})
        knob->GetChangeEvent().AddHandler(this, &YMorphWindow::OnPointMoved);
}

void YMorphWindow::Open()
{
    // Comes first, so the live settings are kept in their slot before a knob can blend over them.
    plugin_.BeginMorphing();
    const int32_t slot = plugin_.GetCurrentSlot();
    // The remainder is the column and the quotient the row: slot 1 (B) gives 1 and 0, slot 2 (C)
    // gives 0 and 1, slot 3 (D) gives 1 and 1.
    if (slot < kCornerCount)
        ShowPoint(slot % 2, slot / 2);
    else
        ShowPoint(0.0, 0.0);
    ShowWindow();
    ActivateWindow();
}

void YMorphWindow::ShowPoint(double x, double y)
{
    // The range here is 0 to 1, so 1 stands for 100 percent on the knob. The values are set
    // directly, and the knobs are then repainted by hand.
    x_->SetNormalized(x);
    y_->SetNormalized(y);
    horizontal_->Repaint();
    vertical_->Repaint();
}

int32_t YMorphWindow::PreProcessMessage(YControl* child, const YControlMessage& message)
{
    // The knob sees the release after this, and moves nothing with it.
    const bool release = message.kind == YMessageKind::LeftUp || message.kind == YMessageKind::MiddleUp;
    // Asked while the drag is still on. A release with neither knob being dragged ends no gesture.
    if (release && (horizontal_->IsDragging() || vertical_->IsDragging()))
        plugin_.EndMorphGestures();
    // The message goes on in either case, so the knob can finish its own drag.
    return YWindow::PreProcessMessage(child, message);
}

void YMorphWindow::OnPointMoved(const YOnNotifyParams& /*params*/)
{
    // Both positions are sent whichever knob moved: knobs at 25 and 50 percent give 0.25 and 0.5.
    plugin_.MorphSlots(x_->GetValue() / kFullWay, y_->GetValue() / kFullWay);
}
