#pragma once

#include <memory>

#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"
#include "tests/plugin/adapter/AdapterTestSupport.h"
#include "tests/plugin/formats/shared/FormatTestSupport.h"
#include "tests/plugin/formats/vst3/VST3Fakes.h"

// An adapter reference the test owns: released at the end of its scope.
struct AdapterRelease
{
    void operator()(YAudioPluginVST3Adapter* adapter) const noexcept { adapter->release(); }
};
using AdapterPtr = std::unique_ptr<YAudioPluginVST3Adapter, AdapterRelease>;

class VST3Test : public FormatTest
{
protected:
    void TearDown() override
    {
        ConfigurableEffect::Configure = nullptr;
        Deliver();
        FormatTest::TearDown();
    }

    // Created and initialised without a host context, as the factory would
    // make it; interfaceFunction null makes the product.
    static AdapterPtr MakeAdapter(YPluginInterfaceFunction interfaceFunction = nullptr)
    {
        AdapterPtr adapter(YAudioPluginVST3Adapter::Create(interfaceFunction));
        if (adapter)
        {
            EXPECT_EQ(adapter->initialize(nullptr), Steinberg::kResultOk);
        }
        return adapter;
    }
};
