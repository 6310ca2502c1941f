/*
 * Gives tests owned sample buffers together with the float* const* view that processing takes. The
 * constructor sizes the channels before collecting their addresses, so resizing a channel later
 * can leave its pointer dangling. Copies keep the addresses of the source.
 */
#pragma once

// Float channel buffers with the pointer array that processing calls take.
#include <cstdint>
#include <random>
#include <vector>

struct StereoBlock
{
    std::vector<std::vector<float>> channels;
    std::vector<float*> pointers;

    StereoBlock(int32_t channelCount, int32_t length)
        : channels(size_t(channelCount), std::vector<float>(size_t(length), 0.0f))
    {
        for (std::vector<float>& channel : channels)
            pointers.push_back(channel.data());
    }

    float* const* Data() noexcept { return pointers.data(); }
    std::vector<float>& operator[](size_t channel) { return channels[channel]; }
    int32_t Length() const noexcept { return int32_t(channels[0].size()); }

    void FillNoise(uint32_t seed, float amplitude = 1.0f)
    {
        // One generator fills the channels in turn, so they differ from each other, while an equal
        // seed repeats the same block.
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> noise(-amplitude, amplitude);
        for (std::vector<float>& channel : channels)
            for (float& sample : channel)
                sample = noise(random);
    }

    std::vector<double> Channel(size_t channel) const
    {
        return std::vector<double>(channels[channel].begin(), channels[channel].end());
    }
};
