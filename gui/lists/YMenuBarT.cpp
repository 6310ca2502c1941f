// The menu bar: its entries, their geometry and painting, the current
// entry with its menu, and the mouse, keys and menu reports that move it.
#include "gui/lists/YMenuBarT.h"

#include <algorithm>

#include "framework/module/YGlobalEventProcessor.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/YDrawerUsingStyle.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutMath.h"
#include "gui/lists/YMenu.h"
#include "gui/lists/YPaintStateGuard.h"

// ---- Entries ------------------------------------------------------------------------

// Lives in the menu's property table: when the menu goes, whoever deletes
// it, the entry forgets it.
template <class Menu>
class YMenuBarItemT<Menu>::ItemCorrector final : public YObject
{
public:
    // Keeps the entry's address, so the entry must stay where it is. The bar holds its entries
    // through pointers, so growing the vector does not move them.
    explicit ItemCorrector(YMenuBarItemT& entry) noexcept : entry_(&entry) {}
    ~ItemCorrector() override
    {
        // Runs while the menu is being destroyed, so the entry may drop its pointers here but must
        // not call the menu.
        if (entry_)
            entry_->OnMenuDeleted();
    }
    // For an entry that dies before a menu it does not own; without this the destructor would
    // later call a deleted entry.
    void Forget() noexcept { entry_ = nullptr; }

private:
    YMenuBarItemT* entry_;
};

namespace
{
constexpr uint32_t kCorrectorTag = MakePropertyTag("YbIC");
} // namespace

template <class Menu>
YMenuBarItemT<Menu>::YMenuBarItemT(const YContent& caption, Menu* menu, bool enabled)
    : content(caption), menu_(menu), enabled_(enabled)
{
    WatchMenu();
}

// In the class, menu_ must be declared before ownedMenu_: members are initialised in declaration
// order, and menu.get() has to run before the pointer is moved from.
template <class Menu>
YMenuBarItemT<Menu>::YMenuBarItemT(const YContent& caption, std::unique_ptr<Menu> menu, bool enabled)
    : content(caption), menu_(menu.get()), ownedMenu_(std::move(menu)), enabled_(enabled)
{
    WatchMenu();
}

template <class Menu>
YMenuBarItemT<Menu>::~YMenuBarItemT()
{
    // reset() empties the pointer before it deletes the menu, so the release() in OnMenuDeleted,
    // which runs inside that deletion, finds null and the menu is deleted once. Doing it in the
    // body means the entry's members still exist when the corrector clears them.
    if (ownedMenu_)
        ownedMenu_.reset(); // its corrector tells this entry
    else if (corrector_)
        corrector_->Forget();
}

template <class Menu>
void YMenuBarItemT<Menu>::WatchMenu()
{
    if (!menu_)
        return;
    auto corrector = std::make_unique<ItemCorrector>(*this);
    // Taken before the move empties the unique_ptr. The menu owns the corrector; the entry keeps
    // this plain pointer, and only if the insertion succeeded, to be able to call Forget().
    ItemCorrector* watching = corrector.get();
    if (menu_->Properties().InsertOwned(kCorrectorTag, std::move(corrector)))
        corrector_ = watching;
}

template <class Menu>
void YMenuBarItemT<Menu>::OnMenuDeleted() noexcept
{
    // An owned menu deleted by someone else must not be deleted again.
    (void)ownedMenu_.release();
    menu_ = nullptr;
    corrector_ = nullptr;
}

// ---- The bar ----------------------------------------------------------------------------

template <class Menu>
YMenuBarT<Menu>::YMenuBarT(YControl* parent, const YString& identifier) : YControl(parent, identifier)
{
    SetControlType(YControlType::MenuBar);
    SetLayoutRatio(YPoint{GetLayoutRatio().x, 0});
    EditFlags().hotLook = true;
    EditFlags().pressedLook = true;
    SetDefaultSizeByStyle();
}

template <class Menu>
YMenuBarT<Menu>::~YMenuBarT()
{
    // A menu that outlives the bar no longer reports to it.
    for (const auto& entry : entries_)
        if (Menu* menu = entry->GetMenu(); menu && menu->GetOwnerControl() == this)
        {
            // Only menus whose owner is still this bar get here; one that has another owner by now
            // is left alone. Sub-menus close before the menu that opened them, and the owner is
            // dropped last.
            menu->OpenSubMenu(nullptr, -1);
            menu->HideWindow();
            menu->PrepareForOwnerControl(nullptr);
        }
}

template <class Menu>
void YMenuBarT<Menu>::AddItem(std::unique_ptr<Item> entry)
{
    // Nothing is measured here. The entry's width, which EntryRect depends on, is filled in by
    // MeasureEntries when GetMinimalSize or UpdatePosition runs.
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    entries_.push_back(std::move(entry));
}

