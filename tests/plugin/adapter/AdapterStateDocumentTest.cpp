// The settings document: its keys and defaults, round trips, slots, presets,
// active presets and what a reloaded plug-in sounds like.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "effect/SolvimbraAudioEffectPluginInterface.h"
#include "effect/SolvimbraParameters.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YStoreContext.h"
#include "plugin/adapter/YPresetNamePrompt.h"
#include "plugin/adapter/YSettingsDocument.h"
#include "tests/plugin/adapter/AdapterTestSupport.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;
using Vendor = YTarovineStudiosAudioEffectPlugin;
using AdapterStateDocument = AdapterTest;

std::string XMLText(const YXMLItem& item)
{
    YMemoryStream stream;
    item.Save(stream, false, YString("utf-8"));
    stream.Seek(0, 0);
    return std::string(reinterpret_cast<const char*>(stream.GetCurrentData()), size_t(stream.GetSize()));
}

// The host's document of a plug-in, as XML text.
std::string SaveDocument(Vendor& plugin)
{
    YXMLItem root("settings");
    plugin.Store(YStoreContext{true, &root});
    return XMLText(root);
}

void LoadText(Vendor& plugin, const std::string& text)
{
    YXMLItem root;
    ASSERT_TRUE(ReadSettingsDocument(text.data(), text.size(), root));
    plugin.Store(YStoreContext{false, &root});
}

std::string Attribute(const YXMLItem& item, const char* key)
{
    return item.GetAttributeWithDefault(YString(key), YString("<absent>")).ToStdString();
}

void UseFourRecords()
{
    ConfigurableEffect::Configure = [](ConfigurableEffect& effect) { effect.MakeRecords(4); };
}

// Puts every slot, mapping, note controller, modulator and multiparameter in use.
void FillEverything(Vendor& plugin)
{
    for (int32_t i = 0; i < plugin.GetControllerItemCount(); ++i)
    {
        YMIDIControllerItem& item = plugin.GetControllerItem(i);
        item.enabled.SetBoolValue(1);
        item.targetName = YString::FromUTF8Text(("P" + std::to_string(i % 4)).c_str());
        item.value.SetFloatValue(0.1 + 0.01 * i);
        item.channel = i % 17;
        item.controller = i + 2;
        item.rangeMode = i % 5;
    }
    for (int32_t i = 0; i < plugin.GetNoteControllerItemCount(); ++i)
    {
        YMIDINoteControllerItem& item = plugin.GetNoteControllerItem(i);
        item.enabled.SetBoolValue(1);
        item.targetName = YString("P1");
        item.mode = i % 6;
        item.note = 30 + i;
        item.maxValue.SetFloatValue(1.0 / 3.0);
    }
    for (int32_t i = 0; i < plugin.GetModulatorCount(); ++i)
    {
        YParameterTargetList& targets = static_cast<YAdapterTargetListModulator&>(plugin.GetModulator(i)).GetTargets();
        targets.First().enabled = true;
        targets.First().parameterName = YString("P2");
        targets.Add().parameterName = YString("P3");
    }
    for (int32_t i = 0; i < plugin.GetMultiParameterCount(); ++i)
    {
        YMultiParameterState& state = plugin.GetMultiParameter(i).GetState();
        state.name = YString::FromUTF8Text(("Knob " + std::to_string(i)).c_str());
        state.mode = i % 4;
        state.bankCount = 3 + i;
        state.position.SetFloatValue(0.3);
        state.targets.First().enabled = true;
        state.targets.First().parameterName = YString("P0");
        state.targets.First().banks[1] = 0.25f;
        YParameterTarget& second = state.targets.Add();
        second.parameterName = YString("P3");
        second.invert = true;
        second.value = 0.7;
        second.shape.InitEndPoints(0.0, 1.0);
    }
    plugin.SetControllersEnabled(false);
    plugin.SetNoteControllersEnabled(true);
    for (int32_t slot = 1; slot < Vendor::kSlotCount; ++slot)
    {
        plugin.SetParameter(0, true, 0.1 * slot);
        plugin.SelectSlot(slot);
    }
    plugin.SelectSlot(0);
}

