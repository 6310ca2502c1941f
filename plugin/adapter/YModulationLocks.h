#pragma once

#include "framework/platform/YLock.h"

// The two program-wide locks of the modulation. ModulatorTargetListLock
// guards every modulator's target list (the audio thread's target sync and
// writes against learning, editors, settings loads and randomisation);
// MultiParameterLock does the same for every multiparameter. Both are
// re-entrant and taken without a time limit, always after the plug-in's own
// locks (set-up, editor, processing): code that changes a list or writes
// targets from outside a block takes the processing lock first, since a
// written target may run a handler that takes it. Any thread.
namespace YModulationLocksDetail
{
// Constant-initialised, so that no first-use check runs at each use.
extern constinit YLock modulatorTargets;
extern constinit YLock multiParameterTargets;
} // namespace YModulationLocksDetail

// Inline: the audio thread asks for them several times per piece.
inline YLock& ModulatorTargetListLock() noexcept
{
    return YModulationLocksDetail::modulatorTargets;
}
inline YLock& MultiParameterLock() noexcept
{
    return YModulationLocksDetail::multiParameterTargets;
}
