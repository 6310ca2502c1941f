// Construction, initialisation and destruction of the adapter and the vendor
// plug-in class; channel names; default controller assignments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/platform/YMemoryStream.h"
#include "plugin/core/YPluginConfiguration.h"
#include "plugin/core/YPluginReport.h"
#include "tests/plugin/adapter/AdapterTestSupport.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;
using AdapterLifecycle = AdapterTest;

// Copies the list into standard strings, so that a whole list can be compared with an expected one
// in a single check.
std::vector<std::string> Names(const YStringList& list)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < list.Count(); ++i)
        names.push_back(list[i].ToStdString());
    return names;
}

// The element as XML text, under a name of its own.
std::string XMLText(const YXMLItem& item)
{
    // The copy is renamed, not the argument, so two elements stored under different names give the
    // same text when their content is the same.
    YXMLItem named;
    named.Assign(item);
    named.SetName("Element");
    YMemoryStream stream;
    named.Save(stream, true, YString("utf-8"));
    // Saving moves the stream's position on, so it goes back to the start before the text is read
    // from there.
    stream.Seek(0, 0);
    return std::string(reinterpret_cast<const char*>(stream.GetCurrentData()), size_t(stream.GetSize()));
}

// Only the constructor has run here, without Initialize or an effect. The lists and their defaults
// must therefore exist while IsInitialized() is still false.
TEST_F(AdapterLifecycle, TheVendorClassIsBuiltWithItsLists)
{
    YTarovineStudiosAudioEffectPlugin plugin;
    EXPECT_EQ(plugin.GetMultiParameterCount(), 4);
    EXPECT_EQ(plugin.GetModulatorCount(), 4);
    EXPECT_EQ(plugin.GetControllerItemCount(), 32);
    EXPECT_EQ(plugin.GetNoteControllerItemCount(), 32);
    EXPECT_TRUE(plugin.AcceptsMIDIInput());
    EXPECT_GE(plugin.GetInputChannelCount(), 2);
    EXPECT_GE(plugin.GetOutputChannelCount(), 2);
    EXPECT_GE(plugin.GetEffectInputChannelCount(), 2);
    EXPECT_GE(plugin.GetEffectOutputChannelCount(), 2);
    EXPECT_FALSE(plugin.IsInitialized());
    // A new mapping is switched off but already has a controller and an upper limit of 1.0, so
    // enabling it needs no further range setup.
    const YMIDIControllerItem& item = plugin.GetControllerItem(0);
    EXPECT_EQ(item.rangeMode, 4);
    EXPECT_EQ(item.controller, 1);
    EXPECT_FALSE(item.IsEnabled());
    EXPECT_DOUBLE_EQ(item.maxValue.GetFloatValue(), 1.0);
    EXPECT_EQ(plugin.GetNoteControllerItem(0).note, 48);
    EXPECT_EQ(plugin.GetNoteControllerItem(0).mode, YMIDINoteControllerItem::Logarithmic);
    EXPECT_EQ(plugin.GetDefaultSettings().GetName(), YString("DefSettings"));
}

// Follows one complete life of the plug-in with an effect that describes no records: the state
// after initialisation, the names derived from the product, then destruction.
TEST_F(AdapterLifecycle, InitialisationBuildsThePlugInAndSelectsSlotA)
{
    auto plugin = MakePlugin(ConfigurableEffectInterface);
    ASSERT_TRUE(plugin->IsInitialized());
    EXPECT_EQ(ConfigurableEffect::liveCount, 1);
    EXPECT_EQ(plugin->GetCurrentSlot(), 0);
    EXPECT_EQ(plugin->GetRequestedSlot(), 0);
    // Selecting slot A during initialisation is not a change from another slot, so the previous
    // slot stays at -1.
    EXPECT_EQ(plugin->GetPreviousSlot(), -1);
    // The working settings must have the content of slot 0. They are compared as text through
    // XMLText, which leaves the elements' own names out.
    EXPECT_EQ(XMLText(plugin->GetFurtherSettings()), XMLText(plugin->GetSlot(0)));
    EXPECT_EQ(plugin->GetNames().plugin, YString("Solvimbra"));
    EXPECT_EQ(plugin->GetNames().maker, YString("TarovineStudios"));
    EXPECT_EQ(plugin->GetEditorMinimumSize(), (YPluginEditorSize{100, 100}));
    EXPECT_EQ(plugin->GetEffectHost()->GetName(), YString("Solvimbra"));
    // The preset managers are named after the product.
    EXPECT_EQ(plugin->GetMainPresets().GetName(), YString("Solvimbra"));
    EXPECT_EQ(plugin->GetMainPresets().GetOwner(), plugin.get());
    // These managers add a suffix to the product name, unlike the main presets, which use the name
    // alone.
    EXPECT_EQ(plugin->GetModulator(0).GetTargetListPresetManager()->GetName(), YString("SolvimbraModulatorParameters"));
    EXPECT_EQ(plugin->GetMultiParameter(3).GetPresetManager()->GetName(), YString("SolvimbraMultiParameter"));
    // An effect without records: the adapter's own values and the triggers.
    EXPECT_EQ(plugin->GetParameterCount(), kOwnParameterCount + 2);
    // The plug-in owns its effect, so the live count must fall from 1 to 0 with it.
    plugin.reset();
    EXPECT_EQ(ConfigurableEffect::liveCount, 0);
}

