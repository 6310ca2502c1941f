/*
 * Feeds one fixed stereo signal to each meter source, cut into blocks of 1 to 4096 samples, and
 * requires the histories, values and texts to match those of a reference run. FeedSource builds a
 * fresh source from a factory, feeds it the whole signal and gathers what it shows into a Reading,
 * which ExpectSameReading compares with the reference. The reference run uses blocks of exactly
 * one 240-sample period, so no period there is split or shares a block. The phase scope goes
 * through the same comparison on its cells, and a last test checks the crest against a value known
 * in advance.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "framework/dsp/YPhaseScopeAccumulation.h"
#include "gui/meters/YMeterCrestSource.h"
#include "gui/meters/YMeterDerivedSources.h"
#include "gui/meters/YMeterLoudnessRangeSource.h"
#include "gui/meters/YMeterLoudnessSource.h"
#include "gui/meters/YMeterPeakSources.h"
#include "gui/meters/YMeterStereoSource.h"
#include "gui/meters/YMeterTransforms.h"
#include "gui/meters/YMeterWaveformSource.h"
#include "tests/gui/meters/MeterTestSupport.h"
#include "tests/support/YStringPrinting.h"

// Whatever block size a host uses, a meter measures the same periods and so
// shows the same history and the same readout.
namespace
{
constexpr double kRate = 48000.0;
constexpr int32_t kSamplesPerPixel = 240;
// Four seconds are 192000 samples, or 800 whole periods of 240, so no open period is left at the
// end whatever the block size.
constexpr int32_t kLength = 4 * 48000;
// 1, 37 and 100 split a period over several blocks, 240 matches it, and 512 and 4096 close several
// periods within one block. 37 doesn't divide the length: its last block has 7 samples.
constexpr int32_t kBlockSizes[] = {1, 37, 100, 240, 512, 4096};

// Each period 100 quiet samples, then 140 loud ones, of two sines; the
// second half of the signal is louder, so the loudness meters move.
struct StereoSignal
{
    StereoSignal() : left(size_t(kLength)), right(size_t(kLength))
    {
        for (int32_t i = 0; i < kLength; ++i)
        {
            // The level steps at sample 100 of each period, inside it, so a meter that took a
            // block for a period would read quiet and loud parts separately. Loud samples reach
            // 0.3 in the first half and 0.9 in the second.
            const double level = (i % kSamplesPerPixel < 100 ? 0.1 : 1.0) * (i < kLength / 2 ? 0.3 : 0.9);
            left[size_t(i)] = float(level * std::sin(2.0 * M_PI * 997.0 / kRate * i));
            right[size_t(i)] = float(level * 0.6 * std::sin(2.0 * M_PI * 3001.0 / kRate * i + 1.0));
        }
    }
    std::vector<float> left, right;
};

// Built on the first call and shared by the tests. It must stay const, because the reference run
// and the runs compared with it read the same samples.
const StereoSignal& Signal()
{
    static const StereoSignal signal;
    return signal;
}

// What a meter shows after the signal: its rings and its texts.
struct Reading
{
    std::vector<std::vector<float>> rings;
    // Nine numbers: value, second value and maximum of the whole source, then the same three for
    // channel 0 and for channel 1. A failure at value 7 is thus channel 1's second value.
    std::vector<double> values;
    std::vector<YString> texts;
};

Reading FeedSource(const std::function<std::unique_ptr<YMeters::YSourceSingleValue>()>& make, int32_t blockSize)
{
    // Declared before the source, which is given its address, so that it is destroyed after it.
    TestMeterBlock block(kRate, kSamplesPerPixel);
    std::unique_ptr<YMeters::YSourceSingleValue> source = make();
    source->SetBlock(&block);
    source->SetChannelsAndSampleRate(2, kRate);
    source->Reset();
    // 1000 entries hold all 800 periods without wrapping, so the comparison covers the history
    // from the first period on.
    source->SetHistorySize(1000);
    const StereoSignal& signal = Signal();
    for (int32_t done = 0; done < kLength; done += blockSize)
    {
        const float* channels[] = {signal.left.data() + done, signal.right.data() + done};
        // The last block is cut to what is left; a full one would read past the end of the signal.
        source->ProcessInput(channels, std::min(blockSize, kLength - done), 2);
    }
    Reading reading;
    int32_t position = 0;
    reading.rings.emplace_back();
    source->CopyHistory(reading.rings.back(), position);
    // Interval sources keep a second ring. For the others the cast gives null and the reading has
    // one ring.
    if (auto* interval = dynamic_cast<YMeters::YSourceSingleValueInterval*>(source.get()))
    {
        reading.rings.emplace_back();
        interval->CopySecondHistory(1, reading.rings.back(), position);
    }
    reading.values = {source->GetValue(), source->GetSecondValue(), source->GetMaximum()};
    for (int32_t c = 0; c < 2; ++c)
        for (double value :
             {source->GetChannelValue(c), source->GetChannelSecondValue(c), source->GetChannelMaximum(c)})
            reading.values.push_back(value);
    for (size_t i = 0; i < 3; ++i)
        reading.texts.push_back(source->FormatValue(reading.values[i]));
    return reading;
}

template <class Source>
std::function<std::unique_ptr<YMeters::YSourceSingleValue>()> Make(std::function<void(Source&)> configure = {})
{
    // The factory holds its own copy of configure and makes a new source per call, so no state
    // passes from one block size to the next. Settings are applied before FeedSource attaches the
    // block and the rate.
    return [configure]()
    {
        auto source = std::make_unique<Source>();
        if (configure)
            configure(*source);
        return source;
    };
}

using Loudness = YMeters::YSourceLoudnessEBU;
using Crest = YMeters::YSourceTransformLog2<YMeters::YSourceCrest>;

void ExpectSameReading(const Reading& expected, const Reading& actual, const char* name, int32_t blockSize)
{
    // The sizes are asserted first because the loops index both readings by the expected one. A
    // failed ASSERT leaves only this function, so the caller goes on with the next block size.
    ASSERT_EQ(expected.rings.size(), actual.rings.size());
    for (size_t r = 0; r < expected.rings.size(); ++r)
    {
        ASSERT_EQ(expected.rings[r].size(), actual.rings[r].size());
        for (size_t i = 0; i < expected.rings[r].size(); ++i)
            ASSERT_NEAR(expected.rings[r][i], actual.rings[r][i], 1e-5)
                << name << ", blocks of " << blockSize << ", ring " << r << ", entry " << i;
    }
    // The tolerance grows with the value but not below 1e-5: a value of 100 may differ by 0.001,
    // one of 0.5 by 0.00001. The texts below must be equal all the same.
    for (size_t i = 0; i < expected.values.size(); ++i)
        EXPECT_NEAR(expected.values[i], actual.values[i], 1e-5 * std::max(1.0, std::fabs(expected.values[i])))
            << name << ", blocks of " << blockSize << ", value " << i;
    EXPECT_EQ(expected.texts, actual.texts) << name << ", blocks of " << blockSize;
}
} // namespace

TEST(MeterBlockSize, EverySourceReadsTheSameAtEveryBlockSize)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<YMeters::YSourceSingleValue>()> make;
    };
    const Case cases[] = {
        {"peak", Make<YMeters::YSourceTransformLog1<YMeters::YSourcePeak>>()},
        {"true peak", Make<YMeters::YSourceTransformLog1<YMeters::YSourceTruePeak>>()},
        {"mid", Make<YMeters::YSourceTransformLog1<YMeters::YSourcePeakMid>>()},
        {"side", Make<YMeters::YSourceTransformLog1<YMeters::YSourcePeakSide>>()},
        {"excess", Make<YMeters::YSourceTransformLog2<YMeters::YSourceExcessOver1>>()},
        {"RMS", Make<Loudness>([](Loudness& s) { s.SetPrefiltering(false); })},
        {"crest 1 ms", Make<Crest>([](Crest& s) { s.SetRMSLength(0.001); })},
        {"crest 100 ms K-weighted", Make<Crest>([](Crest& s) { s.SetPrefiltering(true); })},
        {"momentary loudness", Make<Loudness>()},
        {"short-term loudness", Make<Loudness>([](Loudness& s) { s.SetMode(Loudness::Mode::ShortTerm); })},
        {"integrated loudness", Make<Loudness>([](Loudness& s) { s.SetMode(Loudness::Mode::Integrated); })},
        {"loudness range", Make<YMeters::YSourceLoudnessRangeEBU>()},
        {"width", Make<YMeters::YSourceStereo>([](YMeters::YSourceStereo& s) { s.SetPrefiltering(true); })},
        {"waveform", Make<YMeters::YSourceWaveform>()},
    };
    for (const Case& c : cases)
    {
        // The list of block sizes holds 240 as well, so one run repeats the reference and shows
        // that two equal feeds give equal readings.
        const Reading whole = FeedSource(c.make, kSamplesPerPixel);
        for (int32_t blockSize : kBlockSizes)
            ExpectSameReading(whole, FeedSource(c.make, blockSize), c.name, blockSize);
    }
}

TEST(MeterBlockSize, ThePhaseScopeLightsTheSameCellsAtEveryBlockSize)
{
    const StereoSignal& signal = Signal();
    // A new scope per call, so cells lit by one block size can't show up in the next.
    auto feed = [&signal](int32_t blockSize)
    {
        YPhaseScopeAccumulation scope(64);
        for (int32_t done = 0; done < kLength; done += blockSize)
            scope.AddSamples(signal.left.data() + done, signal.right.data() + done,
                             std::min(blockSize, kLength - done));
        std::vector<float> cells(64 * 64);
        scope.CopyCells(cells.data());
        return cells;
    };
    const std::vector<float> whole = feed(kSamplesPerPixel);
    // Cells are compared exactly, without the tolerance the sources get.
    for (int32_t blockSize : kBlockSizes)
        EXPECT_EQ(whole, feed(blockSize)) << "blocks of " << blockSize;
}

TEST(MeterBlockSize, TheCrestOfEachPeriodIsMeasuredOnTheWholePeriod)
{
    // 1 ms windows: each period ends with 140 loud samples, so the window
    // holds only the loud part and the crest of every period is that of a
    // square wave.
    TestMeterBlock block(kRate, kSamplesPerPixel);
    // With blocks of 100 the first period ends at sample 240, inside the third block, so its crest
    // must be taken there and not at the block's end. Blocks of 240 end with the period.
    for (int32_t blockSize : {100, 240})
    {
        Crest source;
        // 1 ms is 48 samples at 48 kHz, which fits well within the 140 loud ones.
        source.SetRMSLength(0.001);
        source.SetBlock(&block);
        source.SetChannelsAndSampleRate(1, kRate);
        // One entry per period fed, so each entry checked below was written and none is left at
        // its fill value.
        source.SetHistorySize(16);
        std::vector<float> period(size_t(kSamplesPerPixel), 1.0f);
        std::fill_n(period.begin(), 100, 0.1f);
        std::vector<float> samples;
        for (int32_t p = 0; p < 16; ++p)
            samples.insert(samples.end(), period.begin(), period.end());
        for (size_t done = 0; done < samples.size(); done += size_t(blockSize))
        {
            const float* channels[] = {samples.data() + done};
            source.ProcessInput(channels, int32_t(std::min(samples.size() - done, size_t(blockSize))), 1);
        }
        std::vector<float> history;
        int32_t position = 0;
        source.CopyHistory(history, position);
        for (float entry : history)
            EXPECT_FLOAT_EQ(entry, 1.0f) << "blocks of " << blockSize;
    }
}
