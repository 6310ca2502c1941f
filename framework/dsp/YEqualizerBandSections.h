#pragma once

#include "framework/dsp/YEqualizerBase.h"

// Turning bands into filter sections. Designing thread; allocates nothing.

// Appends the sections of one band at the rate, its gain scaled by depth:
// its harmonic series for a peak or shelf, Order + 1 identical sections for
// the other types; solo designs what the band alone adds. Stops at the end
// of the section array, and designs nothing at or above half the rate.
void AddBandSections(const YEqualizerBase::BandPoint& band, bool solo, double rate, double depth,
                     YEqualizerSections& sections);

// Section 0 becomes the band-pass of region listening; the count becomes 1
// (0 when the region lies at or above half the rate).
void DesignRegionListen(double frequency, double width, double rate, YEqualizerSections& sections);
