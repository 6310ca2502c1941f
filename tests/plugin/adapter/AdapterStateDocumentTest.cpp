// The settings document: its keys and defaults, round trips, slots, presets,
// active presets and what a reloaded plug-in sounds like.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "effect/SolvimbraAudioEffectPluginInterface.h"
#include "effect/SolvimbraParameters.h"
#include "framework/module/YAlertResponder.h"
#include "framework/module/YPresetNamePrompt.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YStoreContext.h"
#include "plugin/adapter/YSettingsDocument.h"
#include "plugin/modulation/YMultiParameter.h"
#include "tests/plugin/adapter/AdapterTestSupport.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;
using Vendor = YTarovineStudiosAudioEffectPlugin;
using AdapterStateDocument = AdapterTest;

// Saves the item into memory and returns the bytes as a string. After saving, the stream stands
// behind the text, so it is moved back to the start before the data pointer is taken.
std::string DocumentText(const YXMLItem& item)
{
    YMemoryStream stream;
    item.Save(stream, false, YString("utf-8"));
    stream.Seek(0, 0);
    return std::string(reinterpret_cast<const char*>(stream.GetCurrentData()), size_t(stream.GetSize()));
}

// The host's document of a plug-in, as XML text.
std::string SaveDocument(Vendor& plugin)
{
    // The flag in the store context gives the direction: true writes the plug-in's settings into
    // root, false reads them from it.
    YXMLItem root("settings");
    plugin.Store(YStoreContext{true, &root});
    return DocumentText(root);
}

// The text has to parse before the plug-in sees it. The ASSERT leaves only this helper on failure,
// so a calling test goes on with an unchanged plug-in.
void LoadText(Vendor& plugin, const std::string& text)
{
    YXMLItem root;
    ASSERT_TRUE(ReadSettingsDocument(text.data(), text.size(), root));
    plugin.Store(YStoreContext{false, &root});
}

// The marker keeps a missing key apart from one that is present but empty.
std::string Attribute(const YXMLItem& item, const char* key)
{
    return item.GetAttributeWithDefault(YString(key), YString("<absent>")).ToStdString();
}

// Modulators that stay off, beside the real multiparameters.
class MultiParameterFactory : public YAdapterFactory
{
public:
    // Only the multiparameters are overridden; everything else still comes from the base factory.
    std::unique_ptr<YAdapterMultiParameter> NewMultiParameter(Adapter& owner, int32_t index) override
    {
        return std::make_unique<YMultiParameter>(&owner, index);
    }
};

// Created at first use and kept until the program ends, so it outlives the plug-ins the tests
// build with it. It has no state of its own, so sharing it between tests does no harm.
MultiParameterFactory& Multiparameters()
{
    static MultiParameterFactory factory;
    return factory;
}

// Works only for plug-ins made with the factory above. With another kind of multiparameter the
// cast throws std::bad_cast instead of returning a wrong object.
YMultiParameter& Multi(Vendor& plugin, int32_t index)
{
    return dynamic_cast<YMultiParameter&>(plugin.GetMultiParameter(index));
}

// Has to be called before MakePlugin, because the records are made along with the effect. They are
// addressed below by the identifiers P0 to P3.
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
        // Targets are given by name and go round the four records: item 5 aims at P1. The index is
        // left alone.
        item.targetName = YString::FromUTF8Text(("P" + std::to_string(i % 4)).c_str());
        item.value.SetFloatValue(0.1 + 0.01 * i);
        // Channels run from 0 to 16 and start again at item 17. The range modes below repeat after
        // 5 and the note modes after 6, so the 32 items cover each of these values several times.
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
        // One third has no finite binary or decimal form, so the text must carry enough digits to
        // bring back the same number.
        item.maxValue.SetFloatValue(1.0 / 3.0);
    }
    for (int32_t i = 0; i < plugin.GetModulatorCount(); ++i)
    {
        // The cast is unchecked: it holds only as long as the factory in use makes modulators of
        // this type.
        YParameterTargetList& targets = static_cast<YAdapterTargetListModulator&>(plugin.GetModulator(i)).GetTargets();
        targets.First().enabled = true;
        targets.First().parameterName = YString("P2");
        // A second target, so that a whole list has to be stored and not just its permanent first
        // entry.
        targets.Add().parameterName = YString("P3");
    }
    for (int32_t i = 0; i < plugin.GetMultiParameterCount(); ++i)
    {
        YMultiParameter& multi = Multi(plugin, i);
        multi.name = YString::FromUTF8Text(("Knob " + std::to_string(i)).c_str());
        // The remainders decide what later checks expect: multiparameter 3 gets mode 3, which is
        // Banks, a bank count of 3 + 3 = 6 and a guiSize of 1, while multiparameter 2 gets a
        // guiSize of 0.
        multi.mode = YMultiParameterMode(i % 4);
        multi.bankCount = 3 + i;
        multi.valueRecord.SetFloatValue(0.3);
        multi.guiSize = uint8_t(i % 2);
        multi.First().enabled = true;
        multi.First().parameterName = YString("P0");
        multi.First().banks[1] = 0.25f;
        auto second = std::make_unique<YMultiParameterParameter>();
        second->parameterName = YString("P3");
        second->invert = true;
        second->value.SetFloatValue(0.7);
        // The list takes ownership, so second is empty from here on.
        multi.AppendTarget(std::move(second));
    }
    // One switch off and the other on, so the document has to carry both states.
    plugin.SetControllersEnabled(false);
    plugin.SetNoteControllersEnabled(true);
    // SelectSlot leaves the current values behind in the slot it comes from. So 0.1 stays in slot
    // 0, 0.2 in slot 1 and so on up to 0.7 in slot 6, while slot 7 is entered but not given a
    // value. The final call makes slot 0 live again.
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
    // What a new instance writes is not what a missing key means on loading. This version and the
    // block size of 32 are for new plug-ins; the bare document further down gives 328448 and 256.
    EXPECT_EQ(Attribute(root, "Version"), "526848");
    EXPECT_EQ(Attribute(root, "MaxLFOBlockSize"), "32");
    EXPECT_EQ(Attribute(root, "ChannelMode"), "Left + Right");
    EXPECT_EQ(Attribute(root, "Bypass"), "<absent>");
    EXPECT_EQ(Attribute(root, "PresetIndex"), "0");
    EXPECT_EQ(Attribute(root, "hqupsampling"), "1");
    EXPECT_EQ(Attribute(root, "EditorSize"), "0,0");
    // The seven slots that are not live come first, then the adapter's children.
    std::vector<std::string> children;
    // Collected in document order, since the comparison below checks the sequence as well as the
    // names.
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
    // Loads an empty document into the same plug-in, so the values written earlier have to be
    // replaced by the fallbacks and not simply kept.
    plugin->Store(YStoreContext{false, &bare});
    EXPECT_EQ(plugin->GetStateVersion(), 328448u);
    EXPECT_EQ(plugin->GetMaxLFOBlockSize(), 256);
    YXMLItem again("settings");
    plugin->Store(YStoreContext{true, &again});
    EXPECT_EQ(Attribute(again, "Version"), "328448");
    // 256 is what a missing key reads as, so it is left out when saving, whereas the 32 above had
    // to be written.
    EXPECT_EQ(Attribute(again, "MaxLFOBlockSize"), "<absent>");
}

