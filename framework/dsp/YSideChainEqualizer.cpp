/*
 * Resets a channel's band, high-pass and low-pass filter states when it is constructed.
 */
#include "framework/dsp/YSideChainEqualizer.h"

#include "framework/dsp/YFilterPass.h"

YEqualizerChannelState::YEqualizerChannelState()
{
    ResetFilterStates(bands, kBandSections);
    ResetFilterStates(highPass, kPassSections);
    ResetFilterStates(lowPass, kPassSections);
}
