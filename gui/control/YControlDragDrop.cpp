// Drag and drop between controls (the drop at the left release) and files
// dropped on a window by the operating system.
#include "framework/core/YException.h"
#include "framework/core/YStringList.h"
#include "gui/control/YControl.h"
#include "gui/control/YWindowsCore.h"

// Completes a drag on the control that gets the release, and finds a receiver for dropped files.
// FinishDragDrop runs on the target: its AcceptDrop yields a result, which the source learns
// through DragFinished. The defaults here ignore the drag, with 0 as the result.
void YControl::DragOver(YControl* /*source*/, YPoint /*point*/) {}

int8_t YControl::AcceptDrop(YControl* /*source*/, YPoint /*point*/)
{
    return 0;
}

void YControl::DragFinished(YControl* /*target*/, YPoint /*point*/, int8_t /*result*/) {}

void YControl::FinishDragDrop(const YControlMessage& message)
{
    YGuardedVoid("YControl::FinishDragDrop",
                 [this, &message]
                 {
                     YWindowsCore* manager = YWindowsCore::GetInstance();
                     YControl* source = manager ? manager->dragSource : nullptr;
                     // Cleared before the callbacks, so code they run no longer sees this drag as
                     // active.
                     if (manager)
                         manager->dragSource = nullptr;
                     if (source)
                     {
                         const YPoint point = GetLocalPoint(message);
                         const int8_t result = AcceptDrop(source, point);
                         source->DragFinished(this, point, result);
                         source->flags_.leftPressed = false;
                         source->ReleaseMouse();
                     }
                     // Done even without a drag source, so an ordinary release also ends the
                     // pressed state and mouse capture.
                     flags_.leftPressed = false;
                     ReleaseMouse();
                 });
}

bool YControl::DeliverDroppedFiles(const YStringList& paths)
{
    YControl& root = *root_;
    if (!root.IsInputAllowed())
        return false;
    // The nearest control from the deepest child upwards that accepts files decides alone: if its
    // DropFiles returns false, no ancestor is tried.
    for (YControl* target = root.GetDeepestChildAt(root.GetMousePosition()); target; target = target->parent_)
        if (target->flags_.acceptsFiles)
            return target->DropFiles(paths);
    return false;
}
