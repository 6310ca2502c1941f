#pragma once

#include <gtest/gtest.h>

#include "framework/module/YGlobalEventProcessor.h"
#include "framework/module/YModuleInstance.h"
#include "plugin/formats/shared/YPluginCreation.h"
#include "tests/framework/platform/FileTestSupport.h"

// Private home and data folders for every test; whatever module a test's
// adapters leave alive is destroyed afterwards.
class FormatTest : public TempFolderTest
{
protected:
    void TearDown() override
    {
        while (YAdapterInstances::Count() > 0)
            YAdapterInstances::Remove();
        YDestroyModuleInstance();
        TempFolderTest::TearDown();
    }

    // Runs what plug-ins posted for the main thread.
    static void Deliver()
    {
        if (YEventProcessor* processor = GetGlobalEventProcessor())
            processor->ProcessEvents();
    }
};