TEST_F(AdapterStateDocument, ANewPlugInWritesItsVersionAndDefaults)
{
    UseFourRecords();
    auto plugin = MakePlugin(ConfigurableEffectInterface);
    YXMLItem root("settings");
    plugin->Store(YStoreContext{true, &root});
    EXPECT_EQ(Attribute(root, "Version"), "526848");
    EXPECT_EQ(Attribute(root, "MaxLFOBlockSize"), "32");
    EXPECT_EQ(Attribute(root, "ChannelMode"), "Left + Right");
    EXPECT_EQ(Attribute(root, "Bypass"), "<absent>");
    EXPECT_EQ(Attribute(root, "PresetIndex"), "0");
    EXPECT_EQ(Attribute(root, "hqupsampling"), "1");
    EXPECT_EQ(Attribute(root, "EditorSize"), "0,0");
    // The seven slots that are not live come first, then the adapter's children.
    std::vector<std::string> children;
    for (const YXMLItem* child : root.SubItems())
        children.push_back(child->GetName().ToStdString());
    const std::vector<std::string> expected = {
        "Preset1",         "Preset2", "Preset3",     "Preset4",
        "Preset5",         "Preset6", "Preset7",     "PreviousNextPresetController",
        "ProgramChange",   "LFOs",    "Controllers", "NoteControllers",
        "MultiParameters", "Meters"};
    EXPECT_EQ(children, expected);

    // Without the keys: the oldest version and the modulators' own block size.
    YXMLItem bare("settings");
    plugin->Store(YStoreContext{false, &bare});
    EXPECT_EQ(plugin->GetStateVersion(), 328448);
    EXPECT_EQ(plugin->GetMaxLFOBlockSize(), 256);
    YXMLItem again("settings");
    plugin->Store(YStoreContext{true, &again});
    EXPECT_EQ(Attribute(again, "Version"), "328448");
    EXPECT_EQ(Attribute(again, "MaxLFOBlockSize"), "<absent>");
}

TEST_F(AdapterStateDocument, EditorSizesReadEitherSeparatorAndMissingNumbersAsZero)
{
    UseFourRecords();
    auto plugin = MakePlugin(ConfigurableEffectInterface);
    const struct
    {
        const char* text;
        int32_t width, height;
    } cases[] = {{"800;600", 800, 600}, {"800", 800, 0}, {"820,540", 820, 540}, {"", 0, 0}};
    for (const auto& c : cases)
    {
        YXMLItem root("settings");
        root.SetAttribute("EditorSize", YString(c.text));
        plugin->Store(YStoreContext{false, &root});
        EXPECT_EQ(plugin->GetStoredEditorSize(false), (YPluginEditorSize{c.width, c.height})) << c.text;
    }
}

TEST_F(AdapterStateDocument, SaveLoadSaveGivesTheSameDocument)
{
    UseFourRecords();
    auto fresh = MakePlugin(ConfigurableEffectInterface);
    const std::string first = SaveDocument(*fresh);
    auto other = MakePlugin(ConfigurableEffectInterface);
    LoadText(*other, first);
    EXPECT_EQ(SaveDocument(*other), first);

    auto full = MakePlugin(ConfigurableEffectInterface);
    FillEverything(*full);
    const std::string document = SaveDocument(*full);
    for (int slot = 1; slot < 8; ++slot)
        EXPECT_NE(document.find("<Preset" + std::to_string(slot) + " "), std::string::npos) << slot;
    EXPECT_NE(document.find("<Controller31 "), std::string::npos);
    EXPECT_NE(document.find("<NoteController31 "), std::string::npos);
    EXPECT_NE(document.find("<MultiParameter3 "), std::string::npos);
    EXPECT_NE(document.find("<LFO3"), std::string::npos);
    auto copy = MakePlugin(ConfigurableEffectInterface);
    LoadText(*copy, document);
    EXPECT_EQ(SaveDocument(*copy), document);
    LoadText(*full, document);
    EXPECT_EQ(SaveDocument(*full), document);
    // The loaded multiparameter kept its first target object and its banks.
    YMultiParameterState& state = copy->GetMultiParameter(3).GetState();
    EXPECT_EQ(state.mode, YMultiParameterState::Banks);
    EXPECT_EQ(state.bankCount, 6);
    ASSERT_EQ(state.targets.GetCount(), 2);
    EXPECT_FLOAT_EQ(state.targets.First().banks[1], 0.25f);
    EXPECT_TRUE(state.targets[1].invert);
}

