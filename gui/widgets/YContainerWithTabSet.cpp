/*
 * Stacks a tab selector above a container whose switch layout holds the pages. AddPage registers a
 * page with both the layout and the tab set, and a tab change travels from the tab set through
 * OnTabSetChanged to the panel's own change notification. GenerateDoc drives the same tab set to
 * bring up the pages one after another.
 */
#include "gui/widgets/YContainerWithTabSet.h"

#include "framework/core/YTranslation.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutSwitch.h"

YContainerWithTabSet::YContainerType::YContainerType(YControl* parent, YContainerWithTabSet& owner,
                                                     const YString& identifier)
    : YPanel(parent, identifier, true), owner_(owner)
{
}

void YContainerWithTabSet::YContainerType::GenerateDoc(YDocumentationContext& context)
{
    YTabSet& tabs = owner_.GetTabSet();
    for (int32_t i = 0; i < tabs.GetTabCount(); ++i)
    {
        // The tab must be selected and brought up to date before its page is captured. Tabs
        // without a page are skipped, and the last tab stays selected afterwards.
        tabs.SetSelected(YIntLink::Value(i), true);
        tabs.Actualise();
        if (YControl* page = tabs.GetTab(i).GetPage())
            page->GenerateDocScreenshot(context, "#", -1);
    }
}

YContainerWithTabSet::YContainerWithTabSet(YControl* parent, const YString& identifier, bool asPanel, bool pagesAsPanel)
    : YPanel(parent, identifier, asPanel)
{
    auto* column = &MakeLayout<YLayoutVertical>();
    tabSet_ = &Make<YTabSet>(identifier, true);
    tabSet_->SetPopupsAllowed(true);
    tabSet_->SetLayoutRatio(YPoint{tabSet_->GetLayoutRatio().x, 0});
    tabSet_->SetHelp(YTranslate("<name>Tab selector</name> switches between subsections."));
    column->Add(*tabSet_);

    // The container's identifier derives from the panel's: "Options" gives "OptionsPanel".
    YString pagesName = identifier;
    pagesName.AppendText("Panel");
    pages_ = &Make<YContainerType>(*this, pagesName);
    pages_->SetControlType(pagesAsPanel ? YControlType::Panel : YControlType::Empty);
    pages_->SetDefaultSizeByStyle();
    column->Add(*pages_);
    pageSwitch_ = &pages_->MakeLayout<YLayoutSwitch>();

    tabSet_->GetChangeEvent().AddHandler(this, &YContainerWithTabSet::OnTabSetChanged);
}

YTabSet::Button& YContainerWithTabSet::AddPage(const YContent& caption, YControl* page)
{
    // A null page still gets its tab but takes no place in the switch layout.
    if (page)
        pageSwitch_->Add(*page);
    return tabSet_->AddTab(caption, page);
}

void YContainerWithTabSet::OnTabSetChanged(const YOnNotifyParams& /*params*/)
{
    ExecuteOnChange();
}
