/*
 * Turns repaint requests from other threads into invalidations on the GUI thread. Attaching the
 * first control registers the object with the window manager; a request then only sets a flag
 * under the lock, and processing takes that flag and invalidates the control's displayed area.
 * Several requests between two passes therefore cost one invalidation.
 */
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
    // Only a mark: the control's size belongs to the GUI thread, which reads
    // it when it takes the mark.
    LockGuard guard(lock_);
    pendingAll_ = true;
}

void YControlInvalidator::Process()
{
    YGuardedVoid("YControlInvalidator::Process",
                 [this]
                 {
                     // Leaving before the mark is taken keeps a request pending until a control is
                     // set.
                     if (!control_)
                         return;
                     bool taken = false;
                     {
                         // The lock covers only the exchange of the flag and is released before
                         // the control is called. A request arriving during the invalidation sets
                         // the flag anew and is served by the next pass.
                         LockGuard guard(lock_);
                         taken = pendingAll_;
                         pendingAll_ = false;
                     }
                     if (!taken)
                         return;
                     const YSize size = control_->GetDisplayedSize();
                     // Corners are inclusive, so a size of 100 by 20 gives 0, 0, 99, 19; an empty
                     // control uses up the mark without invalidating.
                     if (size.width > 0 && size.height > 0)
                         control_->InvalidateRect(YRect{0, 0, size.width - 1, size.height - 1});
                 });
}
