// The editor's life cycle in the plug-in core, over an editor side and a
// root control that record what the plug-in asks of them: creation once,
// re-creation in place, the default and minimal sizes, destruction (also by
// an override that takes the editor itself), hiding, and the refreshes the
// editor timer delivers, those a block's modulators owe included.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/core/YException.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "plugin/core/YPluginEditorSide.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/plugin/core/AudioPluginFixtures.h"
#include "tests/plugin/core/ProcessingFixtures.h"

namespace
{
// What the plug-in did to its editor, in order.
using Journal = std::vector<std::string>;

class RecordingEditor : public YPluginEditorControl
{
public:
    explicit RecordingEditor(Journal& journal) : journal_(journal) {}
    ~RecordingEditor() override { journal_.push_back("deleted"); }

    void Update() override { journal_.push_back("update"); }
    bool SuspendUpdates() override
    {
        journal_.push_back("suspend");
        return std::exchange(updating_, false);
    }
    void ResumeUpdates(bool wasOn) override
    {
        journal_.push_back("resume");
        updating_ = wasOn;
    }
    void ClearContents() override { journal_.push_back("clear"); }
    void ResetLayout() override { journal_.push_back("relayout"); }
    void PrepareForHost(const YPluginEditorSize& minimum) override
    {
        journal_.push_back("prepare " + std::to_string(minimum.width) + "x" + std::to_string(minimum.height));
    }
    YPluginEditorSize LayOutForMinimalSize() override { return minimal; }
    void KeepSize(const YPluginEditorSize& size) override
    {
        journal_.push_back("keep");
        SetSize(size);
    }
    void BuildTabOrder() override { journal_.push_back("tabs"); }
    bool OpenWindow() override
    {
        journal_.push_back("open");
        return true;
    }
    void HideWindow() override { journal_.push_back("hide"); }

    YPluginEditorSize minimal;
    bool updating_ = true;

private:
    Journal& journal_;
};

class CountingTimer : public YPluginTimer
{
public:
    explicit CountingTimer(Journal& journal) : journal_(journal) {}
    void Start(int32_t interval) override { journal_.push_back("timer " + std::to_string(interval)); }
    void Stop() noexcept override { journal_.push_back("timer stop"); }

private:
    Journal& journal_;
};

class RecordingSide : public YPluginEditorSide
{
public:
    explicit RecordingSide(Journal& journal) : journal_(journal) { previous_ = SetPluginEditorSide(this); }
    ~RecordingSide() override { SetPluginEditorSide(previous_); }

    bool IsWindowSystemStarted() const override { return started; }
    void StartWindowSystem(YAudioPlugin&) override
    {
        journal_.push_back("start windows");
        if (failStart)
            YThrowUntranslated("No window system.");
        started = true;
    }
    std::unique_ptr<YPluginEditorControl> CreateEditorControl(YAudioPlugin&, const YString& identifier) override
    {
        journal_.push_back("control " + identifier.ToStdString());
        auto editor = std::make_unique<RecordingEditor>(journal_);
        editor->minimal = minimal;
        editor->SetSize(laidOut);
        return editor;
    }
    std::unique_ptr<YPluginTimer> CreateEditorTimer(YAudioPlugin&) override
    {
        return std::make_unique<CountingTimer>(journal_);
    }

    bool started = false;
    bool failStart = false;
    YPluginEditorSize minimal{100, 80};
    YPluginEditorSize laidOut{500, 300};

private:
    Journal& journal_;
    YPluginEditorSide* previous_;
};

class EditorPlugin : public TestPlugin
{
public:
    explicit EditorPlugin(Journal& journal) : journal_(journal)
    {
        GetNames().editorCaption = "Editor";
        SetEditorMinimumSize({320, 240});
    }
    ~EditorPlugin() override { DestroyEditor(); }
    void CreateEditorContents() override
    {
        journal_.push_back("contents");
        if (throwInContents)
            throw std::runtime_error("broken contents");
    }
    void DestroyEditorContents() override
    {
        journal_.push_back("destroy contents");
        if (takeEditor)
            AdoptEditor(nullptr);
    }

    bool throwInContents = false;
    bool takeEditor = false;

private:
    Journal& journal_;
};

class YAudioPluginEditorLife : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        YModule::EnsureInstance()->SetName("Solvimbra");
    }
    void TearDown() override
    {
        YDestroyModuleInstance();
        TempFolderTest::TearDown();
    }

    Journal journal;
};

