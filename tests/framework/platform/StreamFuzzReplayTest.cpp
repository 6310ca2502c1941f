// Inputs that once broke a stream reader, replayed through the fuzz bodies.
#include <gtest/gtest.h>

#include "fuzz/framework/platform/BlowfishStreamFuzzing.h"
#include "fuzz/framework/platform/StreamLinesFuzzing.h"
#include "fuzz/framework/platform/TextReaderFuzzing.h"
#include "fuzz/framework/platform/ZLibStreamFuzzing.h"
#include "tests/support/FuzzReplay.h"

namespace
{
// Feeds stored fuzz inputs for the text readers and the zlib, line and Blowfish streams back
// through the fuzz bodies, one test per fuzzer name.
TEST(StreamFuzzReplay, TextReaders)
{
    // The bound matters: a replay that returns 0 fails instead of passing without having tested
    // anything.
    EXPECT_GT(ReplayFuzzInputs("text_reader_fuzzer", FuzzTextReaders), 0u);
}

TEST(StreamFuzzReplay, ZLibStream)
{
    EXPECT_GT(ReplayFuzzInputs("zlib_stream_fuzzer", FuzzZLibStream), 0u);
}

TEST(StreamFuzzReplay, StreamLines)
{
    EXPECT_GT(ReplayFuzzInputs("stream_lines_fuzzer", FuzzStreamLines), 0u);
}

TEST(StreamFuzzReplay, BlowfishStream)
{
    EXPECT_GT(ReplayFuzzInputs("blowfish_stream_fuzzer", FuzzBlowfishStream), 0u);
}
} // namespace
