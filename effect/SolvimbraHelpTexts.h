/*
 * Declares the help texts by name, so that code using them depends on the names and not on the
 * wording.
 */
#pragma once

// Help texts of the widener's parameters, panels and phase scope (untranslated).
namespace SolvimbraHelp
{
// Without extern a const pointer at namespace scope has internal linkage, and each including
// source would need its own definition.
extern const char* const Gain;
extern const char* const Panorama;
extern const char* const SpectralGenerator;
extern const char* const SpectralSpread;
extern const char* const Bands;
extern const char* const Focus;
extern const char* const SpectralMinFrequency;
extern const char* const Saturation;
extern const char* const SpectralInvert;
extern const char* const CombGenerator;
extern const char* const CombSpread;
extern const char* const CombFrequency;
extern const char* const CombMinFrequency;
extern const char* const SecondaryRatio;
extern const char* const SecondaryDepth;
extern const char* const CombInvert;
extern const char* const PhaseScope;
} // namespace SolvimbraHelp
