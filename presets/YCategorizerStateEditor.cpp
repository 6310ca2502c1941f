// The category toggle buttons and the category filter with its item list.
#include "presets/YCategorizerStateEditor.h"

#include <algorithm>
#include <memory>

#include "framework/core/YException.h"
#include "framework/core/YPathName.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/lists/YListBox.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YStatic.h"

namespace
{
constexpr YPoint kContentBorders{8, 2};

// Labels and buttons both take their content from here, so the captions in a column share one left
// edge.
YContent LeftAlignedText(const YString& text)
{
    YContent content = YContent::FromText(text);
    YContentData& data = YContentData::ForChange(content);
    data.alignment = YPlacement::LeftCenter;
    data.SetBorders(kContentBorders);
    return content;
}
} // namespace

// Builds one column per category, a bold label above its buttons, and records each button in a
// grid by category and item. The other methods find a button, or the bit it stands for, through
// that grid alone.
YCategorizerStateEditor::YCategorizerStateEditor(YControl* parent, const YString& identifier, YCategorizer& categorizer,
                                                 YCategoryState* state)
    : YControl(parent, identifier), categorizer_(categorizer), state_(state)
{
    SetControlType(YControlType::Panel);
    // The button grid has a fixed size, so categories beyond it get no column.
    const int32_t categories = std::min(categorizer_.categories.Count(), kCategories);
    for (int32_t c = 0; c < categories; ++c)
    {
        const YCategorizer::Category& category = *categorizer_.categories[c];
        YContainer& column = Make<YContainer>(category.name);
        MakeLayout<YLayoutLeft>().Add(column);
        YLayoutTop& rows = column.MakeLayout<YLayoutTop>();
        YLabel& label = column.Make<YLabel>("Label", LeftAlignedText(category.name));
        label.SetFont(YStdFont::Bold);
        label.SetLayoutRatio(YPoint{100, label.GetLayoutRatio().y});
        rows.Add(label);
        // The least of the declared count, the captions and the grid's row size: five items with
        // three captions give three buttons.
        const int32_t items = std::min({category.itemCount, category.captions.Count(), kItems});
        for (int32_t i = 0; i < items; ++i)
        {
            YButton& button = column.Make<YButton>(category.captions[i], LeftAlignedText(category.captions[i]));
            button.SetShowBackground(false);
            button.SetLayoutRatio(YPoint{button.GetLayoutRatio().x, 0});
            button.GetPressEvent().AddHandler(this, &YCategorizerStateEditor::OnButtonClick);
            rows.Add(button);
            // The second index is also the item's bit in the category's mask.
            // UpdateCategoryButtons and OnButtonClick both depend on this.
            buttons_[size_t(c)][size_t(i)] = &button;
        }
        // Sets the buttons from the state without the change notice that Refresh would send.
        UpdateCategoryButtons(c);
    }
}

YCategorizerStateEditor::~YCategorizerStateEditor() = default;

// Null stands both for indices outside the grid and for places where no button was made.
YButton* YCategorizerStateEditor::GetButton(int32_t category, int32_t item) const noexcept
{
    if (category < 0 || category >= kCategories || item < 0 || item >= kItems)
        return nullptr;
    return buttons_[size_t(category)][size_t(item)];
}

void YCategorizerStateEditor::UpdateCategoryButtons(int32_t category)
{
    if (category < 0 || category >= kCategories)
        return;
    for (int32_t i = 0; i < kItems; ++i)
    {
        YButton* button = buttons_[size_t(category)][size_t(i)];
        if (!button)
            continue;
        button->SetEnabled(state_ != nullptr);
        // A mask of 5 switches on buttons 0 and 2. The state is tested first, so without one the
        // buttons are off and no mask is read.
        button->SetSwitched(state_ && ((state_->masks[category] >> i) & 1) != 0);
    }
}

// Updates all the buttons before it reports the change, so a handler finds them in line with the
// state.
void YCategorizerStateEditor::Refresh()
{
    for (int32_t c = 0; c < kCategories; ++c)
        UpdateCategoryButtons(c);
    ExecuteOnChange();
}

