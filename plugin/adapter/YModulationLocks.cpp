/*
 * Gives each of the two modulation locks its own rank.
 */
#include "plugin/adapter/YModulationLocks.h"

constinit YLock YModulationLocksDetail::modulatorTargets(YLockRank::kModulatorTargets);
constinit YLock YModulationLocksDetail::multiParameterTargets(YLockRank::kMultiParameterTargets);
