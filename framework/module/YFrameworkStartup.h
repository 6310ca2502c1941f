#pragma once

#include "framework/module/YStartupSequence.h"

// The library's start-up: the process-wide objects are built in one fixed
// order (see YStartupPosition) by the first call of InitFrameworkGlobals, and
// torn down in reverse by the at-exit action, after the module. Any thread.

// Adds a step of a later library; register before the start-up runs (a step
// registered later is built at once).
void RegisterStartupStep(const YStartupStep& step);
// Builds the globals unless they exist; the first run also registers the
// at-exit action. Format entries and YInitializeLoadedLibrary call it first.
void InitFrameworkGlobals();
// The at-exit action: marks the library as exiting, destroys a remaining
// module without the module lock, then tears the globals down in reverse.
// A second call does nothing.
void ShutdownFrameworkGlobals() noexcept;

// The framework's own steps (framework core, platform and values).
void AddFrameworkStartupSteps(YStartupSequence& sequence);
