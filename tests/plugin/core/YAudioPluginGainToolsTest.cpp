// The output-gain computation: the live measurement of the host's stream
// behind a progress window, and the offline rendering of test notes.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "framework/core/YException.h"
#include "framework/core/YMessage.h"
#include "framework/module/YAlertResponder.h"
#include "framework/module/YProgressWindowFactory.h"
#include "tests/plugin/core/ProcessingFixtures.h"
#include "tests/plugin/core/ProgressWindowSide.h"

namespace
{
constexpr double kStreamRate = 44100.0;
constexpr int32_t kStreamBlock = 441; // 10 ms

// A gain plug-in that records the gains it is asked to apply.
class MeasuredPlugin : public GainPlugin
{
public:
    using GainPlugin::GainPlugin;
    bool ApplyAGCGain(double gain) override
    {
        applied.push_back(gain);
        return true;
    }
    std::vector<double> applied;
};

// What the windows were asked to show (they close before it is read).
struct ProgressRecord
{
    int steps = 0;
    std::vector<double> positions;
};

// The progress window of the tests: while the operation waits, the "host"
// streams a sine through the plug-in; it cancels at a given step.
class StreamingProgress : public YProgressReport
{
public:
    StreamingProgress(MeasuredPlugin& plugin, int cancelAt, ProgressRecord& record)
        : plugin_(plugin), cancelAt_(cancelAt), record_(record), block_(2, 2, kStreamBlock)
    {
    }
    void CheckCancelled() override
    {
        if (record_.steps == cancelAt_)
            YThrowTranslated("Processing has been cancelled.");
    }
    void SetPosition(double position) override { record_.positions.push_back(position); }
    void Wait(int32_t milliseconds) override
    {
        ++record_.steps;
        for (int32_t done = 0; done < milliseconds; done += 10)
        {
            for (int32_t c = 0; c < 2; ++c)
                block_.FillSine(c, 1000.0 / kStreamRate, 0.25, samples_);
            block_.Process(plugin_);
            samples_ += kStreamBlock;
        }
    }

private:
    MeasuredPlugin& plugin_;
    int cancelAt_;
    ProgressRecord& record_;
    HostBlock block_;
    int64_t samples_ = 0;
};

class StreamingProgressFactory : public YProgressWindowFactory
{
public:
    StreamingProgressFactory(MeasuredPlugin& plugin, int cancelAt = -1) : plugin_(plugin), cancelAt_(cancelAt) {}

    std::unique_ptr<YProgressReport> Open(const YString& title, double range) override
    {
        titles.push_back(title);
        ranges.push_back(range);
        return std::make_unique<StreamingProgress>(plugin_, cancelAt_, record);
    }

    std::vector<YString> titles;
    std::vector<double> ranges;
    ProgressRecord record;

private:
    MeasuredPlugin& plugin_;
    int cancelAt_;
    ProgressWindowSide side_{*this};
};

TEST(YAudioPluginGainTools, TheLiveMeasurementAppliesTheCompensationsGain)
{
    MeasuredPlugin plugin;
    plugin.gain = 0.5f; // −6 dB: the compensation settles at 2
    plugin.Start(2, kStreamRate, kStreamBlock);
    StreamingProgressFactory windows(plugin);
    const int initsBefore = plugin.initCalls;
    plugin.ComputeAGCGain();
    ASSERT_EQ(windows.titles.size(), 1u);
    EXPECT_EQ(windows.titles[0], YString("Computing optimal output gain using AGC"));
    EXPECT_EQ(windows.ranges[0], 40.0);
    EXPECT_EQ(windows.record.steps, 40);
    EXPECT_EQ(windows.record.positions.back(), 40.0);
    ASSERT_EQ(plugin.applied.size(), 1u);
    EXPECT_NEAR(plugin.applied[0], 2.0, 0.02);
    // The measurement ends: AGC off, processing set up again, ramps restart.
    EXPECT_FALSE(plugin.IsAGC());
    EXPECT_EQ(plugin.initCalls, initsBefore + 2);
    EXPECT_TRUE(plugin.IsCaptureStart());
}

TEST(YAudioPluginGainTools, ACancelledMeasurementGoesOnAndIsAppliedByTheNextCall)
{
    MeasuredPlugin plugin;
    plugin.gain = 0.5f;
    plugin.Start(2, kStreamRate, kStreamBlock);
    StreamingProgressFactory windows(plugin, 30);
    try
    {
        plugin.ComputeAGCGain();
        FAIL() << "not cancelled";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage(), YString("Processing has been cancelled."));
    }
    EXPECT_TRUE(plugin.applied.empty());
    EXPECT_TRUE(plugin.IsAGC());
    // The flag is still set: the present gain is applied at once, no window.
    plugin.ComputeAGCGain();
    EXPECT_EQ(windows.titles.size(), 1u);
    ASSERT_EQ(plugin.applied.size(), 1u);
    EXPECT_NEAR(plugin.applied[0], 2.0, 0.02);
}

