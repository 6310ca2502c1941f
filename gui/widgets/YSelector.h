#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/YFlagEnum.h"
#include "framework/values/YContent.h"
#include "gui/widgets/YControlValue.h"
#include "gui/widgets/YStateLink.h"

// A row (or grid) of mutually exclusive choices, each a content shown
// centred in its cell, of which one is selected. A click picks a choice, Left
// and Right step through them. With a value bound, the choices are the
// value's items and the selection is its current item; otherwise the caller
// adds the choices and reads the selection. The selected index is an
// integer of the selector's own or one the caller binds (YIntLink); it is
// limited to the choices unless the unclamped option is set.
//
// Threads: GUI thread only. Adding and clearing choices, the cell geometry
// and state loading take the window lock; so does SetSelected (re-entrant,
// so callers that hold it may call it).
// A selector's options.
enum class YSelectorOption : uint8_t
{
    None = 0,
    Grid = 0x10,              // rows of Columns() choices
    GradientHighlight = 0x20, // the selection in a mirrored gradient
    BackgroundAlways = 0x40,  // the translucent background also without the focus
    Unclamped = 0x80,         // a new selection is not limited to the choices
};
template <>
inline constexpr bool kIsFlagEnum<YSelectorOption> = true;

class YSelector : public YControlValue
{
public:
    // With a value, its items become the choices (the value is owned when
    // asked). Options: the gradient highlight only.
    YSelector(YControl* parent, const YString& identifier, YValueBinding value);
    ~YSelector() override;

    // Set by the code that creates the selector.
    YSelectorOption& Options() noexcept { return options_; }
    // Choices per row in grid mode (values below 1 count as 1).
    int32_t& Columns() noexcept { return columns_; }

    int32_t GetChoiceCount() const noexcept { return int32_t(choices_.size()); }
    const YContent& GetChoice(int32_t index) const { return choices_.at(size_t(index)); }
    // The integer in use.
    int32_t GetSelected() const noexcept { return *selected_; }
    // The choice under the pointer, -1 for none.
    int32_t GetHotChoice() const noexcept { return hot_; }

    // Appends a private copy of the content, centred in its cell.
    void AddItem(const YContent& content);
    // Deletes the choices; the selection becomes 0 without notification.
    void ClearItems();
    // One choice per item of the value, then its current item is selected.
    void LoadChoicesFromValue(YValue& value);
    // The cell of a choice in control coordinates; (0, 0, -1, -1) outside
    // the choices.
    YRect GetItemRect(int32_t index);
    // The first choice whose cell holds the point (control coordinates), or -1.
    int32_t GetItemAt(YPoint point);
    // Resolves the link (a value, a bound integer, the own integer again),
    // limits the selection, writes it into a bound value, repaints and, with
    // notify, posts the change notification. Nothing when nothing changes.
    void SetSelected(const YIntLink& link, bool notify);

    // The choices of the new value (deleting an owned previous one).
    void SetValue(YValueBinding value) override;
    // The base's, then the selection follows a bound value's item.
    void Repaint() override;

    void GetMinimalSize(int32_t& width, int32_t& height) override;
    YGrowFlag GetLayoutFlags() override;
    void UpdatePosition() override;
    void Paint(YDrawer& drawer) override;
    int32_t ProcessMessage(const YControlMessage& message) override;
    YStdCursor GetCursorAt(YPoint point, YCursor*& cursor) override;
    // "selected" with the selected index; without it the value's state loads.
    bool SaveState(YXMLItem& element) override;
    void LoadState(YXMLItem& element) override;

private:
    int32_t ColumnCount() const noexcept;
    int32_t ClampIndex(int32_t index) const noexcept;
    void SetHotChoice(int32_t index);

    std::vector<YContent> choices_;
    int32_t ownSelected_ = 0;
    int32_t* selected_ = &ownSelected_;
    int32_t hot_ = -1;
    int32_t columns_ = 1;
    YSelectorOption options_ = YSelectorOption::GradientHighlight;
};