void YCategorizerStateEditor::OnButtonClick(const YOnClickParams& params)
{
    YGuardedVoid("YCategorizerStateEditor::OnButtonClick",
                 [&]
                 {
                     const YControl* button = GetClickSender(params);
                     if (!state_ || !button)
                         return;
                     // Looks for the sender in the grid, whose indices give the category and the
                     // bit to click.
                     for (int32_t c = 0; c < kCategories; ++c)
                         for (int32_t i = 0; i < kItems; ++i)
                             if (buttons_[size_t(c)][size_t(i)] == button)
                             {
                                 categorizer_.ClickCategoryItem(*state_, c, i);
                                 // The buttons are set again from the masks, not switched one by
                                 // one, so in a single-choice category the button chosen before
                                 // goes off as well.
                                 Refresh();
                                 return;
                             }
                 });
}

// The state handed to the base class serves as the filter here, so the category buttons edit what
// the list is filtered by.
YCategorizerItemSelector::YCategorizerItemSelector(YControl* parent, const YString& identifier,
                                                   YCategorizer& categorizer, YCategoryState* filter)
    : YCategorizerStateEditor(parent, identifier, categorizer, filter)
{
    list_.Make(*this, "ListBox");
    list_->SetControlType(YControlType::NoBackground);
    SetClientControl(list_.Get());
    list_->GetLeftClickEvent().AddHandler(this, &YCategorizerItemSelector::OnListClick);
    // A single and a double click lead to the same notification; a receiver asks
    // GetSelectedItemName for the item.
    list_->GetLeftDoubleClickEvent().AddHandler(this, &YCategorizerItemSelector::OnListClick);
}

YCategorizerItemSelector::~YCategorizerItemSelector() = default;

void YCategorizerItemSelector::OnListClick(const YOnClickParams&)
{
    notifyEvent_.CallHandlers(MakeNotifyParams(this));
}

void YCategorizerItemSelector::Refresh()
{
    // The base call sets the buttons and reports the change first, so handlers of that change run
    // while the list still has its old rows.
    YCategorizerStateEditor::Refresh();
    YGuardedVoid("YCategorizerItemSelector::Actualise",
                 [&]
                 {
                     // Without a filter the list keeps the rows it has.
                     if (!state_)
                         return;
                     categorizer_.FilterCategorizedItems(state_->masks);
                     auto rows = std::make_unique<YListBox::ItemList>();
                     for (YCategorizer::Item* item : categorizer_.items)
                     {
                         if (!item->visible)
                             continue;
                         auto row =
                             std::make_unique<YListBoxItem>(YContent::FromText(YFile::ExtractFileTitle(item->name)));
                         // The row stores the address of the categorizer's item, since its text is
                         // only the title. The address holds only while the item exists, so the
                         // list must be refreshed before it is used again after an item was
                         // removed.
                         row->data.SetValue(reinterpret_cast<intptr_t>(item));
                         rows->Add(std::move(row));
                     }
                     list_->SetItemList(std::move(rows));
                     list_->Repaint();
                 });
}

// Filters and fills the list anew at each position update, which also brings in items saved since
// the last refresh.
void YCategorizerItemSelector::UpdatePosition()
{
    YCategorizerStateEditor::UpdatePosition();
    Refresh();
}

// Searches by title, since the rows show no more than that. A name that the filter hides is not
// found, and the selection stays as it is.
void YCategorizerItemSelector::SelectItem(const YString& name)
{
    const int32_t row = list_->FindItemByText(YFile::ExtractFileTitle(name));
    if (row >= 0)
        list_->SetSelection(row, false);
}

YString YCategorizerItemSelector::GetSelectedItemName() const
{
    const int32_t row = list_->GetCurrentIndex();
    // No valid current row gives an empty name.
    if (!list_->IsValidIndex(row))
        return YString();
    const YListItemData& data = list_->GetItem(row)->data;
    // Only a row of this kind holds an item's address; reading another kind as a pointer would be
    // invalid.
    if (data.GetKind() != YListItemData::Value)
        return YString();
    return reinterpret_cast<const YCategorizer::Item*>(data.GetValue())->name;
}
