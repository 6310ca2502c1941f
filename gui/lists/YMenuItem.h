#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YString.h"
#include "framework/values/YContent.h"
#include "gui/control/YControl.h"
#include "gui/control/YListItemFlags.h"
#include "gui/control/content/YGuiEnumerations.h"
#include "gui/lists/YListItemData.h"

class YBitmap;
class YMenu;
class YMenuCore;

// A row of a pop-up menu: what it shows (an icon column beside a text
// column, or a content of the caller's), the id the menu reports when the
// row is chosen, an optional sub-menu and the flag byte the list-box
// template reads (enabled, check state, selection mark). A builder disables
// a row by clearing YListItemFlag::Enabled after construction; on/off
// settings show as the icons "checkboxon" and "checkboxoff".
//
// The row owns its sub-menu only when it was given as owned, and its
// attached data as YListItemData says. GUI thread only.
class YMenuItem
{
public:
    static constexpr YStdIcon kNoIcon = -1;

    // A bold text over a description; both are rich text as given (a "<p>"
    // in the description starts a further paragraph).
    YMenuItem(const YString& text, const YString& description, YStdIcon icon, int64_t id);
    // A text shown as written, markup characters included.
    static std::unique_ptr<YMenuItem> YMenuItemText(const YString& text, YStdIcon icon, int64_t id);
    // A text (rich text as given) beside the caller's bitmap, which is not
    // copied and must outlive the row.
    static std::unique_ptr<YMenuItem> YMenuItemBitmap(const YString& text, const YBitmap& bitmap, int64_t id);
    // An existing content, shared and shown unchanged.
    static std::unique_ptr<YMenuItem> YMenuItemContent(const YContent& content, int64_t id);

    YMenuItem(const YMenuItem&) = delete;
    YMenuItem& operator=(const YMenuItem&) = delete;
    // Deletes an owned sub-menu.
    virtual ~YMenuItem();

    // Menu rows are not identified by a text: saved states keep nothing of them.
    YString GetText() const { return YString(); }
    YContent GetContent() const { return content; }

    YMenu* GetSubMenu() const noexcept { return subMenu_; }
    // The same as the menus' common part.
    YMenuCore* GetSubMenuCore() const noexcept;
    bool OwnsSubMenu() const noexcept { return ownedSubMenu_ != nullptr; }
    // A sub-menu its creator keeps owning and must not delete while the row
    // exists (null: none); a sub-menu the row owned goes.
    void SetSubMenu(YMenu* menu);
    // The row owns the sub-menu from now on; one it owned before goes.
    void SetOwnedSubMenu(std::unique_ptr<YMenu> menu);
    bool IsEnabled() const noexcept { return HasAnyFlag(flags, YListItemFlag::Enabled); }
    void SetEnabled(bool enabled) noexcept { flags = WithFlag(flags, YListItemFlag::Enabled, enabled); }

    YListItemFlag flags = YListItemFlag::NewRow;
    int64_t id = 0;
    YContent content;
    // Posted with the row (its address) as value when the row is chosen.
    YControlNotifyEvent event;
    YListItemData data;

protected:
    // Shares the content as it is.
    YMenuItem(const YContent& content, int64_t id);

private:
    YMenu* subMenu_ = nullptr;
    std::unique_ptr<YMenu> ownedSubMenu_;
};

// The row of the combo edit's drop-down: its text as one plain line (no
// icon column, not bold), with a copy of the text that the edit takes back
// when the row is chosen. Its id is 0.
class YComboEditMenuItem : public YMenuItem
{
public:
    explicit YComboEditMenuItem(const YString& text);

    YString text;
};

// The row of an event's value: the row itself.
inline YMenuItem* GetNotifiedMenuItem(const YOnNotifyParams& params) noexcept
{
    return reinterpret_cast<YMenuItem*>(intptr_t(params.value));
}
