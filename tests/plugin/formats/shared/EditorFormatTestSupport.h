#pragma once

#include <cstdint>

#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"
#include "tests/plugin/editors/HeadlessEditorSupport.h"
#include "tests/plugin/formats/shared/FormatTestSupport.h"
#include "tests/plugin/formats/vst3/VST3Fakes.h"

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
        FormatTest::TearDown();
    }

    YPluginEditorSideImpl* side_ = nullptr;
};

// The product behind its VST 3 entries as a host holds it between set-up and
// release: created, initialised, set up for real-time 32-bit blocks of that
// size at 48 kHz, and active. Null (the failure reported) when a step fails.
inline YAudioPluginVST3Adapter* CreateActiveVst3Adapter(int32_t blockSize)
{
    using namespace vst3fakes;
    YAudioPluginVST3Adapter* adapter = YAudioPluginVST3Adapter::Create();
    if (!adapter)
    {
        ADD_FAILURE() << "no VST 3 adapter";
        return nullptr;
    }
    if (adapter->initialize(nullptr) != kResultOk)
    {
        ADD_FAILURE() << "the VST 3 adapter did not initialise";
        adapter->release();
        return nullptr;
    }
    ProcessSetup setup{kRealtime, kSample32, blockSize, 48000.0};
    if (adapter->setupProcessing(setup) != kResultOk || adapter->setActive(1) != kResultOk)
    {
        ADD_FAILURE() << "the VST 3 adapter did not set up for blocks of " << blockSize;
        adapter->terminate();
        adapter->release();
        return nullptr;
    }
    return adapter;
}

// Deactivates, terminates and releases an adapter of CreateActiveVst3Adapter
// (null does nothing) and forgets it.
inline void ReleaseVst3Adapter(YAudioPluginVST3Adapter*& adapter)
{
    if (!adapter)
        return;
    adapter->setActive(0);
    adapter->terminate();
    adapter->release();
    adapter = nullptr;
}