template <class Menu>
typename YMenuBarT<Menu>::Metrics YMenuBarT<Menu>::GetMetrics() const
{
    // Asked of the style on each call, so no stored copy has to follow a change of style.
    YStyle& style = GetStyle();
    return Metrics{style.GetMetric(YStdSize::MenuBarLeftSize), style.GetMetric(YStdSize::MenuBarRightSize),
                   style.GetMetric(YStdSize::MenuBarOverlapSize)};
}

// ---- Geometry -------------------------------------------------------------------------------

template <class Menu>
void YMenuBarT<Menu>::MeasureEntries(int32_t height)
{
    YDrawerUsingStyle<YDrawer> drawer(*this, GetStyle());
    for (const auto& entry : entries_)
    {
        YContentData& data = YContentData::ForChange(entry->content);
        data.alignment = YPlacement::CenterCenter;
        int32_t w = 0;
        int32_t h = 0;
        data.GetSize(entry->content, drawer, w, h);
        // A multi-line caption lower than the bar takes the width it needs at the full height, but
        // never less than its natural width. In a height of 20, a caption of 40 by 14 that needs
        // 55 at that height becomes 55 by 20.
        if (h < height && data.IsMultiLine(entry->content))
        {
            w = std::max(w, data.GetWidthForHeight(entry->content, drawer, height));
            h = height;
        }
        entry->width = w;
        entry->height = h;
    }
}

// The height is read as well as written: it comes in as the height to measure for and goes out as
// that of the tallest entry.
template <class Menu>
void YMenuBarT<Menu>::GetMinimalSize(int32_t& width, int32_t& height)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    // Without this return an empty bar would get the width of one overlap, since the count minus
    // one is -1 below.
    if (entries_.empty())
    {
        width = 0;
        height = 0;
        return;
    }
    MeasureEntries(height);
    const Metrics m = GetMetrics();
    // Neighbours share one overlap, so n entries have n - 1 of them. With margins of 6 and 6, an
    // overlap of 2 and widths 30, 40 and 50: -4 + 42 + 52 + 62 = 152. The sum is kept in 64 bits
    // and brought into range at the end.
    int64_t total = -int64_t(GetEntryCount() - 1) * m.overlap;
    int32_t tallest = 0;
    for (const auto& entry : entries_)
    {
        total += int64_t(m.left) + m.right + entry->width;
        tallest = std::max(tallest, entry->height);
    }
    width = Saturate32(total);
    height = tallest;
}

template <class Menu>
void YMenuBarT<Menu>::UpdatePosition()
{
    YControl::UpdatePosition();
    YWindowLockGuard lock(*this, YERWLock::kRead);
    // GetMinimalSize may have measured for another height, so the entries are measured again for
    // the height the bar really has.
    MeasureEntries(GetSize().height);
}

template <class Menu>
YRect YMenuBarT<Menu>::EntryRect(int32_t index)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    if (!IsValidEntry(index))
        return kEmptyRect;
    const Metrics m = GetMetrics();
    const YRect content = GetContentRect();
    int64_t left = content.left;
    for (int32_t k = 0; k < index; ++k)
        left += int64_t(m.left) + m.right + entries_[size_t(k)]->width - m.overlap;
    // The right edge is inclusive, hence the -1. With content starting at 0, margins of 6 and 6,
    // an overlap of 2 and widths 30 and 40, entry 0 covers 0 to 41 and entry 1 covers 40 to 91.
    const int64_t right = left + m.left + m.right + entries_[size_t(index)]->width - 1;
    return YRect{Saturate32(left), content.top, Saturate32(right), content.bottom};
}

template <class Menu>
int32_t YMenuBarT<Menu>::EntryAt(int32_t x, int32_t y)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    // Columns shared by two entries go to the left one, as the search stops at the first hit.
    for (int32_t i = 0; i < GetEntryCount(); ++i)
        if (RectContainsPoint(EntryRect(i), YPoint{x, y}))
            return i;
    return -1;
}

// ---- Painting ---------------------------------------------------------------------------------

template <class Menu>
void YMenuBarT<Menu>::Paint(YDrawer& drawer)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const Metrics m = GetMetrics();
    for (int32_t i = 0; i < GetEntryCount(); ++i)
        if (i != currentEntry_)
            PaintEntry(drawer, i, m, false);
    // The current entry last: it covers its share of the overlaps.
    if (IsValidEntry(currentEntry_))
        PaintEntry(drawer, currentEntry_, m, true);
}

