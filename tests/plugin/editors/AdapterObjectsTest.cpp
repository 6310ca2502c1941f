// The editor side reaches the adapter's objects in their own types through
// what their makers noted: the product's objects are found as the adapter
// holds them, and a plug-in made without the subsystems finds none.
#include <gtest/gtest.h>

#include "plugin/editors/YAdapterObjects.h"
#include "plugin/editors/YAudioPluginEditor.h"
#include "plugin/modulation/YLFO.h"
#include "plugin/modulation/YMultiParameter.h"
#include "plugin/presets/YMainPresetManager.h"
#include "plugin/presets/YModulatorPresetManager.h"
#include "plugin/presets/YModulatorSetPresetManager.h"
#include "plugin/presets/YMultiParameterPresetManager.h"
#include "tests/plugin/editors/ProductPluginWindowTest.h"

using AdapterObjectsTest = ProductPluginWindowTest;

TEST_F(AdapterObjectsTest, TheProductsObjectsAreFoundAsTheAdapterHoldsThem)
{
    YTarovineStudiosAudioEffectPlugin& plugin = *plugin_;
    // The lookup starts from a base type and must lead back to the very same object, so addresses
    // are compared, not contents.
    EXPECT_EQ(YAudioEffectPluginToAudioPluginAdapter::Of(plugin), &plugin);
    EXPECT_EQ(YTarovineStudiosAudioEffectPlugin::Of(plugin), &plugin);
    // Without this the loop could run zero times and the test would pass with nothing checked.
    ASSERT_GT(plugin.GetModulatorCount(), 0);
    for (int32_t i = 0; i < plugin.GetModulatorCount(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(LFOOf(plugin, i), &plugin.GetModulator(i));
        // Checked for null first, because two null pointers would compare equal in the next line
        // and hide a manager that was never noted.
        ASSERT_NE(SettingsPresetsOf(plugin, i), nullptr);
        EXPECT_EQ(SettingsPresetsOf(plugin, i), plugin.GetModulator(i).GetPresetManager());
        ASSERT_NE(TargetListPresetsOf(plugin, i), nullptr);
        EXPECT_EQ(TargetListPresetsOf(plugin, i), plugin.GetModulator(i).GetTargetListPresetManager());
    }
    ASSERT_GT(plugin.GetMultiParameterCount(), 0);
    for (int32_t i = 0; i < plugin.GetMultiParameterCount(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(MultiParameterOf(plugin, i), &plugin.GetMultiParameter(i));
        ASSERT_NE(MultiParameterPresetsOf(plugin, i), nullptr);
        EXPECT_EQ(MultiParameterPresetsOf(plugin, i), plugin.GetMultiParameter(i).GetPresetManager());
    }
    EXPECT_EQ(MainPresetsOf(plugin), &plugin.GetMainPresets());
    EXPECT_EQ(ModulatorSetPresetsOf(plugin), &plugin.GetModulatorSetPresets());
    // The product attaches no arpeggiator, and no editor is open.
    EXPECT_EQ(ArpOf(plugin), nullptr);
    // A missing subsystem answers null instead of failing, so callers have to test the result
    // before using it.
    EXPECT_EQ(ArpPresetsOf(plugin), nullptr);
    EXPECT_EQ(EditorOf(plugin), nullptr);
    EXPECT_EQ(MainEditorWindowOf(plugin), nullptr);
}

TEST_F(AdapterObjectsTest, APlugInMadeWithoutTheSubsystemsFindsNone)
{
    YTarovineStudiosAudioEffectPlugin bare;
    const YPluginProductDescription& product = GetPluginProduct();
    // Uses the product's own names and interface function, so that the absent subsystems are what
    // sets this plug-in apart from plugin_.
    bare.Initialize({YString(product.name), YString(product.name), YString(product.name), YString(product.maker)},
                    product.interfaceFunction, YPluginEditorSize{100, 100});
    ASSERT_TRUE(bare.IsInitialized());
    // The slots exist even here, so index 0 is in range and the null answers below come from slots
    // that nobody filled, not from a bad index.
    ASSERT_GT(bare.GetModulatorCount(), 0);
    ASSERT_GT(bare.GetMultiParameterCount(), 0);
    EXPECT_EQ(LFOOf(bare, 0), nullptr);
    EXPECT_EQ(SettingsPresetsOf(bare, 0), nullptr);
    EXPECT_EQ(TargetListPresetsOf(bare, 0), nullptr);
    EXPECT_EQ(MultiParameterOf(bare, 0), nullptr);
    EXPECT_EQ(MultiParameterPresetsOf(bare, 0), nullptr);
    // The main presets have no slot number, so null is the only sign that they were not attached.
    EXPECT_EQ(MainPresetsOf(bare), nullptr);
    EXPECT_EQ(ModulatorSetPresetsOf(bare), nullptr);
    EXPECT_EQ(ArpOf(bare), nullptr);
    // Another plug-in's objects are never found in this one.
    EXPECT_EQ(MainPresetsOf(*plugin_), &plugin_->GetMainPresets());
    // The adapter itself is still found, since that lookup depends on the plug-in's own type and
    // not on what was attached to it.
    EXPECT_EQ(YAudioEffectPluginToAudioPluginAdapter::Of(bare), &bare);
}
