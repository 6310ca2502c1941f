// Inputs that once broke the resource package reader, replayed through the
// fuzz body.
#include <gtest/gtest.h>

#include "fuzz/framework/module/ResourcePackageFuzzing.h"
#include "tests/support/FuzzReplay.h"

namespace
{
TEST(ResourcePackageFuzzReplay, Packages)
{
    EXPECT_GT(ReplayFuzzInputs("resource_package_fuzzer", FuzzResourcePackage), 0u);
}
} // namespace