TEST_F(AdapterStateDocument, ItemsNotInUseAreLeftOutAndResetOnLoad)
{
    UseFourRecords();
    auto plugin = MakePlugin(ConfigurableEffectInterface);
    plugin->GetControllerItem(1).enabled.SetBoolValue(1);
    plugin->GetControllerItem(3).enabled.SetBoolValue(1);
    YXMLItem root("settings");
    plugin->Store(YStoreContext{true, &root});
    const YXMLItem* controllers = root.FindSubItem("Controllers");
    ASSERT_NE(controllers, nullptr);
    std::vector<std::string> names;
    for (const YXMLItem* child : controllers->SubItems())
        names.push_back(child->GetName().ToStdString());
    EXPECT_EQ(names, (std::vector<std::string>{"Controller1", "Controller3"}));
    EXPECT_EQ(root.FindSubItem("MultiParameters")->SubItems().Count(), 0);

    plugin->GetControllerItem(0).enabled.SetBoolValue(1);
    YMultiParameterState& state = plugin->GetMultiParameter(0).GetState();
    state.targets.Add();
    state.speed.SetFloatValue(5.0);
    plugin->Store(YStoreContext{false, &root});
    EXPECT_FALSE(plugin->GetControllerItem(0).IsEnabled());
    EXPECT_TRUE(plugin->GetControllerItem(3).IsEnabled());
    EXPECT_EQ(state.targets.GetCount(), 1);
    EXPECT_FALSE(state.targets.First().enabled);
    EXPECT_DOUBLE_EQ(state.speed.GetFloatValue(), 0.2);
}

TEST_F(AdapterStateDocument, OlderAndUntrustedFormsLoadSafely)
{
    UseFourRecords();
    auto plugin = MakePlugin(ConfigurableEffectInterface);
    const std::string text = "<settings PresetIndex=\"12\" MaxLFOBlockSize=\"-5\" ChannelMode=\"Nonsense\">"
                             "<NoteControllers><NoteController0 Enabled=\"1\" Logarithmic=\"0\" Mode=\"Switch\"/>"
                             "</NoteControllers><MultiParameters>"
                             "<MultiParameter0 Mode=\"banks\" BankCount=\"99\" ParameterName=\"P2\" Value=\"1.7\">"
                             "</MultiParameter0>"
                             "<MultiParameter1 ParameterName=\"P1\" Value=\"0.25\"/></MultiParameters></settings>";
    LoadText(*plugin, text);
    EXPECT_EQ(plugin->GetCurrentSlot(), 0);
    EXPECT_EQ(plugin->GetMaxLFOBlockSize(), 1);
    EXPECT_EQ(int32_t(plugin->GetChannelMode()), 0);
    EXPECT_EQ(plugin->GetNoteControllerItem(0).mode, YMIDINoteControllerItem::Linear);
    YMultiParameterState& banks = plugin->GetMultiParameter(0).GetState();
    EXPECT_EQ(banks.mode, YMultiParameterState::Banks);
    EXPECT_EQ(banks.bankCount, 33);
    // Older form: the first target from the element itself; a bank reading
    // failure leaves it loaded so far.
    YMultiParameterState& older = plugin->GetMultiParameter(1).GetState();
    EXPECT_EQ(older.targets.First().parameterName, YString("P1"));
    EXPECT_DOUBLE_EQ(older.targets.First().value, 0.25);
    EXPECT_EQ(older.targets.First().parameterIndex, plugin->FindParameterByID(YString("P1")));

    // A document that does not parse changes nothing.
    const std::string before = SaveDocument(*plugin);
    YXMLItem root;
    const std::string broken = "<settings Version=\"1\"><Pre";
    EXPECT_FALSE(ReadSettingsDocument(broken.data(), broken.size(), root));
    EXPECT_EQ(SaveDocument(*plugin), before);
}

TEST_F(AdapterStateDocument, SlotsKeepTheSettingsTheyWereLeftWith)
{
    UseFourRecords();
    auto plugin = MakePlugin(ConfigurableEffectInterface);
    plugin->SetParameter(0, true, 0.9);
    plugin->PressAB(); // right after start: B
    EXPECT_EQ(plugin->GetCurrentSlot(), 1);
    EXPECT_EQ(plugin->GetPreviousSlot(), 0);
    // B was never filled: its settings take their load defaults.
    EXPECT_DOUBLE_EQ(plugin->GetParameter(0), 0.5);
    plugin->PressAB();
    EXPECT_EQ(plugin->GetCurrentSlot(), 0);
    EXPECT_DOUBLE_EQ(plugin->GetParameter(0), 0.9);

    plugin->SetProgram(10);
    EXPECT_EQ(plugin->GetCurrentSlot(), 2);
    plugin->SetProgram(-1);
    EXPECT_EQ(plugin->GetCurrentSlot(), 7);
    plugin->SetProgram(-9);
    EXPECT_EQ(plugin->GetCurrentSlot(), 7);
}

