/*
 * Keeps the pointer to the library's window manager and the objects that manager owns. The free
 * Current functions read through this pointer and fall back to static defaults, so callers get a
 * valid reference even before an instance is set. Changes of the forced cursor made by the methods
 * here go through SetForcedCursor, which stores the value and then updates each listed window; the
 * two scope classes at the end call it from their constructors and destructors. The invalidator
 * list is used under lock_, the window list and the cursor without it.
 */
#include "gui/control/YWindowsCore.h"

#include "framework/core/YException.h"
#include "framework/platform/LockGuard.h"
#include "gui/control/YControl.h"
#include "gui/control/xml/YXmlLoader.h"

namespace
{
YWindowsCore* g_instance = nullptr;

template <class T>
int32_t IndexOf(const YArray<T>& list, const T& item) noexcept
{
    for (int32_t i = 0; i < list.Count(); ++i)
        if (list[i] == item)
            return i;
    return -1;
}
} // namespace

YWindowsSettings& GetWindowsSettings() noexcept
{
    static YWindowsSettings settings;
    return settings;
}

YWindowsCore::YWindowsCore() = default;

YWindowsCore::~YWindowsCore()
{
    // Reset by hand because members are destroyed in reverse order of declaration, which would
    // delete the window system before the style. If this is the instance, GetInstance still
    // returns it while both go.
    style_.reset();
    windowSystem_.reset();
    // Another manager may have become the instance by now, and its pointer must stay.
    if (g_instance == this)
        g_instance = nullptr;
}

YWindowsCore* YWindowsCore::GetInstance() noexcept
{
    return g_instance;
}

const YPresetServices& CurrentPresetServices() noexcept
{
    static const YPresetServices none;
    return g_instance ? g_instance->GetPresetServices() : none;
}

const YWidgetServices& CurrentWidgetServices() noexcept
{
    static const YWidgetServices none;
    return g_instance ? g_instance->GetWidgetServices() : none;
}

YControl::YXmlLoader& CurrentXmlLoader()
{
    if (g_instance)
        return g_instance->GetXmlLoader();
    static YControl::YXmlLoader layoutsOnly;
    return layoutsOnly;
}

void YWindowsCore::SetWidgetServices(const YWidgetServices& services)
{
    // Compared before the assignment below overwrites the old rows. Dropping the loader ends the
    // references GetXmlLoader gave out; a change of menu presenters alone keeps it.
    if (services.xmlRows != widgetServices_.xmlRows)
        xmlLoader_.reset();
    widgetServices_ = services;
}

YControl::YXmlLoader& YWindowsCore::GetXmlLoader()
{
    if (!xmlLoader_)
    {
        // Filled as a local first, so an exception from AddRowSet leaves xmlLoader_ null and the
        // next call starts afresh.
        auto loader = std::make_unique<YControl::YXmlLoader>();
        for (const YWidgetServices::XmlRowSet rows : widgetServices_.xmlRows)
            loader->AddRowSet(rows);
        xmlLoader_ = std::move(loader);
    }
    return *xmlLoader_;
}

void YWindowsCore::SetInstance(YWindowsCore* instance) noexcept
{
    g_instance = instance;
}

void YWindowsCore::SetStyle(std::unique_ptr<YStyle> style) noexcept
{
    style_ = std::move(style);
}

void YWindowsCore::SetWindowSystemObject(std::unique_ptr<YWindowSystem> windowSystem) noexcept
{
    windowSystem_ = std::move(windowSystem);
}

void YWindowsCore::RemoveWindow(YControl* window) noexcept
{
    const int32_t index = IndexOf(windows_, window);
    if (index >= 0)
        windows_.RemoveAt(index);
}

void YWindowsCore::RegisterInvalidator(YDeferredInvalidator* invalidator)
{
    LockGuard guard(lock_);
    invalidators_.Add(invalidator);
}

void YWindowsCore::UnregisterInvalidator(YDeferredInvalidator* invalidator)
{
    LockGuard guard(lock_);
    invalidators_.RemoveAt(IndexOf(invalidators_, invalidator));
}

void YWindowsCore::ProcessInvalidators()
{
    // Held through the callbacks too, so another thread that registers or unregisters waits until
    // the whole pass ends.
    LockGuard guard(lock_);
    for (int32_t i = 0; i < invalidators_.Count(); ++i)
        invalidators_[i]->ProcessPendingInvalidation();
}

void YWindowsCore::SetForcedCursor(std::optional<YStdCursor> cursor)
{
    // Stored before the loop, so an update that reads forcedCursor finds the new value.
    forcedCursor = cursor;
    for (int32_t i = 0; i < windows_.Count(); ++i)
    {
        YControl* window = windows_[i];
        YGuardedVoid("YWindows::UpdateCursors", [window] { window->UpdateMouseCursor(); });
    }
}

void YWindowsCore::ForceWaitCursor()
{
    SetForcedCursor(YStdCursor::Wait);
}

void YWindowsCore::ReleaseForcedCursor()
{
    SetForcedCursor(std::nullopt);
}

std::optional<YStdCursor> YWindowsCore::SuspendForcedCursor()
{
    const std::optional<YStdCursor> saved = forcedCursor;
    if (saved)
        SetForcedCursor(std::nullopt);
    return saved;
}

void YWindowsCore::RestoreForcedCursor(std::optional<YStdCursor> saved)
{
    // After suspending a wait cursor, saved is Wait and forcedCursor is empty, so the windows are
    // updated; if none was forced before or since, nothing is touched.
    if (saved != forcedCursor)
        SetForcedCursor(saved);
}

YForcedWaitCursor::YForcedWaitCursor()
{
    if (YWindowsCore* manager = YWindowsCore::GetInstance())
        manager->ForceWaitCursor();
}

YForcedWaitCursor::~YForcedWaitCursor()
{
    // Looked up again instead of kept from the constructor, since the manager may have been
    // destroyed or replaced during the scope.
    if (YWindowsCore* manager = YWindowsCore::GetInstance())
        YGuardedVoid("YWindows::ReleaseForcedCursor", [manager] { manager->ReleaseForcedCursor(); });
}

YForcedCursorSuspension::YForcedCursorSuspension()
{
    if (YWindowsCore* manager = YWindowsCore::GetInstance())
        saved_ = manager->SuspendForcedCursor();
}

YForcedCursorSuspension::~YForcedCursorSuspension()
{
    if (YWindowsCore* manager = YWindowsCore::GetInstance())
        YGuardedVoid("YWindows::RestoreForcedCursor", [this, manager] { manager->RestoreForcedCursor(saved_); });
}
