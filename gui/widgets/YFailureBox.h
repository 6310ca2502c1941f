#pragma once

#include "framework/core/YException.h"

class YControl;

// Shows a failure of something the user started in the error box ("Error",
// its message, a "Close" button) over the control, without waiting for it
// to be closed (KeepUntilAnswered keeps it). GUI thread.
void ShowFailureBox(const YException& failure, YControl* owner);

// Runs what the user started, showing a framework failure in the error box
// over the control; running out of memory is no failure of the command and
// goes on to the caller.
template <class Action>
void RunShowingFailures(YControl* owner, Action&& action)
{
    try
    {
        action();
    }
    catch (const YOutOfMemory&)
    {
        throw;
    }
    catch (const YException& failure)
    {
        ShowFailureBox(failure, owner);
    }
}
