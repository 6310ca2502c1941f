#include <gtest/gtest.h>

#include "fuzz/gui/styles/StylePackageFuzzing.h"
#include "tests/gui/styles/StyleTestSupport.h"
#include "tests/support/FuzzReplay.h"

namespace
{
class StylePackageFuzzReplay : public StyleTest
{
};

TEST_F(StylePackageFuzzReplay, Packages)
{
    EXPECT_GT(ReplayFuzzInputs("style_package_fuzzer", FuzzStylePackage), 0u);
}
} // namespace