template <class Menu>
void YMenuBarT<Menu>::PaintEntry(YDrawer& drawer, int32_t index, const Metrics& m, bool pressed)
{
    const YRect box = EntryRect(index);
    const YRect content = GetContentRect();
    // The background takes the full height of the bar, while the caption keeps to the content's
    // top and bottom. Sideways, whatever runs past the content is cut off.
    const YRect clip{std::max(box.left, content.left), 0, std::min(box.right, content.right), GetSize().height - 1};
    if (clip.IsEmpty())
        return;
    YDrawer::ClipRectGuard guard(drawer);
    guard.IntersectClipRect(clip);
    if (guard.IsEmpty())
        return;
    GetStyle().PaintMenuBarItem(*this, drawer, clip, pressed, entries_[size_t(index)]->IsEnabled());
    // The caption is placed in the uncut box, so an entry cut off at the edge shows part of its
    // caption instead of squeezing it into the space left.
    PaintItem(drawer, index, YRect{box.left + m.left, box.top, box.right - m.right, box.bottom}, GetDrawState());
}

template <class Menu>
void YMenuBarT<Menu>::PaintItem(YDrawer& drawer, int32_t index, const YRect& rect, uint8_t drawState)
{
    // Captions can be painted only through a styled drawer; with any other the entry shows just
    // its background.
    YStyledDrawer* styled = drawer.GetStyledDrawer();
    if (!styled || !IsValidEntry(index))
        return;
    YPaintStateGuard state(drawer, drawState);
    YContent& caption = entries_[size_t(index)]->content;
    YContentData::Of(caption).Paint(caption, *styled, rect);
}

template <class Menu>
YStdCursor YMenuBarT<Menu>::GetCursorAt(YPoint point, YCursor*& cursor)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const int32_t index = EntryAt(point.x, point.y);
    if (IsValidEntry(index) && entries_[size_t(index)]->IsEnabled())
        return YStdCursor::Link;
    return YControl::GetCursorAt(point, cursor);
}

// ---- The current entry and its menu -------------------------------------------------------

template <class Menu>
void YMenuBarT<Menu>::SetCurrentEntry(int32_t index)
{
    // The index may be -1 for no entry; the two menu functions ignore invalid ones. Callers set
    // menuMode_ beforehand, because it decides what happens: in menu mode the new entry's menu
    // opens, otherwise only the highlight moves.
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // Out of menu mode the menu is closed even when the index stays the same; OnMenuClosed relies
    // on this.
    if (index != currentEntry_ || !menuMode_)
        CloseEntryMenu(currentEntry_);
    if (index != currentEntry_)
    {
        currentEntry_ = index;
        Invalidate();
        FireNotify();
    }
    OpenEntryMenu(index);
}

template <class Menu>
void YMenuBarT<Menu>::OpenEntryMenu(int32_t index)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    if (!menuMode_ || !IsValidEntry(index) || !entries_[size_t(index)]->IsEnabled())
        return;
    Menu* menu = entries_[size_t(index)]->GetMenu();
    if (!menu)
        return;
    // The order matters: the style is taken over before the size is computed, the size is needed
    // to fit the menu into the screen, and the owner is set before the menu shows, so that it
    // reports its closing to this bar.
    menu->InheritStyle(*this);
    menu->ComputeSizeFromLayouts();
    // Below the entry, its left edges level.
    const YPoint bar = GetScreenPosition();
    menu->MoveIntoScreen(YPoint{bar.x + EntryRect(index).left, bar.y + GetSize().height});
    menu->PrepareForOwnerControl(this);
    menu->ShowWindow();
    menu->ActivateWindow();
    menu->UpdateWindow();
}

// Only hides the menu; the object stays with its entry for the next opening.
template <class Menu>
void YMenuBarT<Menu>::CloseEntryMenu(int32_t index)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    if (!IsValidEntry(index) || !entries_[size_t(index)]->IsEnabled())
        return;
    if (Menu* menu = entries_[size_t(index)]->GetMenu())
    {
        menu->OpenSubMenu(nullptr, -1);
        menu->HideWindow();
    }
}

template <class Menu>
bool YMenuBarT<Menu>::IsOpenMenuWindow(const YControl* window) const
{
    if (!window || !IsValidEntry(currentEntry_))
        return false;
    // Follows the chain of opened sub-menus, so a window at any depth below the entry's menu
    // counts.
    for (const YMenuCore* menu = entries_[size_t(currentEntry_)]->GetMenu(); menu; menu = menu->GetOpenedSubMenu())
        if (menu == window)
            return true;
    return false;
}

// ---- Messages --------------------------------------------------------------------------------------

