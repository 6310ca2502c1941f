#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/core/YException.h"
#include "framework/dsp/YEqualizerBandTransfer.h"
#include "framework/dsp/YEqualizerProcessor.h"
#include "framework/platform/YXMLItem.h"
#include "fuzz/FuzzExpectations.h"
#include "fuzz/framework/platform/XMLParserFuzzing.h"

// Reads arbitrary bytes as a pasted band or a band file: a refused payload
// leaves the band exactly as it was; an accepted one leaves it within what
// the equaliser processes, designs within the section array, and writes an
// element that reads back to the same band.
inline void FuzzEqualizerBand(const uint8_t* data, size_t size)
{
    namespace Transfer = YEqualizerBandTransfer;
    auto eq = std::make_unique<YEqualizerProcessor>();
    YEqualizerBase::BandPoint& band = eq->GetBand(3);
    band.Y = 5.0;
    YXMLItem before;
    Transfer::StoreElement(band, before);
    try
    {
        Transfer::LoadPayload(data, size, band);
    }
    catch (const YException&)
    {
        YXMLItem after;
        Transfer::StoreElement(band, after);
        FuzzCheck(SameTrees(before, after), "a refused payload changed the band");
        return;
    }
    FuzzCheck(band.X >= YEqualizerBase::kMinX && band.X <= YEqualizerBase::kMaxX, "band frequency out of range");
    FuzzCheck(band.Y >= YEqualizerBase::kMinGain && band.Y <= YEqualizerBase::kMaxGain, "band gain out of range");
    FuzzCheck(band.width >= 0.0 && band.width <= 1.0, "band width out of range");
    FuzzCheck(band.type >= 0 && band.type <= YEqualizerBase::kMaxBandType, "band type out of range");
    FuzzCheck(band.Order >= 0 && band.Order <= YEqualizerBase::kMaxOrder, "band order out of range");
    FuzzCheck(band.harmonics.MaxCount >= 1 && band.harmonics.MaxCount <= YEqualizerBase::kHarmonicFlagCount,
              "harmonics count out of range");
    FuzzCheck(std::isfinite(band.harmonics.Depth) && std::isfinite(band.harmonics.Semitones), "harmonics not finite");

    eq->InitProcessing(44100.0, 1.0);
    FuzzCheck(eq->GetDesignedSections().count <= YEqualizerSections::kBandSections, "too many sections");

    YXMLItem first;
    Transfer::StoreElement(band, first);
    YEqualizerBase::BandPoint reread;
    Transfer::LoadElement(first, reread);
    YXMLItem second;
    Transfer::StoreElement(reread, second);
    FuzzCheck(SameTrees(first, second), "a written band read back differently");
}
