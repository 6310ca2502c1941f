/*
 * Checks the parser of dropped URI lists with a table of taken and refused lines, with arbitrary
 * bytes and with replayed fuzz inputs.
 */
#include <gtest/gtest.h>

#include "gui/window/x11/YUriList.h"

namespace
{
TEST(UriList, OnlyLocalFilesAreTakenWithTheirEscapesDecoded)
{
    const struct
    {
        const char* data;
        std::vector<std::string> paths;
    } cases[] = {
        {"file:///tmp/a%20b.txt\r\nfile:///home/%C3%BC\r\n", {"/tmp/a b.txt", "/home/\xC3\xBC"}},
        {"# comment\r\n\r\nfile:///x\nfile://localhost/y\r\nfile://here/z\r\nfile://elsewhere/w\r\n",
         {"/x", "/y", "/z"}},
        {"FILE:/plain\r\nhttp://host/file\r\nfile:relative\r\nfile://\r\n", {"/plain"}},
        {"file:///bad%2\r\nfile:///bad%zz\r\nfile:///nul%00byte\r\nfile:///ok%2f", {"/ok/"}},
        {"", {}},
        {"file:///no-end-of-line", {"/no-end-of-line"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseUriListPaths(c.data, "here"), c.paths) << c.data;
}

TEST(UriList, AnyBytesAreSafe)
{
    std::string data;
    // 131 is odd, so the bytes run through all 256 values, 16 times over.
    for (int i = 0; i < 4096; ++i)
        data.push_back(char((i * 131 + 7) % 256));
    data += "\r\nfile:///%";
    EXPECT_NO_THROW(ParseUriListPaths(data, ""));
}
} // namespace

#include "fuzz/gui/window/UriListFuzzing.h"
#include "tests/support/FuzzReplay.h"

TEST(UriListFuzzReplay, DropLists)
{
    // Replaying no input at all fails too.
    EXPECT_GT(ReplayFuzzInputs("uri_list_fuzzer", FuzzUriList), 0u);
}
