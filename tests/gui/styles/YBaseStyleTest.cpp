#include <gtest/gtest.h>

#include "tests/gui/styles/StyleTestSupport.h"

class BaseStyle : public StyleTest
{
};

TEST_F(BaseStyle, AMinimalPackageLoads)
{
    StylePackageBuilder package;
    FillMinimalStyle(package);
    auto style = StyleWith(package);
    style->Initialize(manager_);
    EXPECT_TRUE(style->GetStdFont(YStdFont::Normal, nullptr, 0)->IsLoaded());
}
