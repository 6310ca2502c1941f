/*
 * Drives an equalizer through its automation adapter and reads the effect from the designed
 * sections and the last sent values. Values have one flat index, band * 7 + value, so 42 values
 * cover six bands and index 16 is value 2 of the third band. InitProcessing has to run before
 * designed sections are read or automation is sent.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/dsp/YEqualizerProcessor.h"
#include "plugin/core/YEqualizerAutomationAdapter.h"

namespace
{
TEST(EqualizerAutomation, ChangesRedesignUnlessQuiet)
{
    YEqualizerProcessor eq;
    eq.InitProcessing(48000.0, 1.0);
    YEqualizerAutomationAdapter adapter(eq);
    EXPECT_EQ(adapter.GetValueCount(), 42);
    EXPECT_EQ(adapter.GetName(16), YString("Equalizer band 3 - Gain 3"));
    EXPECT_NEAR(adapter.ParseValueName(3, "0.707107"), 0.8746, 1e-4);

    // Quiet stores the value without a redesign, so the section stays at 1035.9 Hz until the next
    // change that is not quiet.
    adapter.SetValue(3 * 7 + 1, true, 0.0); // band 4 to 20 Hz, quietly
    EXPECT_NEAR(eq.GetDesignedSections().bands[0].frequency, 1035.9, 0.05);
    adapter.SetValue(3 * 7 + 2, false, 1.0); // +24 dB: redesigned
    EXPECT_NEAR(eq.GetDesignedSections().bands[0].frequency, 20.0, 1e-9);
    EXPECT_DOUBLE_EQ(eq.GetDesignedSections().bands[0].gain, 24.0);
    adapter.SetRampValue(3 * 7 + 2, 0.5);
    EXPECT_DOUBLE_EQ(eq.GetDesignedSections().bands[0].gain, 0.0);
}

TEST(EqualizerAutomation, WithoutAPluginNothingIsSent)
{
    YEqualizerProcessor eq;
    YEqualizerAutomationAdapter adapter(eq);
    eq.GetBand(2).Y = 12.0;
    adapter.SendBandAutomation(2, 0, 6);
    for (double value : eq.LastSentValues())
        EXPECT_EQ(value, -1.0);
    // InitProcessing sends the values held back before. Gain runs from -24 to 24 dB, so 12 dB is
    // sent as (12 + 24) / 48 = 0.75.
    eq.InitProcessing(44100.0, 1.0);
    EXPECT_DOUBLE_EQ(eq.LastSentValues()[2 * 7 + 2], 0.75);
}
} // namespace