// The version is unsigned 32-bit: what fits is echoed back exactly, anything
// else counts as missing (the oldest version) instead of wrapping round.
TEST_F(AdapterStateDocument, TheStoredVersionIsEchoedOnlyWhenItFitsUnsigned)
{
    // The rows sit at the edges of the type. 2147483648 is 2^31 and needs the unsigned range,
    // 4294967295 is the largest value that fits. Wrapping round would turn 4294967296 into 0,
    // 18446744073709551617 into 1 and -1 into 4294967295. Text with a number in front, such as
    // 12abc, is refused as a whole.
    const struct
    {
        const char* stored;
        const char* echoed;
    } cases[] = {
        {"0", "0"},
        {"2147483647", "2147483647"},
        {"2147483648", "2147483648"},
        {"4294967295", "4294967295"},
        {"4294967296", "328448"},
        {"18446744073709551617", "328448"},
        {"-1", "328448"},
        {"text", "328448"},
        {"12abc", "328448"},
        {"", "328448"},
    };
    UseFourRecords();
    auto plugin = MakePlugin(ConfigurableEffectInterface);
    // The plug-in is the same throughout, so a refused version must also overwrite the one
    // accepted in an earlier row.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        YXMLItem root("settings");
        root.SetAttribute(YString("Version"), YString::FromUTF8Text(c.stored));
        plugin->Store(YStoreContext{false, &root});
        YXMLItem saved("settings");
        plugin->Store(YStoreContext{true, &saved});
        EXPECT_EQ(Attribute(saved, "Version"), c.echoed);
    }
}