// A progress window with ticks, as the widget set's is: the test runs its
// ticks as the host's loop would, streaming 100 ms between two. The
// operation must never wait inside the call that started it.
struct TickRecord
{
    bool open = false;
    bool cancelled = false;
    int32_t interval = 0;
    std::function<void()> tick;
    std::vector<double> positions;
};

class TickingProgress : public YProgressReport
{
public:
    explicit TickingProgress(TickRecord& record) : record_(record) { record_.open = true; }
    ~TickingProgress() override
    {
        record_.open = false;
        record_.tick = nullptr;
    }
    void CheckCancelled() override
    {
        if (record_.cancelled)
            YThrowTranslated("Processing has been cancelled.");
    }
    void SetPosition(double position) override { record_.positions.push_back(position); }
    void Wait(int32_t /*milliseconds*/) override { ADD_FAILURE() << "the operation waited in its caller's call"; }
    bool StartTicks(int32_t milliseconds, std::function<void()> tick) override
    {
        record_.interval = milliseconds;
        record_.tick = std::move(tick);
        return true;
    }

private:
    TickRecord& record_;
};

class TickingProgressFactory : public YProgressWindowFactory
{
public:
    std::unique_ptr<YProgressReport> Open(const YString& title, double /*range*/) override
    {
        titles.push_back(title);
        return std::make_unique<TickingProgress>(record);
    }
    // One tick after 100 ms of the host's stream; false when none is due.
    bool Tick(MeasuredPlugin& plugin)
    {
        if (!record.tick)
            return false;
        for (int32_t done = 0; done < record.interval; done += 10)
        {
            for (int32_t c = 0; c < 2; ++c)
                block_.FillSine(c, 1000.0 / kStreamRate, 0.25, samples_);
            block_.Process(plugin);
            samples_ += kStreamBlock;
        }
        const std::function<void()> tick = record.tick; // the tick may close the window
        tick();
        return true;
    }

    std::vector<YString> titles;
    TickRecord record;

private:
    ProgressWindowSide side_{*this};
    HostBlock block_{2, 2, kStreamBlock};
    int64_t samples_ = 0;
};

TEST(YAudioPluginGainTools, TheLiveMeasurementReturnsAtOnceAndIsAppliedByTheWindowsTicks)
{
    MeasuredPlugin plugin;
    plugin.gain = 0.5f;
    plugin.Start(2, kStreamRate, kStreamBlock);
    TickingProgressFactory windows;
    plugin.ComputeAGCGain();
    // The call returned with the window up and the measurement running.
    ASSERT_TRUE(windows.record.open);
    EXPECT_EQ(windows.titles, (std::vector<YString>{YString("Computing optimal output gain using AGC")}));
    EXPECT_EQ(windows.record.interval, 100);
    EXPECT_TRUE(plugin.IsAGC());
    EXPECT_TRUE(plugin.IsMeasuringAGCGain());
    EXPECT_TRUE(plugin.applied.empty());
    int ticks = 0;
    while (windows.Tick(plugin))
        ++ticks;
    EXPECT_EQ(ticks, 40);
    EXPECT_EQ(windows.record.positions.size(), 40u);
    EXPECT_EQ(windows.record.positions.back(), 40.0);
    EXPECT_FALSE(windows.record.open);
    EXPECT_FALSE(plugin.IsMeasuringAGCGain());
    ASSERT_EQ(plugin.applied.size(), 1u);
    EXPECT_NEAR(plugin.applied[0], 2.0, 0.02);
    EXPECT_FALSE(plugin.IsAGC());
    EXPECT_TRUE(plugin.IsCaptureStart());
}

