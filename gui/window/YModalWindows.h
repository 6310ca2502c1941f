#pragma once

#include <cstdint>

class YControl;

// The modal-window questions the editor view asks when input arrives: which
// modal window blocks a window, whether a window owns a shown modal window,
// and closing a modal window with a result. They read the window manager's
// running modal window and window list and the controls' modal, shown and
// owner links. GUI thread only.

// The running blocking modal window when there is one; otherwise the
// innermost shown modal window owned (directly or not) by the first modal
// window up the control's owner chain (or the chain's last window); null
// when nothing blocks the control's window.
YControl* FindActiveModalWindow(const YControl& control);
// The first shown modal window among the windows the window owns, searched
// depth first; null when none.
YControl* FindShownModalOwnedWindow(const YControl& window);
// Closes a window: a blocking modal window ends its loop with the result, a
// non-blocking one keeps the result and closes, any other window closes.
void CloseWindowWithResult(YControl& window, int32_t result);