TEST_F(AdapterStateDocument, AReloadedWidenerSoundsExactlyAsBefore)
{
    using namespace SolvimbraParameter;
    auto original = MakePlugin(SolvimbraAudioEffectPluginInterface);
    ASSERT_TRUE(original->IsInitialized());
    // Values that need all 17 digits, beside the defaults that do too.
    original->SetParameter(Widening, false, 0.1 + 1.0 / 3.0 * 1e-9);
    original->SetParameter(CombFreq, false, std::sqrt(0.2));
    original->SetParameter(CombEnabled, false, 1.0);
    const std::string document = SaveDocument(*original);
    EXPECT_NE(document.find("1.6989700043360187"), std::string::npos); // log10 50

    auto reloaded = MakePlugin(SolvimbraAudioEffectPluginInterface);
    LoadText(*reloaded, document);
    for (Vendor* plugin : {original.get(), reloaded.get()})
    {
        plugin->SetSampleRate(48000.0);
        plugin->InitProcessing();
    }
    for (int block = 0; block < 8; ++block)
    {
        const int32_t count = 256;
        std::vector<float> in[2], out[2][2];
        float* outputs[2][2];
        uint32_t x = uint32_t(block + 1);
        for (int c = 0; c < 2; ++c)
        {
            in[c].resize(count);
            for (float& sample : in[c])
            {
                x = x * 1664525u + 1013904223u;
                sample = float(int32_t(x >> 8) - (1 << 23)) / float(1 << 24);
            }
        }
        Vendor* plugins[2] = {original.get(), reloaded.get()};
        for (int p = 0; p < 2; ++p)
        {
            for (int c = 0; c < 2; ++c)
            {
                out[p][c].assign(count, 0.0f);
                outputs[p][c] = out[p][c].data();
            }
            std::vector<float> copy[2] = {in[0], in[1]};
            float* copies[2] = {copy[0].data(), copy[1].data()};
            plugins[p]->UpdateBlockLimits(copies, outputs[p], count, true);
            plugins[p]->PrepareForProcessingOnce(copies, outputs[p], count);
            plugins[p]->Process(copies, outputs[p], count);
        }
        for (int c = 0; c < 2; ++c)
            ASSERT_EQ(std::memcmp(out[0][c].data(), out[1][c].data(), sizeof(float) * count), 0)
                << "block " << block << " channel " << c;
    }
}

class RecordingPrompt : public YPresetNamePrompt
{
public:
    bool Prompt(const YString& /*caption*/, const YString& /*prompt*/, YString& name, YString& /*info*/) override
    {
        proposed.push_back(name.ToStdString());
        if (answers.empty())
            return false;
        name = YString::FromUTF8Text(answers.front().c_str());
        answers.erase(answers.begin());
        return true;
    }
    std::vector<std::string> proposed;
    std::vector<std::string> answers;
};

TEST_F(AdapterStateDocument, PresetsAreNamedThenSavedAndLoaded)
{
    UseFourRecords();
    auto plugin = MakePlugin(ConfigurableEffectInterface);
    RecordingPrompt prompt;
    YPresetNamePrompt* previous = SetPresetNamePrompt(&prompt);
    YXMLItem preset("preset");
    prompt.answers = {"", "Wide"};
    plugin->SetParameter(1, true, 0.25);
    EXPECT_TRUE(plugin->SavePreset(preset, 9, false));
    EXPECT_EQ(prompt.proposed, (std::vector<std::string>{"Preset 10", ""})); // asked again after an empty name
    EXPECT_EQ(plugin->GetPresetName(preset), YString("Wide"));

    YXMLItem cancelled("preset");
    EXPECT_FALSE(plugin->SavePreset(cancelled, 0, false));
    EXPECT_EQ(cancelled.SubItems().Count(), 0);
    EXPECT_EQ(plugin->GetPresetName(cancelled), YString("Unnamed preset"));
    YXMLItem quiet("preset");
    EXPECT_TRUE(plugin->SavePreset(quiet, 0, true));
    EXPECT_FALSE(quiet.HasAttribute("name"));
    SetPresetNamePrompt(previous);

    // With "DoNotLoadFromPresets" a preset keeps the mappings.
    plugin->GetControllerItem(2).enabled.SetBoolValue(1);
    plugin->SetDoNotLoadControllersFromPresets(true);
    plugin->SetParameter(1, true, 0.75);
    EXPECT_TRUE(plugin->LoadPreset(preset));
    EXPECT_DOUBLE_EQ(plugin->GetParameter(1), 0.25);
    EXPECT_TRUE(plugin->GetControllerItem(2).IsEnabled());
    EXPECT_EQ(plugin->GetPresetLoadDepth(), 0);
}