// A cancel in the window, or the editor closing, ends the measurement at
// once: the window goes, no tick comes, no gain is applied and AGC stays on
// for the next call to apply.
TEST(YAudioPluginGainTools, ACancelOrAClosedEditorEndsTheTickedMeasurementAndKeepsAGCOn)
{
    for (const bool closeEditor : {false, true})
    {
        SCOPED_TRACE(closeEditor ? "editor closed" : "cancelled");
        MeasuredPlugin plugin;
        plugin.gain = 0.5f;
        plugin.Start(2, kStreamRate, kStreamBlock);
        TickingProgressFactory windows;
        plugin.ComputeAGCGain();
        for (int i = 0; i < 30; ++i)
            ASSERT_TRUE(windows.Tick(plugin));
        if (closeEditor)
            plugin.DestroyEditor();
        else
        {
            windows.record.cancelled = true;
            EXPECT_TRUE(windows.Tick(plugin));
        }
        EXPECT_FALSE(windows.record.open);
        EXPECT_FALSE(windows.Tick(plugin));
        EXPECT_FALSE(plugin.IsMeasuringAGCGain());
        EXPECT_TRUE(plugin.applied.empty());
        EXPECT_TRUE(plugin.IsAGC());
        plugin.ComputeAGCGain();
        EXPECT_EQ(windows.titles.size(), 1u);
        ASSERT_EQ(plugin.applied.size(), 1u);
        EXPECT_NEAR(plugin.applied[0], 2.0, 0.05);
    }
}

// An instrument: while a note is held, every output channel carries a
// 1 kHz sine of amplitude 0.5. It records the block of each note.
class Instrument : public MeasuredPlugin
{
public:
    Instrument() : MeasuredPlugin(0) {}
    void ProcessNote(YMIDINoteEvent& event) override
    {
        held = event.kind == YMIDINoteEvent::Kind::NoteOn;
        notes.push_back({int64_t(pieces.size()), event.note, held});
    }
    void Process(float** /*inputs*/, float** outputs, int32_t count) override
    {
        pieces.push_back(count);
        for (int32_t c = 0; c < GetEffectOutputChannelCount(); ++c)
            for (int32_t i = 0; i < count; ++i)
                outputs[c][i] =
                    held && sounding
                        ? float(0.5 * std::sin(2.0 * 3.14159265358979323846 * 1000.0 / kStreamRate * double(phase + i)))
                        : 0.0f;
        phase += count;
    }

    struct Note
    {
        int64_t block;
        int note;
        bool on;
    };
    std::vector<Note> notes;
    bool held = false;
    bool sounding = true;
    int64_t phase = 0;
};

TEST(YAudioPluginGainTools, AnInstrumentIsRenderedOfflineWithThreeTestNotes)
{
    Instrument instrument;
    instrument.Start(2, kStreamRate, 256);
    instrument.pieces.clear();
    instrument.ComputeAGCGain();
    // 15 s at 44100 Hz: 2583 blocks of 256; a new phase every 430 blocks.
    EXPECT_EQ(instrument.pieces.size(), 2583u);
    const Instrument::Note expected[] = {{0, 40, true},     {430, 40, false}, {860, 59, true},
                                         {1290, 59, false}, {1720, 78, true}, {2150, 78, false}};
    ASSERT_EQ(instrument.notes.size(), std::size(expected));
    for (size_t n = 0; n < std::size(expected); ++n)
    {
        EXPECT_EQ(instrument.notes[n].block, expected[n].block) << n;
        EXPECT_EQ(instrument.notes[n].note, expected[n].note) << n;
        EXPECT_EQ(instrument.notes[n].on, expected[n].on) << n;
    }
    // The loudest 50 ms is brought to a K-weighted RMS of 0.2; at 1 kHz the
    // K-weighting lifts the sine's RMS (0.5 / √2) by about 0.7 dB.
    ASSERT_EQ(instrument.applied.size(), 1u);
    const double weightedRMS = 0.5 / std::sqrt(2.0) * std::pow(10.0, 0.69 / 20.0);
    EXPECT_NEAR(instrument.applied[0], 0.2 / weightedRMS, 0.02);
}

