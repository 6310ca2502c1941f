// The tab set: its tabs, the selection, showing the pages, state, XML and help.
#include "gui/widgets/YTabSet.h"

#include <algorithm>
#include <climits>

#include "framework/core/YTranslation.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YWindow.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/control/xml/YXmlIntegers.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YPopupMenuPresenter.h"
#include "gui/widgets/YRepeaterButton.h"
#include "gui/widgets/YSpacer.h"

namespace
{
constexpr int32_t kHeaderSpacerSize = 6;
} // namespace

YTabSet::Button::Button(YControl* page, const YContent& caption) : page_(page), caption_(caption) {}

// Defined here because the header only forward-declares YWindow, and deleting popupWindow_ needs
// the complete type.
YTabSet::Button::~Button() = default;

YTabSet::YTabSet(YControl* parent, const YString& identifier, bool fitAllButtons) : YControl(parent, identifier)
{
    SetFitAllButtons(fitAllButtons);
    SetControlType(YControlType::TabSet);
    SetLayoutRatio(YPoint{GetLayoutRatio().x, 0});
    SetDefaultSizeByStyle();
    leftArrow_ = CreateArrow("Left", "lefttriangle");
    leftArrow_->GetPressEvent().AddHandler(this, &YTabSet::OnLeftArrow);
    MakeLayout<YLayoutLeft>().Add(*leftArrow_);
    rightArrow_ = CreateArrow("Right", "righttriangle");
    rightArrow_->GetPressEvent().AddHandler(this, &YTabSet::OnRightArrow);
    MakeLayout<YLayoutRight>().Add(*rightArrow_);
    // Runs once both arrow layouts exist, so that neither keeps a gap beside the tab area.
    for (int32_t i = 0; i < GetLayoutCount(); ++i)
        GetLayout(i)->SetLayoutSpace(0);
}

YTabSet::~YTabSet()
{
    // The menu's handler refers to this tab set.
    tabMenu_.reset();
}

YRepeaterButton* YTabSet::CreateArrow(const char* identifier, const char* icon)
{
    YContent content(std::make_unique<YContentData>());
    YContentData::ForChange(content).SetStdIcon(ParseStdIconName(icon));
    auto* arrow = &Make<YRepeaterButton>(identifier, content);
    arrow->EditFlags().useParentHelp = true;
    arrow->EditFlags().tabStop = false;
    // As wide as its icon needs, not as a standard button.
    arrow->EditFlags().exactWidth = true;
    // Shown once there are tabs to scroll.
    arrow->SetVisible(false);
    return arrow;
}

void YTabSet::SetFitAllButtons(bool on)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (fitAllButtons_ == on)
        return;
    fitAllButtons_ = on;
    // Before the window is realized only the flag is stored.
    if (GetRoot()->Flags().realized)
    {
        Actualise();
        Update();
    }
}

int32_t YTabSet::ClampIndex(int32_t index) const noexcept
{
    // The inner max keeps the upper bound from falling to -1 without tabs, which std::clamp does
    // not allow; the result is then 0. With three tabs, 7 becomes 2 and -1 becomes 0.
    return std::clamp(index, 0, std::max(GetTabCount() - 1, 0));
}

int32_t YTabSet::GetSelected() const noexcept
{
    // A bound integer belongs to the owner and can hold any number at any time, so it is limited
    // on each read and not written back.
    return ClampIndex(*selected_);
}

YTabSet::Button& YTabSet::AddTab(const YContent& caption, YControl* page)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // Must be read before the tab is appended, as it decides both the page's visibility and the
    // call below.
    const bool first = tabs_.empty();
    if (page)
        page->SetVisible(first);
    // Each tab is allocated separately, so the reference returned here, and those handed out
    // earlier, stay valid when the vector grows.
    tabs_.push_back(std::make_unique<Button>(page, caption));
    Button& tab = *tabs_.back();
    // Before the window is realized, later tabs need no pass of their own: their pages were hidden
    // above.
    if (first || GetRoot()->Flags().realized)
        Actualise();
    return tab;
}

YButton* YTabSet::AddHeaderButton(Button& tab, const YString& identifier, const YContent& caption, bool withSpacer)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (!tab.headerContainer_)
    {
        tab.headerContainer_ = &Make<YContainer>("Container");
        tab.headerContainer_->EditFlags().overlayControl = true;
        tab.headerLayout_ = &tab.headerContainer_->MakeLayout<YLayoutHorizontal>();
    }
    // The count is taken before the new button is added, so the first button gets no spacer even
    // when one is asked for.
    if (withSpacer && tab.headerLayout_->GetControlCount() > 0)
        tab.headerLayout_->Add(
            tab.headerContainer_->Make<YSpacer>(YString(), YSize{kHeaderSpacerSize, kHeaderSpacerSize}));
    auto* button = &tab.headerContainer_->Make<YButton>(identifier, caption);
    button->SetControlType(YControlType::NoBackground);
    button->SetDefaultSizeByStyle();
    // A horizontal ratio of 0 keeps the button at its natural width.
    button->SetLayoutRatio(YPoint{0, button->GetLayoutRatio().y});
    tab.headerLayout_->Add(*button);
    return button;
}

