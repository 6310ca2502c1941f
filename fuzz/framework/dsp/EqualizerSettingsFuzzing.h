/*
 * Takes one equaliser through a whole life: load, optional paste into band 0, design, filtering,
 * then writing. The same object is used throughout, so the block and the written settings also
 * cover the pasted band. A broken property leaves as the std::logic_error of FuzzCheck, while
 * input that is too large or does not parse ends the run quietly.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/dsp/YEqualizerProcessor.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "fuzz/FuzzExpectations.h"
#include "fuzz/framework/platform/XMLParserFuzzing.h"

// Loads arbitrary XML as an equaliser's settings element (a state or preset)
// and as one pasted band: every band ends within its ranges, the design fits
// the section array, a loud block filters to finite samples, and what is
// written reads back to the same settings.
inline void FuzzEqualizerSettings(const uint8_t* data, size_t size)
{
    if (size > (size_t(1) << 16))
        return;
    YXMLItem root;
    if (!LoadFuzzedXML(data, size, root))
        return;

    auto eq = std::make_unique<YEqualizerProcessor>();
    eq->Store(YStoreContext{false, &root});
    for (int32_t i = 0; i < YEqualizerBase::kBandCount; ++i)
    {
        const YEqualizerBase::BandPoint& band = eq->GetBand(i);
        FuzzCheck(band.X >= YEqualizerBase::kMinX && band.X <= YEqualizerBase::kMaxX, "band frequency out of range");
        FuzzCheck(band.Y >= YEqualizerBase::kMinGain && band.Y <= YEqualizerBase::kMaxGain, "band gain out of range");
        FuzzCheck(band.width >= 0.0 && band.width <= 1.0, "band width out of range");
        FuzzCheck(band.type >= 0 && band.type <= YEqualizerBase::kMaxBandType, "band type out of range");
        FuzzCheck(band.Order >= 0 && band.Order <= YEqualizerBase::kMaxOrder, "band order out of range");
        FuzzCheck(band.harmonics.Depth >= -1.0 && band.harmonics.Depth <= 1.0, "harmonics depth out of range");
    }
    // The loop above has already passed band 0, so the paste needs its own check. Order must be in
    // range straight after Store, before Clamp has run.
    if (YXMLItem* point = root.FindSubItem("point"))
    {
        YEqualizerBase::BandPoint& pasted = eq->GetBand(0);
        pasted.Store(YStoreContext{false, point});
        FuzzCheck(pasted.Order >= 0 && pasted.Order <= YEqualizerBase::kMaxOrder, "pasted order out of range");
        pasted.Clamp();
    }

    constexpr int32_t kBlock = 512;
    eq->InitProcessing(44100.0, 1.0);
    FuzzCheck(eq->GetDesignedSections().count <= YEqualizerSections::kBandSections, "too many sections");
    auto state = std::make_unique<YEqualizerChannelState>();
    float block[kBlock];
    // A square wave: samples 0 to 28 are -2, 29 to 57 are 2, and so on, about 760 Hz at 44100.
    for (int32_t i = 0; i < kBlock; ++i)
        block[i] = (i / 29) % 2 ? 2.0f : -2.0f;
    // Filters in place: input and output are the same array.
    eq->Process(*state, block, block, kBlock);
    for (float sample : block)
        FuzzCheck(std::isfinite(sample), "sample not finite");

    // The comparison is between two written trees, not with root, which may hold values that
    // loading did not keep as they were.
    YXMLItem first("SideChainEq");
    eq->Store(YStoreContext{true, &first});
    auto reloaded = std::make_unique<YEqualizerProcessor>();
    reloaded->Store(YStoreContext{false, &first});
    YXMLItem second("SideChainEq");
    reloaded->Store(YStoreContext{true, &second});
    FuzzCheck(SameTrees(first, second), "written settings read back differently");
}
