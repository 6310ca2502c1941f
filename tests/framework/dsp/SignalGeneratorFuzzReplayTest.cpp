// Settings that once broke the signal generator's loader, replayed through
// the fuzz body.
#include <gtest/gtest.h>

#include "fuzz/framework/dsp/SignalGeneratorSettingsFuzzing.h"
#include "tests/support/FuzzReplay.h"

namespace
{
TEST(SignalGeneratorFuzzReplay, Settings)
{
    EXPECT_GT(ReplayFuzzInputs("signal_generator_settings_fuzzer", FuzzSignalGeneratorSettings), 0u);
}
} // namespace
