// Inputs that once broke the reader of the XDG user-folders file (or show its
// rules), replayed through the fuzz body.
#include <gtest/gtest.h>

#include "fuzz/framework/platform/XDGUserFoldersFuzzing.h"
#include "tests/support/FuzzReplay.h"

namespace
{
TEST(XDGFuzzReplay, UserFoldersFile)
{
    EXPECT_GT(ReplayFuzzInputs("xdg_user_folders_fuzzer", FuzzXDGUserFolders), 0u);
}
} // namespace