TEST_F(YAudioPluginEditorLife, CreatesOnceAndShowsTheSameEditorAfterAClose)
{
    RecordingSide side(journal);
    EditorPlugin plugin(journal);
    ASSERT_TRUE(plugin.CreateEditor());
    const Journal created{"start windows", "control Editor",  "suspend", "contents", "resume",
                          "timer 25",      "prepare 320x240", "tabs",    "update"};
    EXPECT_EQ(journal, created);
    EXPECT_TRUE(plugin.IsEditorCreated());
    YPluginEditorControl* editor = plugin.GetEditor();

    // Opened by the host, closed, opened again: the same control, built once.
    journal.clear();
    plugin.OpenEditorWindow();
    plugin.SetEditorActive(true);
    plugin.SetEditorActive(false);
    EXPECT_TRUE(plugin.CreateEditor());
    plugin.OpenEditorWindow();
    plugin.SetEditorActive(true);
    EXPECT_EQ(journal, (Journal{"open", "hide", "open"}));
    EXPECT_EQ(plugin.GetEditor(), editor);
    EXPECT_TRUE(plugin.IsEditorActive());

    journal.clear();
    plugin.DestroyEditor();
    EXPECT_EQ(journal, (Journal{"timer stop", "destroy contents", "deleted"}));
    EXPECT_EQ(plugin.GetEditor(), nullptr);
    EXPECT_TRUE(plugin.IsEditorCreated()); // the flags stay
    EXPECT_TRUE(plugin.IsEditorActive());

    // A new editor after the old one went; the window system runs already.
    journal.clear();
    ASSERT_TRUE(plugin.CreateEditor());
    EXPECT_EQ(journal.front(), "control Editor");
}

TEST_F(YAudioPluginEditorLife, RebuildsTheContentsInPlace)
{
    RecordingSide side(journal);
    EditorPlugin plugin(journal);
    ASSERT_TRUE(plugin.CreateEditor());
    YPluginEditorControl* editor = plugin.GetEditor();
    for (const bool finish : {false, true})
    {
        journal.clear();
        EXPECT_TRUE(plugin.CreateEditor(finish));
        Journal expected{"destroy contents", "clear", "suspend", "contents", "resume", "suspend", "relayout", "resume"};
        if (finish)
            expected.insert(expected.end(), {"prepare 320x240", "tabs", "update"});
        EXPECT_EQ(journal, expected) << finish;
        EXPECT_EQ(plugin.GetEditor(), editor);
    }
    // Without an editor, a rebuild creates one.
    plugin.DestroyEditor();
    journal.clear();
    EXPECT_TRUE(plugin.CreateEditor(false));
    EXPECT_NE(plugin.GetEditor(), nullptr);
    EXPECT_EQ(journal[0], "control Editor");
}

TEST_F(YAudioPluginEditorLife, TheDefaultSizeGrowsToTheMinimalSize)
{
    RecordingSide side(journal);
    const struct
    {
        YPluginEditorSize configured;
        YPluginEditorSize minimal;
        YPluginEditorSize expected;
    } cases[] = {
        {{300, 200}, {400, 150}, {400, 200}},
        {{900, 700}, {400, 150}, {900, 700}},
        {{0, 500}, {400, 150}, {500, 300}}, // width 0: the laid-out size stays
        {{}, {400, 150}, {500, 300}},
    };
    for (const auto& c : cases)
    {
        EditorPlugin plugin(journal);
        plugin.GetNames().plugin = "Sizes";
        plugin.SetDefaultEditorSize(c.configured);
        side.minimal = c.minimal;
        ASSERT_TRUE(plugin.CreateEditor());
        EXPECT_EQ(plugin.GetEditor()->GetSize(), c.expected) << c.configured.width << "x" << c.configured.height;
    }
}

TEST_F(YAudioPluginEditorLife, NoEditorWithoutAWindowSystem)
{
    {
        EditorPlugin plugin(journal); // no editor side linked
        EXPECT_FALSE(plugin.CreateEditor());
        EXPECT_EQ(plugin.GetEditor(), nullptr);
        EXPECT_FALSE(plugin.IsEditorCreated());
        plugin.OpenEditorWindow(); // harmless
    }
    RecordingSide side(journal);
    side.failStart = true;
    EditorPlugin plugin(journal);
    EXPECT_FALSE(plugin.CreateEditor());
    EXPECT_EQ(plugin.GetEditor(), nullptr);
    EXPECT_EQ(journal, (Journal{"start windows"}));
}

