#pragma once

#include "plugin/modulation/YPhaseSyncGroups.h"

// What the modulators of one adapter share: the phase-sync groups, whose pass
// the first modulator starts at the beginning of each piece. Audio thread.
struct YModulationShared
{
    YPhaseSyncGroups phaseGroups;
};