TEST_F(AdapterStateDocument, EditorSizesReadEitherSeparatorAndMissingNumbersAsZero)
{
    UseFourRecords();
    auto plugin = MakePlugin(ConfigurableEffectInterface);
    // The order of the rows matters: the plug-in still holds 820 by 540 when the empty text
    // arrives, and both numbers must then become 0.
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

// Saves, loads into a second plug-in and saves again, first with defaults and then with everything
// in use. Equal texts mean that loading brought back whatever saving wrote; the checks at the end
// look at a few values directly.
TEST_F(AdapterStateDocument, SaveLoadSaveGivesTheSameDocument)
{
    UseFourRecords();
    auto fresh = MakePlugin(ConfigurableEffectInterface, Multiparameters());
    const std::string first = SaveDocument(*fresh);
    auto other = MakePlugin(ConfigurableEffectInterface, Multiparameters());
    // Loaded into a separate instance, so that nothing can survive merely because it was already
    // there.
    LoadText(*other, first);
    EXPECT_EQ(SaveDocument(*other), first);

    auto full = MakePlugin(ConfigurableEffectInterface, Multiparameters());
    FillEverything(*full);
    const std::string document = SaveDocument(*full);
    // The blank after the number makes sure an element of exactly this name is found, and not a
    // longer name with the same beginning.
    for (int slot = 1; slot < 8; ++slot)
        EXPECT_NE(document.find("<Preset" + std::to_string(slot) + " "), std::string::npos) << slot;
    // The highest numbers are looked for: if these elements exist, the document was not cut off
    // before the last controller, note controller, multiparameter or modulator.
    EXPECT_NE(document.find("<Controller31 "), std::string::npos);
    EXPECT_NE(document.find("<NoteController31 "), std::string::npos);
    EXPECT_NE(document.find("<MultiParameter3 "), std::string::npos);
    EXPECT_NE(document.find("<LFO3"), std::string::npos);
    auto copy = MakePlugin(ConfigurableEffectInterface, Multiparameters());
    // Taken before the load, to show later that the first target is filled in place and not
    // replaced by a new object. A pointer to it stays valid.
    YMultiParameterParameter* firstTarget = &Multi(*copy, 3).First();
    LoadText(*copy, document);
    EXPECT_EQ(SaveDocument(*copy), document);
    // Loads a plug-in's own document back into it. The lists are already full here, so a load that
    // appended instead of replacing would double the targets and change the text.
    LoadText(*full, document);
    EXPECT_EQ(SaveDocument(*full), document);
    // The loaded multiparameter kept its first target object and its banks.
    YMultiParameter& multi = Multi(*copy, 3);
    // These values follow from FillEverything with i = 3: mode 3 % 4 = 3, bank count 3 + 3 = 6 and
    // size 3 % 2 = 1.
    EXPECT_EQ(multi.mode, YMultiParameterMode::Banks);
    EXPECT_EQ(multi.bankCount, 6);
    // Asserted, not just expected, because GetTarget(1) below needs the second entry.
    ASSERT_EQ(multi.GetTargetCount(), 2);
    EXPECT_EQ(&multi.First(), firstTarget);
    EXPECT_FLOAT_EQ(multi.First().banks[1], 0.25f);
    EXPECT_TRUE(multi.GetTarget(1).invert);
    EXPECT_EQ(multi.guiSize, 1);
    EXPECT_EQ(Multi(*copy, 2).guiSize, 0);
}

TEST_F(AdapterStateDocument, MultiParameterElementsFollowTheDocumentsRules)
{
    UseFourRecords();
    auto plugin = MakePlugin(ConfigurableEffectInterface, Multiparameters());
    YMultiParameter& multi = Multi(*plugin, 0);
    multi.First().enabled = true;
    multi.First().parameterName = YString("P1");
    multi.First().backup = 0.25; // a multiparameter's target keeps no backup
    YXMLItem root("settings");
    plugin->Store(YStoreContext{true, &root});
    // The list element is written even when it has no children, so only the inner lookup is
    // checked before use.
    const YXMLItem* element = root.FindSubItem("MultiParameters")->FindSubItem("MultiParameter0");
    ASSERT_NE(element, nullptr);
    // "Value" always, "GUISize" only as "0", "BankCount" only in mode Banks.
    EXPECT_EQ(Attribute(*element, "Value"), "0.5");
    EXPECT_EQ(Attribute(*element, "GUISize"), "<absent>");
    EXPECT_EQ(Attribute(*element, "BankCount"), "<absent>");
    EXPECT_EQ(Attribute(*element->FindSubItem("Parameter"), "ValueBackup"), "<absent>");
    multi.guiSize = 0;
    multi.mode = YMultiParameterMode::Banks;
    // A fresh root for the second save, so no attribute can be left over from the first.
    YXMLItem again("settings");
    plugin->Store(YStoreContext{true, &again});
    element = again.FindSubItem("MultiParameters")->FindSubItem("MultiParameter0");
    EXPECT_EQ(Attribute(*element, "GUISize"), "0");
    EXPECT_EQ(Attribute(*element, "BankCount"), "<absent>"); // 4 is the default

    // The older writer's forms: "GUISize" as a number, "BankCount" at its
    // default. Outside mode Banks the bank count is not read.
    const struct
    {
        const char* attributes;
        uint8_t guiSize;
        int32_t bankCount;
    } cases[] = {{"GUISize=\"1\" Mode=\"Banks\" BankCount=\"4\"", 1, 4},
                 {"GUISize=\"0\" Mode=\"Banks\" BankCount=\"7\"", 0, 7},
                 {"GUISize=\"2\" Mode=\"Normal\" BankCount=\"9\"", 1, 7},
                 {"Mode=\"Banks\"", 1, 4}};
    // The rows build on each other, as all load into one multiparameter. The third is in mode
    // Normal, so its 9 is not read and the 7 from the second row stays. The fourth is in mode
    // Banks without a count and falls back to 4. A size of 2 counts as 1.
    for (const auto& c : cases)
    {
        LoadText(*plugin, std::string("<settings><MultiParameters><MultiParameter0 ") + c.attributes +
                              " ParameterName=\"P1\"/></MultiParameters></settings>");
        EXPECT_EQ(multi.guiSize, c.guiSize) << c.attributes;
        EXPECT_EQ(multi.bankCount, c.bankCount) << c.attributes;
    }
    // "Value" absent leaves the position as it was.
    multi.valueRecord.SetFloatValue(0.8);
    LoadText(*plugin,
             "<settings><MultiParameters><MultiParameter0 ParameterName=\"P1\"/></MultiParameters></settings>");
    // The 0.8 set before the load is neither replaced nor reset, since the element has no such
    // attribute.
    EXPECT_DOUBLE_EQ(multi.valueRecord.GetFloatValue(), 0.8);
}

// Saves a plug-in with two controllers in use, then changes other items and loads. Whatever the
// document does not mention must return to its unused state, not keep what was changed in between.
TEST_F(AdapterStateDocument, ItemsNotInUseAreLeftOutAndResetOnLoad)
{
    UseFourRecords();
    auto plugin = MakePlugin(ConfigurableEffectInterface, Multiparameters());
    plugin->GetControllerItem(1).enabled.SetBoolValue(1);
    plugin->GetControllerItem(3).enabled.SetBoolValue(1);
    YXMLItem root("settings");
    plugin->Store(YStoreContext{true, &root});
    const YXMLItem* controllers = root.FindSubItem("Controllers");
    ASSERT_NE(controllers, nullptr);
    std::vector<std::string> names;
    for (const YXMLItem* child : controllers->SubItems())
        names.push_back(child->GetName().ToStdString());
    // The names carry the item's own number, so the gap at 2 survives and loading can find the
    // right item again.
    EXPECT_EQ(names, (std::vector<std::string>{"Controller1", "Controller3"}));
    EXPECT_EQ(root.FindSubItem("MultiParameters")->SubItems().Count(), 0);

    // In use now, but not in the document just saved, so the load has to switch it off. The extra
    // target and the speed are there for the same reason.
    plugin->GetControllerItem(0).enabled.SetBoolValue(1);
    YMultiParameter& multi = Multi(*plugin, 0);
    multi.AppendTarget(std::make_unique<YMultiParameterParameter>());
    multi.speed.SetFloatValue(5.0);
    plugin->Store(YStoreContext{false, &root});
    EXPECT_FALSE(plugin->GetControllerItem(0).IsEnabled());
    EXPECT_TRUE(plugin->GetControllerItem(3).IsEnabled());
    // The appended target is gone. The first one remains, since the list keeps it even when
    // unused, but it is switched off.
    EXPECT_EQ(multi.GetTargetCount(), 1);
    EXPECT_FALSE(multi.First().enabled);
    // The default speed, in place of the 5.0 set before the load.
    EXPECT_DOUBLE_EQ(multi.speed.GetFloatValue(), 0.2);
}

TEST_F(AdapterStateDocument, OlderAndUntrustedFormsLoadSafely)
{
    UseFourRecords();
    auto plugin = MakePlugin(ConfigurableEffectInterface, Multiparameters());
    // One document with many values out of range at once. The slot 12 reads as 0, the block size
    // -5 as 1, the unknown channel mode as 0 and the bank count 99 as 33. The mode is found
    // although it is written in lower case.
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
    // The element has both the older key and a mode of Switch. The older key decides, and its 0
    // means linear.
    EXPECT_EQ(plugin->GetNoteControllerItem(0).mode, YMIDINoteControllerItem::Linear);
    YMultiParameter& banks = Multi(*plugin, 0);
    EXPECT_EQ(banks.mode, YMultiParameterMode::Banks);
    EXPECT_EQ(banks.bankCount, 33);
    // Older form: the first target from the element itself; a bank reading
    // failure leaves it loaded so far.
    YMultiParameter& older = Multi(*plugin, 1);
    EXPECT_EQ(older.First().parameterName, YString("P1"));
    EXPECT_DOUBLE_EQ(older.First().value.GetFloatValue(), 0.25);
    // The document holds only the name; the index is looked up from it while loading.
    EXPECT_EQ(older.First().parameterIndex, plugin->FindParameterByID(YString("P1")));

    // A document that does not parse changes nothing.
    const std::string before = SaveDocument(*plugin);
    YXMLItem root;
    // Ends in the middle of an element name, so reading reports failure by its return value and
    // not by an exception.
    const std::string broken = "<settings Version=\"1\"><Pre";
    EXPECT_FALSE(ReadSettingsDocument(broken.data(), broken.size(), root));
    EXPECT_EQ(SaveDocument(*plugin), before);
}

TEST_F(AdapterStateDocument, AStateWithoutThePresetNameTakesItFromTheKey)
{
    UseFourRecords();
    auto plugin = MakePlugin(ConfigurableEffectInterface);
    struct Case
    {
        const char* attributes;
        const char* name;
    };
    // The name is the part after the last unescaped tilde. C++ doubles each backslash, so the
    // fourth key really reads Bass~Sub\~Deep and gives Sub~Deep. A doubled backslash in the key
    // gives one, and one before an ordinary letter stays. A stored name wins over the key, and
    // with neither the name becomes empty, although the row before left 12 behind.
    const Case cases[] = {{"CurrentPresetID=\"Bass~Deep\"", "Deep"},
                          {"CurrentPresetID=\"Deep\"", "Deep"},
                          {"CurrentPresetID=\"Bass~Deep\" CurrentPresetName=\"Shown\"", "Shown"},
                          {"CurrentPresetID=\"Bass~Sub\\~Deep\"", "Sub~Deep"},
                          {"CurrentPresetID=\"Pad\\\\Soft\"", "Pad\\Soft"},
                          {"CurrentPresetID=\"Pad\\Soft\"", "Pad\\Soft"},
                          {"CurrentPresetID=\"~\\12\"", "12"},
                          {"", ""}};
    for (const Case& c : cases)
    {
        LoadText(*plugin, std::string("<settings ") + c.attributes + "/>");
        EXPECT_EQ(plugin->GetCurrentPresetName().ToStdString(), c.name) << c.attributes;
    }
}

// Slot 0 is given 0.9, left and entered again. The settings belong to the slot, so slot 1 shows
// the default of 0.5 in between and the 0.9 then returns.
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
    // The second press goes back to the slot recorded as previous, which is slot 0.
    plugin->PressAB();
    EXPECT_EQ(plugin->GetCurrentSlot(), 0);
    EXPECT_DOUBLE_EQ(plugin->GetParameter(0), 0.9);

    // Program numbers wrap round the eight slots, also downwards: 10 - 8 = 2, -1 + 8 = 7 and -9 +
    // 16 = 7. The plain remainder in C++ would leave -1 for the negative ones.
    plugin->SetProgram(10);
    EXPECT_EQ(plugin->GetCurrentSlot(), 2);
    plugin->SetProgram(-1);
    EXPECT_EQ(plugin->GetCurrentSlot(), 7);
    plugin->SetProgram(-9);
    EXPECT_EQ(plugin->GetCurrentSlot(), 7);
}