template <class Menu>
int32_t YMenuBarT<Menu>::ProcessMessage(const YControlMessage& message)
{
    switch (message.kind)
    {
    case YMessageKind::LeftDown:
    case YMessageKind::MouseMove:
        PressOrMove(message);
        return 1;
    case YMessageKind::MouseLeave:
        // With the focus or in menu mode, the highlight outlives the pointer leaving the bar.
        if (!IsFocused() && !menuMode_)
            SetCurrentEntry(-1);
        return YControl::ProcessMessage(message);
    case YMessageKind::KeyDown:
    case YMessageKind::KeyUp:
        if (ProcessArrowKey(message))
            return 1;
        [[fallthrough]];
    case YMessageKind::Character:
    case YMessageKind::FocusGained:
        // Reached by focus, characters and keys that ProcessArrowKey left alone: the arrow keys
        // then have an entry to start from.
        if (currentEntry_ == -1)
            SetCurrentEntry(0);
        return YControl::ProcessMessage(message);
    case YMessageKind::FocusLost:
        // The keyboard going to the bar's own menu keeps it open.
        if (!IsOpenMenuWindow(message.window))
            SetCurrentEntry(-1);
        return YControl::ProcessMessage(message);
    case YMessageKind::MenuClosed:
        OnMenuClosed(message);
        return 1;
    default:
        return YControl::ProcessMessage(message);
    }
}

template <class Menu>
bool YMenuBarT<Menu>::ProcessArrowKey(const YControlMessage& message)
{
    // Releases of the keys handled here are consumed too, but only the press acts.
    const bool press = message.kind == YMessageKind::KeyDown;
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const int32_t last = GetEntryCount() - 1;
    switch (message.key)
    {
    case YKeyCode::Return:
        if (press)
        {
            // Set first, as OpenEntryMenu does nothing outside menu mode.
            menuMode_ = true;
            OpenEntryMenu(currentEntry_);
        }
        return true;
    // The index stops at the ends instead of wrapping: with three entries, Right from 2 stays at 2
    // and Left from 0 stays at 0. From -1 both keys lead to 0. In menu mode the neighbour's menu
    // opens at once.
    case YKeyCode::Right:
        if (press)
            SetCurrentEntry(std::max(std::min(currentEntry_ + 1, last), 0));
        return true;
    case YKeyCode::Left:
        if (press)
            SetCurrentEntry(std::max(std::min(currentEntry_ - 1, last), 0));
        return true;
    default:
        return false;
    }
}

template <class Menu>
void YMenuBarT<Menu>::PressOrMove(const YControlMessage& message)
{
    const YRect content = GetContentRect();
    // Only the horizontal place counts: a pointer dragged down from an entry stays with it.
    const int32_t index = EntryAt(GetLocalPoint(message).x, content.top + (content.bottom - content.top) / 2);
    const bool press = message.kind == YMessageKind::LeftDown;
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // A press toggles menu mode and a move leaves it as it is, so after one press, gliding along
    // the bar opens one menu after another. It must change before SetCurrentEntry below reads it.
    if (press)
        menuMode_ = !menuMode_;
    // An entry without a menu is a command: the press is reported through the entry's own event
    // and the bar's OnMenu.
    if (press && IsValidEntry(index) && !entries_[size_t(index)]->GetMenu())
    {
        Item* entry = entries_[size_t(index)].get();
        YOnNotifyParams clicked;
        // The entry's plain address, without ownership: a receiver can use it only while the entry
        // exists.
        clicked.value = int64_t(reinterpret_cast<intptr_t>(entry));
        entry->event.Post(GetGlobalEventProcessor(), clicked);
        YOnMenuParamsT<Menu> params;
        params.bar = this;
        params.entry = entry;
        OnMenu.Post(GetGlobalEventProcessor(), params);
        // An index of -1 opens no menu even with menu mode still on, so the mode can be cleared
        // afterwards.
        SetCurrentEntry(-1);
        menuMode_ = false;
        return;
    }
    SetCurrentEntry(index);
}

template <class Menu>
void YMenuBarT<Menu>::OnMenuClosed(const YControlMessage& message)
{
    {
        // Held for this block only, so that this guard is gone before ActivateWindow runs below.
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        // Cleared before SetCurrentEntry, which would otherwise open the menu again.
        menuMode_ = false;
        if (message.flag == uint8_t(YModalValue::Cancel))
            SetCurrentEntry(currentEntry_); // hides the menu, keeps the entry highlighted
        else
        {
            YOnMenuParamsT<Menu> params;
            params.bar = this;
            // Null when the window is not a Menu; the row is then null as well, and the report
            // still goes out.
            params.menu = dynamic_cast<Menu*>(message.window);
            params.row = params.menu ? params.menu->GetChosenRow() : nullptr;
            OnMenu.Post(GetGlobalEventProcessor(), params);
            SetCurrentEntry(-1);
        }
    }
    ActivateWindow();
}

// The member functions are defined in this source file, so a bar over another menu class needs its
// own instantiation here.
template class YMenuBarItemT<YMenu>;
template class YMenuBarT<YMenu>;
