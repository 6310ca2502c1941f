#pragma once

#include "tests/plugin/editors/HeadlessEditorSupport.h"
#include "tests/plugin/formats/shared/FormatTestSupport.h"

// Format tests whose plug-ins open their editors on the headless window
// system in the shipped style; the window manager goes with each test.
class EditorFormatTest : public FormatTest
{
protected:
    void SetUp() override
    {
        FormatTest::SetUp();
        side_ = &InstallHeadlessEditorSide();
    }
    void TearDown() override
    {
        side_->Shutdown();
        YWindows::SetWindowSystemFactory(nullptr);
        YWindows::SetStyleFactory(nullptr);
        FormatTest::TearDown();
    }

    YPluginEditorSideImpl* side_ = nullptr;
};