TEST_F(YAudioPluginEditorLife, ABrokenBuildKeepsTheControlForTheNextCall)
{
    RecordingSide side(journal);
    EditorPlugin plugin(journal);
    plugin.throwInContents = true;
    EXPECT_FALSE(plugin.CreateEditor());
    ASSERT_NE(plugin.GetEditor(), nullptr); // as far as it was built
    EXPECT_EQ(journal.back(), "resume");    // updates are back on
    plugin.throwInContents = false;
    journal.clear();
    EXPECT_TRUE(plugin.CreateEditor());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(plugin.CreateEditor(true));
}

TEST_F(YAudioPluginEditorLife, DestroyingWithoutOrByTheOverride)
{
    RecordingSide side(journal);
    {
        EditorPlugin plugin(journal);
        plugin.SetEditorTimer(std::make_unique<CountingTimer>(journal));
        journal.clear();
        plugin.DestroyEditor(); // no editor: the timer stops, nothing else
        EXPECT_EQ(journal, (Journal{"timer stop"}));
        EXPECT_FALSE(plugin.IsEditorCreated());
    }
    EditorPlugin plugin(journal);
    ASSERT_TRUE(plugin.CreateEditor());
    plugin.takeEditor = true;
    journal.clear();
    plugin.DestroyEditor();
    // The override deleted the editor; it is not deleted a second time.
    EXPECT_EQ(journal, (Journal{"timer stop", "destroy contents", "deleted"}));
    EXPECT_EQ(plugin.GetEditor(), nullptr);
}

// A parameter that counts its editor refreshes into a shared order.
class RefreshedParameter : public FakeParameter
{
public:
    RefreshedParameter(std::string name, std::vector<std::string>& order)
        : FakeParameter({name}), name_(std::move(name)), order_(order)
    {
    }
    void UpdateEditor() override { order_.push_back(name_); }

private:
    std::string name_;
    std::vector<std::string>& order_;
};

TEST(YAudioPluginEditorTimer, RefreshesEachQueuedParameterOnceInQueueOrder)
{
    std::vector<std::string> order;
    TestPlugin plugin;
    auto& a = plugin.Add(std::make_unique<RefreshedParameter>("a", order));
    auto& b = plugin.Add(std::make_unique<RefreshedParameter>("b", order));
    plugin.NeedUpdateEditor(&b);
    plugin.NeedUpdateEditor(&a);
    plugin.NeedUpdateEditor(&b);
    plugin.NeedUpdateEditor(&b);
    plugin.OnTimer();
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
    plugin.OnTimer();
    EXPECT_EQ(order.size(), 2u);
    plugin.NeedUpdateEditor(&a); // queued again after its refresh
    plugin.OnTimer();
    EXPECT_EQ(order.back(), "a");
}

// Waits until the counter reaches the round: spinning, so that both threads
// leave together, and yielding after a while, so that a busy machine with
// fewer free cores than threads still goes on.
void AwaitRound(const std::atomic<int32_t>& counter, int32_t round)
{
    for (int32_t spins = 0; counter.load(std::memory_order_acquire) < round; ++spins)
        if (spins >= 2000)
            std::this_thread::yield();
}

// A parameter whose refresh shows what a writer on another thread stored.
class ShownParameter : public FakeParameter
{
public:
    ShownParameter() : FakeParameter({"a"}) {}
    void UpdateEditor() override { shown = stored.load(std::memory_order_relaxed); }

    std::atomic<int32_t> stored{0};
    int32_t shown = -1;
};

