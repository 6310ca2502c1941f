// Band payloads that once broke the band reader, replayed through the fuzz body.
#include <gtest/gtest.h>

#include "fuzz/framework/dsp/EqualizerBandFuzzing.h"
#include "tests/support/FuzzReplay.h"

namespace
{
TEST(EqualizerBandFuzzReplay, Payloads)
{
    EXPECT_GT(ReplayFuzzInputs("equalizer_band_fuzzer", FuzzEqualizerBand), 0u);
}
} // namespace
