// Window state files: a window's geometry, its collapsed controls, its
// toggle caption buttons and whatever its controls keep, written as
// "Window_<identifier>.winstate" when the window is hidden and read once
// when it is first realized.
#include <algorithm>

#include "framework/core/YException.h"
#include "framework/core/YStringFormatter.h"
#include "framework/module/YModule.h"
#include "framework/platform/YFileSystem.h"
#include "framework/platform/YXMLFile.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControl.h"
#include "gui/control/YFileNameComponent.h"
#include "gui/control/YWindowSystem.h"
#include "gui/control/YWindowsCore.h"

namespace
{
constexpr const char* kStateFileName = "Window_{0}.winstate";
constexpr const char* kStateRootName = "ControlState";
// A saved x position of this value means that none was stored.
constexpr int64_t kNoPosition = 2147483647;

// A decimal attribute as the state files read it, or the fallback when it
// is missing; within 32 bits.
int32_t ReadInteger(YXMLItem& element, const char* name, int32_t fallback)
{
    if (!element.HasAttribute(name))
        return fallback;
    return int32_t(std::clamp<int64_t>(YString::ToInteger(element.GetAttribute(), 10), INT32_MIN, INT32_MAX));
}

// A saved extent; one that is not positive reads as missing.
int32_t ReadExtent(YXMLItem& element, const char* name, int32_t current)
{
    const int32_t extent = ReadInteger(element, name, current);
    return extent > 0 ? extent : current;
}
} // namespace

bool YControl::SaveState(YXMLItem& element)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    bool wrote = false;
    if (flags_.collapsable)
    {
        SetAttributeInteger(element, "collapsed", IsCollapsed() ? 1 : 0);
        wrote = true;
    }
    for (const auto& button : CaptionButtons())
        wrote = button->SaveState(element) || wrote;
    if (IsRoot())
        wrote = SaveWindowGeometry(element) || wrote;
    if (!flags_.saveSubControlState)
        return wrote;
    for (const auto& child : children_)
    {
        if (!child->flags_.enableSaveState)
            continue;
        YXMLItem* sub = element.GetOrCreateSubItem(child->identifier_);
        if (child->SaveState(*sub))
            wrote = true;
        else if (sub->Attributes().Count() == 0 && sub->SubItems().Count() == 0)
            // Dropped only while empty: a sibling of the same identifier
            // may have written into the element it shares.
            sub->Delete();
    }
    return wrote;
}

bool YControl::SaveWindowGeometry(YXMLItem& element)
{
    bool wrote = false;
    // A maximized window keeps the rectangle it is restored to.
    const bool maximized = IsMaximized();
    YRect restored = MakeRect(position_.x, position_.y, size_);
    if (YWindowSystem* system = GetWindowSystem(); maximized && system)
        restored = system->GetRestoredWindowRect(*root_);
    if (flags_.saveWindowPos)
    {
        SetAttributeInteger(element, "windowposx", restored.left);
        SetAttributeInteger(element, "windowposy", restored.top);
        wrote = true;
    }
    if (flags_.saveWindowSize)
    {
        SetAttributeInteger(element, "windowsizex", restored.right - restored.left + 1);
        SetAttributeInteger(element, "windowsizey", restored.bottom - restored.top + 1);
        if (maximized)
            SetAttributeInteger(element, "maximized", 1);
        else
            element.RemoveAttribute("maximized");
        wrote = true;
    }
    return wrote;
}

void YControl::LoadState(YXMLItem& element)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (flags_.collapsable)
        SetCollapsed(ReadInteger(element, "collapsed", 0) != 0);
    if (flags_.saveSubControlState)
        for (const auto& button : CaptionButtons())
            button->LoadState(element);
    if (IsRoot() && (flags_.saveWindowPos || flags_.saveWindowSize))
        LoadWindowGeometry(element);
    if (!flags_.saveSubControlState)
        return;
    // The list may change while children load (a child may rebuild its
    // siblings): each index is checked anew.
    for (size_t i = 0; i < children_.size(); ++i)
    {
        YControl* child = children_[i].get();
        if (!child->flags_.enableSaveState)
            continue;
        if (YXMLItem* sub = element.FindSubItem(child->identifier_))
            child->LoadState(*sub);
        else
            child->OnNoSavedState();
    }
}

void YControl::LoadWindowGeometry(YXMLItem& element)
{
    const bool maximized = ReadInteger(element, "maximized", 0) != 0;
    // The rectangle the window is restored to comes first, so that a
    // restore goes back to it.
    const auto loadRestoredRect = [&]
    {
        if (!element.HasAttribute("windowposx") || YString::ToInteger(element.GetAttribute(), 10) == kNoPosition)
            return;
        const int64_t x = ReadInteger(element, "windowposx", position_.x);
        const int64_t y = ReadInteger(element, "windowposy", position_.y);
        if (!flags_.laidOut)
            PerformLayout();
        const int64_t w = ReadExtent(element, "windowsizex", size_.width);
        const int64_t h = ReadExtent(element, "windowsizey", size_.height);
        const YRect area = GetScreenArea(this);
        const int64_t areaWidth = int64_t(area.right) - area.left + 1;
        const int64_t areaHeight = int64_t(area.bottom) - area.top + 1;
        // A rectangle saved on a screen that is no longer there is dropped.
        if (y < -areaHeight || x < -areaWidth || x + w - 1 >= 2 * areaWidth || y + h - 1 >= 2 * areaHeight)
            return;
        int64_t left = x;
        int64_t top = y;
        if (left + w - 1 > area.right)
            left = area.right - (w - 1);
        if (left < area.left)
            left = area.left;
        if (top + h - 1 > area.bottom)
            top = area.bottom - (h - 1);
        if (top < area.top)
            top = area.top;
        left = std::max<int64_t>(left, 0);
        top = std::max<int64_t>(top, 0);
        const YSize size{int32_t(std::min(w, areaWidth)), int32_t(std::min(h, areaHeight))};
        if (IsCollapsed())
            collapsedSize_ = GetStyle().GetCollapsedSize(*this);
        SetRect(MakeRect(int32_t(left), int32_t(top), DisplayedSizeFor(size)));
        flags_.positionRestored = true;
    };
    loadRestoredRect();
    if (maximized)
    {
        MaximizeWindow();
        flags_.positionRestored = true;
    }
}

YString YControl::GetStateFilePath() const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    YWindowsCore* manager = YWindowsCore::GetInstance();
    YModule* module = manager ? manager->GetModule() : nullptr;
    if (!module)
        return YString();
    YStringFormatter name(kStateFileName);
    name.ArgString(ToFileNameComponent(root_->identifier_));
    return module->GetDataPath_File_User(name.GetText(), true);
}

bool YControl::SaveStateFile()
{
    try
    {
        const YString path = GetStateFilePath();
        if (path.IsEmpty())
            return false;
        YXMLItem state(kStateRootName);
        root_->SaveState(state);
        // The file is replaced only by a complete new one.
        state.SaveToFile(path, true, "utf-8");
        return false;
    }
    catch (const YException&)
    {
        return true;
    }
}

bool YControl::LoadStateFile()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    try
    {
        const YString path = GetStateFilePath();
        if (path.IsEmpty() || !YFile::Exists(path))
            return true;
        YXMLItem state;
        if (!LoadXMLFile(state, path, YFileSizeLimit::kState))
            return true;
        root_->LoadState(state);
        return false;
    }
    catch (const YException&)
    {
        return true;
    }
}