// Whichever slot is live, the other seven are saved under "Preset" and their
// number, and a load gives each its own settings back.
TEST_F(AdapterStateDocument, EverySlotButTheLiveOneIsSavedUnderItsNumber)
{
    UseFourRecords();
    auto plugin = MakePlugin(ConfigurableEffectInterface);
    // Each pass sets the value in the live slot and then moves on, so slots 0 to 6 hold 0.1 to 0.7
    // and slot 7 keeps its own value. The slots can thus be told apart after loading.
    for (int32_t slot = 1; slot < Vendor::kSlotCount; ++slot)
    {
        plugin->SetParameter(0, true, 0.1 * slot);
        plugin->SelectSlot(slot);
    }
    for (int32_t live = 0; live < Vendor::kSlotCount; ++live)
    {
        plugin->SelectSlot(live);
        YXMLItem root("settings");
        plugin->Store(YStoreContext{true, &root});
        std::vector<std::string> slots;
        // Seven characters starting with Preset means exactly one character after it, which leaves
        // out the other children. With the position 0, rfind looks only at the start of the name.
        for (const YXMLItem* child : root.SubItems())
            if (const std::string name = child->GetName().ToStdString();
                name.size() == 7 && name.rfind("Preset", 0) == 0)
                slots.push_back(name);
        std::vector<std::string> expected;
        for (int32_t other = 0; other < Vendor::kSlotCount; ++other)
            if (other != live)
                expected.push_back("Preset" + std::to_string(other));
        // Compared as ordered lists, so a missing slot, an extra one or a changed order fails, as
        // does the live slot turning up among them.
        EXPECT_EQ(slots, expected) << live;

        // A new plug-in for each round, so no slot can still hold values from an earlier document.
        auto loaded = MakePlugin(ConfigurableEffectInterface);
        loaded->Store(YStoreContext{false, &root});
        for (int32_t other = 0; other < Vendor::kSlotCount; ++other)
        {
            // Both plug-ins change slots in step. Reading a parameter shows the live slot only, so
            // each slot has to be selected before it can be compared.
            loaded->SelectSlot(other);
            plugin->SelectSlot(other);
            EXPECT_EQ(loaded->GetParameter(0), plugin->GetParameter(0)) << live << " " << other;
        }
        // The comparison ended on slot 7; this returns to the slot the round was about.
        plugin->SelectSlot(live);
    }
}