TEST(YAudioPluginGainTools, ASilentInstrumentGetsNoGain)
{
    Instrument instrument;
    instrument.sounding = false;
    instrument.Start(2, kStreamRate, 256);
    instrument.ComputeAGCGain();
    EXPECT_TRUE(instrument.applied.empty());
    EXPECT_FALSE(instrument.IsAGC());
}
} // namespace

namespace
{
// Records the alerts instead of showing them: the kind of box, its caption
// and the text.
class AlertRecorder : public YAlertResponder
{
public:
    struct Box
    {
        YAlertKind kind;
        YString caption;
        YString text;
    };

    AlertRecorder() : previous_(SetAlertResponder(this)) {}
    ~AlertRecorder() override { SetAlertResponder(previous_); }
    void ShowAlert(const YString& text) override { ShowBox(YAlertKind::Information, YString("untitled"), text); }
    void ShowBox(YAlertKind kind, const YString& caption, const YString& text) override
    {
        boxes.push_back({kind, caption, text});
    }
    std::vector<Box> boxes;

private:
    YAlertResponder* previous_;
};

// A progress window that polls quickly and records its positions.
class QuickProgressFactory : public YProgressWindowFactory
{
    class Window : public YProgressReport
    {
    public:
        explicit Window(QuickProgressFactory& owner) : owner_(owner) {}
        void SetPosition(double position) override { owner_.positions.push_back(position); }
        void Wait(int32_t /*milliseconds*/) override { YProgressReport::Wait(1); }

    private:
        QuickProgressFactory& owner_;
    };

public:
    std::unique_ptr<YProgressReport> Open(const YString& title, double /*range*/) override
    {
        titles.push_back(title);
        return std::make_unique<Window>(*this);
    }
    std::vector<YString> titles;
    std::vector<double> positions;

private:
    ProgressWindowSide side_{*this};
};

TEST(YAudioPluginBenchmark, ThirtySecondsAreProcessedOnTheBenchmarkThread)
{
    MeasuredPlugin plugin;
    plugin.Start(2, 48000.0, 256);
    plugin.pieces.clear();
    AlertRecorder alerts;
    QuickProgressFactory windows;
    plugin.RunBenchmark();
    // 30 s at 48000 Hz: 5625 blocks of 256.
    EXPECT_EQ(plugin.pieces.size(), 5625u);
    EXPECT_GT(plugin.GetBenchmarkResult(), 0.0);
    EXPECT_DOUBLE_EQ(plugin.GetBenchmarkProgress(), 5624.0 / 5625.0);
    ASSERT_EQ(windows.titles.size(), 1u);
    EXPECT_EQ(windows.titles[0], YString("Performing benchmark"));
    // The result comes in an information box, not the error box.
    ASSERT_EQ(alerts.boxes.size(), 1u);
    EXPECT_EQ(alerts.boxes[0].kind, YAlertKind::Information);
    EXPECT_EQ(alerts.boxes[0].caption, YString("Benchmark results"));
    EXPECT_EQ(alerts.boxes[0].text, YAudioPlugin::FormatBenchmarkResult(plugin.GetBenchmarkResult()));
}

// A progress window that cannot be opened.
class FailingProgressFactory : public YProgressWindowFactory
{
public:
    std::unique_ptr<YProgressReport> Open(const YString& /*title*/, double /*range*/) override
    {
        YThrowTranslated("No window today.");
    }

private:
    ProgressWindowSide side_{*this};
};

TEST(YAudioPluginBenchmark, AFailedSetUpShowsTheErrorBox)
{
    MeasuredPlugin plugin;
    plugin.Start(2, 48000.0, 256);
    AlertRecorder alerts;
    FailingProgressFactory windows;
    plugin.RunBenchmark();
    ASSERT_EQ(alerts.boxes.size(), 1u);
    EXPECT_EQ(alerts.boxes[0].kind, YAlertKind::Error);
    EXPECT_EQ(alerts.boxes[0].caption, YString("Error"));
    EXPECT_EQ(alerts.boxes[0].text, YString("No window today."));
}

// Runs the window's ticks as the host's loop would, a little real time
// apart, until the window closes; false when it did not within ten seconds.
bool TickUntilClosed(TickRecord& record)
{
    for (int round = 0; round < 2000 && record.tick; ++round)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const std::function<void()> tick = record.tick; // the tick may close the window
        if (tick)
            tick();
    }
    return !record.open;
}

