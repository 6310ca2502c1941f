// Server replies that once broke the HTTP client, replayed through the fuzz body.
#include <gtest/gtest.h>

#include "fuzz/framework/platform/HTTPReplyFuzzing.h"
#include "tests/support/FuzzReplay.h"

namespace
{
TEST(HTTPFuzzReplay, Replies)
{
    EXPECT_GT(ReplayFuzzInputs("http_reply_fuzzer", FuzzHTTPReplies), 0u);
}
} // namespace
