// Equaliser settings that once broke its loader, replayed through the fuzz body.
#include <gtest/gtest.h>

#include "fuzz/framework/dsp/EqualizerSettingsFuzzing.h"
#include "tests/support/FuzzReplay.h"

namespace
{
TEST(EqualizerFuzzReplay, Settings)
{
    EXPECT_GT(ReplayFuzzInputs("equalizer_settings_fuzzer", FuzzEqualizerSettings), 0u);
}
} // namespace