TEST_F(AdapterStateDocument, ActivePresetsComeFromTheProductsFile)
{
    UseFourRecords();
    {
        auto withoutFile = MakePlugin(ConfigurableEffectInterface);
        EXPECT_FALSE(withoutFile->AreActivePresetsEnabled());
    }
    // A preset document as the file holds it: hexadecimal of plain XML.
    const std::string document = "<settings CurrentPresetID=\"x\" CurrentPresetName=\"y\" parameterP1=\"0.125\"/>";
    std::string hex;
    for (unsigned char c : document)
    {
        static const char digits[] = "0123456789ABCDEF";
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    WriteFile("global/Solvimbrapresets.active", "<presets NamePrefix=\"Factory \"><preset Name=\"Wide\">" + hex +
                                                    "</preset><preset Name=\"Narrow\">00</preset></presets>");
    auto plugin = MakePlugin(ConfigurableEffectInterface);
    ASSERT_TRUE(plugin->AreActivePresetsEnabled());
    ASSERT_EQ(plugin->GetActivePresets().size(), 2u);
    EXPECT_EQ(plugin->GetActivePresets()[0].name, YString("Factory Wide"));
    // The product does not load one by itself: a new instance starts in edit mode.
    EXPECT_EQ(plugin->GetCurrentActivePreset(), -1);
    EXPECT_TRUE(plugin->IsEditMode());
    plugin->GetCurrentPresetID() = YString("old");
    plugin->SetCurrentActivePreset(0);
    plugin->LoadActivePreset();
    EXPECT_EQ(plugin->GetCurrentActivePreset(), 0);
    EXPECT_EQ(plugin->GetCurrentActivePresetName(), YString("Factory Wide"));
    EXPECT_FALSE(plugin->IsEditMode());
    // No main preset stays marked current.
    EXPECT_TRUE(plugin->GetCurrentPresetID().IsEmpty());
    EXPECT_TRUE(plugin->GetCurrentPresetName().IsEmpty());
    EXPECT_DOUBLE_EQ(plugin->GetParameter(plugin->FindParameterByID(YString("P1"))), 0.125);

    YXMLItem root("settings");
    plugin->Store(YStoreContext{false, &root}); // no "ActivePreset": edit mode
    EXPECT_TRUE(plugin->IsEditMode());
    YXMLItem* active = root.GetOrCreateSubItem("ActivePreset");
    active->SetAttribute("CurrentActivePresetName", YString("factory narrow"));
    plugin->Store(YStoreContext{false, &root});
    EXPECT_EQ(plugin->GetCurrentActivePreset(), 1);
    active->SetAttribute("CurrentActivePresetName", YString("Gone"));
    plugin->Store(YStoreContext{false, &root});
    EXPECT_EQ(plugin->GetCurrentActivePreset(), -1);
}

TEST_F(AdapterStateDocument, RandomisingEverythingResetsTheMultiParameters)
{
    UseFourRecords();
    auto plugin = MakePlugin(ConfigurableEffectInterface);
    for (double amount : {0.5, 1.0})
    {
        for (int32_t i = 0; i < plugin->GetMultiParameterCount(); ++i)
        {
            YParameterTargetList& targets = plugin->GetMultiParameter(i).GetState().targets;
            targets.First().enabled = true;
            if (targets.GetCount() == 1)
                targets.Add();
        }
        plugin->GenerateRandomSettings(amount);
        for (int32_t i = 0; i < plugin->GetMultiParameterCount(); ++i)
        {
            const YParameterTargetList& targets = plugin->GetMultiParameter(i).GetState().targets;
            EXPECT_EQ(targets.GetCount(), amount == 1.0 ? 1 : 2) << amount;
            EXPECT_EQ(targets.First().enabled, amount != 1.0) << amount;
        }
    }
    EXPECT_EQ(plugin->GetRandomizingDepth(), 0);
}

TEST_F(AdapterStateDocument, TargetsFollowTheirParametersByName)
{
    UseFourRecords();
    auto plugin = MakePlugin(ConfigurableEffectInterface);
    YParameterTargetList& targets = static_cast<YAdapterTargetListModulator&>(plugin->GetModulator(0)).GetTargets();
    const char* names[] = {"Missing", "P1", "Gone", "P2"};
    targets.First().parameterName = YString(names[0]);
    targets.First().invert = true;
    for (int i = 1; i < 4; ++i)
        targets.Add().parameterName = YString(names[i]);
    YParameterTarget* first = &targets.First();
    targets.Validate(*plugin);
    ASSERT_EQ(targets.GetCount(), 2);
    EXPECT_EQ(&targets.First(), first);
    EXPECT_EQ(targets[0].parameterName, YString("P1"));
    EXPECT_FALSE(targets[0].invert);
    EXPECT_EQ(targets[1].parameterName, YString("P2"));
    EXPECT_EQ(targets[1].parameterIndex, plugin->FindParameterByID(YString("P2")));

    YParameterTargetList& lone = plugin->GetMultiParameter(0).GetState().targets;
    lone.First().enabled = true;
    lone.First().parameterName = YString("Missing");
    lone.Validate(*plugin);
    EXPECT_FALSE(lone.First().enabled);
    EXPECT_EQ(lone.First().parameterIndex, 0);
    EXPECT_EQ(lone.First().parameterName, plugin->GetParameterID(0));

    for (int32_t index : {-1, 1})
    {
        try
        {
            lone.RemoveAt(index);
            ADD_FAILURE() << index;
        }
        catch (const YException& failure)
        {
            EXPECT_EQ(failure.GetMessage(), YString("Index out of range."));
        }
    }
    EXPECT_EQ(lone.GetCount(), 1);
}
} // namespace

