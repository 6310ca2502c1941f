#pragma once

#include "gui/styles/YBaseStyle.h"

// What the styles reach in this library, for the window manager's services:
// the colour schemes of the style presets and the styles' configuration
// windows (the style wizard is OfferStyleWizardWindow).
YStyleExtensions StyleConfigurationExtensions() noexcept;
