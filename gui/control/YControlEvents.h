#pragma once

#include "framework/core/YEvent.h"
#include "framework/core/YEventParams.h"
#include "gui/control/YKeyboardShortcut.h"

using YControlClickEvent = YEvent<YOnClickParams>;
using YControlNotifyEvent = YEvent<YOnNotifyParams>;

// The events a control raises, made together when one of them is first
// reached (most controls never get a handler). GUI thread, like the control.
struct YControlEvents
{
    YControlClickEvent leftClick;
    YControlClickEvent rightClick;
    YControlClickEvent middleClick;
    YControlClickEvent press;
    YControlClickEvent leftDoubleClick;
    YControlClickEvent rightDoubleClick;
    YControlClickEvent middleDoubleClick;
    YControlNotifyEvent change;
    YControlNotifyEvent stateLoaded;
    YControlNotifyEvent close;
    YOnKeyboardShortcut keyboardShortcut;
};
