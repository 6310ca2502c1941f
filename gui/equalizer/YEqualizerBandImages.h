#pragma once

#include <array>

#include "framework/dsp/YEqualizerBase.h"
#include "gui/drawing/YBitmap.h"

class YControl;

using YEqualizerBandImageSet = std::array<YBitmap, YEqualizerBase::kBandCount>;
using YEqualizerTypeImageSet = std::array<YBitmap, YEqualizerBase::kMaxBandType + 1>;

// The band point images "eqeqpoint1" ... "eqeqpoint6" from the library's
// resources, each tinted with its band colour. They are the same for every
// equaliser, so they are loaded once per process, on the first call, and
// never tried again: an image that cannot be read shows one error box over
// the parent and stays empty (its band is drawn as a numbered disc). Running
// out of memory throws "Out of memory." and leaves that image and the rest
// to the next call. Without a module there is nothing to read and every image
// stays empty. GUI thread.
const YEqualizerBandImageSet& LoadBandPointImages(YControl& parent);

// The filter type images "eqpeak", "eqlowshelf", "eqhighshelf", "eqlowpass",
// "eqhighpass", "eqbandpass" and "eqnotch" from the library's resources, one
// per band type (the 6 dB low- and high-pass reuse the 12 dB ones). Each call
// tries the images still empty; one that cannot be read stays empty, quietly
// for a framework error, reported as a system exception otherwise; running
// out of memory throws "Out of memory." (the image stays empty for the next
// call). Without a module every image stays empty. GUI thread.
const YEqualizerTypeImageSet& LoadBandTypeImages();
