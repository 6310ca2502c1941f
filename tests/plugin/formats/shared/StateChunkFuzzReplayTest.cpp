// Inputs kept for the state-chunk fuzz target, through the same body.
#include "fuzz/plugin/formats/shared/StateChunkFuzzing.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/support/FuzzReplay.h"

using StateChunkFuzzReplay = TempFolderTest;

TEST_F(StateChunkFuzzReplay, Chunks)
{
    EXPECT_GT(ReplayFuzzInputs("state_chunk_fuzzer", FuzzStateChunk), 0u);
}
