// The widener's output, to the bit, on fixed inputs: a fingerprint of every
// output sample was recorded once, and any change in how the generators
// compute (an operation reordered, a rounding moved) shows here.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "effect/SolvimbraSpectral.h"
#include "tests/effect/EffectRig.h"

namespace
{
// FNV-1a over the bit patterns of the samples. Every NaN counts as one
// pattern: which operand's payload an operation passes on is not part of
// the result.
struct Fingerprint
{
    // The running hash. Add continues from it, so the order in which channels are added is part of
    // the fingerprint.
    uint64_t value = 14695981039346656037ull;

    void Add(const std::vector<float>& samples)
    {
        for (float sample : samples)
        {
            // The pattern that stands for a NaN; other samples overwrite it with their own bits.
            // Zero and negative zero therefore count as different.
            uint32_t bits = 0x7fc00000u;
            if (!std::isnan(sample))
                std::memcpy(&bits, &sample, sizeof bits);
            // Bytes are taken by shifting, lowest first, so the result does not depend on the
            // machine's byte order: 1.0f, 0x3f800000, goes in as 00, 00, 80, 3f.
            for (int shift = 0; shift < 32; shift += 8)
            {
                value ^= (bits >> shift) & 0xffu;
                // The product is meant to overflow; unsigned arithmetic keeps it modulo 2^64. The
                // exclusive-or has to come before it, as FNV-1a prescribes.
                value *= 1099511628211ull;
            }
        }
    }
};

enum class Input
{
    Impulse,
    Noise,
};

StereoBlock MakeInput(Input input, int32_t length)
{
    StereoBlock block(2, length);
    if (input == Input::Impulse)
    {
        // The two pulses differ in place, sign and size, so swapped channels or a wrong sign in
        // the mean change the output. The mean holds 0.5 at frame 0 and -0.25 at frame 3.
        block[0][0] = 1.0f;
        block[1][3] = -0.5f;
    }
    else
        block.FillNoise(11, 0.7f);
    return block;
}

// One recorded run. The sentinels 0 and -1 leave a parameter untouched, so such a case also fixes
// the default value: changing a default changes its fingerprint.
struct EffectCase
{
    const char* name;
    int32_t bands; // 0: the default
    bool comb;
    double saturation; // < 0: the default
    Input input;
    uint64_t fingerprint;
};

// Processes 4096 frames in 512-frame blocks at 48 kHz.
uint64_t ProcessEffect(const EffectCase& c)
{
    using namespace SolvimbraParameter;
    std::unique_ptr<Effect> effect = CreateEffect();
    if (c.bands > 0)
        effect->Parameter(SpectralBands).SetIntValue(c.bands);
    if (c.comb)
        effect->Parameter(CombEnabled).SetGroupEnable(1);
    if (c.saturation >= 0.0)
        effect->Parameter(SpectralSaturation).SetFloatValue(c.saturation);
    // Comes after the parameters because the setters send no change message: the band count is
    // taken over here, and the saturation starts at its value instead of ramping to it.
    effect->SetUpProcessing(2, 48000.0);
    constexpr int32_t kLength = 4096, kBlock = 512;
    StereoBlock input = MakeInput(c.input, kLength);
    StereoBlock output(2, kLength);
    for (int32_t first = 0; first < kLength; first += kBlock)
    {
        // The block's pointers step through one long buffer; 4096 frames make exactly eight
        // blocks, so no short one is left at the end.
        const float* inputs[2] = {input[0].data() + first, input[1].data() + first};
        float* outputs[2] = {output[0].data() + first, output[1].data() + first};
        effect->Process(nullptr, inputs, outputs, kBlock);
    }
    Fingerprint fingerprint;
    // Left goes in before right, the order in which the fingerprints were recorded.
    fingerprint.Add(output[0]);
    fingerprint.Add(output[1]);
    return fingerprint.value;
}

TEST(EffectBitExact, OutputMatchesTheRecordedBits)
{
    const EffectCase cases[] = {
        {"defaults, impulse", 0, false, -1.0, Input::Impulse, 2549450183176757735ull},
        {"defaults, noise", 0, false, -1.0, Input::Noise, 15294706604157278604ull},
        {"100 bands and comb, impulse", 100, true, -1.0, Input::Impulse, 9669942486988312264ull},
        {"100 bands and comb, noise", 100, true, -1.0, Input::Noise, 9782648659155120210ull},
        {"37 bands, saturated, noise", 37, false, 0.6, Input::Noise, 420004084186818864ull},
        {"3 bands, noise", 3, false, -1.0, Input::Noise, 8966922088577583889ull},
    };
    for (const EffectCase& c : cases)
        EXPECT_EQ(ProcessEffect(c), c.fingerprint) << c.name;
}

// Settings the default cases leave alone: each generator on its own, the
// stereo stages, other channel counts, block lengths that are no multiple of
// a vector, and values that move from block to block (ramps).
struct StageCase
{
    // Both callbacks are plain function pointers, so the lambdas in the tables cannot capture
    // anything. setUp is called without a check and must be given, if only as an empty lambda;
    // beforeBlock may be null.
    const char* name;
    int32_t channels;
    int32_t block;
    void (*setUp)(Effect& effect);
    void (*beforeBlock)(Effect& effect, int32_t index); // null: nothing moves
    uint64_t fingerprint;
};

// Writes the value without a change message. During processing that gives a ramp but no rebuild,
// so the band, focus and frequency parameters should only be set this way before SetUpProcessing.
// Switches and integers have setters of their own.
void Set(Effect& effect, SolvimbraParameter::Index index, double value)
{
    effect.Parameter(index).SetFloatValue(value);
}

enum class Buffers
{
    Apart,   // the host's inputs and outputs are different buffers
    InPlace, // each channel's output buffer is its input
};

uint64_t ProcessStages(const StageCase& c, Buffers buffers = Buffers::Apart)
{
    std::unique_ptr<Effect> effect = CreateEffect();
    c.setUp(*effect);
    // Must follow setUp, so that the values a case holds steady are in force from the first
    // sample.
    effect->SetUpProcessing(c.channels, 48000.0);
    constexpr int32_t kLength = 4096;
    StereoBlock input(c.channels, kLength);
    input.FillNoise(23, 0.8f);
    StereoBlock output(c.channels, kLength);
    if (buffers == Buffers::InPlace)
    {
        // In place, the input has to lie in the output buffer before the first block, since
        // Process then reads from there.
        for (size_t k = 0; k < input.channels.size(); ++k)
            std::copy(input[k].begin(), input[k].end(), output[k].begin());
    }
    for (int32_t first = 0, index = 0; first < kLength; first += c.block, ++index)
    {
        // Runs after SetUpProcessing and before the block, so each block ramps from the last value
        // to the new one. Block 0 already ramps, from the value that setUp or the default left.
        if (c.beforeBlock)
            c.beforeBlock(*effect, index);
        std::vector<const float*> inputs;
        std::vector<float*> outputs;
        for (int32_t k = 0; k < c.channels; ++k)
        {
            // The output pointer is pushed first because the in-place input, outputs.back(), must
            // be the pointer of this same channel.
            outputs.push_back(output[size_t(k)].data() + first);
            inputs.push_back(buffers == Buffers::InPlace ? outputs.back() : input[size_t(k)].data() + first);
        }
        // The last block takes what is left: with blocks of 333, twelve make 3996 frames and the
        // thirteenth has 100.
        effect->Process(nullptr, inputs.data(), outputs.data(), std::min(c.block, kLength - first));
    }
    Fingerprint fingerprint;
    // Channels beyond the first two go into the fingerprint as well, so what the effect does to
    // them is fixed too.
    for (const std::vector<float>& channel : output.channels)
        fingerprint.Add(channel);
    return fingerprint.value;
}

TEST(EffectBitExact, StagesAndRampsMatchTheRecordedBits)
{
    using namespace SolvimbraParameter;
    // The fingerprints belong to the exact block lengths and value sequences below. Changing
    // either one changes the ramps, and with them the recorded bits.
    const StageCase cases[] = {
        {"comb alone, secondary depth, saturated, inverted, 3 channels", 3, 333,
         [](Effect& e)
         {
             // The spectral generator is on by default, so the comb is alone only once it is
             // switched off.
             e.Parameter(SpectralEnabled).SetGroupEnable(0);
             e.Parameter(CombEnabled).SetGroupEnable(1);
             Set(e, CombSecondaryDepth, 0.6);
             Set(e, CombSaturation, 0.4);
             e.Parameter(CombInvert).SetBoolValue(1);
         },
         nullptr, 4142448247246761327ull},
        {"widening, panorama and gain held, spectral inverted", 2, 333,
         [](Effect& e)
         {
             Set(e, Widening, 1.5);
             Set(e, Panorama, -0.4);
             Set(e, Gain, 6.0);
             e.Parameter(SpectralInvert).SetBoolValue(1);
         },
         nullptr, 13126907572101504853ull},
        {"spread, gain, panorama and widening moving", 2, 500, [](Effect&) {},
         [](Effect& e, int32_t index)
         {
             // Climbs from 0 to 0.6 in steps of 0.1 and falls back to 0 at block 7, so the nine
             // blocks hold ramps in both directions.
             Set(e, SpectralSpread, 0.1 * (index % 7));
             Set(e, Gain, -3.0 + index);
             // Runs from 0.3 down to -0.5 over the nine blocks, so the panorama crosses the
             // centre.
             Set(e, Panorama, 0.3 - 0.1 * index);
             // Repeats -0.5, -0.25, 0, 0.25, 0.5, so the widening both narrows and widens, and one
             // block in each round ends at neutral.
             Set(e, Widening, 0.25 * (index % 5) - 0.5);
         },
         11635407971167854466ull},
        {"mono widening, both generators, saturation moving, 4 channels", 4, 128,
         [](Effect& e)
         {
             e.Parameter(CombEnabled).SetGroupEnable(1);
             Set(e, Widening, -1.0);
         },
         [](Effect& e, int32_t index)
         {
             // With 128 frames there are 32 blocks: the saturation climbs to 0.57 and returns to 0
             // at block 20, and the comb's spread climbs to 2.9 and returns to 0 at block 30. This
             // covers blocks with and without saturation.
             Set(e, SpectralSaturation, 0.03 * (index % 20));
             Set(e, CombSpread, 0.1 * (index % 30));
         },
         10784662817731896662ull},
        {"gain moving alone, 3 channels", 3, 257, [](Effect&) {},
         [](Effect& e, int32_t index) { Set(e, Gain, index % 2 ? 4.0 : -4.0); }, 6102232281751714751ull},
        {"gain moving with panorama held", 2, 1000, [](Effect& e) { Set(e, Panorama, 0.7); },
         [](Effect& e, int32_t index) { Set(e, Gain, -1.5 * index); }, 9516744786640746139ull},
    };
    for (const StageCase& c : cases)
        EXPECT_EQ(ProcessStages(c), c.fingerprint) << c.name;
}

// Stereo in the short pieces that running modulation cuts blocks into, with
// the host's buffers apart and in place: both give the same bits.
TEST(EffectBitExact, ShortStereoPiecesMatchTheRecordedBitsApartAndInPlace)
{
    using namespace SolvimbraParameter;
    const StageCase cases[] = {
        {"defaults, 32 frames", 2, 32, [](Effect&) {}, nullptr, 15104128930260085240ull},
        {"no high-pass, spread at one, 32 frames", 2, 32,
         [](Effect& e)
         {
             // At 20 Hz the high-pass drops out, so this case runs the bands without it.
             Set(e, SpectralMinFreq, kLog20Hz);
             Set(e, SpectralSpread, 1.0);
         },
         nullptr, 16900517137353783142ull},
        {"no high-pass, saturated, spread moving, 29 frames", 2, 29,
         [](Effect& e)
         {
             Set(e, SpectralMinFreq, kLog20Hz);
             Set(e, SpectralSaturation, 0.3);
         },
         [](Effect& e, int32_t index) { Set(e, SpectralSpread, 0.05 * (index % 13)); }, 5643052641312884734ull},
        {"spectral off, widening, 32 frames", 2, 32,
         [](Effect& e)
         {
             e.Parameter(SpectralEnabled).SetGroupEnable(0);
             Set(e, Widening, 0.7);
         },
         nullptr, 5061775160204151894ull},
    };
    for (const StageCase& c : cases)
    {
        // Both runs are held to the same number, so an output written before its input has been
        // read shows up as a difference in the second run.
        EXPECT_EQ(ProcessStages(c, Buffers::Apart), c.fingerprint) << c.name;
        EXPECT_EQ(ProcessStages(c, Buffers::InPlace), c.fingerprint) << c.name << ", in place";
    }
}

// Steady settings give the same bits whether a host's blocks come whole or
// cut into the pieces running modulation makes of them (32 frames, and the
// shorter ones a block's end leaves).
TEST(EffectBitExact, PiecesGiveTheBitsOfWholeBlocks)
{
    using namespace SolvimbraParameter;
    const struct
    {
        const char* name;
        void (*setUp)(Effect&);
    } cases[] = {
        {"defaults", [](Effect&) {}},
        {"comb, saturation, widening, panorama and gain",
         [](Effect& e)
         {
             e.Parameter(CombEnabled).SetGroupEnable(1);
             Set(e, SpectralSaturation, 0.4);
             Set(e, Widening, 0.6);
             Set(e, Panorama, -0.3);
             Set(e, Gain, -4.0);
         }},
    };
    constexpr int32_t kLength = 4096, kBlock = 512;
    // Made once and passed as separate const pointers, so the runs below read the same samples.
    StereoBlock input = MakeInput(Input::Noise, kLength);
    for (const auto& c : cases)
    {
        // The output of the uncut run, kept as the yardstick for the piece lengths that follow it.
        std::vector<float> whole[2];
        // kBlock has to stay first in this list: its pass fills whole, which the passes with 32
        // and 29 are compared against.
        for (int32_t piece : {kBlock, 32, 29})
        {
            std::unique_ptr<Effect> effect = CreateEffect();
            c.setUp(*effect);
            // Setting up after the parameters leaves no ramp to run. With a value still moving,
            // the length of a piece would set the slope, and the bits could not agree.
            effect->SetUpProcessing(2, 48000.0);
            StereoBlock output(2, kLength);
            for (int32_t block = 0; block < kLength; block += kBlock)
                for (int32_t first = block; first < block + kBlock; first += piece)
                {
                    // A piece never crosses the end of a 512-frame block: with 29 frames,
                    // seventeen pieces cover 493 and the last one has 19.
                    const int32_t count = std::min(piece, block + kBlock - first);
                    const float* in[2] = {input[0].data() + first, input[1].data() + first};
                    float* out[2] = {output[0].data() + first, output[1].data() + first};
                    effect->Process(nullptr, in, out, count);
                }
            if (piece == kBlock)
            {
                whole[0] = output[0];
                whole[1] = output[1];
                continue;
            }
            // Compares bytes and not values, so zero and negative zero count as different and
            // equal NaN patterns as the same.
            EXPECT_EQ(std::memcmp(output[0].data(), whole[0].data(), sizeof(float) * kLength), 0)
                << c.name << ", pieces of " << piece;
            EXPECT_EQ(std::memcmp(output[1].data(), whole[1].data(), sizeof(float) * kLength), 0)
                << c.name << ", pieces of " << piece;
        }
    }
}

struct SpectralCase
{
    int32_t bands;
    int32_t length;    // one Process call
    int32_t nanSample; // < 0: none
    uint64_t fingerprint;
};

// The generator alone, on three channels of noise in two calls, with
// lengths around its working piece and a NaN that the bands must survive.
uint64_t ProcessSpectral(const SpectralCase& c)
{
    SolvimbraSpectral spectral;
    // The setup comes first and ResetStates after it, so the first round starts from silence with
    // the bands in place.
    spectral.SetupBands(c.bands, 44100.0, std::log10(30.0), 0.2, 1.3);
    spectral.ResetStates();
    Fingerprint fingerprint;
    // The generator is not reset between rounds, so the second one depends on the states the first
    // left behind. The seeds, 5 and 6, give it different noise.
    for (uint32_t round = 0; round < 2; ++round)
    {
        StereoBlock block(3, c.length);
        block.FillNoise(round + 5, 0.9f);
        // Only the first round gets the NaN, in the second channel. Had it stayed in the band
        // states, the second round would be NaN too, and the fingerprint would change.
        if (round == 0 && c.nanSample >= 0)
            block[1][size_t(c.nanSample)] = std::numeric_limits<float>::quiet_NaN();
        // The ramp is passed anew in each round and starts at 0.9 again; it does not run on from
        // the first call.
        spectral.Process(block.Data(), block.Length(), 3, {0.9f, -0.0001f}, 0.3);
        for (const std::vector<float>& channel : block.channels)
            fingerprint.Add(channel);
    }
    return fingerprint.value;
}

TEST(SpectralBitExact, OutputMatchesTheRecordedBits)
{
    // The lengths run from a single sample to 3000 and include both 1024 and 1025. In the last
    // case the NaN is sample 15 of 16, so the first round ends on it and the next begins straight
    // from the states it left.
    const SpectralCase cases[] = {
        {2, 1, -1, 14197419329655837888ull},     {2, 5, -1, 226623503610925681ull},
        {9, 13, -1, 5249636023761629282ull},     {20, 3000, -1, 17712150089586268492ull},
        {21, 1024, -1, 12928841602998180100ull}, {64, 1025, -1, 14682359040124670494ull},
        {100, 777, -1, 11838167070971980428ull}, {31, 2000, 1500, 8530490004677896279ull},
        {8, 16, 15, 3019778233124380499ull},
    };
    for (const SpectralCase& c : cases)
        EXPECT_EQ(ProcessSpectral(c), c.fingerprint) << c.bands << " bands, " << c.length << " samples";
}
} // namespace
