/*
 * Loads three objects from the same XML element and runs them in two separate paths. The side
 * chain filters a fixed signal, its squared output goes to the follower, and the follower's levels
 * are checked; the ADSR then runs alone through a start and a release. Last, all three write into
 * one element, and fresh objects must load it and write the same tree.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/dsp/YADSR.h"
#include "framework/dsp/YDynamicsProcessorFollower.h"
#include "framework/dsp/YDynamicsProcessorSideChain.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "fuzz/FuzzExpectations.h"
#include "fuzz/framework/platform/XMLParserFuzzing.h"

// Loads arbitrary XML as the settings of a level follower, its side chain and
// an ADSR (a modulator's preset or host state): loading never fails, a block
// of a loud signal gives finite levels, and what is written reads back to the
// same settings.
inline void FuzzLevelDetectorSettings(const uint8_t* data, size_t size)
{
    if (size > (size_t(1) << 16))
        return;
    YXMLItem root;
    if (!LoadFuzzedXML(data, size, root))
        return;

    constexpr double kRate = 48000.0;
    constexpr int32_t kBlock = 512;
    float signal[kBlock];
    // Runs of 37 samples alternate between a quiet ramp and 3: samples 0 to 36 go from 0 to
    // -0.036, 37 to 73 are 3. The follower thus meets both sudden rises and sudden drops.
    for (int32_t i = 0; i < kBlock; ++i)
        signal[i] = (i / 37) % 2 ? 3.0f : -0.001f * float(i);

    YDynamicsProcessorFollower::Settings settings;
    YDynamicsProcessorFollower::StoreSettings(settings, YStoreContext{false, &root});
    // Set after loading, so that Setup gets this rate whatever the settings held.
    settings.sampleRate = kRate;
    auto follower = std::make_unique<YDynamicsProcessorFollower>();
    follower->Setup(settings);
    YDynamicsProcessorFollower::ChannelState channel;
    YDynamicsProcessorFollower::ClearChannel(channel);
    follower->InitChannel(channel);

    auto chain = std::make_unique<YDynamicsProcessorSideChain>();
    chain->StoreSettings(YStoreContext{false, &root});
    chain->SetSampleRate(kRate);
    chain->SetupSideChainFilters(kRate);
    auto chainState = std::make_unique<YDynamicsProcessorSideChain::ChannelState>();
    float block[kBlock];
    // The channel states carry over from round to round, while signal stays as it is because the
    // chain writes to block.
    for (int round = 0; round < 4; ++round)
    {
        chain->Process(*chainState, signal, block, kBlock);
        // The follower is given squares, so its input is never negative: a filtered -3 becomes 9.
        // It then overwrites block with its levels.
        for (float& sample : block)
            sample *= sample;
        follower->ProcessBlock(channel, block, kBlock);
        for (float level : block)
            FuzzCheck(std::isfinite(level), "level not finite");
    }

    auto adsr = std::make_unique<YADSR>();
    adsr->sampleRate = kRate;
    adsr->Store(YStoreContext{false, &root});
    YADSR::Voice voice;
    adsr->StartVoice(voice, 3);
    for (int round = 0; round < 64; ++round)
    {
        // Rounds 0 to 39 advance the held voice, and the release comes before the advance of round
        // 40, which leaves 24 rounds to follow it.
        if (round == 40)
            adsr->ReleaseVoice(voice, round % 2 == 0, 100.0);
        FuzzCheck(std::isfinite(adsr->AdvanceVoice(voice, kBlock)), "envelope not finite");
    }

    YXMLItem first("Settings");
    YDynamicsProcessorFollower::StoreSettings(settings, YStoreContext{true, &first});
    chain->StoreSettings(YStoreContext{true, &first});
    adsr->Store(YStoreContext{true, &first});
    // The reloaded objects start from their defaults, so a setting that is written but not read
    // shows up as a difference whenever its value is not the default.
    YDynamicsProcessorFollower::Settings reloadedSettings;
    YDynamicsProcessorFollower::StoreSettings(reloadedSettings, YStoreContext{false, &first});
    auto reloadedChain = std::make_unique<YDynamicsProcessorSideChain>();
    reloadedChain->StoreSettings(YStoreContext{false, &first});
    auto reloadedADSR = std::make_unique<YADSR>();
    reloadedADSR->Store(YStoreContext{false, &first});
    YXMLItem second("Settings");
    YDynamicsProcessorFollower::StoreSettings(reloadedSettings, YStoreContext{true, &second});
    reloadedChain->StoreSettings(YStoreContext{true, &second});
    reloadedADSR->Store(YStoreContext{true, &second});
    FuzzCheck(SameTrees(first, second), "written settings read back differently");
}