// The audio thread changes a value and queues its refresh while the editor
// timer delivers the refresh queued before; the change finds that refresh
// still queued and posts none of its own, so the delivery that clears it
// must show the change. A delivery whose read of the value could overtake
// the clear (a plain store) shows the older value now and then on a machine
// with two free cores, and the knob stays wrong; over many rounds this
// catches it.
TEST(YAudioPluginEditorTimer, AChangeQueuedWhileItsRefreshIsDeliveredIsShown)
{
    TestPlugin plugin;
    auto owned = std::make_unique<ShownParameter>();
    ShownParameter& parameter = *owned;
    plugin.Add(std::move(owned));
    constexpr int32_t kRounds = 100000;
    std::atomic<int32_t> started{0};
    std::atomic<int32_t> finished{0};
    std::thread audio(
        [&]
        {
            for (int32_t round = 1; round <= kRounds; ++round)
            {
                AwaitRound(started, round);
                parameter.stored.store(round, std::memory_order_relaxed);
                plugin.NeedUpdateEditor(&parameter);
                finished.fetch_add(1, std::memory_order_release);
            }
        });
    int32_t stale = 0;
    for (int32_t round = 1; round <= kRounds; ++round)
    {
        plugin.NeedUpdateEditor(&parameter); // the refresh queued before
        started.store(round, std::memory_order_release);
        plugin.OnTimer();
        AwaitRound(finished, round);
        plugin.OnTimer(); // the refresh the change posted, if it posted one
        if (parameter.shown != round)
            ++stale;
    }
    audio.join();
    EXPECT_EQ(stale, 0) << "rounds that ended showing an older value";
}
// A parameter that asks for a refresh with every write, as the plug-in's
// parameter kinds do, and records its refreshes with the value then shown.
class MarkingParameter : public FakeParameter
{
public:
    MarkingParameter(YAudioPlugin& plugin, int32_t id, std::vector<std::pair<int32_t, double>>& refreshes)
        : FakeParameter({"p"}), plugin_(plugin), id_(id), refreshes_(refreshes)
    {
    }
    void SetValue(int32_t v, bool quiet, double value) override
    {
        FakeParameter::SetValue(v, quiet, value);
        plugin_.NeedUpdateEditor(this);
    }
    void UpdateEditor() override { refreshes_.emplace_back(id_, values[0]); }

private:
    YAudioPlugin& plugin_;
    int32_t id_;
    std::vector<std::pair<int32_t, double>>& refreshes_;
};

// A plug-in whose block writes each target three times, as a modulator
// writes its targets piece by piece.
class ModulatingPlugin : public GainPlugin
{
public:
    void Process(float** inputs, float** outputs, int32_t count) override
    {
        GainPlugin::Process(inputs, outputs, count);
        for (int32_t write = 1; write <= 3; ++write)
            for (FakeParameter* target : targets)
            {
                const double value = 0.1 * write;
                if (OwesBlockRefreshes())
                    SetValueOwingRefresh(*target, 0, value);
                else
                    target->SetValue(0, false, value);
            }
    }

    std::vector<FakeParameter*> targets;
};

// Writes inside a block leave their refreshes to the block's end: each
// target is refreshed once, showing its last value. Targets beyond the
// room for notes queue theirs at the first write, before the block's end.
TEST(YAudioPluginEditorTimer, ABlocksModulatedTargetsAreRefreshedOnceAfterItsLastWrite)
{
    std::vector<std::pair<int32_t, double>> refreshes;
    ModulatingPlugin plugin;
    constexpr int32_t kTargets = YBlockRefreshes::kCapacity + 3;
    for (int32_t id = 0; id < kTargets; ++id)
    {
        auto parameter = std::make_unique<MarkingParameter>(plugin, id, refreshes);
        parameter->SetPlugin(&plugin);
        plugin.targets.push_back(parameter.get());
        plugin.AddAutomationAdapter(std::move(parameter));
    }
    plugin.BuildAutomationMap();
    plugin.Start(2, 48000.0);
    HostBlock block(2, 2, 256);
    block.Process(plugin);
    EXPECT_FALSE(plugin.OwesBlockRefreshes());
    plugin.OnTimer();

    const double last = 0.1 * 3;
    std::vector<std::pair<int32_t, double>> expected;
    for (int32_t id = YBlockRefreshes::kCapacity; id < kTargets; ++id)
        expected.emplace_back(id, last);
    for (int32_t id = 0; id < YBlockRefreshes::kCapacity; ++id)
        expected.emplace_back(id, last);
    EXPECT_EQ(refreshes, expected);

    // Outside a block every write queues its own refresh at once.
    refreshes.clear();
    plugin.targets.front()->SetValue(0, false, 0.7);
    plugin.OnTimer();
    EXPECT_EQ(refreshes, (std::vector<std::pair<int32_t, double>>{{0, 0.7}}));
}
} // namespace
