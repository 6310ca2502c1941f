/*
 * Adds ready-made rows to a control under its write lock: a pair of closing buttons, or a label
 * and control side by side in a grid. Both create their parts inside the control and then place
 * them in a layout. Labelled controls share the parent's last layout, so repeated calls fill one
 * grid, provided no other layout is appended between them.
 */
#include "gui/widgets/YDialogBuilding.h"

#include "framework/core/YException.h"
#include "gui/control/YControl.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YStatic.h"

namespace
{
constexpr int32_t kOkButtonHeight = 24;
constexpr YStdIcon kOkIcon = 49;
constexpr YStdIcon kCancelIcon = 50;

YContent StdIconContent(YStdIcon icon)
{
    YContent content(std::make_unique<YContentData>());
    YContentData::ForChange(content).SetStdIcon(icon);
    return content;
}
} // namespace

void AddOkCancelButtons(YControl& control, bool noDefault)
{
    YWindowLockGuard lock(control, YERWLock::kWrite);
    auto* row = &control.MakeLayout<YLayoutBottom>();
    // The new layout is appended last, so it has to be moved. This also leaves an existing grid in
    // last place, where CreateLabelledControl looks for it.
    control.MoveLayout(control.GetLayoutCount() - 1, 0);

    auto* ok = &control.Make<YButton>("buttonok", StdIconContent(kOkIcon));
    ok->SetMinimalClientSize(YSize{ok->GetMinimalClientSize().width, kOkButtonHeight});
    ok->SetModalResult(YModalValue::Ok);
    if (!noDefault)
        ok->SetDefault();
    row->Add(*ok);

    auto* cancel = &control.Make<YButton>("buttoncancel", StdIconContent(kCancelIcon));
    cancel->SetModalResult(YModalValue::Cancel);
    if (!noDefault)
        cancel->SetDefault();
    row->Add(*cancel);
}

YLabel* CreateLabelledControl(YControl& parent, const YContent& label, YControl& control)
{
    YWindowLockGuard lock(parent, YERWLock::kWrite);
    YLayout* layout = parent.GetLayoutCount() > 0 ? parent.GetLayout(parent.GetLayoutCount() - 1)
                                                  : &parent.MakeLayout<YLayoutGrid>(2, 0);
    auto* grid = dynamic_cast<YLayoutGrid*>(layout);
    // Thrown before the label is made, so a parent with the wrong layout gains no stray label.
    if (!grid)
        YThrowUntranslated("The last layout of a labelled control's parent must be a grid.");
    YString identifier = control.GetIdentifier();
    identifier.AppendText("Label");
    auto* text = &parent.Make<YLabel>(identifier, label);
    text->SetLayoutPlacement(YPlacement::LeftCenter);
    // The label takes no share of spare width; the ratio of 100 given to the control below lets it
    // have that space, while its vertical ratio is kept.
    text->SetLayoutRatio(YPoint{0, 0});
    // The label must be added before the control, since the grid has two columns and the order of
    // adding decides which comes first.
    grid->Add(*text);
    control.SetLayoutRatio(YPoint{100, control.GetLayoutRatio().y});
    control.SetLinkedControl(text);
    grid->Add(control);
    return text;
}
