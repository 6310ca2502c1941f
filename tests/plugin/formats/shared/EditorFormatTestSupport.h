#pragma once

#include "tests/plugin/editors/HeadlessEditorSupport.h"
#include "tests/plugin/formats/shared/FormatTestSupport.h"

// Format tests whose plug-ins open their editors on the headless window
// system in the shipped style, for a user who chose the style before; the
// window manager goes with each test.
class EditorFormatTest : public FormatTest
{
protected:
    void SetUp() override
    {
        FormatTest::SetUp();
        side_ = &InstallHeadlessEditorSide();
        // Style settings chosen before, as by a returning user: no style
        // wizard changes the editor's size.
        ASSERT_EQ(system(("mkdir -p '" + Path("home/.local/share/TarovineStudios") + "'").c_str()), 0);
        WriteFile("home/.local/share/TarovineStudios/StyleSettings.cfg", "<StyleSettings/>");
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
