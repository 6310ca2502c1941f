// The pitch source: a detected frequency placed in the pitch window, moved
// by the shifts first.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/plugin/modulation/ModulationTestSupport.h"

namespace
{
using LFOPitch = ModulationTest;

constexpr double kRate = 48000.0;
constexpr int32_t kPiece = 256;

// Half a second of a sine at the frequency through the modulator, piece by
// piece; the source value of the last piece.
double FollowSine(YLFO& lfo, double frequency)
{
    YMIDIState transport;
    transport.position = -1.0;
    transport.tempo = 120.0;
    std::vector<float> samples(kPiece);
    float* inputs[1] = {samples.data()};
    int64_t n = 0;
    for (int32_t piece = 0; piece < int32_t(kRate / 2) / kPiece; ++piece)
    {
        for (float& sample : samples)
            sample = float(0.5 * std::sin(2.0 * M_PI * frequency * double(n++) / kRate));
        lfo.ProcessModulatorBlock(transport, inputs, kPiece, 1);
    }
    return lfo.lastPitchValue;
}

// Where a frequency lies in the default window of 20 Hz to 20 kHz, as -1..1.
double InWindow(double frequency)
{
    return 2.0 * (std::log10(frequency) - std::log10(20.0)) / 3.0 - 1.0;
}

TEST_F(LFOPitch, AnOctaveUpMapsADetected440HzLike880Hz)
{
    YLFO& shifted = Modulator(0);
    YLFO& plain = Modulator(1);
    YLFO& reference = Modulator(2);
    for (YLFO* lfo : {&shifted, &plain, &reference})
        lfo->mode = YLFOMode::Pitch;
    shifted.pitch.shiftOctaves.SetIntValue(1);
    TargetFully(shifted.First(), Index("P0"));

    const double up = FollowSine(shifted, 440.0);
    const double same = FollowSine(plain, 440.0);
    const double octave = FollowSine(reference, 880.0);
    EXPECT_NEAR(up, InWindow(880.0), 0.005);
    EXPECT_NEAR(octave, InWindow(880.0), 0.005);
    EXPECT_NEAR(up, octave, 0.005);
    EXPECT_NEAR(same, InWindow(440.0), 0.005);
    // One octave is a third of the window's three decades: 2/3 · log10(2) of -1..1.
    EXPECT_NEAR(up - same, 2.0 * std::log10(2.0) / 3.0, 1e-9);
    // Without LFO modulation the target follows the source alone.
    EXPECT_NEAR(plugin->GetParameter(Index("P0")), (1.0 + up) / 2.0, 1e-6);
}
} // namespace
