#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "framework/core/YObject.h"
#include "framework/core/YString.h"
#include "gui/meters/YMeterChannel.h"
#include "gui/meters/YMeters.h"

struct YStoreContext;

// Turns the audio its view feeds into what the displays show: a current, a
// held and a maximum value (per channel for multi-channel sources), one
// history value per time-graph pixel, the mapping of values to 0..1 for the
// meter bar and the time graph, and the value as text.
//
// Threads: ProcessInput and AddChannelSamples run on the audio thread inside
// the processing lock and allocate nothing. The getters, the transforms and FormatValue run on
// the GUI thread without a lock (the values are atomics); Reset may run there
// too. SetChannelsAndSampleRate, SetHistorySize, CopyHistory, ClearHistory and
// SetStaticPosition need the processing lock (or no feed yet).
class YMeters::YSource : public YObject
{
public:
    virtual bool HasSettings(const YStoreContext& context) const = 0;
    virtual void StoreSettings(const YStoreContext& context) = 0;
    virtual void SetChannelsAndSampleRate(int32_t channels, double rate) = 0;
    virtual void Reset() = 0;
    virtual void ClearHistory() = 0;
    virtual void SetStaticPosition(int32_t position) = 0;
    // channels may be null (silence); channelCount is at most 8.
    virtual void ProcessInput(const float* const* channels, int32_t count, int32_t channelCount) = 0;
    // One channel of a block at a time: the samples are copied (a caller may
    // reuse its buffer for the next channel), and the last channel
    // (channels − 1) measures the block as ProcessInput does. Null samples
    // are silence; other channels are ignored; blocks count at most the
    // block's longest block size.
    virtual void AddChannelSamples(int32_t channel, const float* samples, int32_t count) = 0;
    virtual YString FormatValue(double value) const = 0;
    virtual void SetHistorySize(int32_t size) = 0;
    virtual double ToMeter(double value) const = 0;
    virtual double ToTimeGraph(double value) const = 0;
    virtual double GetValue() const = 0;
    virtual double GetSecondValue() const = 0;
    virtual double GetMaximum() const = 0;
    // Out gets a copy of the ring; position is where its oldest entry is
    // (0 in static mode, which reports the write index to the block).
    virtual void CopyHistory(std::vector<float>& out, int32_t& position) const = 0;
    // −1 for sources without channel values.
    virtual double GetChannelValue(int32_t channel) const = 0;
    virtual double GetChannelSecondValue(int32_t channel) const = 0;
    virtual double GetChannelMaximum(int32_t channel) const = 0;

    // Bars a meter shows for the source: 1, or 8 for multi-channel sources.
    int32_t GetValueCount() const noexcept { return valueCount_; }
    // The rest value (reset maximum, history fill, base line).
    float GetFloor() const noexcept { return floor_; }
    void SetFloor(float floor) noexcept { floor_ = floor; }
    YMeters* GetBlock() const noexcept { return block_; }
    void SetBlock(YMeters* block) noexcept { block_ = block; }

protected:
    YMeters* block_ = nullptr; // not owned
    int32_t valueCount_ = 1;
    float floor_ = 0.0f;
};

// The main value state and its ring; identity transforms; decibel texts. A
// subclass measures a period in parts: BeginPeriod, then AccumulateChunk for
// each run of samples of the period (the whole block when no ring is kept),
// then FinishPeriod with the period's length.
class YMeters::YSourceSingleValue : public YMeters::YSource
{
public:
    bool HasSettings(const YStoreContext& context) const override;
    void StoreSettings(const YStoreContext& context) override;
    void SetChannelsAndSampleRate(int32_t channels, double rate) override;
    void Reset() override;
    void ClearHistory() override;
    void SetStaticPosition(int32_t position) override;
    void ProcessInput(const float* const* channels, int32_t count, int32_t channelCount) override;
    void AddChannelSamples(int32_t channel, const float* samples, int32_t count) override;
    YString FormatValue(double value) const override;
    void SetHistorySize(int32_t size) override;
    double ToMeter(double value) const override { return value; }
    double ToTimeGraph(double value) const override { return value; }
    double GetValue() const override;
    double GetSecondValue() const override { return main_.GetHeld(); }
    double GetMaximum() const override { return main_.GetMaximum(); }
    void CopyHistory(std::vector<float>& out, int32_t& position) const override;
    double GetChannelValue(int32_t) const override { return -1.0; }
    double GetChannelSecondValue(int32_t) const override { return -1.0; }
    double GetChannelMaximum(int32_t) const override { return -1.0; }

    int32_t GetChannelCount() const noexcept { return channels_; }
    double GetRate() const noexcept { return sampleRate_; }
    const YMeters::YChannel& GetMain() const noexcept { return main_; }

protected:
    virtual void BeginPeriod() noexcept {}
    // offset: where the run starts in each channel.
    virtual void AccumulateChunk(const float* const* channels, int32_t offset, int32_t count,
                                 int32_t channelCount) noexcept = 0;
    virtual void FinishPeriod(int32_t count) noexcept = 0;
    virtual void ProcessValue(double value, int32_t count) noexcept;
    // Writes the period's point into the ring(s).
    virtual void EmitValue() noexcept;

    int32_t SamplesPerPixel() const noexcept;
    // CopyHistory of one of the source's rings.
    void CopyRing(const YMeters::YChannel& ring, std::vector<float>& out, int32_t& position) const;
    // The channel's samples from offset; null for a missing channel.
    static const float* ChannelAt(const float* const* channels, int32_t channel, int32_t channelCount,
                                  int32_t offset) noexcept;

    int32_t channels_ = 0;
    double sampleRate_ = 0.0;
    YMeters::YChannel main_;
    int32_t periodFill_ = 0;
    bool periodOpen_ = false;

private:
    // The channels of a block fed one at a time before its last, copied;
    // sized at set-up (the last channel is read where it is).
    std::array<std::vector<float>, kMaxShownChannels - 1> channelCopies_;
    std::array<const float*, kMaxShownChannels> channelInputs_{};
    int32_t channelBlockCount_ = INT32_MAX; // the shortest channel of the block so far
};