// With a null interface the plug-in stays uninitialised, yet the host may still make all of these
// calls. Audio must come out unchanged and the calls that need an effect must do nothing.
TEST_F(AdapterLifecycle, WithoutAnEffectThePlugInPassesAudioThrough)
{
    auto plugin = MakePlugin(nullptr);
    EXPECT_FALSE(plugin->IsInitialized());
    EXPECT_EQ(plugin->GetEffect(), nullptr);
    EXPECT_EQ(plugin->GetEffectHost(), nullptr);
    EXPECT_EQ(plugin->GetParameterCount(), 0);
    EXPECT_EQ(plugin->GetInputChannelNames().Count(), 0);
    EXPECT_EQ(plugin->GetCurrentSlot(), 0);
    EXPECT_EQ(plugin->GetPreviousSlot(), -1);

    plugin->InitProcessing();
    std::vector<float> left{1.0f, 2.0f}, right{3.0f, 4.0f}, outLeft(2), outRight(2);
    float* inputs[2] = {left.data(), right.data()};
    float* outputs[2] = {outLeft.data(), outRight.data()};
    // The calls keep the host's order for a block: limits, preparation, processing, meters.
    // InitProcessing comes once before them.
    plugin->UpdateBlockLimits(inputs, outputs, 2, true);
    plugin->PrepareForProcessingOnce(inputs, outputs, 2);
    plugin->Process(inputs, outputs, 2);
    plugin->FeedMeters(inputs, outputs, 2);
    // The output buffers started as zeros, so equality shows that the input was really copied.
    EXPECT_EQ(outLeft, left);
    EXPECT_EQ(outRight, right);
    EXPECT_EQ(plugin->GetLatency(), 0);
    // Without an effect there is nothing to take the gain, which the result reports as false. The
    // calls after it have no result to check; they only have to return.
    EXPECT_FALSE(plugin->ApplyAGCGain(2.0));
    plugin->UpdateEffect();
    plugin->ProcessUpdate();
    plugin->InitProcessingGUI();
    plugin->SetParameter(0, false, 0.5);
    plugin.reset(); // destruction touches no effect
}

// The count is read while the plug-in still exists, so the effect must have been removed during
// the failed initialisation and not by the plug-in's destructor.
TEST_F(AdapterLifecycle, AnEffectWithoutADescriptionIsDestroyedAgain)
{
    auto plugin = MakePlugin(SilentEffectInterface);
    EXPECT_FALSE(plugin->IsInitialized());
    EXPECT_EQ(ConfigurableEffect::liveCount, 0);
    EXPECT_EQ(plugin->GetAutomationAdapterCount(), 0);
}

