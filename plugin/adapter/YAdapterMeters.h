#pragma once

#include <cstdint>

struct YStoreContext;

// What the adapter needs of the meters subsystem: the block of meters it owns
// and the views that take its blocks. The meters subsystem implements them.
// Set-up on the main thread while no block runs; the feeds on the audio
// thread (allocating nothing); Refresh and ResetMeasurement on the main
// thread.

// The meter views the adapter feeds, by what they show. The meters block's
// table of meter kinds names the part of a kind each one reaches.
enum class YMeterView : int32_t
{
    InputPeak,
    InputWaveform,
    SideChainPeak,
    SideChainWaveform,
    OutputPeak,
    OutputWaveform,
    TruePeak,
    Loudness,
    LoudnessRange,
    Crest,
    StereoWidth,
    MidPeak,
    SidePeak,
    GainReduction,
    Gain,
    LevelDetector,
    Saturation,
    Count
};

// One view's feed: a block of count samples on each of the channels, or
// the channels of a block one at a time (the view measures the block at its
// last channel).
class YMeterFeed
{
public:
    virtual void Feed(const float* const* channels, int32_t count, int32_t channelCount) = 0;
    virtual void FeedChannel(int32_t channel, const float* samples, int32_t count) = 0;

protected:
    ~YMeterFeed() = default;
};

class YAdapterMeters
{
public:
    virtual ~YAdapterMeters() = default;

    virtual void SetExtendedMode(bool on) = 0;
    virtual void SetChannelsAndSampleRate(int32_t channels, double sampleRate) = 0;
    virtual void Reset() = 0;
    virtual void ResetMeasurement() = 0;
    virtual void Refresh() = 0;
    // The block's own measurement, from the first channel on.
    virtual void Feed(const float* const* channels, int32_t count) = 0;
    // The view that shows it; null when the meters have none.
    virtual YMeterFeed* GetView(YMeterView view) noexcept = 0;
    // Where the effect's gain reports of a channel go; null when absent.
    virtual float* GetGainReportBuffer(int32_t channel) noexcept = 0;
    // How many samples each of those buffers holds (0 when absent).
    virtual int32_t GetGainReportLength() const noexcept = 0;
    // The meters' settings in the "Meters" element (both directions).
    virtual void StoreSettings(const YStoreContext& /*context*/) {}
    // Whether an editor holds the meters' panel, and whether it is shown
    // there (GUI thread).
    virtual bool HasPanel() const noexcept { return false; }
    virtual bool IsPanelShown() const noexcept { return false; }
    // GUI thread: the editor switched to its edit screen (true) or its easy
    // screen; the panel moves to that screen's meter area.
    virtual void ShowInEditMode(bool /*editMode*/) {}
};