// Saves a widener with awkward values, loads the text into a second one and plays the same noise
// through both. If a single stored number lost its last digit, the outputs could drift apart, so
// they are compared bit by bit.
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
    // Both are set up only after the load and at the same rate, so they start from equal
    // processing state.
    for (Vendor* plugin : {original.get(), reloaded.get()})
    {
        plugin->SetSampleRate(48000.0);
        plugin->InitProcessing();
    }
    // Eight blocks in a row without a new set-up, so whatever the effect carries from block to
    // block is compared as well.
    for (int block = 0; block < 8; ++block)
    {
        const int32_t count = 256;
        std::vector<float> in[2], out[2][2];
        float* outputs[2][2];
        // A new seed for each block. The sequence runs on from the first channel into the second,
        // so the two are not alike.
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
            // Each plug-in gets its own copy of the input, so one that wrote into its input buffer
            // could not change what the other hears.
            std::vector<float> copy[2] = {in[0], in[1]};
            float* copies[2] = {copy[0].data(), copy[1].data()};
            // Limits, preparation and processing in the order used for a host block; the meters
            // are left out, as nothing here reads them.
            plugins[p]->UpdateBlockLimits(copies, outputs[p], count, true);
            plugins[p]->PrepareForProcessingOnce(copies, outputs[p], count);
            plugins[p]->Process(copies, outputs[p], count);
        }
        for (int c = 0; c < 2; ++c)
            ASSERT_EQ(std::memcmp(out[0][c].data(), out[1][c].data(), sizeof(float) * count), 0)
                << "block " << block << " channel " << c;
    }
}

