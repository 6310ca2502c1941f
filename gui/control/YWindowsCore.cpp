#include "gui/control/YWindowsCore.h"

#include "framework/platform/LockGuard.h"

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
    style_.reset();
    windowSystem_.reset();
    if (g_instance == this)
        g_instance = nullptr;
}

YWindowsCore* YWindowsCore::GetInstance() noexcept
{
    return g_instance;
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
    LockGuard guard(lock_);
    for (int32_t i = 0; i < invalidators_.Count(); ++i)
        invalidators_[i]->ProcessPendingInvalidation();
}
