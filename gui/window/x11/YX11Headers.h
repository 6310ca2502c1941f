#pragma once

// The Xlib headers of this library, included in one place. Xlib defines None
// as a macro, a name the framework's enumerations use; the files of this
// library share translation units, so the macro is taken back here and X11's
// "no resource" value is kX11None.
#include <X11/Xatom.h>
#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XShm.h>
#include <X11/keysym.h>

inline constexpr XID kX11None = None;
#undef None