// Plays a user from a script. It notes the name it is offered and then gives the next prepared
// answer; once the answers are used up it returns false, which counts as cancelling.
class RecordingPrompt : public YPresetNamePrompt
{
public:
    bool Prompt(const YString& /*caption*/, const YString& /*prompt*/, YString& name, YString& /*info*/) override
    {
        // Noted before the answer overwrites name, which serves as both input and output.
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
    // The empty answer is refused and the question is asked again, so one save uses up both
    // entries.
    prompt.answers = {"", "Wide"};
    plugin->SetParameter(1, true, 0.25);
    EXPECT_TRUE(plugin->SavePreset(preset, 9, false));
    // The index 9 is offered as Preset 10, counted from 1. The second time the empty name just
    // given is offered.
    EXPECT_EQ(prompt.proposed, (std::vector<std::string>{"Preset 10", ""})); // asked again after an empty name
    EXPECT_EQ(plugin->GetPresetName(preset), YString("Wide"));

    YXMLItem cancelled("preset");
    // No answers are left, so the prompt cancels: the save returns false and leaves the element
    // without content, for which the placeholder name is returned.
    EXPECT_FALSE(plugin->SavePreset(cancelled, 0, false));
    EXPECT_EQ(cancelled.SubItems().Count(), 0);
    EXPECT_EQ(plugin->GetPresetName(cancelled), YString("Unnamed preset"));
    YXMLItem quiet("preset");
    // The last argument suppresses the question. Saving succeeds even though the prompt would have
    // cancelled, and no name is written.
    EXPECT_TRUE(plugin->SavePreset(quiet, 0, true));
    EXPECT_FALSE(quiet.HasAttribute("name"));
    // The prompt is a local object, so the earlier one is put back before the function ends. The
    // checks in between are EXPECTs, which do not return early, so this line is reached.
    SetPresetNamePrompt(previous);

    // With "DoNotLoadFromPresets" a preset keeps the mappings.
    plugin->GetControllerItem(2).enabled.SetBoolValue(1);
    // The preset was saved while this mapping was off. An ordinary load would reset it, so its
    // staying on shows the effect of the option, while the parameter does go back from 0.75 to
    // 0.25.
    plugin->SetDoNotLoadControllersFromPresets(true);
    plugin->SetParameter(1, true, 0.75);
    EXPECT_TRUE(plugin->LoadPreset(preset));
    EXPECT_DOUBLE_EQ(plugin->GetParameter(1), 0.25);
    EXPECT_TRUE(plugin->GetControllerItem(2).IsEnabled());
    // The depth counts loads in progress and must be back at 0 once the load is over.
    EXPECT_EQ(plugin->GetPresetLoadDepth(), 0);
}

// Multiparameters whose settings fail to load while asked to.
class FailingLoadMultiParameter final : public YAdapterMultiParameter
{
public:
    YString GetName() const override { return YString(); }
    bool IsMoving() const noexcept override { return false; }
    bool IsLearning() const noexcept override { return false; }
    void Prepare(double /*sampleRate*/) override {}
    void LearnTarget(int32_t /*parameterIndex*/, double /*value*/) override {}
    YAdapterPresetManager* GetPresetManager() noexcept override { return nullptr; }
    void ProcessPiece(int32_t /*count*/) override {}
    // Does nothing when saving, so a preset can be written at any time; only a load goes on to the
    // reset that may fail.
    void StoreSettings(const YStoreContext& context) override
    {
        if (context.IsLoading())
            ResetSettings();
    }
    // A load resets a multiparameter the settings do not hold.
    void ResetSettings() override
    {
        // Throws only on request, so the same object can take part first in a failing load and
        // then in a good one.
        if (failing)
            YThrowUntranslated("Broken settings.");
    }
    // Static because the plug-in creates and owns the instances, and one switch has to reach them
    // all. A test that sets it must clear it again, as the value outlives the test.
    static inline bool failing = false;
};

class FailingLoadFactory : public YAdapterFactory
{
public:
    std::unique_ptr<YAdapterMultiParameter> NewMultiParameter(Adapter& /*owner*/, int32_t /*index*/) override
    {
        return std::make_unique<FailingLoadMultiParameter>();
    }
};

TEST_F(AdapterStateDocument, APresetThatLoadsOnlyInPartIsReportedAsFailed)
{
    UseFourRecords();
    FailingLoadFactory factory;
    auto plugin = MakePlugin(ConfigurableEffectInterface, factory);
    YXMLItem preset("preset");
    plugin->SetParameter(1, true, 0.25);
    // Saved while nothing fails, so the preset itself is sound and the later failure comes from
    // loading alone.
    ASSERT_TRUE(plugin->SavePreset(preset, 0, true));
    plugin->SetParameter(1, true, 0.75);
    FailingLoadMultiParameter::failing = true;
    // The exception from the multiparameter does not reach the caller; LoadPreset turns it into
    // false.
    EXPECT_FALSE(plugin->LoadPreset(preset));
    FailingLoadMultiParameter::failing = false;
    // Back to 0 even though an exception ended the load. A count left standing would make the
    // plug-in appear to be loading for good.
    EXPECT_EQ(plugin->GetPresetLoadDepth(), 0);
    EXPECT_TRUE(plugin->LoadPreset(preset)) << "the next load starts clean";
    EXPECT_DOUBLE_EQ(plugin->GetParameter(1), 0.25);
}

TEST_F(AdapterStateDocument, ActivePresetsComeFromTheProductsFile)
{
    UseFourRecords();
    {
        // Runs before the file is written, and the inner scope ends this instance before the next
        // one is made.
        auto withoutFile = MakePlugin(ConfigurableEffectInterface);
        EXPECT_FALSE(withoutFile->AreActivePresetsEnabled());
    }
    // A preset document as the file holds it: hexadecimal of plain XML.
    const std::string document = "<settings CurrentPresetID=\"x\" CurrentPresetName=\"y\" parameterP1=\"0.125\"/>";
    std::string hex;
    // Each byte becomes two digits, the upper half first: the opening bracket 0x3C is written as
    // 3C. The loop variable is unsigned, so a byte above 127 could not give a negative index.
    for (unsigned char c : document)
    {
        static const char digits[] = "0123456789ABCDEF";
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    // The prefix is put in front of each name, so Wide becomes Factory Wide. The second preset
    // holds only a single zero byte; it is still listed, and its name is all that is needed below.
    WriteFile("global/Solvimbrapresets.active", "<presets NamePrefix=\"Factory \"><preset Name=\"Wide\">" + hex +
                                                    "</preset><preset Name=\"Narrow\">00</preset></presets>");
    // Made after the file was written, because the list is read while the plug-in is being
    // created.
    auto plugin = MakePlugin(ConfigurableEffectInterface);
    ASSERT_TRUE(plugin->AreActivePresetsEnabled());
    ASSERT_EQ(plugin->GetActivePresets().size(), 2u);
    EXPECT_EQ(plugin->GetActivePresets()[0].name, YString("Factory Wide"));
    // The product does not load one by itself: a new instance starts in edit mode.
    EXPECT_EQ(plugin->GetCurrentActivePreset(), -1);
    EXPECT_TRUE(plugin->IsEditMode());
    // The getter returns a reference, so this writes a mark that loading the active preset must
    // clear.
    plugin->GetCurrentPresetID() = YString("old");
    // The index is chosen first; LoadActivePreset then takes its settings from that entry.
    plugin->SetCurrentActivePreset(0);
    plugin->LoadActivePreset();
    EXPECT_EQ(plugin->GetCurrentActivePreset(), 0);
    EXPECT_EQ(plugin->GetCurrentActivePresetName(), YString("Factory Wide"));
    EXPECT_FALSE(plugin->IsEditMode());
    // No main preset stays marked current.
    EXPECT_TRUE(plugin->GetCurrentPresetID().IsEmpty());
    EXPECT_TRUE(plugin->GetCurrentPresetName().IsEmpty());
    // The value comes from the attribute parameterP1 inside the hexadecimal text, so decoding,
    // parsing and applying have all worked.
    EXPECT_DOUBLE_EQ(plugin->GetParameter(plugin->FindParameterByID(YString("P1"))), 0.125);

    YXMLItem root("settings");
    plugin->Store(YStoreContext{false, &root}); // no "ActivePreset": edit mode
    EXPECT_TRUE(plugin->IsEditMode());
    YXMLItem* active = root.GetOrCreateSubItem("ActivePreset");
    // Written in lower case on purpose: the stored name is matched without regard to case and
    // finds Factory Narrow at index 1.
    active->SetAttribute("CurrentActivePresetName", YString("factory narrow"));
    plugin->Store(YStoreContext{false, &root});
    EXPECT_EQ(plugin->GetCurrentActivePreset(), 1);
    // A name the file does not hold selects nothing, and the index 1 from the load before does not
    // stay.
    active->SetAttribute("CurrentActivePresetName", YString("Gone"));
    plugin->Store(YStoreContext{false, &root});
    EXPECT_EQ(plugin->GetCurrentActivePreset(), -1);
}

// Records the boxes instead of showing them.
class BoxRecorder : public YAlertResponder
{
public:
    // Installs itself and keeps the responder that was there; the destructor puts that one back.
    // Several recorders would therefore have to end in the reverse order of their creation.
    BoxRecorder() : previous_(SetAlertResponder(this)) {}
    ~BoxRecorder() override { SetAlertResponder(previous_); }
    void ShowAlert(const YString& text) override { texts.push_back(text); }
    void ShowBox(YAlertKind kind, const YString& /*caption*/, const YString& text) override
    {
        kinds.push_back(kind);
        texts.push_back(text);
    }
    std::vector<YAlertKind> kinds;
    std::vector<YString> texts;

private:
    YAlertResponder* previous_;
};

TEST_F(AdapterStateDocument, ABrokenActivePresetFileShowsTheErrorBox)
{
    UseFourRecords();
    MakeFolder("global");
    // The text breaks off inside a closing element, which is the very error the message below
    // names.
    WriteFile("global/Solvimbrapresets.active", "<presets><preset Name=\"Wide\">00</pre");
    // Has to exist before the plug-in, since the file is read, and the box shown, during creation.
    BoxRecorder boxes;
    auto plugin = MakePlugin(ConfigurableEffectInterface);
    // Exactly one box, and asserted because the next two lines read the first entry.
    ASSERT_EQ(boxes.kinds.size(), 1u);
    EXPECT_EQ(boxes.kinds[0], YAlertKind::Error);
    EXPECT_EQ(boxes.texts[0], YString("Invalid file contents. Invalid closing element syntax."));
    EXPECT_TRUE(plugin->GetActivePresets().empty());
}

// An amount of 1.0 resets the multiparameters to a single target that is switched off; 0.5 leaves
// both targets and the switch alone.
TEST_F(AdapterStateDocument, RandomisingEverythingResetsTheMultiParameters)
{
    UseFourRecords();
    auto plugin = MakePlugin(ConfigurableEffectInterface, Multiparameters());
    for (double amount : {0.5, 1.0})
    {
        for (int32_t i = 0; i < plugin->GetMultiParameterCount(); ++i)
        {
            YMultiParameter& multi = Multi(*plugin, i);
            multi.First().enabled = true;
            // After the pass with 0.5 the second target is still there. Without this test the pass
            // with 1.0 would start from three.
            if (multi.GetTargetCount() == 1)
                multi.AppendTarget(std::make_unique<YMultiParameterParameter>());
        }
        plugin->GenerateRandomSettings(amount);
        for (int32_t i = 0; i < plugin->GetMultiParameterCount(); ++i)
        {
            YMultiParameter& multi = Multi(*plugin, i);
            EXPECT_EQ(multi.GetTargetCount(), amount == 1.0 ? 1 : 2) << amount;
            EXPECT_EQ(multi.First().enabled, amount != 1.0) << amount;
        }
    }
    // The counter of randomisings in progress is back at 0 after both passes.
    EXPECT_EQ(plugin->GetRandomizingDepth(), 0);
}

TEST_F(AdapterStateDocument, TargetsFollowTheirParametersByName)
{
    UseFourRecords();
    auto plugin = MakePlugin(ConfigurableEffectInterface);
    YParameterTargetList& targets = static_cast<YAdapterTargetListModulator&>(plugin->GetModulator(0)).GetTargets();
    // Names that exist alternate with names that do not, and the very first is missing, so
    // validating has to drop entries at the front and in the middle.
    const char* names[] = {"Missing", "P1", "Gone", "P2"};
    targets.First().parameterName = YString(names[0]);
    targets.First().invert = true;
    for (int i = 1; i < 4; ++i)
        targets.Add().parameterName = YString(names[i]);
    YParameterTarget* first = &targets.First();
    targets.Validate(*plugin);
    ASSERT_EQ(targets.GetCount(), 2);
    // The first object stays in the list though its own parameter is gone. It takes over the entry
    // for P1, including that entry's invert, so the true set above is lost.
    EXPECT_EQ(&targets.First(), first);
    EXPECT_EQ(targets[0].parameterName, YString("P1"));
    EXPECT_FALSE(targets[0].invert);
    EXPECT_EQ(targets[1].parameterName, YString("P2"));
    EXPECT_EQ(targets[1].parameterIndex, plugin->FindParameterByID(YString("P2")));

    // A multiparameter whose only target is gone keeps it, switched off.
    auto withMultiParameters = MakePlugin(ConfigurableEffectInterface, Multiparameters());
    YMultiParameter& multi = Multi(*withMultiParameters, 0);
    multi.First().enabled = true;
    multi.First().parameterName = YString("Missing");
    withMultiParameters->GetMultiParameter(0).ValidateTargets(*withMultiParameters);
    // Unlike the list before, there is no valid entry to move up. The target stays, is switched
    // off and is pointed at parameter 0 with that parameter's name, so index and name agree.
    EXPECT_FALSE(multi.First().enabled);
    EXPECT_EQ(multi.First().parameterIndex, 0);
    EXPECT_EQ(multi.First().parameterName, withMultiParameters->GetParameterID(0));

    YParameterTargetList& lone = static_cast<YAdapterTargetListModulator&>(plugin->GetModulator(1)).GetTargets();

    // This list holds its single first target, so -1 and 1 are the nearest indices on either side
    // of the valid 0. Both must throw and leave the list as it was.
    for (int32_t index : {-1, 1})
    {
        try
        {
            lone.RemoveAt(index);
            // Reached only if RemoveAt did not throw.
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
// Follows the adapter's own values from the host's side: how they are named, how moving them moves
// their targets, and that the records the host holds stay the same objects through a load and a
// reset.
TEST_F(AdapterStateDocument, TheAdaptersOwnValuesAreParameters)
{
    UseFourRecords();
    auto plugin = MakePlugin(ConfigurableEffectInterface, Multiparameters());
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
    // The identifier carries the group in front, the displayed name does not.
    EXPECT_EQ(plugin->GetParameterName(controller), YString("Controller 3 Value"));

    // Each modulator's records under its own prefix.
    FakeFactory factory;
    // Has to be set before MakePlugin, because the records are registered while the plug-in is
    // being built.
    factory.publishModulatorRecords = true;
    auto withModulators = MakePlugin(ConfigurableEffectInterface, factory);
    // Both records are simply called Enabled; only the prefix keeps their identifiers apart.
    for (const char* id : {"LFO 1 - Enabled", "LFO 2 - Enabled"})
    {
        const int32_t index = withModulators->FindParameterByID(YString(id));
        ASSERT_GE(index, 0) << id;
        EXPECT_EQ(withModulators->GetParameterName(index), YString("Enabled"));
    }

    // The host moves a multiparameter's value: its targets follow at once
    // (speed 0), and the real multiparameter holds the new position.
    YMultiParameter& multi = Multi(*plugin, 0);
    // With any other speed the targets would approach their values over time, and the immediate
    // checks below would not hold.
    multi.speed.SetFloatValue(0.0);
    multi.First().enabled = true;
    multi.First().SetTarget(*plugin, plugin->FindParameterByID(YString("P2")));
    multi.First().rangeMode = 4; // "Interval" from Value to MaxValue
    auto second = std::make_unique<YMultiParameterParameter>();
    second->SetTarget(*plugin, plugin->FindParameterByID(YString("P3")));
    multi.AppendTarget(std::move(second));
    // The first target's range and the second's through their host parameters.
    const struct
    {
        const char* id;
        double value;
    } ranges[] = {{"MultiParameter 1 - Value", 0.2},
                  {"MultiParameter 1 - MaxValue", 0.6},
                  {"MultiParameter 1 - Parameter 2 Value", 0.1},
                  {"MultiParameter 1 - Parameter 2 MaxValue", 0.3}};
    // Set through the host's parameters, not on the objects, which shows that each identifier
    // leads to the right field of the right target.
    for (const auto& range : ranges)
    {
        const int32_t index = plugin->FindParameterByID(YString(range.id));
        ASSERT_GE(index, 0) << range.id;
        plugin->SetParameter(index, false, range.value);
    }
    EXPECT_DOUBLE_EQ(multi.First().value.GetFloatValue(), 0.2);
    multi.GetTarget(1).rangeMode = 4;
    // Half way through each range: 0.2 + 0.5 * (0.6 - 0.2) = 0.4 for the first target and 0.1 +
    // 0.5 * (0.3 - 0.1) = 0.2 for the second.
    plugin->SetParameter(value, false, 0.5);
    EXPECT_DOUBLE_EQ(multi.valueRecord.GetFloatValue(), 0.5);
    EXPECT_DOUBLE_EQ(plugin->GetParameter(multi.First().parameterIndex), 0.4);
    EXPECT_DOUBLE_EQ(plugin->GetParameter(multi.GetTarget(1).parameterIndex), 0.2);
    // The records the host sees are the multiparameter's own, randomisable
    // only for targets 2 to 4.
    EXPECT_FALSE(plugin->IsParameterRandomizable(plugin->FindParameterByID(YString("MultiParameter 1 - Value"))));
    EXPECT_TRUE(
        plugin->IsParameterRandomizable(plugin->FindParameterByID(YString("MultiParameter 1 - Parameter 2 Value"))));
    EXPECT_EQ(plugin->FindParameterByID(YString("MultiParameter 1 - Switch time")) >= 0, true);

    // A settings load and a reset keep the records the host holds.
    YXMLItem root("settings");
    plugin->Store(YStoreContext{true, &root});
    // Loads what was just saved. The host refers to these records, so loading must change their
    // values and not put new records in their place.
    plugin->Store(YStoreContext{false, &root});
    multi.ResetSettings();
    EXPECT_EQ(multi.valueRecord.name, YString("MultiParameter 1"));
    // A reset that rebuilt the record from scratch would lose its name and this link, and the
    // host's next move would no longer arrive.
    EXPECT_NE(multi.valueRecord.parameterObject, nullptr);
    // The index was looked up before the load and the reset; it still reaches the same record.
    plugin->SetParameter(value, false, 0.75);
    EXPECT_DOUBLE_EQ(multi.valueRecord.GetFloatValue(), 0.75);
}
} // namespace
