#include "gui/control/YControlInvalidator.h"

#include "framework/core/YException.h"
#include "framework/platform/LockGuard.h"
#include "gui/control/YControl.h"

YControlInvalidator::YControlInvalidator(YControl* control)
{
    YGuardedVoid("YControlInvalidator::YControlInvalidator", [&] { Attach(control); });
}

YControlInvalidator::~YControlInvalidator()
{
    YGuardedVoid("YControlInvalidator::~YControlInvalidator",
                 [this]
                 {
                     if (YWindowsCore* manager = YWindowsCore::GetInstance(); manager && registered_)
                         manager->UnregisterInvalidator(this);
                 });
}

void YControlInvalidator::SetControl(YControl* control)
{
    YGuardedVoid("YControlInvalidator::SetControl", [&] { Attach(control); });
}

void YControlInvalidator::Attach(YControl* control)
{
    if (!registered_ && control)
    {
        registered_ = true;
        if (YWindowsCore* manager = YWindowsCore::GetInstance())
            manager->RegisterInvalidator(this);
    }
    control_ = control;
}

void YControlInvalidator::InvalidateAll()
{
    if (!control_)
        return;
    LockGuard guard(lock_);
    const YSize size = control_->GetDisplayedSize();
    pending_ = YRect{0, 0, size.width - 1, size.height - 1};
}

void YControlInvalidator::Process()
{
    YGuardedVoid("YControlInvalidator::Process",
                 [this]
                 {
                     if (!control_)
                         return;
                     YRect taken;
                     {
                         LockGuard guard(lock_);
                         taken = pending_;
                         pending_ = kEmptyRect;
                     }
                     if (!taken.IsEmpty())
                         control_->InvalidateRect(taken);
                 });
}
