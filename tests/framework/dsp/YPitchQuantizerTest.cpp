// The pitch quantiser: the allowed note and the glide towards it.
#include <gtest/gtest.h>

#include "framework/dsp/YPitchQuantizer.h"

namespace
{
TEST(PitchQuantizer, FindsTheNearestAllowedNote)
{
    YPitchQuantizer quantizer;
    EXPECT_EQ(quantizer.FindAllowedNote(61.4), 61);
    EXPECT_EQ(quantizer.FindAllowedNote(61.6), 62);
    // Rounding goes to the nearest note below zero too. This −1 is a note number, while the same
    // value stands for no note once the mask is empty.
    EXPECT_EQ(quantizer.FindAllowedNote(-0.6), -1);

    std::fill(std::begin(quantizer.noteMask), std::end(quantizer.noteMask), false);
    quantizer.noteMask[0] = quantizer.noteMask[4] = quantizer.noteMask[7] = true; // C, E, G
    // 62 is not allowed, so the search widens by turns, starting on the side the fraction leans
    // to: 62.2 tries 63 before 61 and so reaches 64 before 60.
    EXPECT_EQ(quantizer.FindAllowedNote(62.2), 64);                               // tries 63, 61, 64
    EXPECT_EQ(quantizer.FindAllowedNote(61.8), 60);                               // tries 61, 63, 60
    EXPECT_EQ(quantizer.FindAllowedNote(66.0), 67);

    std::fill(std::begin(quantizer.noteMask), std::end(quantizer.noteMask), false);
    EXPECT_EQ(quantizer.FindAllowedNote(62.0), -1);
    // With no note allowed, the measured pitch passes through unchanged.
    quantizer.Process(64, 62.3);
    EXPECT_EQ(quantizer.output, 62.3);
    EXPECT_EQ(quantizer.currentNote, -1);
}

TEST(PitchQuantizer, GlidesOntoTheNote)
{
    YPitchQuantizer quantizer;
    quantizer.rate = 44100.0;
    quantizer.speedA = 1.0;
    quantizer.speedB = 1.0;
    // Brings the changed rate and speeds into effect; at speeds of 1.0 the second block lands
    // exactly on 61.
    UpdatePitchQuantizerSpeeds(quantizer);
    quantizer.Process(256, 61.3);
    EXPECT_EQ(quantizer.output, 61.3); // right after the change: the measured pitch
    EXPECT_EQ(quantizer.currentNote, 61);
    quantizer.Process(256, 61.3);
    EXPECT_EQ(quantizer.output, 61.0);
    quantizer.Process(256, 62.9); // a new note starts from the measured pitch again
    EXPECT_EQ(quantizer.output, 62.9);

    quantizer.Process(256, -5.0);
    EXPECT_EQ(quantizer.output, -5.0);

    quantizer.speedA = 0.5;
    quantizer.speedB = 0.5;
    UpdatePitchQuantizerSpeeds(quantizer);
    quantizer.Process(256, 60.4);
    double previous = quantizer.output;
    for (int block = 0; block < 200; ++block)
    {
        quantizer.Process(256, 60.4);
        // On its way from 60.4 to 60 the output must not turn back up; 1e-12 allows for rounding.
        // 200 blocks of 256 samples are about 1.16 s.
        EXPECT_LE(quantizer.output, previous + 1e-12);
        previous = quantizer.output;
    }
    EXPECT_NEAR(quantizer.output, 60.0, 1e-3);
    quantizer.Process(0, 60.4); // an empty block changes nothing
    EXPECT_NEAR(quantizer.output, 60.0, 1e-3);
}
} // namespace
