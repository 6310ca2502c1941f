// Settings that once broke the level detector's or the ADSR's loaders,
// replayed through the fuzz body.
#include <gtest/gtest.h>

#include "fuzz/framework/dsp/LevelDetectorSettingsFuzzing.h"
#include "tests/support/FuzzReplay.h"

namespace
{
TEST(LevelDetectorFuzzReplay, Settings)
{
    EXPECT_GT(ReplayFuzzInputs("level_detector_settings_fuzzer", FuzzLevelDetectorSettings), 0u);
}
} // namespace
