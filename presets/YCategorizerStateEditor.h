#pragma once

#include <array>
#include <cstdint>

#include "framework/core/YEvent.h"
#include "gui/control/YChild.h"
#include "gui/control/YControl.h"
#include "gui/control/YControlEventParams.h"
#include "gui/lists/YListBox.h"
#include "presets/YCategorizer.h"

class YButton;

// One column of toggle buttons per category of a categorizer, showing and
// changing a category state that belongs to the caller (null: every button
// disabled). A click changes the state at once, then Refresh fires the
// change notification. The categorizer and the state must outlive the
// editor. GUI thread only.
class YCategorizerStateEditor : public YControl
{
public:
    YCategorizerStateEditor(YControl* parent, const YString& identifier, YCategorizer& categorizer,
                            YCategoryState* state);
    ~YCategorizerStateEditor() override;

    // The category's buttons show their bits (disabled without a state).
    void UpdateCategoryButtons(int32_t category);
    // Every category's buttons, then the change notification.
    virtual void Refresh();
    // The toggle button of an item, or null.
    YButton* GetButton(int32_t category, int32_t item) const noexcept;

protected:
    YCategorizer& categorizer_;
    YCategoryState* state_;

private:
    void OnButtonClick(const YOnClickParams& params);

    static constexpr int32_t kCategories = YCategoryState::kMaxCategories;
    static constexpr int32_t kItems = YCategorizer::kMaxCategoryItems;
    // Children, by category and item.
    std::array<std::array<YButton*, kItems>, kCategories> buttons_{};
};

// A state editor used as a category filter, beside a list ("ListBox") of
// the categorizer's items that pass it, each shown by its title. Clicks
// and double-clicks on the list fire the notify event. GUI thread only.
class YCategorizerItemSelector : public YCategorizerStateEditor
{
public:
    YCategorizerItemSelector(YControl* parent, const YString& identifier, YCategorizer& categorizer,
                             YCategoryState* filter);
    ~YCategorizerItemSelector() override;

    // The buttons, then the list filled again from the filtered items.
    void Refresh() override;
    // Selects the first row showing the name's title (folder and extension
    // left out, case and accents ignored), silently; none: nothing changes.
    void SelectItem(const YString& name);
    // The name of the selected row's item; empty without a selection.
    YString GetSelectedItemName() const;
    YListBox& GetList() const noexcept { return *list_; }
    YEvent<YOnNotifyParams>& GetNotifyEvent() noexcept { return notifyEvent_; }

    // The base placement, then Refresh.
    void UpdatePosition() override;

private:
    void OnListClick(const YOnClickParams& params);

    YEvent<YOnNotifyParams> notifyEvent_;
    // After the event its clicks fire, so it dies first.
    YChild<YListBox> list_;
};
