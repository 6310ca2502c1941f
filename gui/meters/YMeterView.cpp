/*
 * Builds and runs the popup menus of meter views and sets the starting values of newly made parts.
 * ShowMenu fills a menu through AddMenuItems, and the close handler passes the chosen id to
 * OnMenuCommand. The ConfigureParts overrides run from CreateParts, before the block owns the
 * parts.
 */
#include "gui/meters/YMeterView.h"

#include "gui/control/YControl.h"
#include "gui/lists/YMenu.h"
#include "gui/meters/YMeterViewMenu.h"

YMeters::YView::YView() = default;

YMeters::YView::~YView() = default;

void YMeters::YView::ShowMenu(YControl& owner)
{
    // Kept in a member because the menu outlives this call, and OnMenuClosed reads the choice from
    // it.
    menu_ = std::make_unique<YMenu>();
    AddMenuItems(*menu_);
    if (menu_->GetCount() == 0)
        return;
    menu_->GetCloseEvent().AddHandler(this, &YView::OnMenuClosed);
    menu_->ShowModalNoWait(&owner);
}

void YMeters::YView::OnMeterNotify(const YOnNotifyParams& /*params*/)
{
    if (YControl* owner = GetMenuOwner())
        ShowMenu(*owner);
}

void YMeters::YView::OnMenuClosed(const YOnNotifyParams& /*params*/)
{
    if (menu_ && menu_->GetChosenId() >= 0)
        OnMenuCommand(int32_t(menu_->GetChosenId()));
}

void YMeterViewSaturation::ConfigureParts(Source& source, Meter& meter, TimeGraph& /*timeGraph*/)
{
    source.SetFloor(1.0f);
    meter.bandBound1 = 0.25;
    meter.bandBound2 = 0.5;
}

void YMeterViewGainReduction::ConfigureParts(Source& source, Meter& meter, TimeGraph& timeGraph)
{
    timeGraph.SetDrawingStyle(TimeGraph::kThinLineDrawingStyle);
    source.SetFloor(1.0f);
    meter.bandBound1 = 0.25;
    meter.bandBound2 = 0.5;
}

void YMeterViewGain::ConfigureParts(Source& source, Meter& meter, TimeGraph& /*timeGraph*/)
{
    source.SetRange(low_, high_);
    // The 0 dB position on the source's scale: with -48 to +48 this is 48 / 96 = 0.5. The two
    // bounds must differ.
    source.SetFloor(float((0.0 - low_) / (high_ - low_)));
    meter.threeColorRanges = true;
}

void YMeterViewStereo::ConfigureParts(Source& source, Meter& meter, TimeGraph& /*timeGraph*/)
{
    source.SetPrefiltering(prefilteringByDefault_);
    meter.twoColorRanges = false;
    meter.threeColorRanges = true;
    meter.bandBound1 = 0.5;
    meter.bandBound2 = 0.75;
}

void YMeterViewStereo::AddMenuItems(YMenu& menu) const
{
    const Source* source = GetSource();
    AppendMeterMenuRows(menu,
                        {{"Loudness prefiltering", "EBU standard prefiltering simulating human loudness perception",
                          kPrefilteringCommand, source && source->GetPrefiltering()}});
}

bool YMeterViewStereo::OnMenuCommand(int32_t id)
{
    if (id != kPrefilteringCommand)
        return false;
    if (Source* source = GetSource())
        source->SetPrefiltering(!source->GetPrefiltering());
    // Counts as handled even without a source, so a compound view does not pass the id on to its
    // second member.
    return true;
}
