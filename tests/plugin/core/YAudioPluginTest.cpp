// The plug-in object's life: factory presets, the deferred notifications,
// MIDI reaching the host, and what the destructor releases.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "framework/module/YResourcePackage.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/core/YBlockScope.h"
#include "tests/framework/module/PackageBytes.h"
#include "tests/plugin/core/AudioPluginFixtures.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// The preset inside the group must not be listed, since only direct children of the root count.
// The tests therefore expect "a;b;" from this document.
const char* const kPresetDocument = "<presets><preset name=\"a\"/><group><preset name=\"nested\"/></group>"
                                    "<preset name=\"b\"/></presets>";

// Puts a semicolon after each name, in list order, so one string comparison checks count, order
// and names together. A preset without a name shows as "?", and an empty list gives an empty
// string.
std::string PresetNames(const YAudioPlugin& plugin)
{
    std::string names;
    for (YXMLItem* preset : plugin.GetFactoryPresets())
        names += preset->GetAttributeWithDefault("name", "?").ToStdString() + ";";
    return names;
}

// A module whose resources hold the given package, for the duration of a test.
class ModuleWithResources
{
public:
    // An instance left by an earlier test is dropped first, so the resources hold this package
    // alone. Tests declare the plug-in that uses it after this object, which means that plug-in is
    // destroyed before the module is.
    explicit ModuleWithResources(const std::string& package)
    {
        YDestroyModuleInstance();
        YCreateModuleInstance();
        YMemoryStream stream;
        FillStream(stream, package);
        LoadResourcePackage(GetModuleInstance()->GetResources(), stream);
    }
    ~ModuleWithResources() { YDestroyModuleInstance(); }
};

