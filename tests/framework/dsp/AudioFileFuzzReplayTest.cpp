// Audio files that once broke a reader, and the seeds of the audio fuzz
// targets, replayed through the fuzz bodies.
#include <gtest/gtest.h>

#include "fuzz/framework/dsp/AudioFileFuzzing.h"
#include "fuzz/framework/dsp/CustomSampleFuzzing.h"
#include "tests/support/FuzzReplay.h"

namespace
{
TEST(AudioFileFuzzReplay, Readers)
{
    EXPECT_GT(ReplayFuzzInputs("audio_file_fuzzer", FuzzAudioFile), 0u);
    EXPECT_GT(ReplayFuzzInputs("flac_fuzzer", FuzzFLAC), 0u);
    EXPECT_GT(ReplayFuzzInputs("mp3_fuzzer", FuzzMP3), 0u);
    EXPECT_GT(ReplayFuzzInputs("custom_sample_fuzzer", FuzzCustomSample), 0u);
}
} // namespace
