#pragma once

// Installs what the styles and the window manager reach in this library:
// the colour schemes of the style presets, the styles' configuration
// windows and the first-run style wizard. Once per process, GUI thread.
void UseStyleConfiguration() noexcept;
