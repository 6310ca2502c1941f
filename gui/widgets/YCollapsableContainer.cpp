#include "gui/widgets/YCollapsableContainer.h"

#include <algorithm>

#include "framework/core/YTranslation.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YSplitter.h"

namespace
{
YContent IconContent(const char* icon)
{
    YContent content(std::make_unique<YContentData>());
    YContentData::ForChange(content).SetStdIcon(ParseStdIconName(icon));
    return content;
}
} // namespace

YCollapsableContainer::YCollapsableContainer(YControl* parent, const YString& identifier, YSide side, int32_t icon)
    : YContainer(parent, identifier), horizontal_(icon < 2)
{
    container_ = &Make<YContainer>("Container");
    button_ = YButton::ConstructWithContent(this, "Collapse", IconContent(horizontal_ ? "collapseh" : "collapse"), this,
                                            &YCollapsableContainer::OnCollapseButton);
    button_->SetHelp(YTranslate("<name><img icon=collapse> Collapse button</name> minimizes or enlarges the panel to "
                                "save space for other editors."));
    buttonLayout_ = &MakeLayout<YLayoutSide>(YSide(std::clamp(int32_t(side), 0, 3)));
    ApplyState();
}

void YCollapsableContainer::OnCollapseButton(const YOnClickParams&)
{
    Toggle();
}

void YCollapsableContainer::ApplyState()
{
    YRealizedSuspension suspended(*this);
    if (YLayout* holder = button_->GetOwningLayout())
        holder->Remove(*button_);
    const bool collapsed = state_.Get();
    container_->SetVisible(!collapsed);
    if (collapsed)
    {
        if (collapsed != applied_)
        {
            SetMinimalSizeValue(YSize{1, 1});
            SetSizeValue(YSize{1, 1});
        }
        SetClientControl(button_);
    }
    else
    {
        SetClientControl(container_);
        buttonLayout_->Add(*button_);
    }
    applied_ = collapsed;
    if (splitter_)
    {
        if (splitter_->SetCellExpanded(cellColumn_, cellRow_, !collapsed))
            splitter_->SetCellWeightsFromControl(*this);
    }
    else if (ratiosSaved_)
        SetLayoutRatio(collapsed ? collapsedRatios_ : expandedRatios_);
}

void YCollapsableContainer::SetCollapsedLink(const YBoolLink& link)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (state_.Apply(link) || state_.Get() != applied_)
        ApplyState();
}

void YCollapsableContainer::PlaceInSplitter(YSplitter& splitter, int32_t column, int32_t row)
{
    splitter.SetCellControl(column, row, this);
    splitter_ = &splitter;
    cellColumn_ = column;
    cellRow_ = row;
}

void YCollapsableContainer::Toggle()
{
    YControl& window = *GetRoot();
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        state_.Set(!state_.Get());
        YSize size = window.GetSize();
        {
            YRealizedSuspension suspended(window);
            const YSize before = window.GetMinimalSize();
            ApplyState();
            if (shrinkWindow_ && state_.Get())
            {
                YSize shrink = sizeDelta_;
                if (shrink.width < 0 || shrink.height < 0)
                {
                    window.PerformLayout();
                    const YSize after = window.GetMinimalSize();
                    shrink = YSize{std::max(0, before.width - after.width), std::max(0, before.height - after.height)};
                }
                size = YSize{std::max(0, size.width - shrink.width), std::max(0, size.height - shrink.height)};
                window.SetSizeValue(size);
            }
        }
        window.ResetAutoSizes();
        window.EditFlags().laidOut = false;
        window.Update();
        if (!state_.Get())
        {
            const YSize grown = window.GetSize();
            sizeDelta_ = YSize{std::max(0, grown.width - size.width), std::max(0, grown.height - size.height)};
        }
    }
    FireNotify();
}

void YCollapsableContainer::PrepareLayout()
{
    if (!ratiosSaved_)
    {
        expandedRatios_ = collapsedRatios_ = GetLayoutRatio();
        (horizontal_ ? collapsedRatios_.x : collapsedRatios_.y) = 0;
        ratiosSaved_ = true;
    }
    ApplyState();
}

void YCollapsableContainer::Repaint()
{
    if (applied_ != state_.Get())
        ApplyState();
}

void YCollapsableContainer::PrepareGenerateDoc()
{
    YContainer::PrepareGenerateDoc();
    SetCollapsedLink(YBoolLink::Value(false));
}
