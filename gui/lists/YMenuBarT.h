#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/YEvent.h"
#include "framework/values/YContent.h"
#include "gui/control/YControl.h"
#include "gui/lists/YListItemData.h"

template <class Menu>
class YMenuBarT;

// One entry of a menu bar: its caption and the menu it opens, or none for
// a command entry. The entry owns its menu when it was given as owned; a
// menu deleted elsewhere leaves the entry without a menu (a command entry
// from then on). GUI thread only.
template <class Menu>
class YMenuBarItemT
{
public:
    // An entry opening a menu its creator keeps (null: a command entry).
    YMenuBarItemT(const YContent& caption, Menu* menu, bool enabled = true);
    // An entry that owns its menu.
    YMenuBarItemT(const YContent& caption, std::unique_ptr<Menu> menu, bool enabled = true);
    YMenuBarItemT(const YMenuBarItemT&) = delete;
    YMenuBarItemT& operator=(const YMenuBarItemT&) = delete;
    // Deletes an owned menu.
    ~YMenuBarItemT();

    Menu* GetMenu() const noexcept { return menu_; }
    bool OwnsMenu() const noexcept { return ownedMenu_ != nullptr; }
    bool IsEnabled() const noexcept { return enabled_; }
    void SetEnabled(bool enabled) noexcept { enabled_ = enabled; }

    YContent content;
    // The caption's size as the last measuring found it.
    int32_t width = 0;
    int32_t height = 0;
    YListItemData data;
    // Posted with the entry (its address) as value when a command entry is clicked.
    YControlNotifyEvent event;

private:
    class ItemCorrector;

    // Hangs a corrector on the menu, which tells the entry when the menu goes.
    void WatchMenu();
    void OnMenuDeleted() noexcept;

    Menu* menu_ = nullptr;
    std::unique_ptr<Menu> ownedMenu_;
    bool enabled_ = true;
    ItemCorrector* corrector_ = nullptr; // owned by the menu's property table
};

// The notification of a menu bar: a row of an entry's menu was chosen (menu
// and row set), or a command entry was clicked (entry set).
template <class Menu>
struct YOnMenuParamsT
{
    YEventProcessor* processor = nullptr;
    YMenuBarT<Menu>* bar = nullptr;
    Menu* menu = nullptr;
    typename Menu::ItemType* row = nullptr;
    YMenuBarItemT<Menu>* entry = nullptr;
};

// A row of entries across a window. An entry opens its menu below itself,
// or is a command that fires at a click. While a menu is open ("menu mode"),
// the pointer and the arrow keys along the bar switch to the neighbouring
// entry's menu; choosing a row, or clicking a command entry, posts OnMenu.
// The menus are the bar's to show and hide: they report their closing to
// the bar (YMessageKind::MenuClosed).
//
// Threads: GUI thread only. Changes take the window lock for writing,
// queries for reading; OnMenu and the entries' events are posted and
// delivered later. The menus are windows with locks of their own.
template <class Menu>
class YMenuBarT : public YControl
{
public:
    using Item = YMenuBarItemT<Menu>;
    using MenuEvent = YEvent<YOnMenuParamsT<Menu>>;

    YMenuBarT(YControl* parent, const YString& identifier);
    // Hides the menus it shows, then deletes the entries.
    ~YMenuBarT() override;

    // Appends an entry; the bar owns it.
    void AddItem(std::unique_ptr<Item> entry);
    int32_t GetEntryCount() const noexcept { return int32_t(entries_.size()); }
    Item* GetEntry(int32_t index) const noexcept { return entries_[size_t(index)].get(); }
    bool IsValidEntry(int32_t index) const noexcept { return index >= 0 && index < GetEntryCount(); }
    // The highlighted entry, -1 when none.
    int32_t GetCurrentEntry() const noexcept { return currentEntry_; }
    bool IsMenuMode() const noexcept { return menuMode_; }

    // The first entry whose box holds the point (control coordinates), or -1.
    int32_t EntryAt(int32_t x, int32_t y);
    // An entry's box: the content rectangle's height, neighbours overlapping
    // by the style's overlap.
    YRect EntryRect(int32_t index);
    // Highlights an entry (-1: none); in menu mode its menu opens, the old
    // entry's closes.
    void SetCurrentEntry(int32_t index);
    void OpenEntryMenu(int32_t index);
    // Hides the entry's menu with every sub-menu open below it.
    void CloseEntryMenu(int32_t index);
    // Measures the captions (centred), taller captions that wrap taking
    // the height given.
    void MeasureEntries(int32_t height);

    void GetMinimalSize(int32_t& width, int32_t& height) override;
    void UpdatePosition() override;
    void Paint(YDrawer& drawer) override;
    int32_t ProcessMessage(const YControlMessage& message) override;
    YStdCursor GetCursorAt(YPoint point, YCursor*& cursor) override;
    // Paints an entry's caption into the rectangle in the draw state.
    virtual void PaintItem(YDrawer& drawer, int32_t index, const YRect& rect, uint8_t drawState);

    MenuEvent OnMenu;

private:
    struct Metrics
    {
        int32_t left = 0;
        int32_t right = 0;
        int32_t overlap = 0;
    };

    Metrics GetMetrics() const;
    void PaintEntry(YDrawer& drawer, int32_t index, const Metrics& metrics, bool pressed);
    // Return, Left and Right (both directions); false for other keys.
    bool ProcessArrowKey(const YControlMessage& message);
    void PressOrMove(const YControlMessage& message);
    void OnMenuClosed(const YControlMessage& message);
    // The window is the current entry's menu or one of its sub-menus.
    bool IsOpenMenuWindow(const YControl* window) const;

    std::vector<std::unique_ptr<Item>> entries_;
    int32_t currentEntry_ = -1;
    bool menuMode_ = false;
};