namespace
{
TEST_F(AdapterStateDocument, TheAdaptersOwnValuesAreParameters)
{
    UseFourRecords();
    auto plugin = MakePlugin(ConfigurableEffectInterface);
    const int32_t value = plugin->FindParameterByID(YString("MultiParameter 1"));
    ASSERT_GE(value, 0);
    EXPECT_EQ(plugin->GetParameterID(value), YString("MultiParameter 1")); // no group prefix
    EXPECT_FALSE(plugin->IsParameterRandomizable(value));
    int32_t valueIndex = 0;
    YAutomationAdapter* speed =
        plugin->FindAutomationAdapter(plugin->FindParameterByID(YString("MultiParameter 2 - Speed")), valueIndex);
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->GetOrderKey(), 80501);
    const int32_t controller = plugin->FindParameterByID(YString("MIDI controllers - Controller 3 Value"));
    ASSERT_GE(controller, 0);
    EXPECT_EQ(plugin->GetParameterName(controller), YString("Controller 3 Value"));

    // Each modulator's records under its own prefix.
    FakeFactory factory;
    factory.publishModulatorRecords = true;
    auto withModulators = MakePlugin(ConfigurableEffectInterface, factory);
    for (const char* id : {"LFO 1 - Enabled", "LFO 2 - Enabled"})
    {
        const int32_t index = withModulators->FindParameterByID(YString(id));
        ASSERT_GE(index, 0) << id;
        EXPECT_EQ(withModulators->GetParameterName(index), YString("Enabled"));
    }

    // Setting a multiparameter's value moves its targets at once.
    YMultiParameterState& state = plugin->GetMultiParameter(0).GetState();
    state.targets.First().enabled = true;
    state.targets.First().parameterIndex = plugin->FindParameterByID(YString("P2"));
    state.targets.First().rangeMode = 4; // "Interval" from Value to MaxValue
    state.targets.First().value = 0.2;
    state.targets.First().maxValue = 0.6;
    plugin->SetParameter(value, false, 0.5);
    EXPECT_DOUBLE_EQ(plugin->GetParameter(state.targets.First().parameterIndex), 0.4);
}
} // namespace