void YTabSet::SetSelected(const YIntLink& link, bool notify)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (tabs_.empty())
        return;
    // The index asked for, whichever form the link has; the own form returns to the number last
    // kept in ownSelected_.
    const int32_t value = link.target ? *link.target : link.set ? link.value : ownSelected_;
    const int32_t index = ClampIndex(value);
    // A tab living in its pop-up brings that forward, selected or not.
    if (tabs_[size_t(index)]->popupWindow_)
    {
        // This comes before the tests for an unchanged selection, so choosing the selected tab
        // again still raises its window. The selection and the binding stay as they were.
        ShowTabPopup(index);
        return;
    }
    int32_t* target = nullptr;
    if (link.target)
    {
        // The pointers are compared, not the numbers: binding the variable already in use does
        // nothing.
        if (selected_ == link.target)
            return;
        target = link.target;
    }
    else if (link.set)
    {
        if (*selected_ == link.value)
            return;
        target = selected_;
    }
    else
    {
        if (selected_ == &ownSelected_)
            return;
        target = &ownSelected_;
    }
    // The pointer moves before the write, so the limited index lands in the newly chosen variable
    // and the former one keeps its number. Binding an integer that holds 9 with four tabs writes 3
    // back into it.
    selected_ = target;
    *selected_ = index;
    {
        // The suspension covers only the page switch; its scope ends before the root is updated.
        YRealizedSuspension quiet(*this);
        Actualise();
    }
    GetRoot()->Update();
    // Posted last, when the index is stored and the pages are already switched.
    if (notify)
        FireNotify();
}

void YTabSet::Actualise()
{
    // UpdatePosition calls this method too, so a nested call returns at once instead of recursing
    // while pages are being shown and hidden.
    if (actualising_ > 0)
        return;
    ++actualising_;
    YGuardedVoid("YTabSet::Actualise",
                 [this]
                 {
                     YWindowLockGuard lock(*this, YERWLock::kWrite);
                     const int32_t selected = GetSelected();
                     if (!tabs_.empty())
                     {
                         // Hiding comes first, so the old page is gone before the new one appears.
                         // A page shared by two tabs also ends up visible when either is selected.
                         for (size_t i = 0; i < tabs_.size(); ++i)
                             if (YControl* page = tabs_[i]->page_; page && int32_t(i) != selected)
                                 page->SetVisible(false);
                         if (YControl* page = tabs_[size_t(selected)]->page_)
                             page->SetVisible(true);
                     }
                     // Without tabs the index passed here is 0.
                     ScrollTabIntoView(selected);
                     UpdateArrows();
                 });
    --actualising_;
}

void YTabSet::UpdatePosition()
{
    YControl::UpdatePosition();
    // Remembered before Actualise, which can change the arrows' visibility, to find out below
    // whether the tab area's width is still right.
    const bool arrowsShown = leftArrow_->Flags().visible;
    Actualise();
    // Called again because Actualise returns early when it is already running, and the arrows and
    // header buttons still need placing.
    UpdateArrows();
    // The arrows came or went: the tab area is placed again beside them.
    if (leftArrow_->Flags().visible != arrowsShown)
    {
        // Done once at most, so arrows that would come and go in turn cannot make this loop.
        YControl::UpdatePosition();
        UpdateArrows();
    }
    for (const auto& tab : tabs_)
        if (tab->page_ && tab->popupWindow_)
            tab->popupWindow_->Update();
}

void YTabSet::LoadFromXML(YXMLItem& element)
{
    YControl::LoadFromXML(element);
    int32_t fit = 0;
    // Only the low byte counts: 1 switches fitting on, 256 leaves it off. When the read fails, the
    // current setting stays.
    if (ReadXmlInteger(element, "fitallbuttons", INT32_MIN, INT32_MAX, fit))
        SetFitAllButtons((fit & 0xFF) != 0);
    YXMLItem* items = element.FindSubItem("items");
    if (!items)
    {
        element.AddSubItem("items");
        return;
    }
    const YXMLItemList& list = items->SubItems();
    for (int32_t i = 0; i < list.Count(); ++i)
    {
        YXMLItem& item = *list[i];
        if (YString::Compare(item.GetName(), "item") != 0)
            continue;
        YContent caption(std::make_unique<YContentData>());
        YContentData::LoadFromXML(caption, item);
        // Tabs read from XML have no page, so Actualise has nothing to show or hide for them.
        AddTab(caption, nullptr);
    }
}

bool YTabSet::SaveState(YXMLItem& element)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    YControl::SaveState(element);
    // Stores the limited index, not the raw number a bound integer may hold.
    SetAttributeInteger(element, "selected", GetSelected());
    return true;
}

void YTabSet::LoadState(YXMLItem& element)
{
    YControl::LoadState(element);
    // Starts from the current number, which serves as the default when no index is read.
    int32_t index = *selected_;
    ReadXmlInteger(element, "selected", INT32_MIN, INT32_MAX, index);
    // The tabs must exist by now, as SetSelected ignores the request without them. The value form
    // writes into the variable in use, so a bound integer stays bound. An index stored when there
    // were more tabs falls back to the last one: 5 becomes 2 with three tabs.
    SetSelected(YIntLink::Value(ClampIndex(index)), false);
}

void YTabSet::CollectHelpInfo(YXMLItem& element)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    YControl::CollectHelpInfo(element);
    element.SetAttribute("controlname", YTranslate("Tab-set"));
    element.SetAttribute("control",
                         YTranslate("Tab-set is typically used whereever there is too much to edit, but not enough "
                                    "space to fit. It can be also used to switch between possible alternatives."));
    // The table holds the untranslated texts; each is translated when help is collected, so the
    // static array does not fix one language.
    static const char* const kItems[] = {
        "<control>Left mouse button</control> selects a tab.",
        ("<control>Ctrl + Left mouse button or Right mouse button</control> displays the whole tab in a popup window. "
         "This comes handy when you want to have multiple tabs visible at the same time."),
        "<control>Left and right arrows</control> select neighboring tab.",
        "Click on one of the buttons on the border to scroll in the control and show currently invisible tabs.",
    };
    for (const char* item : kItems)
        element.AddSubItem("controlitem")->SetText(YTranslate(item));
}
