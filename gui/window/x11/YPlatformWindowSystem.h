#pragma once

#include <memory>

class YWindowSystem;

// The window system of a Linux editor: the X11 one when the display
// ($DISPLAY) opens, else the headless one on real time, so an editor opened
// without a display still works (it shows nothing). GUI thread only.
std::unique_ptr<YWindowSystem> CreatePlatformWindowSystem();
