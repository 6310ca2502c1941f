#pragma once

#include "framework/core/YException.h"

class YControl;

// Shows a failure of a preset command the user started in an error box
// ("Error", its message, a "Close" button) over the control, without
// waiting for it to be closed (KeepUntilAnswered keeps it). GUI thread.
void ShowPresetErrorBox(const YException& failure, YControl* parent);

// Runs a command the user started, showing a failure in the error box over
// the control; running out of memory goes on.
template <class Body>
void RunShowingPresetFailures(YControl* parent, Body&& body)
{
    try
    {
        body();
    }
    catch (const YOutOfMemory&)
    {
        throw;
    }
    catch (const YException& failure)
    {
        ShowPresetErrorBox(failure, parent);
    }
}
