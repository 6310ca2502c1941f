#pragma once

// The product's plug-in made directly (no format adapter) for tests of its
// windows on the widget tests' headless window system, with private home
// and data folders as the format tests have them.
#include <gtest/gtest.h>

#include <memory>

#include "plugin/formats/shared/YPluginCreation.h"
#include "tests/gui/widgets/WidgetTestSupport.h"
#include "tests/plugin/formats/shared/FormatTestSupport.h"

class ProductPluginFolders final : public FormatTest
{
public:
    void TestBody() override {}
    using FormatTest::Path;
    using FormatTest::SetUp;
    using FormatTest::TearDown;
};

class ProductPluginWindowTest : public WidgetWindowTest
{
protected:
    void SetUp() override
    {
        folders_.SetUp();
        ASSERT_TRUE(YAdapterInstances::Add());
        plugin_ = CreatePluginInstance();
        ASSERT_TRUE(plugin_->IsInitialized());
    }
    void TearDown() override
    {
        plugin_.reset();
        folders_.TearDown();
    }

    ProductPluginFolders folders_;
    std::unique_ptr<YTarovineStudiosAudioEffectPlugin> plugin_;
};
