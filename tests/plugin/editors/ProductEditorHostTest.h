#pragma once

// The product's plug-in behind the VST 3 adapter, with its editor opened as
// a host's view opens it, on the headless window system in the shipped
// style (a fixture may install another window system). The first-run
// questions are answered when the plug-in is made, and the style wizard is
// not offered (unless a test keeps the offer), so nothing covers the editor.
#include <gtest/gtest.h>

#include <cstdint>

#include "gui/window/YWindowSystemHeadless.h"
#include "gui/window/YWindows.h"
#include "plugin/core/YPluginConfiguration.h"
#include "plugin/editors/YAudioPluginEditor.h"
#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"
#include "tests/plugin/editors/HeadlessEditorSupport.h"
#include "tests/plugin/formats/shared/FormatTestSupport.h"
#include "tests/plugin/formats/vst3/VST3Fakes.h"

class ProductEditorHostTest : public FormatTest
{
protected:
    void SetUp() override
    {
        FormatTest::SetUp();
        side_ = &InstallEditorSide();
    }
    // The window system and style the editors open with.
    virtual YPluginEditorSideImpl& InstallEditorSide() { return InstallHeadlessEditorSide(); }
    void TearDown() override
    {
        ReleasePlugin();
        side_->Shutdown();
        FormatTest::TearDown();
    }

    // Creates, initialises and activates the plug-in at the block size and rate.
    void CreatePlugin(int32_t blockSize, double rate)
    {
        using namespace vst3fakes;
        adapter_ = YAudioPluginVST3Adapter::Create();
        ASSERT_NE(adapter_, nullptr);
        ASSERT_EQ(adapter_->initialize(nullptr), kResultOk);
        ASSERT_EQ(adapter_->setComponentHandler(&handler_), kResultOk);
        ProcessSetup setup{kRealtime, kSample32, blockSize, rate};
        ASSERT_EQ(adapter_->setupProcessing(setup), kResultOk);
        ASSERT_EQ(adapter_->setActive(1), kResultOk);
        plugin_ = &adapter_->GetPlugin();
        // Written once a plug-in holds the module, which takes the
        // configuration along when the last plug-in goes.
        WritePluginConfigurationInteger("OnlinePresetExchange", 0);
        WritePluginConfigurationInteger("PlatformReportEnabled", 0);
        // As if a style settings file existed: no style wizard covers the editor.
        if (!keepStyleWizardOffer_)
            YWindows::SetWizardOffered(false);
    }
    void ReleasePlugin()
    {
        if (adapter_)
        {
            adapter_->setActive(0);
            adapter_->terminate();
            adapter_->release();
        }
        adapter_ = nullptr;
        plugin_ = nullptr;
        Deliver();
    }

    // What a host's editor view does when it opens the editor.
    YAudioPluginEditor& OpenEditor(uintptr_t hostWindow)
    {
        EXPECT_TRUE(plugin_->CreateEditor());
        plugin_->OpenEditorWindow();
        auto* editor = dynamic_cast<YAudioPluginEditor*>(plugin_->GetEditor());
        EXPECT_NE(editor, nullptr);
        EXPECT_TRUE(editor->SetParentWindowHandle(hostWindow));
        plugin_->SetEditorActive(true);
        Pump(0);
        return *editor;
    }
    YAudioPluginEditor& Editor() const { return *dynamic_cast<YAudioPluginEditor*>(plugin_->GetEditor()); }
    YControl& Root() const { return Editor().GetRoot(); }
    YWindowSystemHeadless& System() const { return *dynamic_cast<YWindowSystemHeadless*>(YControl::GetWindowSystem()); }
    void Pump(int64_t milliseconds) { System().PumpMessagesFor(Root(), milliseconds); }

    bool keepStyleWizardOffer_ = false;
    YPluginEditorSideImpl* side_ = nullptr;
    vst3fakes::Handler handler_;
    YAudioPluginVST3Adapter* adapter_ = nullptr;
    YTarovineStudiosAudioEffectPlugin* plugin_ = nullptr;
};