TEST_F(AdapterLifecycle, ReportSinksAndTheEffectsMIDIProcessorAreAttached)
{
    // Static, so that the lambda can use it without a capture and it outlives the plug-in it is
    // attached to.
    static YMIDIProcessorBase effectProcessor;
    ConfigurableEffect::Configure = [](ConfigurableEffect& effect)
    {
        // The effect asks for the two report sinks through these flags; the second half of the
        // test leaves them out and must find both pointers null.
        effect.GetInfo().flagsB |= YPluginInfoFlagsB::GainReports | YPluginInfoFlagsB::LevelDetectorReports;
        effect.GetInfo().midiProcessor = &effectProcessor;
    };
    // Set to a single channel first, so that the full mask found later can only come from the
    // initialisation.
    effectProcessor.SetChannelMask(1);
    auto plugin = MakePlugin(ConfigurableEffectInterface);
    YPluginInfo& info = ConfigurableEffect::last->GetInfo();
    EXPECT_NE(info.gainReport, nullptr);
    EXPECT_NE(info.levelDetectorReport, nullptr);
    EXPECT_EQ(effectProcessor.GetChannelMask(), YMIDIProcessorBase::kAllChannels);
    // Four modulators' reset processors would be children too; the inert ones
    // have none.
    EXPECT_EQ(plugin->GetChildCount(), 1);
    float samples[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    info.gainReport->Report(0, samples, 4); // no meters: dropped
    plugin.reset();

    // Clears the configuration, so the next effect has neither the flags nor a MIDI processor.
    ConfigurableEffect::Configure = nullptr;
    auto plain = MakePlugin(ConfigurableEffectInterface);
    EXPECT_EQ(ConfigurableEffect::last->GetInfo().gainReport, nullptr);
    EXPECT_EQ(ConfigurableEffect::last->GetInfo().levelDetectorReport, nullptr);
}

// Switching the MIDI features off removes the main presets' name and the two preset triggers, but
// not the modulators' preset managers.
TEST_F(AdapterLifecycle, WithoutMIDIFeaturesNoMainPresetsOrTriggers)
{
    class NoMIDIFeatures : public YTarovineStudiosAudioEffectPlugin
    {
    public:
        // Done in the constructor, because the setting has to be in place before Initialize builds
        // the parameters.
        NoMIDIFeatures() { SetMIDIFeaturesEnabled(false); }
    };
    NoMIDIFeatures plugin;
    plugin.Initialize(ProductIdentity(), ConfigurableEffectInterface, YPluginEditorSize{100, 100});
    // Without the triggers the count is two lower than in the initialisation test above, which
    // expects kOwnParameterCount + 2.
    EXPECT_EQ(plugin.GetParameterCount(), kOwnParameterCount);
    EXPECT_TRUE(plugin.GetMainPresets().GetName().IsEmpty());
    EXPECT_EQ(plugin.GetModulator(1).GetTargetListPresetManager()->GetName(), YString("SolvimbraModulatorParameters"));
}

// The channel names for a declared input bus count.
struct ChannelCase
{
    // Zero and negative counts are allowed and give the same names as one bus.
    int32_t declaredBuses;
    bool modulators;
    std::vector<std::string> inputs;
};

// The first bus is the main input and each further one a side chain. Side chains are numbered only
// when there is more than one, so three buses give six names, ending in "Sidechain R 2". The
// outputs stay one stereo pair in every case.
TEST_F(AdapterLifecycle, StereoChannelNamesFollowTheDeclaredBuses)
{
    const std::vector<std::string> stereo{"In L", "In R"};
    const std::vector<std::string> sideChain{"In L", "In R", "Sidechain L", "Sidechain R"};
    const ChannelCase cases[] = {
        {0, false, stereo},
        {-2, false, stereo},
        {1, false, stereo},
        {1, true, sideChain}, // the modulators' followers need a side chain
        {2, false, sideChain},
        {3, false, {"In L", "In R", "Sidechain L 1", "Sidechain R 1", "Sidechain L 2", "Sidechain R 2"}},
    };
    for (const ChannelCase& c : cases)
    {
        // A new adapter for each case, so that no modulators or names are left over from the case
        // before.
        Adapter adapter;
        adapter.SetMaxChannelsPerBus(2);
        if (c.modulators)
            adapter.CreateModulators(1);
        adapter.BuildChannelNames(c.declaredBuses);
        EXPECT_EQ(Names(adapter.GetInputChannelNames()), c.inputs) << c.declaredBuses;
        EXPECT_EQ(Names(adapter.GetOutputChannelNames()), (std::vector<std::string>{"Out L", "Out R"}));
        EXPECT_EQ(adapter.GetChannelsPerBus(), 2);
    }
}

// With the surround setting on, channels are numbered from 0 instead of being called L and R. The
// adapters below differ in channels per bus: eight, three, two and one.
TEST_F(AdapterLifecycle, SurroundNamesNumberTheChannels)
{
    // Must come before the adapters are used, since the setting decides which kind of names they
    // build.
    ModifyPluginConfiguration([](YXMLItem& item) { item.SetAttribute("Surround", "1"); });
    Adapter adapter; // eight channels per bus
    adapter.BuildChannelNames(2);
    std::vector<std::string> inputs, outputs;
    for (int i = 0; i < 8; ++i)
    {
        inputs.push_back("In " + std::to_string(i));
        outputs.push_back("Out " + std::to_string(i));
    }
    // A single side chain has no number of its own, so the figure here is the channel. With two
    // side chains, as below, the side chain comes first, counted from 1, then the channel, counted
    // from 0: "Sidechain 2 0".
    for (int i = 0; i < 8; ++i)
        inputs.push_back("Sidechain " + std::to_string(i));
    EXPECT_EQ(Names(adapter.GetInputChannelNames()), inputs);
    EXPECT_EQ(Names(adapter.GetOutputChannelNames()), outputs);
    EXPECT_EQ(adapter.GetChannelsPerBus(), 8);

    Adapter three;
    three.SetMaxChannelsPerBus(3);
    three.BuildChannelNames(3);
    EXPECT_EQ(Names(three.GetInputChannelNames()),
              (std::vector<std::string>{"In 0", "In 1", "In 2", "Sidechain 1 0", "Sidechain 1 1", "Sidechain 1 2",
                                        "Sidechain 2 0", "Sidechain 2 1", "Sidechain 2 2"}));

    // Two channels per bus (the vendor class) keep the stereo names.
    YTarovineStudiosAudioEffectPlugin vendor;
    // One declared bus still gives four names, because the vendor class has modulators and these
    // add a side chain: 2 + 2.
    vendor.BuildChannelNames(1);
    EXPECT_EQ(vendor.GetInputChannelNames().Count(), 4);
    EXPECT_EQ(vendor.GetChannelsPerBus(), 2);

    // One channel per bus names nothing and keeps the count.
    Adapter mono;
    mono.SetMaxChannelsPerBus(1);
    // An unusual count, so that finding 5 again afterwards shows that BuildChannelNames did not
    // write it.
    mono.SetChannelsPerBus(5);
    mono.BuildChannelNames(1);
    EXPECT_EQ(mono.GetInputChannelNames().Count(), 0);
    EXPECT_EQ(mono.GetChannelsPerBus(), 5);
}

// Item 0 and item 1 both target the first multiparameter, item 0 on controller 1. Items 1 to 4
// take the four multiparameters in order on controllers 21 to 24. The mappings are only prepared:
// none is enabled.
TEST_F(AdapterLifecycle, DefaultControllersTargetTheNamedMultiParameters)
{
    FakeFactory factory;
    ConfigurableEffect::Configure = [](ConfigurableEffect& effect) { effect.MakeRecords(2); };
    auto plugin = MakePlugin(ConfigurableEffectInterface, factory);
    plugin->AssignDefaultControllers();
    EXPECT_EQ(plugin->GetControllerItem(0).targetName, YString("MultiParameter 1"));
    EXPECT_EQ(plugin->GetControllerItem(0).controller, 1);
    for (int32_t j = 1; j <= 4; ++j)
    {
        const YMIDIControllerItem& item = plugin->GetControllerItem(j);
        EXPECT_EQ(item.targetName.ToStdString(), "MultiParameter " + std::to_string(j));
        EXPECT_EQ(item.controller, 20 + j);
        EXPECT_EQ(item.rangeMode, 4);
        EXPECT_DOUBLE_EQ(item.value.GetFloatValue(), 0.0);
        EXPECT_DOUBLE_EQ(item.maxValue.GetFloatValue(), 1.0);
    }
    // Four multiparameters fill the items up to 4, so item 5 is the first one left without a
    // target.
    EXPECT_TRUE(plugin->GetControllerItem(5).targetName.IsEmpty());
    for (int32_t j = 0; j < plugin->GetControllerItemCount(); ++j)
        EXPECT_FALSE(plugin->GetControllerItem(j).IsEnabled()) << j;
}

// An unnamed multiparameter uses up no item, while an enabled mapping keeps its content but still
// uses up its place. Here the names left are 1, 3 and 4: item 1 gets the first, item 2 is kept
// although the third falls on it, and item 3 gets the fourth.
TEST_F(AdapterLifecycle, DefaultControllersSkipUnnamedAndKeepEnabledMappings)
{
    FakeFactory factory;
    YTarovineStudiosAudioEffectPlugin plugin(factory);
    // Index 1 is the second multiparameter. The factory keeps access to the objects it made for
    // the plug-in, so the name can be emptied after construction.
    factory.multiParameters[1]->name = YString();
    YMIDIControllerItem& kept = plugin.GetControllerItem(2);
    // Being enabled is what protects the mapping; the controller and target below are only there
    // to show that nothing was overwritten.
    kept.enabled.SetBoolValue(1);
    kept.controller = 7;
    kept.targetName = "Gain";
    plugin.AssignDefaultControllers();
    EXPECT_EQ(plugin.GetControllerItem(1).targetName, YString("MultiParameter 1"));
    EXPECT_EQ(kept.targetName, YString("Gain")); // its place went to "MultiParameter 3"
    EXPECT_EQ(kept.controller, 7);
    EXPECT_EQ(plugin.GetControllerItem(3).targetName, YString("MultiParameter 4"));
    // The controller follows the item's place, not the multiparameter's number: 20 + 3 = 23,
    // although the target is the fourth.
    EXPECT_EQ(plugin.GetControllerItem(3).controller, 23);
    EXPECT_TRUE(plugin.GetControllerItem(4).targetName.IsEmpty());

    Adapter bare; // no multiparameters: nothing is assigned
    bare.CreateControllerItems(2);
    bare.AssignDefaultControllers();
    EXPECT_TRUE(bare.GetControllerItem(0).targetName.IsEmpty());
}
} // namespace