// The path depends on the running test's name only, so all files made in one test share it and
// each new one overwrites the last. A test must load a file before it makes the next.
class TempFile
{
public:
    explicit TempFile(const std::string& content)
        : path_(::testing::TempDir() + "ypresets_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                ".xml")
    {
        // The stream is a temporary: it closes at the end of this statement, so the content is
        // written out before the test loads the file.
        std::ofstream(path_, std::ios::binary) << content;
    }
    ~TempFile() { std::remove(path_.c_str()); }
    YString Path() const { return YString::FromUTF8Text(path_.c_str()); }

private:
    std::string path_;
};

// Covers two ways to have no presets: no module instance at all, and a module whose package has
// resources but none called ypresets.
TEST(YAudioPluginPresets, NoPackagedPresetsGiveAnEmptyList)
{
    YDestroyModuleInstance();
    TestPlugin withoutModule;
    EXPECT_TRUE(withoutModule.GetFactoryPresets().empty());

    ModuleWithResources module(PackageWith({{"resourceGeneral", "other", "x"}}));
    TestPlugin withoutResource;
    EXPECT_TRUE(withoutResource.GetFactoryPresets().empty());
}

TEST(YAudioPluginPresets, PackagedDocumentListsTheTopLevelPresetsInOrder)
{
    {
        ModuleWithResources module(PackageWith({{"resourceGeneral", "ypresets", kPresetDocument}}));
        TestPlugin plugin;
        EXPECT_EQ(PresetNames(plugin), "a;b;");
    }
    {
        // The same document compressed, with the entry's last field set to true, must give the
        // same list as the plain one.
        ModuleWithResources module(PackageWith({{"resourceGeneral", "ypresets", ZLibCompress(kPresetDocument), true}}));
        TestPlugin plugin;
        EXPECT_EQ(PresetNames(plugin), "a;b;");
    }
    {
        ModuleWithResources module(
            PackageWith({{"resourceGeneral", "ypresets", "<presets><preset name=\"a\"></group></presets>"}}));
        TestPlugin plugin; // a broken document is no error
        EXPECT_TRUE(plugin.GetFactoryPresets().empty());
    }
}

// A missing, broken or empty file leaves the current list alone, and only a document that parses
// takes its place.
TEST(YAudioPluginPresets, LoadingAFileReplacesThePresetsOnlyWhenItParses)
{
    YDestroyModuleInstance();
    TestPlugin plugin;
    TempFile good(kPresetDocument);
    plugin.LoadFactoryPresets(good.Path());
    EXPECT_EQ(PresetNames(plugin), "a;b;");
    // Equal names could also come from a list that was rebuilt, so the address of the first preset
    // is kept to prove that the failed loads did not touch it. It is not used after the last load,
    // which does replace the list.
    YXMLItem* first = plugin.GetFactoryPresets()[0];

    YString missing = good.Path();
    missing.AppendText("-missing");
    plugin.LoadFactoryPresets(missing);
    EXPECT_EQ(plugin.GetFactoryPresets()[0], first);

    // The first preset here is well formed, but the error after it rejects the whole document: "c"
    // must not show up in the list.
    TempFile broken("<presets><preset name=\"c\"/><preset></presets");
    plugin.LoadFactoryPresets(broken.Path());
    EXPECT_EQ(PresetNames(plugin), "a;b;");
    EXPECT_EQ(plugin.GetFactoryPresets()[0], first);

    TempFile empty("");
    plugin.LoadFactoryPresets(empty.Path());
    EXPECT_EQ(PresetNames(plugin), "a;b;");

    TempFile other("<presets><preset name=\"c\"/></presets>");
    plugin.LoadFactoryPresets(other.Path());
    EXPECT_EQ(PresetNames(plugin), "c;");
}

using YAudioPluginNotifications = EventProcessorTest;

// Set-ups made before an editor exists lead to no call. With an editor, two set-ups before one
// delivery give a single call, and a set-up after that delivery gives another, so a delivered post
// must not block the next.
TEST_F(YAudioPluginNotifications, SetUpIsPostedOnceAnEditorExistsAndCoalesces)
{
    TestPlugin plugin;
    plugin.InitProcessing();
    Deliver();
    EXPECT_EQ(plugin.initGUICalls, 0); // no editor yet

    int updates = 0;
    plugin.AdoptEditor(std::make_unique<FakeEditor>(&updates));
    plugin.InitProcessing();
    plugin.InitProcessing();
    EXPECT_EQ(plugin.initGUICalls, 0); // only the main thread's delivery calls it
    Deliver();
    EXPECT_EQ(plugin.initGUICalls, 1);
    plugin.InitProcessing();
    Deliver();
    EXPECT_EQ(plugin.initGUICalls, 2);
}

// With a host that agrees, the editor takes the new size. If the host refuses, the call returns
// false and the editor keeps 640 by 480.
TEST(YAudioPluginEditor, ResizingTakesTheHostsConsent)
{
    TestPlugin plugin;
    EXPECT_TRUE(plugin.ResizeEditor({400, 300})); // no editor yet: the host alone decides
    int updates = 0;
    plugin.AdoptEditor(std::make_unique<FakeEditor>(&updates));
    EXPECT_TRUE(plugin.ResizeEditor({640, 480}));
    EXPECT_EQ(plugin.GetEditor()->GetSize(), (YPluginEditorSize{640, 480}));
    plugin.host.acceptsEditorSize = false;
    EXPECT_FALSE(plugin.ResizeEditor({800, 600}));
    EXPECT_EQ(plugin.GetEditor()->GetSize(), (YPluginEditorSize{640, 480}));
    // Without an adapter there is no host to ask, which counts as a refusal.
    plugin.SetPluginAdapter(nullptr);
    EXPECT_FALSE(plugin.ResizeEditor({800, 600}));
}

// The first field of the store context tells the direction: true stores and false loads. Only
// loads made while an editor exists lead to a refresh, and two of them before a delivery count
// once.
TEST_F(YAudioPluginNotifications, LoadingStateRefreshesTheShownEditor)
{
    TestPlugin plugin;
    YXMLItem settings("settings");
    plugin.Store(YStoreContext{false, &settings});
    Deliver();
    EXPECT_EQ(plugin.actualiseCalls, 0);

    int updates = 0;
    plugin.AdoptEditor(std::make_unique<FakeEditor>(&updates));
    plugin.Store(YStoreContext{true, &settings}); // storing posts nothing
    plugin.Store(YStoreContext{false, &settings});
    plugin.Store(YStoreContext{false, &settings});
    Deliver();
    EXPECT_EQ(plugin.actualiseCalls, 1);
    EXPECT_EQ(updates, 0); // the editor is not shown

    // The refresh call comes whether or not the editor is shown, but the editor's own update runs
    // only while it is active. That is why the count of refreshes reaches 2 and the count of
    // updates only 1.
    plugin.SetEditorActive(true);
    plugin.Store(YStoreContext{false, &settings});
    Deliver();
    EXPECT_EQ(plugin.actualiseCalls, 2);
    EXPECT_EQ(updates, 1);
}

// A flood of program changes costs one preset selection per delivery, the
// last program's; a preset trigger after it still sees it selected first.
TEST_F(YAudioPluginNotifications, TheProgramChangesOfOneDeliveryApplyOnceWithTheLast)
{
    class TriggerPlugin : public TestPlugin
    {
    public:
        // Triggers go into the same list as the selected programs, so one comparison shows their
        // order. Adding -100 keeps them apart from program numbers: a trigger with value 1 is
        // recorded as -99.
        void OnNotification(const YPluginNotification& notification) override
        {
            if (notification.kind == YPluginNotification::Kind::PresetChange)
                programs.push_back(-100 + notification.value);
        }
    };
    TriggerPlugin plugin;
    for (int32_t i = 0; i < 500; ++i)
        plugin.ScheduleMIDIEvent(0, YMIDIMessage{0xC0, uint8_t(i % 128)});
    plugin.ScheduleMIDIEvent(0, YMIDIMessage{0xC0, 0x89}); // the data byte's 7 bits: 9
    EXPECT_TRUE(plugin.programs.empty());
    plugin.DeliverNotifications();
    EXPECT_EQ(plugin.programs, std::vector<int32_t>({9}));
    // The first delivery used up the records, so a second one selects nothing again.
    plugin.DeliverNotifications();
    EXPECT_EQ(plugin.programs, std::vector<int32_t>({9}));

    plugin.programs.clear();
    // Programs 3 and 4 merge into 4, which must be applied before the trigger is handled. Program
    // 7 comes after the trigger and so cannot merge across it; it is applied at the end, giving 4,
    // -99, 7.
    plugin.ScheduleMIDIEvent(0, YMIDIMessage{0xC0, 3});
    plugin.ScheduleMIDIEvent(0, YMIDIMessage{0xC0, 4});
    ASSERT_TRUE(plugin.PostNotification({YPluginNotification::Kind::PresetChange, 1, 0}));
    plugin.ScheduleMIDIEvent(0, YMIDIMessage{0xC0, 7});
    plugin.DeliverNotifications();
    EXPECT_EQ(plugin.programs, std::vector<int32_t>({4, -99, 7}));
}

// Hosts take edits on their UI thread only: a block's reports wait for the
// next delivery and reach the host there, in the order the block made them.
TEST_F(YAudioPluginNotifications, ABlocksEditsReachTheHostAtTheNextDeliveryInOrder)
{
    TestPlugin plugin;
    plugin.Add(std::make_unique<FakeParameter>(std::vector<std::string>{"a", "b", "c"}));
    {
        // While this object lives, reports count as made inside a block and are held back. The
        // braces end the block before the direct report below.
        YBlockScope block;
        plugin.SendAutomation(2, 0.25);
        plugin.SendAutomation(0, 0.75);
        plugin.SendAutomation(7, 0.5); // no parameter: nothing
    }
    EXPECT_TRUE(plugin.host.automation.empty());
    plugin.SendAutomation(1, 0.5); // outside a block: at once
    plugin.DeliverNotifications();
    using Sent = std::vector<std::pair<int32_t, double>>;
    // The report for parameter 1 was made last but comes first, because it did not wait. The
    // block's two follow in their own order, and index 7 is dropped as there are only three
    // parameters.
    EXPECT_EQ(plugin.host.automation, Sent({{1, 0.5}, {2, 0.25}, {0, 0.75}}));
}

// A record that a delivery's own work posts waits for the next delivery, so
// a main thread that keeps being handed work still returns to its loop.
TEST_F(YAudioPluginNotifications, ADeliveryEndsAtTheRecordsItFound)
{
    class ChainingPlugin : public TestPlugin
    {
    public:
        // Each selection posts the next program, so a delivery that also took new records would
        // never end.
        void SetProgram(int32_t program) override
        {
            TestPlugin::SetProgram(program);
            ScheduleMIDIEvent(0, YMIDIMessage{0xC0, uint8_t(program + 1)});
        }
    };
    ChainingPlugin plugin;
    plugin.ScheduleMIDIEvent(0, YMIDIMessage{0xC0, 1});
    plugin.ScheduleMIDIEvent(0, YMIDIMessage{0xC0, 5});
    plugin.DeliverNotifications();
    // Programs 1 and 5 merge, so only 5 is selected, and the 6 it posts is left for the second
    // delivery. That one posts 7, which is why notifications are still waiting at the end.
    EXPECT_EQ(plugin.programs, std::vector<int32_t>({5}));
    plugin.DeliverNotifications();
    EXPECT_EQ(plugin.programs, std::vector<int32_t>({5, 6}));
    EXPECT_TRUE(plugin.HasNotifications());
}

// Held notes are cleared inside the call, while the processing reset waits for the delivery. Two
// panics before it cause one reset.
TEST_F(YAudioPluginNotifications, PanicResetsTheTreeNowAndProcessingLater)
{
    TestPlugin plugin;
    plugin.ScheduleMIDIEvent(0, YMIDIMessage{0x90, 60, 100});
    ASSERT_EQ(plugin.GetChannelHeldCount(0), 1);
    plugin.ProcessPanic();
    plugin.ProcessPanic();
    EXPECT_EQ(plugin.GetChannelHeldCount(0), 0);
    EXPECT_EQ(plugin.resetCalls, 0);
    plugin.DeliverNotifications();
    EXPECT_EQ(plugin.resetCalls, 1);
    EXPECT_TRUE(plugin.IsCaptureStart());
}

// The plug-in goes away with a program change and a panic still waiting. There is no value to
// check: the test passes if the delivery afterwards does not reach for the destroyed object.
TEST_F(YAudioPluginNotifications, PostsOfADestroyedPluginAreDropped)
{
    {
        TestPlugin plugin;
        plugin.ScheduleMIDIEvent(0, YMIDIMessage{0xC0, 1});
        plugin.ProcessPanic();
    }
    Deliver(); // nothing left to call
}

TEST(YAudioPlugin, GeneratedMIDIGoesToTheHost)
{
    TestPlugin plugin;
    // The first argument arrives as the first half of the host's pair, and channel 2 is added to
    // the note-on status: 0x90 + 2 = 0x92.
    plugin.SendNote(7, 2, 60, 1.0, true);
    plugin.GenerateMIDIEvent(9, YMIDIMessage{0xB0, 1, 2});
    ASSERT_EQ(plugin.host.midi.size(), 2u);
    EXPECT_EQ(plugin.host.midi[0].first, 7);
    EXPECT_EQ(plugin.host.midi[0].second.status, 0x92);
    EXPECT_EQ(plugin.host.midi[0].second.extra, 1);
    EXPECT_EQ(plugin.host.midi[1].first, 9);

    plugin.SetPluginAdapter(nullptr);
    plugin.SendNote(0, 0, 60, 1.0, false); // no host: nothing happens
}

// Other tests lean on these values. The scheduling tests, for example, queue events without first
// turning sample-accurate events on.
TEST(YAudioPlugin, DefaultsOfANewPlugin)
{
    TestPlugin plugin;
    EXPECT_EQ(plugin.GetNames().maker, "TarovineStudios");
    EXPECT_EQ(plugin.GetName(), "MIDIprocessor");
    EXPECT_EQ(plugin.GetHostSampleRate(), 44100.0);
    EXPECT_EQ(plugin.tempo, 120.0);
    EXPECT_TRUE(plugin.IsSampleAccurateEvents());
    EXPECT_FALSE(plugin.IsBypassed());
    EXPECT_EQ(plugin.GetLatency(), 0);
    EXPECT_EQ(plugin.GetTailSize(), -1);
    EXPECT_EQ(plugin.GetOutputClipLevel(), -1.0);
    EXPECT_EQ(plugin.GetParameterCount(), 0);
    EXPECT_EQ(plugin.GetPendingEvents().Count(), 0);
    plugin.SetBypass(true);
    EXPECT_TRUE(plugin.IsBypassed());
}

// The plug-in owns what it is handed, so the test cannot look at those objects once it is gone.
// They count through pointers to integers declared outside the inner block, which outlive the
// plug-in.
TEST(YAudioPlugin, DestructionDeletesAdaptersAndEditorAndStopsTheTimer)
{
    class CountingTimer : public YPluginTimer
    {
    public:
        explicit CountingTimer(int* stops) : stops_(stops) {}
        void Start(int32_t) override {}
        void Stop() noexcept override { ++*stops_; }

    private:
        int* stops_;
    };
    class CountingEditor : public YPluginEditorControl
    {
    public:
        explicit CountingEditor(int* deleted) : deleted_(deleted) {}
        ~CountingEditor() override { ++*deleted_; }
        void Update() override {}

    private:
        int* deleted_;
    };

    int destroyed = 0;
    int stops = 0;
    int editorsDeleted = 0;
    {
        TestPlugin plugin;
        // The middle parameter is added with a different second argument than the other two, and
        // all three must be deleted just the same.
        for (int i = 0; i < 3; ++i)
            plugin.Add(std::make_unique<FakeParameter>(std::vector<std::string>{"x"}), i == 1).destroyed = &destroyed;
        plugin.SetEditorTimer(std::make_unique<CountingTimer>(&stops));
        plugin.AdoptEditor(std::make_unique<CountingEditor>(&editorsDeleted));
    }
    EXPECT_EQ(destroyed, 3);
    // Exactly one stop is expected, so a second call during destruction would fail here too.
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(editorsDeleted, 1);
}
} // namespace
