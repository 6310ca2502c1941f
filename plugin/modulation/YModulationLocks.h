#pragma once

#include "framework/platform/YLock.h"

// The two process-wide locks of the modulation: the modulator lock guards the
// modulators' target lists (the audio thread's target sync and writes against
// learning, editors and settings loads); the multiparameter lock does the same
// for every multiparameter. Both are re-entrant and taken without a time limit.
// Code that holds the adapter lock takes it before either of these.
YLock& GetModulatorLock() noexcept;
YLock& GetMultiParameterLock() noexcept;