TEST(YAudioPluginBenchmark, TheRunReturnsAtOnceAndTheWindowsTicksShowItsResult)
{
    MeasuredPlugin plugin;
    plugin.Start(2, 48000.0, 256);
    plugin.pieces.clear();
    AlertRecorder alerts;
    TickingProgressFactory windows;
    plugin.RunBenchmark();
    ASSERT_TRUE(windows.record.open);
    EXPECT_EQ(windows.titles, (std::vector<YString>{YString("Performing benchmark")}));
    EXPECT_EQ(windows.record.interval, 1000);
    EXPECT_TRUE(plugin.IsBenchmarkRunning());
    EXPECT_TRUE(alerts.boxes.empty());
    plugin.RunBenchmark(); // one run at a time
    EXPECT_EQ(windows.titles.size(), 1u);

    ASSERT_TRUE(TickUntilClosed(windows.record));
    EXPECT_FALSE(plugin.IsBenchmarkRunning());
    EXPECT_EQ(plugin.pieces.size(), 5625u);
    EXPECT_GT(plugin.GetBenchmarkResult(), 0.0);
    ASSERT_EQ(alerts.boxes.size(), 1u);
    EXPECT_EQ(alerts.boxes[0].kind, YAlertKind::Information);
    EXPECT_EQ(alerts.boxes[0].caption, YString("Benchmark results"));
    EXPECT_EQ(alerts.boxes[0].text, YAudioPlugin::FormatBenchmarkResult(plugin.GetBenchmarkResult()));
}

// A plug-in slow enough that its benchmark is still running when the test
// cancels it or closes the editor.
class SlowPlugin : public MeasuredPlugin
{
public:
    void Process(float** inputs, float** outputs, int32_t count) override
    {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        MeasuredPlugin::Process(inputs, outputs, count);
    }
};

// Cancel stops the run and says so in the error box; closing the editor
// stops it and says nothing. Either way the thread has ended, the window is
// gone and the plug-in processes the host's blocks again.
TEST(YAudioPluginBenchmark, ACancelOrAClosedEditorStopsTheRun)
{
    for (const bool closeEditor : {false, true})
    {
        SCOPED_TRACE(closeEditor ? "editor closed" : "cancelled");
        SlowPlugin plugin;
        plugin.Start(2, 48000.0, 256);
        AlertRecorder alerts;
        TickingProgressFactory windows;
        plugin.RunBenchmark();
        ASSERT_TRUE(plugin.IsBenchmarkRunning());
        if (closeEditor)
            plugin.DestroyEditor();
        else
        {
            windows.record.cancelled = true;
            const std::function<void()> tick = windows.record.tick;
            tick();
        }
        EXPECT_FALSE(plugin.IsBenchmarkRunning());
        EXPECT_FALSE(windows.record.open);
        EXPECT_LT(plugin.pieces.size(), 5625u);
        EXPECT_EQ(plugin.GetBenchmarkResult(), -1.0);
        if (closeEditor)
        {
            EXPECT_TRUE(alerts.boxes.empty());
        }
        else
        {
            ASSERT_EQ(alerts.boxes.size(), 1u);
            EXPECT_EQ(alerts.boxes[0].kind, YAlertKind::Error);
            EXPECT_EQ(alerts.boxes[0].text, YString("Processing has been cancelled."));
        }
        const size_t before = plugin.pieces.size();
        HostBlock block(2, 2, 256);
        block.Process(plugin);
        EXPECT_GT(plugin.pieces.size(), before) << "the host's block is processed";
    }
}

TEST(YAudioPluginBenchmark, TheReportGivesTheCoreShareAndTheInstances)
{
    const std::string report = YAudioPlugin::FormatBenchmarkResult(1.5).ToStdString();
    EXPECT_NE(report.find("Processing time: <l1>1.50 seconds</l1>"), std::string::npos) << report;
    EXPECT_NE(report.find("Single core CPU usage: <l1>5.00%</l1>"), std::string::npos) << report;
    EXPECT_NE(report.find("Single core can run: <l1>20.0 instances</l1>"), std::string::npos) << report;
}
} // namespace
