// The product's editor inside our own VST 3 and VST 2 hosts on a real X
// server (tools/test.sh runs these under xvfb-run): each host makes a window
// of its own, opens the editor in it at the size the plug-in reports, runs
// its loop (the VST 3 host's run loop polls what the view registered and
// fires its timers; the VST 2 host calls effEditIdle), reads back what the
// window shows, injects pointer drags with XTest, resizes, closes and opens
// again. Any X error of the process fails the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/hosts/HeadlessEditorImage.h"
#include "tests/hosts/HostLoopWait.h"
#include "tests/hosts/ProgramChangeStore.h"
#include "tests/hosts/StateRoundTrip.h"
#include "tests/hosts/Vst2Host.h"
#include "tests/hosts/Vst3EditorHost.h"
#include "tests/hosts/Vst3Instance.h"
#include "tests/hosts/X11HostWindow.h"
#include "tests/hosts/X11PutImageRecord.h"
#include "tests/support/SanitizerBuild.h"
#include "tests/support/TestData.h"
#include "tests/support/X11DisplayWait.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <malloc.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace
{
using host_loop::EditorShown;
using host_loop::HostLoop;
using host_loop::kQuietTurns;
using host_loop::LoopKeepsTurning;
using host_loop::RunTurns;
using host_loop::RunUntil;
using host_loop::SettledScreenshot;
using host_loop::Vst2Loop;
using host_loop::Vst3Loop;

// How many pixels the window differs from the expected picture in, once it
// matches or the wait's deadline passed.
template <class RunFor>
size_t PixelsOffAfterSettling(x11host::HostWindow& window, const x11host::Image& expected, RunFor&& runFor)
{
    size_t off = DifferingPixels(window.Screenshot(), expected);
    RunUntil(runFor,
             [&]
             {
                 off = DifferingPixels(window.Screenshot(), expected);
                 return off == 0;
             });
    return off;
}

// The smallest rectangle holding every pixel that differs; empty (width 0)
// when none does.
struct Box
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t CenterX() const { return left + width / 2; }
    int32_t CenterY() const { return top + height / 2; }
};

// Only the columns left of columns count.
Box ChangedArea(const x11host::Image& a, const x11host::Image& b, int32_t columns = INT32_MAX)
{
    int32_t left = a.width, top = a.height, right = -1, bottom = -1;
    for (int32_t y = 0; y < std::min(a.height, b.height); ++y)
        for (int32_t x = 0; x < std::min({a.width, b.width, columns}); ++x)
        {
            const size_t i = (size_t(y) * size_t(a.width) + size_t(x)) * 4;
            const size_t j = (size_t(y) * size_t(b.width) + size_t(x)) * 4;
            if (std::equal(&a.rgba[i], &a.rgba[i] + 3, &b.rgba[j]))
                continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    if (right < 0)
        return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

// How many top-level windows the screen has (every client's).
unsigned TopLevelWindowCount(const x11host::HostWindow& window)
{
    Display* display = window.Display();
    XSync(display, False);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    if (children)
        XFree(children);
    return count;
}

// The process's resident memory in kilobytes (/proc/self/statm); 0 when unknown.
// Free heap memory is given back first: the host's own window grabs (a few
// MB through Xlib each cycle) otherwise stay resident or not by where the
// allocator happened to place them, which is no growth of the plug-in's.
int64_t ResidentKilobytes()
{
    malloc_trim(0);
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file)
        return 0;
    long size = 0;
    long resident = 0;
    const bool read = std::fscanf(file, "%ld %ld", &size, &resident) == 2;
    std::fclose(file);
    return read ? int64_t(resident) * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// How many descriptors the process has open (/proc/self/fd, less the one
// the listing itself holds).
int64_t OpenDescriptorCount()
{
    namespace fs = std::filesystem;
    std::error_code error;
    int64_t count = 0;
    for (fs::directory_iterator it("/proc/self/fd", error), end; !error && it != end; it.increment(error))
        ++count;
    return count - 1;
}

// What a hundred open-close cycles may not leave behind: from the tenth
// cycle on (the first ones fill caches) no further descriptor stays open and
// resident memory stays within 1 MB; the sanitizers' quarantines make the
// memory figure meaningless there (their leak checker counts instead).
class CycleResources
{
public:
    // Called at the same point of every cycle, so the counts compare like
    // with like (the cycle's own host window and module are still open).
    void AfterCycle(int cycle)
    {
        lastResident_ = ResidentKilobytes();
        lastDescriptors_ = OpenDescriptorCount();
        if (cycle == 9)
        {
            residentBaseline_ = lastResident_;
            descriptorBaseline_ = lastDescriptors_;
        }
    }
    void ExpectNoGrowth() const
    {
        EXPECT_EQ(lastDescriptors_, descriptorBaseline_) << "descriptors left open over 90 open-close cycles";
#if !Y_ADDRESS_SANITIZER && !Y_THREAD_SANITIZER
        EXPECT_LE(lastResident_ - residentBaseline_, 1024) << "kB grown over 90 open-close cycles";
#endif
    }

private:
    int64_t residentBaseline_ = 0;
    int64_t descriptorBaseline_ = 0;
    int64_t lastResident_ = 0;
    int64_t lastDescriptors_ = 0;
};

// The parameter whose knob the tests find and drag: "Widening".
constexpr int32_t kKnobParameter = 1;

// The slot selector's A and B in the editor's caption row (as in the golden
// image of the editor).
constexpr int32_t kSlotAX = 1579;
constexpr int32_t kSlotBX = 1596;
constexpr int32_t kSlotY = 209;

// A click at a point of the host's window.
template <class Pump>
void Click(x11host::HostWindow& window, int32_t x, int32_t y, Pump&& pump)
{
    window.Drag(x, y, x, y, pump);
}

// Checks that each edit lies in a gesture of its parameter that holds no
// other edit of it, and that no gesture stays open; the edited parameters
// with their values.
template <class Call, class Kind, class Id>
std::map<uint32_t, double> ExpectOneGesturePerEdit(const std::vector<Call>& calls, Kind begin, Kind perform, Kind end,
                                                   Id Call::*id)
{
    std::map<uint32_t, double> edited;
    std::map<uint32_t, int> open; // edits in the open gesture
    for (const Call& call : calls)
    {
        const auto parameter = uint32_t(call.*id);
        if (call.kind == begin)
        {
            EXPECT_EQ(open.count(parameter), 0u) << "a second begin of " << parameter;
            open[parameter] = 0;
        }
        else if (call.kind == perform)
        {
            EXPECT_EQ(open.count(parameter), 1u) << "an edit of " << parameter << " outside a gesture";
            EXPECT_EQ(++open[parameter], 1) << "a second edit of " << parameter;
            EXPECT_EQ(edited.count(parameter), 0u) << parameter << " edited twice";
            edited[parameter] = double(call.value);
        }
        else if (call.kind == end)
        {
            EXPECT_EQ(open.count(parameter), 1u) << "an end of " << parameter << " without a begin";
            open.erase(parameter);
        }
    }
    EXPECT_TRUE(open.empty()) << open.size() << " gestures left open";
    return edited;
}

// The edits of a drag: each a value the host did not have yet.
template <class Call, class Kind>
void ExpectEachValueOnce(const std::vector<Call>& calls, Kind perform)
{
    double last = -1.0;
    for (const Call& call : calls)
    {
        if (call.kind != perform)
            continue;
        EXPECT_NE(double(call.value), last) << "the same value sent twice";
        last = double(call.value);
    }
}

// Checks the edits of one drag that moves many parameters at once: each
// parameter it edits is one gesture from its first edit to the release (a
// single begin, then its edits, a single end), each edit sends another value
// than the one before, and only parameters the host listed as automatable
// (listed) are edited; the edited parameters with their last values.
template <class Call, class Kind, class Id>
std::map<uint32_t, double> ExpectOneGesturePerDrag(const std::vector<Call>& calls, Kind begin, Kind perform, Kind end,
                                                   Id Call::*id, const std::map<uint32_t, double>& listed)
{
    std::map<uint32_t, double> edited;
    std::set<uint32_t> open;
    std::set<uint32_t> ended;
    for (const Call& call : calls)
    {
        const auto parameter = uint32_t(call.*id);
        if (call.kind == begin)
        {
            EXPECT_EQ(listed.count(parameter), 1u) << "a gesture of " << parameter << ", which the host was not given";
            EXPECT_TRUE(open.count(parameter) == 0 && ended.count(parameter) == 0)
                << "a second gesture of " << parameter << " in one drag";
            open.insert(parameter);
        }
        else if (call.kind == perform)
        {
            EXPECT_EQ(listed.count(parameter), 1u) << "an edit of " << parameter << ", which the host was not given";
            EXPECT_EQ(open.count(parameter), 1u) << "an edit of " << parameter << " outside its gesture";
            const auto last = edited.find(parameter);
            EXPECT_TRUE(last == edited.end() || last->second != double(call.value))
                << parameter << ": the same value sent twice";
            edited[parameter] = double(call.value);
        }
        else if (call.kind == end)
        {
            EXPECT_EQ(open.count(parameter), 1u) << "an end of " << parameter << " without a begin";
            open.erase(parameter);
            ended.insert(parameter);
        }
    }
    EXPECT_TRUE(open.empty()) << open.size() << " gestures left open";
    return edited;
}

// Drags downwards on the row through the knob's middle, from the left, until
// the host hears of an edit (the knob's draggable part is the widget's
// business, not the host's); false when no place on the row edits anything.
template <class DragAt, class Edited>
bool DragOnRow(const Box& knob, DragAt&& dragAt, Edited&& edited)
{
    // A short area is the value text under the dial.
    const int32_t y = knob.height >= 24 ? knob.CenterY() : knob.top - knob.height;
    for (int32_t x = 4; x <= knob.left + knob.width; x += 8)
    {
        dragAt(x, y);
        if (edited())
            return true;
    }
    return false;
}

// After a drag: whether it edited anything, its calls in calls once the
// gesture it began ended (a call of kind end). A drag that edits nothing
// has had a few turns of the host's loop to show it.
template <class Call, class Kind, class Take>
bool DragEdited(const HostLoop& loop, std::vector<Call>& calls, Kind end, Take&& take)
{
    RunTurns(loop.run, loop.turns, kQuietTurns);
    calls = take();
    if (calls.empty())
        return false;
    RunUntil(loop.run,
             [&]
             {
                 for (const Call& call : take())
                     calls.push_back(call);
                 return calls.back().kind == end;
             });
    return true;
}

// Runs the host's loop, collecting what take() gives, until changed() holds
// and each gesture begun (a call of kind begin) has ended (kind end); the
// calls.
template <class Take, class Kind, class Changed>
auto CallsOnceGesturesEnd(const HostLoop& loop, Take&& take, Kind begin, Kind end, Changed&& changed)
{
    decltype(take()) calls;
    RunUntil(loop.run,
             [&]
             {
                 for (const auto& call : take())
                     calls.push_back(call);
                 const auto begun =
                     std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.kind == begin; });
                 const auto ended =
                     std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.kind == end; });
                 return changed() && begun == ended;
             });
    return calls;
}

// What take() gives once the host's loop has brought at least one call,
// and then a few turns more (a call sent twice shows).
template <class Take>
auto HeardNext(const HostLoop& loop, Take&& take)
{
    decltype(take()) heard;
    const auto collect = [&]
    {
        for (const auto& call : take())
            heard.push_back(call);
    };
    RunUntil(loop.run,
             [&]
             {
                 collect();
                 return !heard.empty();
             });
    RunTurns(loop.run, loop.turns, kQuietTurns);
    collect();
    return heard;
}

// Presses the button at the point, moves the pointer down by 8 pixels a
// step and releases it, the host's loop running between (first long enough
// that the press makes no double click with an earlier release); what the
// host heard at the press, at each step and at the release.
template <class Take>
auto DragStepByStep(x11host::HostWindow& window, int32_t x, int32_t y, int steps, const HostLoop& loop, Take&& take)
{
    std::vector<decltype(take())> heard;
    window.MovePointer(x, y);
    loop.run(std::chrono::milliseconds(800));
    take();
    window.Button(true);
    heard.push_back(HeardNext(loop, take));
    for (int step = 1; step <= steps; ++step)
    {
        window.MovePointer(x, y + 8 * step);
        heard.push_back(HeardNext(loop, take));
    }
    window.Button(false);
    heard.push_back(HeardNext(loop, take));
    return heard;
}

// What DragStepByStep heard is one gesture of the parameter: its begin at
// the press, before any value, one edit of a new value at each step, its
// end at the release; the last value.
template <class Call, class Kind, class Id, class Value>
double ExpectOneEditPerStep(const std::vector<std::vector<Call>>& heard, Kind begin, Kind perform, Kind end,
                            Id Call::*id, Value Call::*value, int32_t parameter)
{
    double last = -1.0;
    for (size_t i = 0; i < heard.size(); ++i)
    {
        const Kind expected = i == 0 ? begin : i + 1 == heard.size() ? end : perform;
        EXPECT_EQ(heard[i].size(), 1u) << "at " << i << " of the press, the steps and the release";
        for (const Call& call : heard[i])
        {
            EXPECT_EQ(call.kind, expected) << "at " << i;
            EXPECT_EQ(int32_t(call.*id), parameter);
            if (call.kind == perform)
            {
                EXPECT_NE(double(call.*value), last) << "the same value sent twice";
                last = double(call.*value);
            }
        }
    }
    return last;
}

// How many of the puts reach into the box of the host's window.
size_t PutsInto(const x11host::HostWindow& host, const std::vector<x11host::PutImageRecord::Put>& puts, const Box& box)
{
    size_t count = 0;
    for (const x11host::PutImageRecord::Put& put : puts)
    {
        int x = 0;
        int y = 0;
        Window child = 0;
        if (!XTranslateCoordinates(host.Display(), put.window, host.Id(), put.x, put.y, &x, &y, &child))
            continue;
        count += x < box.left + box.width && x + put.width > box.left && y < box.top + box.height &&
                 y + put.height > box.top;
    }
    return count;
}

// The button of a message box of count buttons (0 the leftmost): the box
// shares its bottom row, 24 pixels high above a margin, equally among them.
Box MessageBoxButton(const x11host::Image& box, int index, int count)
{
    const int32_t width = box.width / count;
    return {index * width + 8, box.height - 32, width - 16, 20};
}

// The plug-in's configuration file in the home the tests run in.
std::filesystem::path PluginConfigurationPath()
{
    return std::filesystem::path(std::getenv("HOME")) / ".local/share/TarovineStudios/YPluginConfiguration.xml";
}

bool WriteAnsweredConfiguration()
{
    std::FILE* configuration = std::fopen(PluginConfigurationPath().c_str(), "w");
    if (!configuration)
        return false;
    std::fputs("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
               "<Configuration OnlinePresetExchange=\"0\" PlatformReportEnabled=\"0\"/>\n",
               configuration);
    return std::fclose(configuration) == 0;
}

std::string PluginConfiguration()
{
    std::string text;
    if (std::FILE* file = std::fopen(PluginConfigurationPath().c_str(), "r"))
    {
        char buffer[512];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            text.append(buffer, got);
        std::fclose(file);
    }
    return text;
}

// Whether the configuration holds a Yes to the first-run question.
bool StoresTheYesAnswer()
{
    return PluginConfiguration().find("PlatformReportEnabled=\"1\"") != std::string::npos;
}

// The main preset store with a "PROGRAMS" folder of the two states, in the
// home the tests run in; gone again at the end of the test.
class ProgramStoreFile
{
public:
    ProgramStoreFile(const std::string& first, const std::string& second)
        : ProgramStoreFile(program_change_store::ProgramStore(first, second))
    {
    }
    // Any store text.
    explicit ProgramStoreFile(const std::string& store)
    {
        std::FILE* file = std::fopen(Path().c_str(), "w");
        written_ = file && std::fwrite(store.data(), 1, store.size(), file) == store.size();
        if (file)
            written_ = std::fclose(file) == 0 && written_;
    }
    ~ProgramStoreFile() { std::filesystem::remove(Path()); }
    ProgramStoreFile(const ProgramStoreFile&) = delete;
    ProgramStoreFile& operator=(const ProgramStoreFile&) = delete;
    bool Written() const noexcept { return written_; }

private:
    static std::filesystem::path Path()
    {
        return std::filesystem::path(std::getenv("HOME")) / ".local/share/TarovineStudios/Solvimbrapresets.xml";
    }
    bool written_ = false;
};

// A new user's first editor: no configuration, so the first-run question
// comes; the answered one is back afterwards for the other tests.
class UnansweredFirstRun
{
public:
    UnansweredFirstRun() { std::filesystem::remove(PluginConfigurationPath()); }
    ~UnansweredFirstRun() { WriteAnsweredConfiguration(); }
    UnansweredFirstRun(const UnansweredFirstRun&) = delete;
    UnansweredFirstRun& operator=(const UnansweredFirstRun&) = delete;
};

// The top-level windows the screen shows that it did not show before.
std::vector<unsigned long> NewWindows(const x11host::HostWindow& window, const std::vector<unsigned long>& before)
{
    std::vector<unsigned long> added;
    for (unsigned long shown : window.ShownTopLevelWindows())
        if (std::find(before.begin(), before.end(), shown) == before.end())
            added.push_back(shown);
    return added;
}

// A click of the left button at a point of another window, pump running
// between the steps.
template <class Pump>
void ClickIn(x11host::HostWindow& host, unsigned long window, int32_t x, int32_t y, Pump&& pump)
{
    host.MovePointerIn(window, x, y);
    pump();
    host.Button(true);
    pump();
    host.Button(false);
    pump();
}

// One private home for the whole program, as a host's process has one: the
// plug-in keeps its settings there, and finds the shipped style where an
// installed plug-in finds it (the user's data folder).
class PrivateHome final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        char pattern[] = "/tmp/yeditorhost-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        const std::filesystem::path data = root_ / ".local/share/TarovineStudios";
        std::filesystem::create_directories(data);
        std::filesystem::create_directory_symlink(YSTYLE_FOLDER, data / "YTexturedStyles");
        // The software drawer, as the headless window system has it (and no
        // OpenGL driver, whose blocks LeakSanitizer cannot attribute).
        std::FILE* gpu = std::fopen((data / "GPU.xml").c_str(), "w");
        ASSERT_NE(gpu, nullptr);
        std::fputs("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GPU Enable=\"0\"/>\n", gpu);
        std::fclose(gpu);
        setenv("HOME", root_.c_str(), 1);
        // The first-run questions answered and the style chosen, as by a user
        // who opened it before: no question window or style wizard covers the
        // host's.
        ASSERT_TRUE(WriteAnsweredConfiguration());
        std::FILE* style = std::fopen((data / "StyleSettings.cfg").c_str(), "w");
        ASSERT_NE(style, nullptr);
        std::fputs("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<StyleSettings/>\n", style);
        std::fclose(style);
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

private:
    std::filesystem::path root_;
};
const auto* const g_home = ::testing::AddGlobalTestEnvironment(new PrivateHome);

class EditorHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (NoDisplayToTestOn())
            GTEST_SKIP() << "needs a display: run under xvfb-run -a (tools/test.sh does)";
        errorsBefore = x11host::ErrorCount();
    }
    void TearDown() override { EXPECT_EQ(x11host::ErrorCount(), errorsBefore) << x11host::LastError(); }

    int errorsBefore = 0;
};

// --- VST 3 ----------------------------------------------------------------------------

class EditorHostVst3 : public EditorHost
{
protected:
    void SetUp() override
    {
        EditorHost::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(window.IsOpen()) << x11host::DisplayFailure();
        std::string error;
        ASSERT_TRUE(instance.Load(YSOLVIMBRA_VST3_BUNDLE, error)) << error;
        ASSERT_TRUE(instance.plugin->Prepare(44100.0, 256));
    }
    void TearDown() override
    {
        if (instance.plugin)
            instance.plugin->Unprepare();
        EditorHost::TearDown();
    }

    // Opens the editor in the test's window, waits until it shows and reads
    // the window's size.
    void OpenAndShow(vst3host::EditorSession& editor, int32_t& width, int32_t& height)
    {
        std::string error;
        ASSERT_TRUE(editor.Open(error)) << error;
        ASSERT_TRUE(EditorShown(window, Vst3Loop(editor).run)) << "the editor never showed";
        window.GetSize(width, height);
    }
    // The same where the size does not matter.
    void OpenAndShow(vst3host::EditorSession& editor)
    {
        int32_t width = 0;
        int32_t height = 0;
        OpenAndShow(editor, width, height);
    }

    Vst3Instance instance;
    x11host::HostWindow window;
};

TEST_F(EditorHostVst3, OpensAtTheReportedSizeAndRunsOnTheHostsLoop)
{
    vst3host::EditorSession editor(*instance.plugin, window);
    ASSERT_TRUE(editor.Ok());
    vst3host::wire::ViewRect reported{};
    ASSERT_EQ(editor.View()->getSize(&reported), vst3host::wire::kOk);
    window.Create(reported.right - reported.left, reported.bottom - reported.top);
    const unsigned topLevelWindows = TopLevelWindowCount(window);
    EXPECT_EQ(editor.View()->removed(), vst3host::wire::kFalse) << "nothing to remove yet";
    std::string error;
    ASSERT_TRUE(editor.Open(error)) << error;
    int32_t width = 0;
    int32_t height = 0;
    window.GetSize(width, height);
    EXPECT_EQ(width, reported.right - reported.left);
    EXPECT_EQ(height, reported.bottom - reported.top);
    EXPECT_GT(width, 100);
    EXPECT_GT(height, 100);
    EXPECT_EQ(editor.Frame().HandlerCount(), 1u) << "the X connection";
    EXPECT_EQ(editor.Frame().TimerCount(), 1u);
    const HostLoop loop = Vst3Loop(editor);
    ExpectShowsTheHeadlessEditor(SettledScreenshot(window, loop.run));
    EXPECT_TRUE(editor.Close()) << "removed() succeeds";
    EXPECT_EQ(editor.Frame().HandlerCount(), 0u);
    EXPECT_EQ(editor.Frame().TimerCount(), 0u);
    EXPECT_TRUE(RunUntil(loop.run, [&] { return TopLevelWindowCount(window) == topLevelWindows; }))
        << "a closed editor leaves no window of its own";
}

// A host's state round trip of every parameter while the editor is open:
// the editor's loop runs after the values are set and after the restore,
// and shows and keeps what the host set (see SolvimbraStateTest).
TEST_F(EditorHostVst3, EveryParameterSurvivesARoundTripWithTheEditorOpen)
{
    vst3host::EditorSession editor(*instance.plugin, window);
    ASSERT_TRUE(editor.Ok());
    int32_t width = 0;
    int32_t height = 0;
    OpenAndShow(editor, width, height);
    vst3host::Vst3Plugin& plugin = *instance.plugin;
    std::vector<state_round_trip::Parameter> parameters;
    for (const vst3host::ParameterDescription& description : plugin.Parameters())
        if (description.id < 10000 || description.id > 11000) // not the MIDI controllers' stand-ins
            parameters.push_back({description.id, description.title, description.stepCount > 0});
    const state_round_trip::HostSide side{
        [&plugin](uint32_t id, double value) { plugin.Controller()->setParamNormalized(id, value); },
        [&plugin](uint32_t id) { return plugin.Controller()->getParamNormalized(id); },
        [&plugin] { return plugin.GetState().value_or(std::vector<uint8_t>{}); },
        [&plugin](const std::vector<uint8_t>& state) { return plugin.SetState(state); },
        [&plugin](uint32_t id, double value) { return plugin.ParameterText(id, value); },
        [loop = Vst3Loop(editor)] { RunTurns(loop.run, loop.turns, kQuietTurns); }};
    for (uint32_t seed : {2u, 9u})
        state_round_trip::RoundTrip(side, parameters, seed);
    EXPECT_TRUE(editor.Close());
}

// The same two presets in the store's root folder, where the presets bar
// steps when no preset was loaded yet.
std::string RootFolderStore(const std::string& first, const std::string& second)
{
    std::string store = program_change_store::ProgramStore(first, second);
    for (const std::string folder : {"<Directory Name=\"PROGRAMS\">", "</Directory>"})
        store.erase(store.find(folder), folder.size());
    return store;
}

// A MIDI program change in a block, with program change on and the editor
// open, loads the preset of that number from the "PROGRAMS" folder on the
// host's loop (SolvimbraVst3Test has it with the editor closed).
TEST_F(EditorHostVst3, AProgramChangeInABlockSelectsAPresetWithTheEditorOpen)
{
    vst3host::Vst3Plugin& plugin = *instance.plugin;
    const std::optional<uint32_t> programId = plugin.MidiControllerParameter(0, 0, 130); // kCtrlProgramChange
    ASSERT_TRUE(programId.has_value());
    const auto block = [&](const std::vector<vst3host::ParameterPoint>& changes)
    { EXPECT_TRUE(plugin.Process(nullptr, nullptr, 256, changes)); };
    const auto settingsWith = [&](double width)
    {
        block({{kKnobParameter, 0, width}});
        const std::optional<std::vector<uint8_t>> state = plugin.GetState();
        return state ? program_change_store::WithProgramChange(program_change_store::Inflate(*state)) : std::string();
    };
    const std::string first = settingsWith(0.25);
    const std::string second = settingsWith(0.75);
    const std::string start = settingsWith(0.5);
    ASSERT_FALSE(start.empty());
    const ProgramStoreFile store(first, second);
    ASSERT_TRUE(store.Written());
    ASSERT_TRUE(plugin.SetState(program_change_store::Deflate(start)));

    vst3host::EditorSession editor(plugin, window);
    ASSERT_TRUE(editor.Ok());
    int32_t width = 0;
    int32_t height = 0;
    OpenAndShow(editor, width, height);
    const auto program = [&](int32_t number, double width)
    {
        block({{*programId, 10, number / 127.0}});
        RunUntil(Vst3Loop(editor).run,
                 [&] { return std::fabs(plugin.Controller()->getParamNormalized(kKnobParameter) - width) < 1e-9; });
        return plugin.Controller()->getParamNormalized(kKnobParameter);
    };
    EXPECT_DOUBLE_EQ(program(1, 0.75), 0.75);
    EXPECT_DOUBLE_EQ(program(0, 0.25), 0.25);
    EXPECT_TRUE(editor.Close());
}

// Close and open again shows the same picture; the whole host (module,
// plug-in, window) comes and goes a hundred times.
TEST_F(EditorHostVst3, AHundredOpenCloseCyclesShowTheSameEditor)
{
    CycleResources resources;
    for (int cycle = 0; cycle < 100; ++cycle)
    {
        Vst3Instance other;
        std::string error;
        ASSERT_TRUE(other.Load(YSOLVIMBRA_VST3_BUNDLE, error)) << error;
        x11host::HostWindow hostWindow;
        ASSERT_TRUE(hostWindow.IsOpen()) << x11host::DisplayFailure();
        vst3host::EditorSession editor(*other.plugin, hostWindow);
        x11host::Image first;
        for (int round = 0; round < 2; ++round)
        {
            ASSERT_TRUE(editor.Open(error)) << error << " in cycle " << cycle;
            const auto run = [&](std::chrono::milliseconds duration) { editor.Run(duration); };
            if (round == 0)
                first = SettledScreenshot(hostWindow, run);
            else
                EXPECT_EQ(PixelsOffAfterSettling(hostWindow, first, run), 0u) << "cycle " << cycle;
            editor.Close();
        }
        if (cycle % 25 == 0 || cycle == 99)
            ExpectShowsTheHeadlessEditor(first);
        resources.AfterCycle(cycle);
    }
    resources.ExpectNoGrowth();
}

// The editor is not resizable: its constraint answers its own size (a host
// that asks for 200 x 150 or for more gets that), so a host's resize leaves
// it as it was; a host that sets another size anyway gets the editor laid
// out at that size.
TEST_F(EditorHostVst3, TheViewKeepsItsSizeUnlessAHostForcesAnother)
{
    vst3host::EditorSession editor(*instance.plugin, window);
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_NO_FATAL_FAILURE(OpenAndShow(editor, width, height));
    const x11host::Image before = window.Screenshot();
    EXPECT_EQ(editor.View()->canResize(), vst3host::wire::kFalse);
    // The larger sizes keep the window, 40 pixels from the left, on the screen.
    for (const vst3host::wire::ViewRect asked : {vst3host::wire::ViewRect{0, 0, 200, 150},
                                                 vst3host::wire::ViewRect{10, 20, 10 + width + 40, 20 + height + 80}})
    {
        vst3host::wire::ViewRect rect = asked;
        ASSERT_EQ(editor.View()->checkSizeConstraint(&rect), vst3host::wire::kOk);
        EXPECT_EQ(rect.left, asked.left);
        EXPECT_EQ(rect.top, asked.top);
        EXPECT_EQ(rect.right - rect.left, width);
        EXPECT_EQ(rect.bottom - rect.top, height);
    }
    const HostLoop loop = Vst3Loop(editor);
    EXPECT_EQ(editor.Resize(width + 40, height + 80), vst3host::wire::kOk);
    EXPECT_TRUE(RunTurns(loop.run, loop.turns, kQuietTurns));
    EXPECT_EQ(DifferingPixels(before, window.Screenshot()), 0u);

    vst3host::wire::ViewRect forced{0, 0, width + 40, height + 80};
    window.Resize(forced.right, forced.bottom);
    EXPECT_EQ(editor.View()->onSize(&forced), vst3host::wire::kOk);
    // The new area is the editor's, not the host's black background.
    const auto cornerPainted = [&]
    {
        const x11host::Image after = window.Screenshot();
        if (after.width != width + 40 || after.height < 2)
            return false;
        const uint8_t* corner =
            &after.rgba[(size_t(after.height - 2) * size_t(after.width) + size_t(after.width - 2)) * 4];
        return !(corner[0] == 0 && corner[1] == 0 && corner[2] == 0);
    };
    EXPECT_TRUE(RunUntil(loop.run, cornerPainted)) << "the new area shows the host's background";
    vst3host::wire::ViewRect now{};
    editor.View()->getSize(&now);
    EXPECT_EQ(now.right - now.left, width + 40);
    EXPECT_EQ(now.bottom - now.top, height + 80);
    EXPECT_TRUE(editor.Close());
}

// A host's screen scale picks the style's nearest size step: the editor
// asks the frame for the size it needs there, and 1.0 brings it back.
TEST_F(EditorHostVst3, AHostScaleFactorShowsTheEditorAtTheNearestSizeStep)
{
    vst3host::EditorSession editor(*instance.plugin, window);
    void* answer = nullptr;
    ASSERT_EQ(editor.View()->queryInterface(vst3host::wire::iid::kPlugViewContentScaleSupport.data(), &answer),
              vst3host::wire::kOk);
    auto* scaling = static_cast<vst3host::wire::PlugViewContentScaleSupport*>(answer);
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_NO_FATAL_FAILURE(OpenAndShow(editor, width, height));
    const x11host::Image normal = window.Screenshot();
    const size_t requests = editor.Frame().ResizeRequests().size();
    EXPECT_EQ(scaling->setContentScaleFactor(0.0f), vst3host::wire::kInvalidArgument);
    EXPECT_EQ(scaling->setContentScaleFactor(1.04f), vst3host::wire::kOk);
    EXPECT_EQ(editor.Frame().ResizeRequests().size(), requests) << "1.04 is nearest 100 %";

    // 80 %: the editor at its normal size fills much of the virtual screen,
    // and a larger one would be limited to the screen.
    ASSERT_EQ(scaling->setContentScaleFactor(0.78f), vst3host::wire::kOk);
    const HostLoop loop = Vst3Loop(editor);
    RunUntil(loop.run, [&] { return editor.Frame().ResizeRequests().size() > requests; });
    ASSERT_GT(editor.Frame().ResizeRequests().size(), requests);
    const vst3host::wire::ViewRect request = editor.Frame().ResizeRequests().back();
    EXPECT_LT(request.right - request.left, width * 9 / 10);
    EXPECT_GT(request.right - request.left, width * 6 / 10);
    // The meters' column of icon buttons keeps its icons' size, and it is
    // what sets the editor's height.
    EXPECT_LE(request.bottom - request.top, height);
    int32_t scaledWidth = 0;
    int32_t scaledHeight = 0;
    window.GetSize(scaledWidth, scaledHeight);
    EXPECT_EQ(scaledWidth, request.right - request.left);
    EXPECT_EQ(scaledHeight, request.bottom - request.top);
    vst3host::wire::ViewRect reported{};
    editor.View()->getSize(&reported);
    EXPECT_EQ(reported.right - reported.left, scaledWidth);

    ASSERT_EQ(scaling->setContentScaleFactor(1.0f), vst3host::wire::kOk);
    EXPECT_TRUE(RunUntil(loop.run, [&] { return DifferingPixels(normal, window.Screenshot()) == 0; }))
        << "the editor at 100 % does not show as it did";
    window.GetSize(scaledWidth, scaledHeight);
    EXPECT_EQ(scaledWidth, width);
    EXPECT_EQ(scaledHeight, height);
    const x11host::Image back = window.Screenshot();
    const Box changed = ChangedArea(normal, back);
    EXPECT_EQ(DifferingPixels(normal, back), 0u)
        << "changed " << changed.width << "x" << changed.height << " at " << changed.left << "," << changed.top;
    scaling->release();
    EXPECT_TRUE(editor.Close());
}

// A value the host sets moves the knob (that is how the test finds it);
// dragging the knob changes the parameter through the host's automation
// path: the gesture begins as the button goes down, before any value, each
// step of the pointer is one edit, and the gesture ends as the button comes
// up, with no audio running.
TEST_F(EditorHostVst3, HostChangesMoveTheKnobAndDragsAutomateIt)
{
    vst3host::EditorSession editor(*instance.plugin, window);
    std::string error;
    ASSERT_TRUE(editor.Open(error)) << error;
    const HostLoop loop = Vst3Loop(editor);
    const x11host::Image before = SettledScreenshot(window, loop.run);
    ASSERT_TRUE(instance.plugin->Process(nullptr, nullptr, 64, {{kKnobParameter, 0, 0.8}}));
    instance.plugin->Controller()->setParamNormalized(kKnobParameter, 0.8);
    // The effect's panel; the meters right of it read the block.
    constexpr int32_t kEffectPanelRight = 1000;
    RunUntil(loop.run, [&] { return ChangedArea(before, window.Screenshot(), kEffectPanelRight).width > 0; });
    const Box knob = ChangedArea(before, SettledScreenshot(window, loop.run), kEffectPanelRight);
    ASSERT_GT(knob.width, 0) << "the knob did not move";
    EXPECT_LT(knob.width, 200);
    EXPECT_LT(knob.height, 200);

    // The host's next change paints the knob once, as the server sees it.
    {
        x11host::PutImageRecord puts(window.Display());
        ASSERT_TRUE(puts.Ok()) << "no RECORD extension";
        RunTurns(loop.run, loop.turns, kQuietTurns);
        puts.Take();
        instance.plugin->Controller()->setParamNormalized(kKnobParameter, 0.7);
        size_t knobPuts = 0;
        EXPECT_TRUE(RunUntil(loop.run,
                             [&]
                             {
                                 knobPuts += PutsInto(window, puts.Take(), knob);
                                 return knobPuts > 0;
                             }))
            << "the knob was not repainted";
        RunTurns(loop.run, loop.turns, kQuietTurns);
        knobPuts += PutsInto(window, puts.Take(), knob);
        EXPECT_EQ(knobPuts, 1u);
    }

    // Where on the knob's row a drag edits.
    instance.host.TakeHandlerCalls();
    std::vector<vst3host::HandlerCall> calls;
    int32_t dragX = -1;
    int32_t dragY = -1;
    ASSERT_TRUE(DragOnRow(
        knob,
        [&](int32_t x, int32_t y)
        {
            window.Drag(x, y, x, y + 40, [&] { editor.Run(30ms); });
            dragX = x;
            dragY = y;
        },
        [&]
        {
            return DragEdited(loop, calls, vst3host::HandlerCall::Kind::EndEdit,
                              [&] { return instance.host.TakeHandlerCalls(); });
        }))
        << "no drag reached a parameter";
    instance.host.TakeHandlerCalls();

    using Kind = vst3host::HandlerCall::Kind;
    const double last = ExpectOneEditPerStep(
        DragStepByStep(window, dragX, dragY, 5, loop, [&] { return instance.host.TakeHandlerCalls(); }),
        Kind::BeginEdit, Kind::PerformEdit, Kind::EndEdit, &vst3host::HandlerCall::id, &vst3host::HandlerCall::value,
        kKnobParameter);
    EXPECT_NEAR(instance.plugin->Controller()->getParamNormalized(kKnobParameter), last, 1e-6);
    // A second of audio later nothing more reaches the host.
    for (int block = 0; block < 180; ++block)
        ASSERT_TRUE(instance.plugin->Process(nullptr, nullptr, 256));
    EXPECT_TRUE(RunTurns(loop.run, loop.turns, kQuietTurns));
    EXPECT_TRUE(instance.host.TakeHandlerCalls().empty());
    editor.Close();
}

// --- Clicks on the editor's buttons ---------------------------------------------------

using x11host::ScreenWindow;

// Every client's top-level windows the server shows, the host's own left out.
std::vector<ScreenWindow> MappedTopLevelWindows(const x11host::HostWindow& window)
{
    std::vector<ScreenWindow> mapped = x11host::ShownTopLevelWindowPlaces(window);
    std::erase_if(mapped, [&](const ScreenWindow& shown) { return shown.id == window.Id(); });
    return mapped;
}

// The window of the list that the earlier list did not have; id 0 when none.
ScreenWindow NewWindow(const std::vector<ScreenWindow>& before, const std::vector<ScreenWindow>& after)
{
    for (const ScreenWindow& window : after)
        if (std::none_of(before.begin(), before.end(), [&](const ScreenWindow& w) { return w.id == window.id; }))
            return window;
    return {};
}

// Where a shown window is now (id 0 when it is no longer shown).
ScreenWindow Find(const x11host::HostWindow& host, unsigned long id)
{
    for (const ScreenWindow& window : MappedTopLevelWindows(host))
        if (window.id == id)
            return window;
    return {};
}

// Runs the host's loop until a window shows that the list before did not
// have and its picture has settled (a click then reaches what it shows);
// that window where it is then (id 0 when none came).
template <class RunFor>
ScreenWindow WaitForNewWindow(const x11host::HostWindow& window, const std::vector<ScreenWindow>& before,
                              RunFor&& runFor)
{
    ScreenWindow added;
    RunUntil(runFor,
             [&]
             {
                 added = NewWindow(before, MappedTopLevelWindows(window));
                 return added.id != 0;
             });
    if (added.id == 0)
        return added;
    SettledScreenshot([&] { return window.ScreenshotOf(added.id); }, runFor);
    return Find(window, added.id);
}

// Runs the host's loop until the shown window of the id is placed as the
// condition asks (or is gone, id 0, when it asks that); where it is then.
template <class RunFor, class Condition>
ScreenWindow WaitForPlace(const x11host::HostWindow& host, unsigned long id, RunFor&& runFor, Condition&& condition)
{
    ScreenWindow now;
    RunUntil(runFor,
             [&]
             {
                 now = Find(host, id);
                 return condition(now);
             });
    return now;
}

// Runs the host's loop until the window of the id is no longer shown;
// whether it went.
template <class RunFor>
bool WaitUntilGone(const x11host::HostWindow& host, unsigned long id, RunFor&& runFor)
{
    return RunUntil(runFor, [&] { return Find(host, id).id == 0; });
}

// Runs the host's loop until the screen has no more top-level windows than
// count (every client's); whether it came.
template <class RunFor>
bool WaitForTopLevelWindows(const x11host::HostWindow& window, unsigned count, RunFor&& runFor)
{
    return RunUntil(runFor, [&] { return TopLevelWindowCount(window) <= count; });
}

// A left click at a point of the host's window, the host's loop running
// between the steps; a point outside it reaches what the screen shows there.
template <class Pump>
void ClickAt(x11host::HostWindow& window, int32_t x, int32_t y, Pump&& pump)
{
    window.MovePointer(x, y);
    pump();
    window.Button(true);
    pump();
    window.Button(false);
    pump();
}

// The same at a point of another top-level window.
template <class Pump>
void ClickIn(x11host::HostWindow& host, const ScreenWindow& target, int32_t x, int32_t y, Pump&& pump)
{
    Window child = 0;
    int hostX = 0;
    int hostY = 0;
    XTranslateCoordinates(host.Display(), host.Id(), DefaultRootWindow(host.Display()), 0, 0, &hostX, &hostY, &child);
    ClickAt(host, target.x + x - hostX, target.y + y - hostY, pump);
}

// A drag from one point of another top-level window to another.
template <class Pump>
void DragIn(x11host::HostWindow& host, const ScreenWindow& target, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
            Pump&& pump)
{
    Window child = 0;
    int hostX = 0;
    int hostY = 0;
    XTranslateCoordinates(host.Display(), host.Id(), DefaultRootWindow(host.Display()), 0, 0, &hostX, &hostY, &child);
    const int32_t dx = target.x - hostX;
    const int32_t dy = target.y - hostY;
    host.Drag(x0 + dx, y0 + dy, x1 + dx, y1 + dy, pump);
}

// The morphing window's knob that blends the current slot with the next
// one, in its coordinates: up moves it from the current slot's corner.
constexpr int32_t kMorphKnob[2] = {24, 48};

// Where the shipped style at scale 1 puts the buttons (product-editor.png):
// the middles of the editor's caption buttons and of the buttons that open
// windows of their own, in the editor's coordinates.
struct Spot
{
    const char* name;
    int32_t x;
    int32_t y;
};
constexpr Spot kRandomButton{"Random", 1315, 11};
constexpr Spot kWindowCaptionButtons[] = {{"Presets", 1441, 11}, {"Settings", 1645, 11}, {"Help", 1702, 11}};
constexpr Spot kWindowButtons[] = {{"Mod 1", 182, 403}, {"Multiparameter 1", 182, 373}, {"Morphing", 1641, 303}};
// The presets bar's buttons (without a word list, so without Save and
// Create), right-aligned in the caption whatever the preset's name.
constexpr Spot kPresetsBarButtons[] = {
    {"Previous preset", 1536, 11}, {"Next preset", 1558, 11}, {"Random preset", 1580, 11}};
// The presets window's caption buttons, from its top right corner.
constexpr int32_t kPresetsWindowCaptionY = 13;
constexpr int32_t kPresetsWindowCloseFromRight = 14;
constexpr int32_t kPresetsWindowMaximizeFromRight = 36;

std::vector<double> ParameterValues(vst3host::Vst3Plugin& plugin)
{
    std::vector<double> values;
    for (const auto& parameter : plugin.Parameters())
        values.push_back(plugin.Controller()->getParamNormalized(parameter.id));
    return values;
}

// Each caption button that opens a window or a menu opens it; closing the
// editor takes it along and leaves no window of the plug-in's behind.
TEST_F(EditorHostVst3, CaptionButtonsOpenTheirWindowsWhichCloseWithTheEditor)
{
    vst3host::EditorSession editor(*instance.plugin, window);
    vst3host::wire::ViewRect reported{};
    ASSERT_EQ(editor.View()->getSize(&reported), vst3host::wire::kOk);
    window.Create(reported.right - reported.left, reported.bottom - reported.top);
    const unsigned topLevelWindows = TopLevelWindowCount(window);
    const auto run = [&] { editor.Run(40ms); };
    const HostLoop loop = Vst3Loop(editor);
    for (const Spot& spot : kWindowCaptionButtons)
    {
        SCOPED_TRACE(spot.name);
        ASSERT_NO_FATAL_FAILURE(OpenAndShow(editor));
        const std::vector<ScreenWindow> before = MappedTopLevelWindows(window);
        ClickAt(window, spot.x, spot.y, run);
        EXPECT_NE(WaitForNewWindow(window, before, loop.run).id, 0u) << "nothing opened";
        EXPECT_TRUE(editor.Close());
        WaitForTopLevelWindows(window, topLevelWindows, loop.run);
        EXPECT_EQ(TopLevelWindowCount(window), topLevelWindows) << "a window outlived the editor";
    }
}

// Random gives the parameters new values, as the host hears.
TEST_F(EditorHostVst3, TheRandomCaptionButtonChangesTheParameters)
{
    vst3host::EditorSession editor(*instance.plugin, window);
    ASSERT_NO_FATAL_FAILURE(OpenAndShow(editor));
    const std::vector<double> before = ParameterValues(*instance.plugin);
    instance.host.TakeHandlerCalls();
    ClickAt(window, kRandomButton.x, kRandomButton.y, [&] { editor.Run(40ms); });
    std::vector<vst3host::HandlerCall> calls;
    RunUntil(Vst3Loop(editor).run,
             [&]
             {
                 for (const vst3host::HandlerCall& call : instance.host.TakeHandlerCalls())
                     calls.push_back(call);
                 return ParameterValues(*instance.plugin) != before && !calls.empty();
             });
    EXPECT_NE(ParameterValues(*instance.plugin), before);
    EXPECT_FALSE(calls.empty()) << "the host heard of no change";
    editor.Close();
}

// The presets window's own caption: maximise fills the screen and gives the
// window back its size, close takes it off the screen, and the Presets
// button shows it again.
template <class Run>
void ExpectThePresetsWindowsCaptionButtonsWork(x11host::HostWindow& window, Run&& runFor)
{
    const auto run = [&] { runFor(40ms); };
    const auto openPresets = [&]
    {
        const std::vector<ScreenWindow> before = MappedTopLevelWindows(window);
        ClickAt(window, kWindowCaptionButtons[0].x, kWindowCaptionButtons[0].y, run);
        return WaitForNewWindow(window, before, runFor);
    };
    // Clicks a caption button and waits until the window is placed as asked.
    const auto clickCaption = [&](const ScreenWindow& target, int32_t fromRight, auto&& placed)
    {
        ClickIn(window, target, target.width - fromRight, kPresetsWindowCaptionY, run);
        return WaitForPlace(window, target.id, runFor, placed);
    };
    const ScreenWindow presets = openPresets();
    ASSERT_NE(presets.id, 0u) << "no presets window";

    const ScreenWindow maximized =
        clickCaption(presets, kPresetsWindowMaximizeFromRight,
                     [&](const ScreenWindow& now) { return now.width > presets.width && now.height > presets.height; });
    EXPECT_GT(maximized.width, presets.width);
    EXPECT_GT(maximized.height, presets.height);
    const ScreenWindow restored = clickCaption(maximized, kPresetsWindowMaximizeFromRight,
                                               [&](const ScreenWindow& now)
                                               { return now.width == presets.width && now.height == presets.height; });
    EXPECT_EQ(restored.width, presets.width);
    EXPECT_EQ(restored.height, presets.height);
    clickCaption(restored, kPresetsWindowCloseFromRight, [](const ScreenWindow& now) { return now.id == 0; });
    EXPECT_EQ(Find(window, presets.id).id, 0u) << "still shown after its close button";
    EXPECT_NE(openPresets().id, 0u) << "no presets window the second time";
}

// A modulator's window's own caption: Random gives the modulator new
// settings (the window shows them), maximise fills the screen and gives the
// window back its size, Presets opens the modulator's presets, and close
// takes the window off the screen.
template <class Run>
void ExpectAModulatorWindowsCaptionButtonsWork(x11host::HostWindow& window, Run&& runFor)
{
    // In "Modulator 1", from its top left corner.
    constexpr int32_t kRandom[2] = {998, 13};
    constexpr int32_t kPresets[2] = {1138, 13};
    const auto run = [&] { runFor(40ms); };
    const std::vector<ScreenWindow> before = MappedTopLevelWindows(window);
    ClickAt(window, kWindowButtons[0].x, kWindowButtons[0].y, run);
    const ScreenWindow modulator = WaitForNewWindow(window, before, runFor);
    ASSERT_NE(modulator.id, 0u) << "no modulator window";

    const x11host::Image settings = SettledScreenshot([&] { return window.ScreenshotOf(modulator.id); }, runFor);
    ClickIn(window, modulator, kRandom[0], kRandom[1], run);
    EXPECT_TRUE(RunUntil(runFor, [&] { return ChangedArea(settings, window.ScreenshotOf(modulator.id)).width > 0; }))
        << "Random changed nothing";

    ClickIn(window, modulator, modulator.width - kPresetsWindowMaximizeFromRight, kPresetsWindowCaptionY, run);
    const ScreenWindow maximized = WaitForPlace(window, modulator.id, runFor,
                                                [&](const ScreenWindow& now) { return now.width > modulator.width; });
    EXPECT_GT(maximized.width, modulator.width);
    ClickIn(window, maximized, maximized.width - kPresetsWindowMaximizeFromRight, kPresetsWindowCaptionY, run);
    const ScreenWindow restored = WaitForPlace(
        window, modulator.id, runFor,
        [&](const ScreenWindow& now) { return now.width == modulator.width && now.height == modulator.height; });
    EXPECT_EQ(restored.width, modulator.width);
    EXPECT_EQ(restored.height, modulator.height);

    const std::vector<ScreenWindow> withModulator = MappedTopLevelWindows(window);
    ClickIn(window, restored, kPresets[0], kPresets[1], run);
    EXPECT_NE(WaitForNewWindow(window, withModulator, runFor).id, 0u) << "no presets opened";
    // The first click may only take the presets menu away: the menu goes,
    // then the window.
    const auto shownBesideTheModulator = [&] { return MappedTopLevelWindows(window).size(); };
    for (int click = 0; click < 2 && Find(window, modulator.id).id != 0; ++click)
    {
        const size_t shown = shownBesideTheModulator();
        ClickIn(window, restored, restored.width - kPresetsWindowCloseFromRight, kPresetsWindowCaptionY, run);
        RunUntil(runFor, [&] { return shownBesideTheModulator() < shown; });
    }
    EXPECT_EQ(Find(window, modulator.id).id, 0u) << "still shown after its close button";
}

// Help and the output gain tool, from the shipped style at scale 1: the
// meters' own help button in the editor, the help caption button of a
// window from its top right corner, and the rows of a menu.
constexpr Spot kMetersHelpButton{"Meters help", 1276, 262};
constexpr int32_t kWindowHelpFromRight = 80;
constexpr int32_t kMenuRowHeight = 24;

// A window's body, between its caption and its button bar, shows a text:
// the text's pixels and their smoothed edges give it more than a few colours.
bool ShowsText(const x11host::Image& image)
{
    std::set<uint32_t> colours;
    for (int32_t y = 30; y < image.height - 50; ++y)
        for (int32_t x = 0; x < image.width; ++x)
        {
            const uint8_t* pixel = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
            colours.insert(uint32_t(pixel[0]) | uint32_t(pixel[1]) << 8 | uint32_t(pixel[2]) << 16);
        }
    return colours.size() >= 4;
}

// The click shows a help window with a text, which its close button closes.
template <class Run, class Click>
void ExpectAHelpWindow(x11host::HostWindow& window, Run&& runFor, Click&& click)
{
    const auto run = [&] { runFor(40ms); };
    const std::vector<ScreenWindow> before = MappedTopLevelWindows(window);
    click();
    const ScreenWindow help = WaitForNewWindow(window, before, runFor);
    ASSERT_NE(help.id, 0u) << "no help window";
    EXPECT_TRUE(RunUntil(runFor, [&] { return ShowsText(window.ScreenshotOf(help.id)); }))
        << "the help window shows no text";
    ClickIn(window, help, help.width - kPresetsWindowCloseFromRight, kPresetsWindowCaptionY, run);
    EXPECT_TRUE(WaitUntilGone(window, help.id, runFor)) << "the help window stays";
}

// Every help button shows its help in a window of the plug-in: the
// editor's own (through its help menu's "Help", the row under the menu's
// title), the meters', and those of the presets and a modulator's window.
template <class Run>
void ExpectEveryHelpButtonShowsItsHelp(x11host::HostWindow& window, Run&& runFor)
{
    const auto run = [&] { runFor(40ms); };
    {
        SCOPED_TRACE("editor");
        ExpectAHelpWindow(window, runFor,
                          [&]
                          {
                              const std::vector<ScreenWindow> before = MappedTopLevelWindows(window);
                              ClickAt(window, kWindowCaptionButtons[2].x, kWindowCaptionButtons[2].y, run);
                              const ScreenWindow menu = WaitForNewWindow(window, before, runFor);
                              ASSERT_NE(menu.id, 0u) << "no help menu";
                              ClickIn(window, menu, menu.width / 2, kMenuRowHeight * 3 / 2, run);
                          });
    }
    {
        SCOPED_TRACE("meters");
        ExpectAHelpWindow(window, runFor, [&] { ClickAt(window, kMetersHelpButton.x, kMetersHelpButton.y, run); });
    }
    for (const Spot& opener : {kWindowCaptionButtons[0], kWindowButtons[0]})
    {
        SCOPED_TRACE(opener.name);
        const std::vector<ScreenWindow> before = MappedTopLevelWindows(window);
        ClickAt(window, opener.x, opener.y, run);
        const ScreenWindow secondary = WaitForNewWindow(window, before, runFor);
        ASSERT_NE(secondary.id, 0u) << "no window";
        ExpectAHelpWindow(
            window, runFor,
            [&] { ClickIn(window, secondary, secondary.width - kWindowHelpFromRight, kPresetsWindowCaptionY, run); });
        ClickIn(window, secondary, secondary.width - kPresetsWindowCloseFromRight, kPresetsWindowCaptionY, run);
        EXPECT_TRUE(WaitUntilGone(window, secondary.id, runFor)) << "the window stays after its close button";
    }
}

// Settings ▸ Compute optimal output gain (the menu's last row but one) shows
// its progress window while the host streams, and the measured gain moves
// the plug-in's values once the window has gone.
template <class Run, class Stream, class Values>
void ExpectTheOptimalGainIsMeasuredAndSet(x11host::HostWindow& window, Run&& runFor, Stream&& stream, Values&& values)
{
    const auto run = [&] { runFor(40ms); };
    const auto before = values();
    std::vector<ScreenWindow> shown = MappedTopLevelWindows(window);
    ClickAt(window, kWindowCaptionButtons[1].x, kWindowCaptionButtons[1].y, run);
    const ScreenWindow menu = WaitForNewWindow(window, shown, runFor);
    ASSERT_NE(menu.id, 0u) << "no settings menu";
    const int32_t rows = menu.height / kMenuRowHeight;
    shown = MappedTopLevelWindows(window);
    ClickIn(window, menu, menu.width / 2, (rows - 2) * kMenuRowHeight + kMenuRowHeight / 2, run);
    // Only shown: what it shows moves with the measurement.
    ScreenWindow progress;
    RunUntil(runFor,
             [&]
             {
                 progress = NewWindow(shown, MappedTopLevelWindows(window));
                 return progress.id != 0;
             });
    ASSERT_NE(progress.id, 0u) << "no progress window";
    // The host streams all along while its loop runs.
    EXPECT_TRUE(WaitUntilGone(window, progress.id,
                              [&](std::chrono::milliseconds duration)
                              {
                                  stream();
                                  runFor(duration);
                              }))
        << "the progress window stays";
    EXPECT_NE(values(), before) << "no gain was set";
}

// One block of a loud stereo tone through the plug-in.
template <class Process>
void StreamATone(Process&& process)
{
    constexpr int32_t kFrames = 256;
    static int64_t frame = 0;
    std::vector<float> left(kFrames), right(kFrames), outLeft(kFrames), outRight(kFrames);
    for (int32_t i = 0; i < kFrames; ++i, ++frame)
    {
        left[size_t(i)] = float(0.8 * std::sin(2.0 * M_PI * 220.0 * double(frame) / 44100.0));
        right[size_t(i)] = float(0.3 * std::sin(2.0 * M_PI * 3500.0 * double(frame) / 44100.0));
    }
    const float* inputs[2] = {left.data(), right.data()};
    float* outputs[2] = {outLeft.data(), outRight.data()};
    process(inputs, outputs, kFrames);
}

TEST_F(EditorHostVst3, EveryHelpButtonShowsItsHelpInAWindow)
{
    vst3host::EditorSession editor(*instance.plugin, window);
    ASSERT_NO_FATAL_FAILURE(OpenAndShow(editor));
    ExpectEveryHelpButtonShowsItsHelp(window, [&](std::chrono::milliseconds duration) { editor.Run(duration); });
    editor.Close();
}

TEST_F(EditorHostVst3, ComputeOptimalOutputGainShowsItsProgressAndSetsTheGain)
{
    vst3host::EditorSession editor(*instance.plugin, window);
    ASSERT_NO_FATAL_FAILURE(OpenAndShow(editor));
    vst3host::Vst3Plugin& plugin = *instance.plugin;
    ExpectTheOptimalGainIsMeasuredAndSet(
        window, [&](std::chrono::milliseconds duration) { editor.Run(duration); },
        [&] { StreamATone([&](const float* const* in, float* const* out, int32_t n) { plugin.Process(in, out, n); }); },
        [&] { return ParameterValues(plugin); });
    editor.Close();
}

TEST_F(EditorHostVst3, AModulatorWindowsCaptionButtonsWork)
{
    vst3host::EditorSession editor(*instance.plugin, window);
    ASSERT_NO_FATAL_FAILURE(OpenAndShow(editor));
    ExpectAModulatorWindowsCaptionButtonsWork(window,
                                              [&](std::chrono::milliseconds duration) { editor.Run(duration); });
    editor.Close();
}

TEST_F(EditorHostVst3, ThePresetsWindowsCaptionButtonsWork)
{
    vst3host::EditorSession editor(*instance.plugin, window);
    ASSERT_NO_FATAL_FAILURE(OpenAndShow(editor));
    ExpectThePresetsWindowsCaptionButtonsWork(window,
                                              [&](std::chrono::milliseconds duration) { editor.Run(duration); });
    editor.Close();
}

// Without a window manager the plug-in moves its windows itself: a drag of
// the presets window's caption moves it by as much as the pointer went, and
// a double click on the caption maximizes and restores it.
TEST_F(EditorHostVst3, WithoutAWindowManagerAWindowsCaptionMovesMaximizesAndRestoresIt)
{
    vst3host::EditorSession editor(*instance.plugin, window);
    ASSERT_NO_FATAL_FAILURE(OpenAndShow(editor));
    const auto run = [&] { editor.Run(40ms); };
    const HostLoop loop = Vst3Loop(editor);
    const std::vector<ScreenWindow> before = MappedTopLevelWindows(window);
    ClickAt(window, kWindowCaptionButtons[0].x, kWindowCaptionButtons[0].y, run);
    const ScreenWindow presets = WaitForNewWindow(window, before, loop.run);
    ASSERT_NE(presets.id, 0u) << "no presets window";
    DragIn(window, presets, 40, kPresetsWindowCaptionY, 120, kPresetsWindowCaptionY + 48, run);
    const ScreenWindow moved =
        WaitForPlace(window, presets.id, loop.run,
                     [&](const ScreenWindow& now) { return now.x == presets.x + 80 && now.y == presets.y + 48; });
    EXPECT_EQ(moved.x, presets.x + 80);
    EXPECT_EQ(moved.y, presets.y + 48);

    // A double click on the caption maximizes the window, a second one
    // gives it back its place and size. The second is made at another
    // point, as presses at one point soon after each other count as one
    // series of clicks however slowly the host's loop saw the first two.
    const auto doubleClickCaption = [&](const ScreenWindow& target, int32_t x, auto&& placed)
    {
        for (int click = 0; click < 2; ++click)
            ClickIn(window, target, x, kPresetsWindowCaptionY, [&] { editor.Run(10ms); });
        return WaitForPlace(window, presets.id, loop.run, placed);
    };
    const ScreenWindow maximized =
        doubleClickCaption(moved, 40, [&](const ScreenWindow& now) { return now.width > moved.width; });
    EXPECT_GT(maximized.width, moved.width);
    const ScreenWindow restored = doubleClickCaption(maximized, 64,
                                                     [&](const ScreenWindow& now) {
                                                         return now.x == moved.x && now.y == moved.y &&
                                                                now.width == moved.width && now.height == moved.height;
                                                     });
    EXPECT_EQ(restored.x, moved.x);
    EXPECT_EQ(restored.y, moved.y);
    EXPECT_EQ(restored.width, moved.width);
    EXPECT_EQ(restored.height, moved.height);
    editor.Close();
}

// Without a window manager the toolbar's MIDI button opens the MIDI
// settings, whose Maximize fills the screen and, clicked again, gives the
// window back its size. Maximized when the host closes the editor, the
// window comes back maximized and the second click still restores it.
TEST_F(EditorHostVst3, WithoutAWindowManagerTheMIDISettingsMaximizeAndRestore)
{
    constexpr Spot kMIDIButton{"MIDI", 1641, 397};
    vst3host::EditorSession editor(*instance.plugin, window);
    const auto run = [&] { editor.Run(40ms); };
    const HostLoop loop = Vst3Loop(editor);
    ASSERT_NO_FATAL_FAILURE(OpenAndShow(editor));
    const std::vector<ScreenWindow> withEditor = MappedTopLevelWindows(window);
    const auto shownMIDISettings = [&]
    {
        ScreenWindow shown = NewWindow(withEditor, MappedTopLevelWindows(window));
        if (shown.id != 0)
            return shown;
        ClickAt(window, kMIDIButton.x, kMIDIButton.y, run);
        return WaitForNewWindow(window, withEditor, loop.run);
    };
    const auto clickMaximize = [&](const ScreenWindow& target, auto&& placed)
    {
        ClickIn(window, target, target.width - kPresetsWindowMaximizeFromRight, kPresetsWindowCaptionY, run);
        return WaitForPlace(window, target.id, loop.run, placed);
    };
    const ScreenWindow midi = shownMIDISettings();
    ASSERT_NE(midi.id, 0u) << "no MIDI settings";
    const auto isMaximized = [&](const ScreenWindow& now)
    { return now.width > midi.width && now.height > midi.height; };
    const auto isRestored = [&](const ScreenWindow& now)
    { return now.width == midi.width && now.height == midi.height; };
    const ScreenWindow maximized = clickMaximize(midi, isMaximized);
    EXPECT_GT(maximized.width, midi.width);
    EXPECT_GT(maximized.height, midi.height);
    const ScreenWindow restored = clickMaximize(maximized, isRestored);
    EXPECT_EQ(restored.width, midi.width);
    EXPECT_EQ(restored.height, midi.height);

    clickMaximize(restored, isMaximized);
    EXPECT_TRUE(editor.Close());
    EXPECT_TRUE(WaitUntilGone(window, midi.id, loop.run)) << "the MIDI settings stay without the editor";
    ASSERT_NO_FATAL_FAILURE(OpenAndShow(editor));
    const ScreenWindow again = shownMIDISettings();
    ASSERT_NE(again.id, 0u) << "no MIDI settings after the editor opened again";
    EXPECT_EQ(again.width, maximized.width) << "not maximized";
    EXPECT_EQ(again.height, maximized.height) << "not maximized";
    const ScreenWindow restoredAgain = clickMaximize(again, isRestored);
    EXPECT_EQ(restoredAgain.width, midi.width);
    EXPECT_EQ(restoredAgain.height, midi.height);
    editor.Close();
}

// Without a window manager too, the plug-in's windows leave the screen when
// the host hides the editor's window and come back when it shows it again.
TEST_F(EditorHostVst3, WindowsLeaveAndComeBackWithTheHostsWindow)
{
    vst3host::EditorSession editor(*instance.plugin, window);
    ASSERT_NO_FATAL_FAILURE(OpenAndShow(editor));
    const auto run = [&] { editor.Run(40ms); };
    const HostLoop loop = Vst3Loop(editor);
    const std::vector<ScreenWindow> before = MappedTopLevelWindows(window);
    ClickAt(window, kWindowButtons[0].x, kWindowButtons[0].y, run);
    const ScreenWindow modulator = WaitForNewWindow(window, before, loop.run);
    ASSERT_NE(modulator.id, 0u) << "no modulator window";
    XUnmapWindow(window.Display(), window.Id());
    EXPECT_TRUE(WaitUntilGone(window, modulator.id, loop.run)) << "stayed on the screen";
    XMapWindow(window.Display(), window.Id());
    EXPECT_TRUE(RunUntil(loop.run, [&] { return Find(window, modulator.id).id != 0; })) << "did not come back";
    editor.Close();
}

// A modulator's, the multiparameter's and the morphing window open again
// after the host closed and reopened the editor, and go with it each time.
TEST_F(EditorHostVst3, WindowsOpenAgainAfterTheHostReopenedTheEditor)
{
    vst3host::EditorSession editor(*instance.plugin, window);
    vst3host::wire::ViewRect reported{};
    ASSERT_EQ(editor.View()->getSize(&reported), vst3host::wire::kOk);
    window.Create(reported.right - reported.left, reported.bottom - reported.top);
    const unsigned topLevelWindows = TopLevelWindowCount(window);
    const auto run = [&] { editor.Run(40ms); };
    const HostLoop loop = Vst3Loop(editor);
    for (const Spot& spot : kWindowButtons)
        for (int cycle = 0; cycle < 2; ++cycle)
        {
            SCOPED_TRACE(cycle);
            ASSERT_NO_FATAL_FAILURE(OpenAndShow(editor));
            const std::vector<ScreenWindow> before = MappedTopLevelWindows(window);
            ClickAt(window, spot.x, spot.y, run);
            EXPECT_NE(WaitForNewWindow(window, before, loop.run).id, 0u) << spot.name << " did not open";
            EXPECT_TRUE(editor.Close());
            WaitForTopLevelWindows(window, topLevelWindows, loop.run);
            EXPECT_EQ(TopLevelWindowCount(window), topLevelWindows) << spot.name << " outlived the editor";
        }
}

// A new user's first editor asks the first-run question in a window of its
// own, with no loop of its own: the host's timers keep firing and the editor
// keeps painting while the question waits, and a click on Yes stores the
// answer.
TEST_F(EditorHostVst3, TheFirstRunQuestionLeavesTheHostsLoopRunningAndTakesItsAnswerByAClick)
{
    UnansweredFirstRun fresh;
    vst3host::EditorSession editor(*instance.plugin, window);
    const auto run = [&](std::chrono::milliseconds duration) { editor.Run(duration); };
    std::string error;
    ASSERT_TRUE(editor.Open(error)) << error;
    const std::vector<unsigned long> before = window.ShownTopLevelWindows();
    ASSERT_TRUE(RunUntil(run, [&] { return NewWindows(window, before).size() == 1; })) << "the question's window";
    const std::vector<unsigned long> question = NewWindows(window, before);
    EXPECT_TRUE(LoopKeepsTurning(run, [&] { return editor.Frame().TimerCallsReturned(); }))
        << "the host's timer fires while it waits";
    EXPECT_EQ(PluginConfiguration().find("PlatformReportEnabled"), std::string::npos) << "not answered yet";

    // The editor paints a host's change meanwhile.
    const x11host::Image idle = SettledScreenshot(window, run);
    ASSERT_TRUE(instance.plugin->Process(nullptr, nullptr, 64, {{kKnobParameter, 0, 0.8}}));
    instance.plugin->Controller()->setParamNormalized(kKnobParameter, 0.8);
    EXPECT_TRUE(RunUntil(run, [&] { return ChangedArea(idle, window.Screenshot()).width > 0; }))
        << "the knob did not move";

    const x11host::Image box = window.ScreenshotOf(question.front());
    ASSERT_GT(box.width, 100);
    const Box yes = MessageBoxButton(box, 0, 2);
    ClickIn(window, question.front(), yes.CenterX(), yes.CenterY(), [&] { editor.Run(30ms); });
    EXPECT_TRUE(RunUntil(run, [&] { return NewWindows(window, before).empty(); }))
        << "the question closes with its answer";
    // The answer is stored when the closed window reports it, which may be a
    // turn of the loop after the window left the screen.
    EXPECT_TRUE(RunUntil(run, [] { return StoresTheYesAnswer(); })) << PluginConfiguration();
    EXPECT_TRUE(editor.Close());
}

// The values of the plug-in's own parameters as the host reads them.
std::map<uint32_t, double> PluginParameterValues(vst3host::wire::EditController& controller)
{
    constexpr int32_t kCanAutomate = 1;
    constexpr int32_t kIsBypass = 1 << 16;
    std::map<uint32_t, double> values;
    for (int32_t i = 0; i < controller.getParameterCount(); ++i)
    {
        vst3host::wire::ParameterInfo info{};
        if (controller.getParameterInfo(i, info) == vst3host::wire::kOk && (info.flags & kCanAutomate) &&
            !(info.flags & kIsBypass))
            values[info.id] = controller.getParamNormalized(info.id);
    }
    return values;
}

std::map<uint32_t, double> ChangedValues(const std::map<uint32_t, double>& before,
                                         const std::map<uint32_t, double>& after)
{
    std::map<uint32_t, double> changed;
    for (const auto& [id, value] : after)
        if (before.at(id) != value)
            changed[id] = value;
    return changed;
}

// A switch of slots tells the host of each parameter whose value changed,
// each in a gesture of its own, and of no other.
TEST_F(EditorHostVst3, ASlotSwitchIsOneGesturePerChangedParameter)
{
    vst3host::EditorSession editor(*instance.plugin, window);
    ASSERT_NO_FATAL_FAILURE(OpenAndShow(editor));
    const auto pump = [&] { editor.Run(30ms); };
    const HostLoop loop = Vst3Loop(editor);
    ASSERT_TRUE(instance.plugin->Process(nullptr, nullptr, 64, {{kKnobParameter, 0, 0.8}}));
    instance.plugin->Controller()->setParamNormalized(kKnobParameter, 0.8);
    EXPECT_TRUE(RunTurns(loop.run, loop.turns, kQuietTurns));
    vst3host::wire::EditController& controller = *instance.plugin->Controller();
    for (const int32_t slot : {kSlotBX, kSlotAX})
    {
        SCOPED_TRACE(slot == kSlotBX ? "to the empty slot B" : "back to A");
        const std::map<uint32_t, double> before = PluginParameterValues(controller);
        instance.host.TakeHandlerCalls();
        Click(window, slot, kSlotY, pump);
        using Kind = vst3host::HandlerCall::Kind;
        const std::vector<vst3host::HandlerCall> calls = CallsOnceGesturesEnd(
            loop, [&] { return instance.host.TakeHandlerCalls(); }, Kind::BeginEdit, Kind::EndEdit,
            [&] { return ChangedValues(before, PluginParameterValues(controller)).count(kKnobParameter) == 1; });
        const std::map<uint32_t, double> changed = ChangedValues(before, PluginParameterValues(controller));
        EXPECT_EQ(changed.count(kKnobParameter), 1u) << "the slot did not switch";
        EXPECT_LT(changed.size(), before.size() / 4);
        EXPECT_EQ(ExpectOneGesturePerEdit(calls, Kind::BeginEdit, Kind::PerformEdit, Kind::EndEdit,
                                          &vst3host::HandlerCall::id),
                  changed);
    }
    editor.Close();
}

// The presets bar's previous, next and random buttons each load a preset
// (of the two in the store), telling the host of each parameter whose value
// changed in a gesture of its own, and of no other.
TEST_F(EditorHostVst3, ThePresetsBarLoadsPresetsAsOneGesturePerChangedParameter)
{
    vst3host::Vst3Plugin& plugin = *instance.plugin;
    const auto block = [&](double width) {
        EXPECT_TRUE(plugin.Process(nullptr, nullptr, 256, {{kKnobParameter, 0, width}}));
    };
    const auto settingsWith = [&](double width)
    {
        block(width);
        const std::optional<std::vector<uint8_t>> state = plugin.GetState();
        return state ? program_change_store::Inflate(*state) : std::string();
    };
    const std::string first = settingsWith(0.25);
    const std::string second = settingsWith(0.75);
    ASSERT_FALSE(second.empty());
    const ProgramStoreFile store(RootFolderStore(first, second));
    ASSERT_TRUE(store.Written());

    vst3host::EditorSession editor(plugin, window);
    ASSERT_NO_FATAL_FAILURE(OpenAndShow(editor));
    const HostLoop loop = Vst3Loop(editor);
    vst3host::wire::EditController& controller = *plugin.Controller();
    for (const Spot& spot : kPresetsBarButtons)
    {
        SCOPED_TRACE(spot.name);
        // A width neither preset has: any preset loaded changes it.
        block(0.5);
        controller.setParamNormalized(kKnobParameter, 0.5);
        EXPECT_TRUE(RunTurns(loop.run, loop.turns, kQuietTurns));
        const std::map<uint32_t, double> before = PluginParameterValues(controller);
        instance.host.TakeHandlerCalls();
        Click(window, spot.x, spot.y, [&] { editor.Run(30ms); });
        using Kind = vst3host::HandlerCall::Kind;
        const std::vector<vst3host::HandlerCall> calls = CallsOnceGesturesEnd(
            loop, [&] { return instance.host.TakeHandlerCalls(); }, Kind::BeginEdit, Kind::EndEdit,
            [&] { return ChangedValues(before, PluginParameterValues(controller)).count(kKnobParameter) == 1; });
        const std::map<uint32_t, double> changed = ChangedValues(before, PluginParameterValues(controller));
        EXPECT_EQ(changed.count(kKnobParameter), 1u) << "no preset loaded";
        EXPECT_EQ(ExpectOneGesturePerEdit(calls, Kind::BeginEdit, Kind::PerformEdit, Kind::EndEdit,
                                          &vst3host::HandlerCall::id),
                  changed);
    }
    EXPECT_TRUE(editor.Close());
}

// A morph between the slots (slot A's width, B's own), dragged on the
// morphing window's knob: the drag tells the host of each parameter it
// changes in one gesture from the press to the release, each value once, and
// of no parameter it leaves as it was (nor one the host was not given).
TEST_F(EditorHostVst3, AMorphDragIsOneGesturePerChangedParameter)
{
    vst3host::EditorSession editor(*instance.plugin, window);
    ASSERT_NO_FATAL_FAILURE(OpenAndShow(editor));
    const auto pump = [&] { editor.Run(30ms); };
    const HostLoop loop = Vst3Loop(editor);
    vst3host::wire::EditController& controller = *instance.plugin->Controller();
    ASSERT_TRUE(instance.plugin->Process(nullptr, nullptr, 64, {{kKnobParameter, 0, 0.8}}));
    controller.setParamNormalized(kKnobParameter, 0.8);
    EXPECT_TRUE(RunTurns(loop.run, loop.turns, kQuietTurns));
    Click(window, kSlotBX, kSlotY, pump);
    const auto showsSlotA = [&] { return std::fabs(controller.getParamNormalized(kKnobParameter) - 0.8) < 1e-6; };
    ASSERT_TRUE(RunUntil(loop.run, [&] { return !showsSlotA(); })) << "slot B did not show";
    Click(window, kSlotAX, kSlotY, pump);
    ASSERT_TRUE(RunUntil(loop.run, showsSlotA)) << "slot A did not come back";
    const std::vector<ScreenWindow> windows = MappedTopLevelWindows(window);
    ClickAt(window, kWindowButtons[2].x, kWindowButtons[2].y, pump);
    const ScreenWindow morph = WaitForNewWindow(window, windows, loop.run);
    ASSERT_NE(morph.id, 0u) << "no morphing window";

    const std::map<uint32_t, double> before = PluginParameterValues(controller);
    instance.host.TakeHandlerCalls();
    DragIn(window, morph, kMorphKnob[0], kMorphKnob[1], kMorphKnob[0], kMorphKnob[1] - 30, pump);
    RunUntil(loop.run,
             [&] { return ChangedValues(before, PluginParameterValues(controller)).count(kKnobParameter) == 1; });
    // The release ends the gestures, long before a second without a change.
    EXPECT_TRUE(RunTurns(loop.run, loop.turns, kQuietTurns));
    const std::map<uint32_t, double> changed = ChangedValues(before, PluginParameterValues(controller));
    EXPECT_EQ(changed.count(kKnobParameter), 1u) << "the morph changed nothing";
    using Kind = vst3host::HandlerCall::Kind;
    EXPECT_EQ(ExpectOneGesturePerDrag(instance.host.TakeHandlerCalls(), Kind::BeginEdit, Kind::PerformEdit,
                                      Kind::EndEdit, &vst3host::HandlerCall::id, before),
              changed);
    editor.Close();
}

// Places in the windows that the editor's buttons open, from their top left
// corners: the multiparameter's first target's Value bar, and in a
// modulator's window the custom shape's amount and the shape's Harmonics
// mode button.
constexpr int32_t kMultiParameterValue[2] = {688, 371};
constexpr int32_t kCustomShapeAmount[2] = {423, 320};
constexpr int32_t kHarmonicsMode[2] = {51, 630};
constexpr int32_t kNormalMode[2] = {51, 446};

// The parameters whose values differ between two readings, with both values;
// empty when they agree.
std::string ValueDifferences(const std::map<uint32_t, double>& expected, const std::map<uint32_t, double>& got)
{
    std::string text;
    for (const auto& [id, value] : expected)
    {
        const auto found = got.find(id);
        if (found == got.end() || std::fabs(found->second - value) > 1e-6)
            text += std::to_string(id) + ": " + state_round_trip::Number(value) + " against " +
                    (found == got.end() ? std::string("none") : state_round_trip::Number(found->second)) + "\n";
    }
    return text;
}

// What the host heard of edits in a window: each parameter whose value
// moved in a gesture of its own, and every value it heard the plug-in's (a
// group of values goes out whole: the host may hear some it had).
template <class Call, class Kind, class Id>
void ExpectHeardAsHeld(const std::vector<Call>& calls, Kind begin, Kind perform, Kind end, Id Call::*id,
                       const std::map<uint32_t, double>& before, const std::map<uint32_t, double>& after)
{
    const std::map<uint32_t, double> changed = ChangedValues(before, after);
    EXPECT_FALSE(changed.empty()) << "the edit changed nothing";
    const std::map<uint32_t, double> edited = ExpectOneGesturePerDrag(calls, begin, perform, end, id, before);
    for (const auto& [parameter, value] : changed)
        EXPECT_EQ(edited.count(parameter), 1u) << parameter << " changed without the host hearing of it";
    for (const auto& [parameter, value] : edited)
        EXPECT_NEAR(value, after.at(parameter), 1e-6) << parameter << ": the host heard another value";
}

// Values edited in the plug-in's own windows reach the host as edits, one
// gesture per parameter that ends a second of audio later, with the values
// the plug-in holds: the multiparameter's first target's Value, and a
// modulator's custom shape amount before its shape goes to harmonics mode.
// A fresh instance given the saved state then reads every value as the
// plug-in held it.
TEST_F(EditorHostVst3, ValuesEditedInWindowsReachTheHostAndSurviveARestore)
{
    vst3host::Vst3Plugin& plugin = *instance.plugin;
    vst3host::EditorSession editor(plugin, window);
    ASSERT_NO_FATAL_FAILURE(OpenAndShow(editor));
    const auto pump = [&] { editor.Run(30ms); };
    const HostLoop loop = Vst3Loop(editor);
    vst3host::wire::EditController& controller = *plugin.Controller();
    const auto openWindow = [&](const Spot& spot)
    {
        const std::vector<ScreenWindow> before = MappedTopLevelWindows(window);
        ClickAt(window, spot.x, spot.y, pump);
        return WaitForNewWindow(window, before, loop.run);
    };
    using Kind = vst3host::HandlerCall::Kind;
    // A second of audio; what the host heard since it last looked, once
    // every gesture in it has ended.
    const auto second = [&]
    {
        for (int block = 0; block < 200; ++block)
            EXPECT_TRUE(plugin.Process(nullptr, nullptr, 256));
        return CallsOnceGesturesEnd(
            loop, [&] { return instance.host.TakeHandlerCalls(); }, Kind::BeginEdit, Kind::EndEdit,
            [] { return true; });
    };
    // Edits in a window, then a second of audio: what the host heard.
    const auto expectHeard = [&](const char* what, auto&& edit)
    {
        SCOPED_TRACE(what);
        second(); // what opening the window told the host is over
        const std::map<uint32_t, double> before = PluginParameterValues(controller);
        instance.host.TakeHandlerCalls();
        edit();
        RunUntil(loop.run, [&] { return PluginParameterValues(controller) != before; });
        EXPECT_TRUE(RunTurns(loop.run, loop.turns, kQuietTurns)); // the edit's last events
        ExpectHeardAsHeld(second(), Kind::BeginEdit, Kind::PerformEdit, Kind::EndEdit, &vst3host::HandlerCall::id,
                          before, PluginParameterValues(controller));
    };

    const ScreenWindow multiParameter = openWindow(kWindowButtons[1]);
    ASSERT_NE(multiParameter.id, 0u) << "no multiparameter window";
    expectHeard("the multiparameter's window",
                [&]
                {
                    DragIn(window, multiParameter, kMultiParameterValue[0], kMultiParameterValue[1],
                           kMultiParameterValue[0], kMultiParameterValue[1] - 60, pump);
                });
    ClickIn(window, multiParameter, multiParameter.width - kPresetsWindowCloseFromRight, kPresetsWindowCaptionY, pump);
    EXPECT_TRUE(WaitUntilGone(window, multiParameter.id, loop.run)) << "the multiparameter's window stays";

    const ScreenWindow modulator = openWindow(kWindowButtons[0]);
    ASSERT_NE(modulator.id, 0u) << "no modulator window";
    expectHeard("the modulator's window",
                [&]
                {
                    DragIn(window, modulator, kCustomShapeAmount[0], kCustomShapeAmount[1], kCustomShapeAmount[0],
                           kCustomShapeAmount[1] - 60, pump);
                    ClickIn(window, modulator, kHarmonicsMode[0], kHarmonicsMode[1], pump);
                });

    const std::map<uint32_t, double> held = PluginParameterValues(controller);
    const std::optional<std::vector<uint8_t>> state = plugin.GetState();
    ASSERT_TRUE(state.has_value());
    const vst3host::ClassDescription* effect = instance.module->FindClass("Audio Module Class");
    ASSERT_NE(effect, nullptr);
    vst3host::HostContext freshHost;
    std::string error;
    std::unique_ptr<vst3host::Vst3Plugin> fresh = instance.module->Create(*effect, freshHost, error);
    ASSERT_NE(fresh, nullptr) << error;
    ASSERT_TRUE(fresh->SetState(*state));
    EXPECT_EQ(ValueDifferences(held, PluginParameterValues(*fresh->Controller())), "");
    fresh.reset();
    // The shape's editor remembers its mode for the windows of later tests.
    ClickIn(window, modulator, kNormalMode[0], kNormalMode[1], pump);
    EXPECT_TRUE(RunTurns(loop.run, loop.turns, kQuietTurns));
    editor.Close();
}

// Choosing a modulator's target ("Select parameter", from MOD 1's target
// button) runs no loop of its own either: the host's loop keeps turning
// while the selector is open, and a click on a row and on OK retargets the
// modulator (its target button shows the new parameter).
template <class Run, class Turns>
void ExpectTheParameterSelectorLeavesTheLoopRunning(x11host::HostWindow& window, Run&& runFor, Turns&& turns)
{
    // Places in the windows as they are laid out at the editor's size.
    constexpr int32_t kModulator1[2] = {181, 402};    // in the editor
    constexpr int32_t kTargetButton[2] = {1177, 155}; // in "Modulator 1"
    constexpr int32_t kWideningRow[2] = {272, 56};    // in the selector's list
    const auto pump = [&] { runFor(30ms); };
    const std::vector<unsigned long> before = window.ShownTopLevelWindows();
    Click(window, kModulator1[0], kModulator1[1], pump);
    ASSERT_TRUE(RunUntil(runFor, [&] { return NewWindows(window, before).size() == 1; })) << "the modulator's window";
    const std::vector<unsigned long> modulator = NewWindows(window, before);
    const x11host::Image targetBefore =
        SettledScreenshot([&] { return window.ScreenshotOf(modulator.front()); }, runFor);

    const std::vector<unsigned long> withModulator = window.ShownTopLevelWindows();
    ClickIn(window, modulator.front(), kTargetButton[0], kTargetButton[1], pump);
    ASSERT_TRUE(RunUntil(runFor, [&] { return NewWindows(window, withModulator).size() == 1; }))
        << "the selector's window";
    const std::vector<unsigned long> selector = NewWindows(window, withModulator);
    EXPECT_TRUE(LoopKeepsTurning(runFor, turns)) << "the host's loop turns while it is open";

    const x11host::Image shown = SettledScreenshot([&] { return window.ScreenshotOf(selector.front()); }, runFor);
    ASSERT_GT(shown.width, 200);
    ClickIn(window, selector.front(), kWideningRow[0], kWideningRow[1], pump);
    const Box ok = MessageBoxButton(shown, 0, 2);
    ClickIn(window, selector.front(), ok.CenterX(), ok.CenterY(), pump);
    EXPECT_TRUE(RunUntil(runFor, [&] { return NewWindows(window, withModulator).empty(); }))
        << "the selector closes with its answer";
    // The target button shows the new parameter once the window has settled
    // (where the selector was, the window may be repainted a moment later).
    const auto retargeted = [&]
    {
        const Box changed = ChangedArea(
            targetBefore, SettledScreenshot([&] { return window.ScreenshotOf(modulator.front()); }, runFor));
        return changed.width > 0 && changed.left <= kTargetButton[0] &&
               changed.left + changed.width >= kTargetButton[0];
    };
    EXPECT_TRUE(RunUntil(runFor, retargeted)) << "the target button did not change";
}

TEST_F(EditorHostVst3, TheParameterSelectorLeavesTheHostsLoopRunningAndTakesItsChoiceByClicks)
{
    vst3host::EditorSession editor(*instance.plugin, window);
    ASSERT_NO_FATAL_FAILURE(OpenAndShow(editor));
    ExpectTheParameterSelectorLeavesTheLoopRunning(
        window, [&](std::chrono::milliseconds duration) { editor.Run(duration); },
        [&] { return editor.Frame().TimerCallsReturned(); });
    editor.Close();
}

// --- Boxes and dialogs the editor opens from a click -------------------------------

// The editor's preset store in the test's home: presets A and B in the root
// folder, or a folder without the name every folder needs.
constexpr const char* kPresetStoreName = "Solvimbrapresets.xml";
constexpr const char* kStoreWithTwoPresets =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<Solvimbrapresets><preset name=\"Alpha\"/><preset name=\"Beta\"/></Solvimbrapresets>\n";
constexpr const char* kStoreWithANamelessFolder = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                                  "<Solvimbrapresets><Directory/></Solvimbrapresets>\n";

// Writes the store for one test and takes it away afterwards.
class PresetStore
{
public:
    explicit PresetStore(const char* text) : path_(PluginConfigurationPath().parent_path() / kPresetStoreName)
    {
        if (std::FILE* file = std::fopen(path_.c_str(), "w"))
        {
            std::fputs(text, file);
            std::fclose(file);
        }
    }
    ~PresetStore()
    {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    PresetStore(const PresetStore&) = delete;
    PresetStore& operator=(const PresetStore&) = delete;

    std::string Text() const
    {
        std::string text;
        if (std::FILE* file = std::fopen(path_.c_str(), "r"))
        {
            char buffer[512];
            for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
                text.append(buffer, got);
            std::fclose(file);
        }
        return text;
    }

private:
    std::filesystem::path path_;
};

// Places in the presets window at its size (from its top left corner).
constexpr int32_t kFirstPresetRow[2] = {310, 52};
constexpr int32_t kDeletePresetButton[2] = {682, 360};
constexpr int32_t kImportFileButton[2] = {193, 360};
// The file dialog's Cancel button, from its bottom right corner.
constexpr int32_t kFileDialogCancelFromRight[2] = {50, 20};

// Clicks at a place of the host's window or of another top-level one and
// lets the host's loop run; the host's loop must keep turning while the
// window the click opened is shown: no modal loop of the plug-in holds it.
template <class Click>
ScreenWindow OpensWithoutHoldingTheLoop(x11host::HostWindow& window, const HostLoop& loop, Click&& click)
{
    const std::vector<ScreenWindow> before = MappedTopLevelWindows(window);
    click();
    RunUntil(loop.run, [&] { return NewWindow(before, MappedTopLevelWindows(window)).id != 0; });
    EXPECT_TRUE(LoopKeepsTurning(loop.run, loop.turns)) << "the host's loop stopped turning while it is open";
    return NewWindow(before, MappedTopLevelWindows(window));
}

// Opens the presets window from the editor's caption button.
ScreenWindow OpenPresetsWindow(x11host::HostWindow& window, const HostLoop& loop)
{
    const std::vector<ScreenWindow> before = MappedTopLevelWindows(window);
    ClickAt(window, kWindowCaptionButtons[0].x, kWindowCaptionButtons[0].y, [&] { loop.run(40ms); });
    return WaitForNewWindow(window, before, loop.run);
}

// A store the presets window cannot read: its error box shows while the
// host's loop turns, and its Close button closes it.
void ExpectAnErrorBoxLeavesTheLoopRunning(x11host::HostWindow& window, const HostLoop& loop)
{
    PresetStore store(kStoreWithANamelessFolder);
    const auto pump = [&] { loop.run(40ms); };
    const ScreenWindow box = OpensWithoutHoldingTheLoop(
        window, loop, [&] { ClickAt(window, kWindowCaptionButtons[0].x, kWindowCaptionButtons[0].y, pump); });
    ASSERT_NE(box.id, 0u) << "no error box";
    const x11host::Image shown = window.ScreenshotOf(box.id);
    ASSERT_GT(shown.width, 100);
    const Box close = MessageBoxButton(shown, 0, 1);
    ClickIn(window, box, close.CenterX(), close.CenterY(), pump);
    EXPECT_TRUE(WaitUntilGone(window, box.id, loop.run)) << "the error box stays after Close";
}

// Deleting a preset asks first; the host's loop turns while the question
// waits, No keeps the preset and Yes deletes it from the store.
void ExpectThePresetQuestionLeavesTheLoopRunning(x11host::HostWindow& window, const HostLoop& loop)
{
    PresetStore store(kStoreWithTwoPresets);
    const auto pump = [&] { loop.run(40ms); };
    const ScreenWindow presets = OpenPresetsWindow(window, loop);
    ASSERT_NE(presets.id, 0u) << "no presets window";
    for (const bool yes : {false, true})
    {
        SCOPED_TRACE(yes ? "Yes" : "No");
        ClickIn(window, presets, kFirstPresetRow[0], kFirstPresetRow[1], pump);
        const ScreenWindow question = OpensWithoutHoldingTheLoop(
            window, loop, [&] { ClickIn(window, presets, kDeletePresetButton[0], kDeletePresetButton[1], pump); });
        ASSERT_NE(question.id, 0u) << "no question";
        EXPECT_NE(store.Text().find("Alpha"), std::string::npos) << "deleted before the answer";
        const Box answer = MessageBoxButton(window.ScreenshotOf(question.id), yes ? 0 : 1, 2);
        ClickIn(window, question, answer.CenterX(), answer.CenterY(), pump);
        EXPECT_TRUE(WaitUntilGone(window, question.id, loop.run)) << "the question stays after its answer";
        EXPECT_EQ(store.Text().find("Alpha") == std::string::npos, yes) << store.Text();
        EXPECT_NE(store.Text().find("Beta"), std::string::npos) << store.Text();
    }
}

// The presets window's file import opens its file dialog while the host's
// loop turns; Cancel closes it and leaves the presets window.
void ExpectAFileDialogLeavesTheLoopRunning(x11host::HostWindow& window, const HostLoop& loop)
{
    PresetStore store(kStoreWithTwoPresets);
    // The home has no Desktop, Documents and the like: the dialog makes none.
    const auto homeListing = []
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(std::getenv("HOME")))
            names.insert(entry.path().filename().string());
        return names;
    };
    const std::set<std::string> home = homeListing();
    const auto pump = [&] { loop.run(40ms); };
    const ScreenWindow presets = OpenPresetsWindow(window, loop);
    ASSERT_NE(presets.id, 0u) << "no presets window";
    const ScreenWindow dialog = OpensWithoutHoldingTheLoop(
        window, loop, [&] { ClickIn(window, presets, kImportFileButton[0], kImportFileButton[1], pump); });
    ASSERT_NE(dialog.id, 0u) << "no file dialog";
    ClickIn(window, dialog, dialog.width - kFileDialogCancelFromRight[0], dialog.height - kFileDialogCancelFromRight[1],
            pump);
    EXPECT_TRUE(WaitUntilGone(window, dialog.id, loop.run)) << "the file dialog stays after Cancel";
    EXPECT_NE(Find(window, presets.id).id, 0u) << "the presets window went with it";
    EXPECT_EQ(homeListing(), home);
}

// How many threads the process runs.
size_t ThreadCount()
{
    namespace fs = std::filesystem;
    std::error_code error;
    size_t count = 0;
    for (fs::directory_iterator it("/proc/self/task", error), end; !error && it != end; it.increment(error))
        ++count;
    return count;
}

// A store of enough presets that rewriting them, one per turn of the host's
// timer, takes seconds.
std::string StoreWithManyPresets()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Solvimbrapresets>";
    for (int i = 0; i < 400; ++i)
        text += "<preset name=\"preset " + std::to_string(1000 + i) + "\"/>";
    return text + "</Solvimbrapresets>\n";
}

// The preset batch tool (a click on Presets with Ctrl, Alt and Shift held)
// returns from the click with its progress window up, and the host's loop
// turns while it rewrites the presets; its Cancel asks, and Yes ends the run
// in the error box, whose Close closes it. A second run, left going when the
// host closes the editor, leaves no window and no thread behind.
template <class CloseEditor>
void ExpectTheBatchToolLeavesTheLoopRunning(x11host::HostWindow& window, const HostLoop& loop,
                                            CloseEditor&& closeEditor)
{
    const std::string stored = StoreWithManyPresets();
    PresetStore store(stored.c_str());
    const auto pump = [&] { loop.run(40ms); };
    const auto batchClick = [&]
    {
        for (const unsigned long key : {XK_Control_L, XK_Alt_L, XK_Shift_L})
            window.Key(key, true);
        ClickAt(window, kWindowCaptionButtons[0].x, kWindowCaptionButtons[0].y, pump);
        for (const unsigned long key : {XK_Shift_L, XK_Alt_L, XK_Control_L})
            window.Key(key, false);
    };
    const unsigned topLevelWindows = TopLevelWindowCount(window);
    const size_t threads = ThreadCount();
    const ScreenWindow progress = OpensWithoutHoldingTheLoop(window, loop, batchClick);
    ASSERT_NE(progress.id, 0u) << "no progress window";
    EXPECT_EQ(ThreadCount(), threads) << "the run started a thread";
    EXPECT_NE(store.Text(), stored) << "nothing rewritten while the host's loop turned";
    EXPECT_NE(store.Text().find("preset 1399"), std::string::npos) << "done before the user could see it";

    const ScreenWindow question = OpensWithoutHoldingTheLoop(
        window, loop, [&] { ClickIn(window, progress, progress.width / 2, progress.height - 20, pump); });
    ASSERT_NE(question.id, 0u) << "Cancel asked nothing";
    const std::vector<ScreenWindow> asking = MappedTopLevelWindows(window);
    const Box yes = MessageBoxButton(window.ScreenshotOf(question.id), 0, 2);
    ClickIn(window, question, yes.CenterX(), yes.CenterY(), pump);
    EXPECT_TRUE(WaitUntilGone(window, progress.id, loop.run)) << "the progress window stays after the cancel";
    const ScreenWindow error = WaitForNewWindow(window, asking, loop.run);
    ASSERT_NE(error.id, 0u) << "no error box";
    const std::string cancelled = store.Text();
    EXPECT_NE(cancelled.find("preset 1399"), std::string::npos) << "the run went on after the cancel";
    const Box close = MessageBoxButton(window.ScreenshotOf(error.id), 0, 1);
    ClickIn(window, error, close.CenterX(), close.CenterY(), pump);
    EXPECT_TRUE(WaitUntilGone(window, error.id, loop.run)) << "the error box stays after Close";

    ASSERT_NE(OpensWithoutHoldingTheLoop(window, loop, batchClick).id, 0u) << "no second run";
    closeEditor();
    RunUntil(loop.run,
             [&] { return MappedTopLevelWindows(window).empty() && TopLevelWindowCount(window) <= topLevelWindows; });
    EXPECT_TRUE(MappedTopLevelWindows(window).empty()) << "a window stays on the screen";
    EXPECT_LE(TopLevelWindowCount(window), topLevelWindows) << "a window outlived the editor";
    EXPECT_EQ(ThreadCount(), threads) << "a thread outlived the editor";
    const std::string closed = store.Text();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(store.Text(), closed) << "the run went on without the editor";
}

TEST_F(EditorHostVst3, AnErrorBoxLeavesTheHostsLoopRunning)
{
    vst3host::EditorSession editor(*instance.plugin, window);
    ASSERT_NO_FATAL_FAILURE(OpenAndShow(editor));
    ExpectAnErrorBoxLeavesTheLoopRunning(window, Vst3Loop(editor));
    editor.Close();
}

// With two instances' editors open, the box the first one raises (the
// benchmark's results, from Settings ▸ Benchmark, the menu's last row)
// belongs to the first editor, not to the one opened last: it and the
// progress window before it are transient for the first host's window, over
// which a window manager keeps them.
TEST_F(EditorHostVst3, TheBenchmarkOfTheFirstOfTwoEditorsShowsItsResultsOverThatEditor)
{
    Vst3Instance second;
    std::string error;
    ASSERT_TRUE(second.Load(YSOLVIMBRA_VST3_BUNDLE, error)) << error;
    ASSERT_TRUE(second.plugin->Prepare(44100.0, 256));
    x11host::HostWindow secondWindow;
    ASSERT_TRUE(secondWindow.IsOpen());
    vst3host::EditorSession first(*instance.plugin, window);
    vst3host::EditorSession last(*second.plugin, secondWindow);
    vst3host::wire::ViewRect size{};
    ASSERT_EQ(first.View()->getSize(&size), vst3host::wire::kOk);
    window.Create(size.right - size.left, size.bottom - size.top, 0, 0);
    secondWindow.Create(size.right - size.left, size.bottom - size.top, 0, 650);
    ASSERT_TRUE(first.Open(error)) << error;
    ASSERT_TRUE(last.Open(error)) << error;
    const auto runFor = [&](std::chrono::milliseconds duration)
    {
        first.Run(duration / 2);
        last.Run(duration / 2);
    };
    const auto run = [&] { runFor(40ms); };
    runFor(300ms);
    const auto expectOwnedByTheFirst = [&](const ScreenWindow& shown)
    {
        Window owner = 0;
        ASSERT_TRUE(XGetTransientForHint(window.Display(), shown.id, &owner));
        EXPECT_EQ(owner, window.Id()) << "transient for " << owner << ", the last editor's host window is "
                                      << secondWindow.Id();
    };

    std::vector<ScreenWindow> shown = MappedTopLevelWindows(window);
    ClickAt(window, kWindowCaptionButtons[1].x, kWindowCaptionButtons[1].y, run);
    runFor(300ms);
    const ScreenWindow menu = NewWindow(shown, MappedTopLevelWindows(window));
    ASSERT_NE(menu.id, 0u) << "no settings menu";
    const int32_t rows = menu.height / kMenuRowHeight;
    shown = MappedTopLevelWindows(window);
    ClickIn(window, menu, menu.width / 2, (rows - 1) * kMenuRowHeight + kMenuRowHeight / 2, run);
    runFor(300ms);
    const ScreenWindow progress = NewWindow(shown, MappedTopLevelWindows(window));
    ASSERT_NE(progress.id, 0u) << "no progress window";
    SCOPED_TRACE("the progress window");
    expectOwnedByTheFirst(progress);
    // The run ends by itself; a loaded machine takes a while.
    for (int slice = 0; slice < 1200 && Find(window, progress.id).id != 0; ++slice)
        runFor(50ms);
    ASSERT_EQ(Find(window, progress.id).id, 0u) << "the benchmark did not end";
    ASSERT_TRUE(RunUntil(runFor, [&] { return NewWindow(shown, MappedTopLevelWindows(window)).id != 0; }));
    SCOPED_TRACE("the results box");
    expectOwnedByTheFirst(NewWindow(shown, MappedTopLevelWindows(window)));
    first.Close();
    last.Close();
    runFor(50ms);
    second.plugin->Unprepare();
}

TEST_F(EditorHostVst3, APresetQuestionLeavesTheHostsLoopRunningAndItsAnswerIsCarriedOut)
{
    vst3host::EditorSession editor(*instance.plugin, window);
    ASSERT_NO_FATAL_FAILURE(OpenAndShow(editor));
    ExpectThePresetQuestionLeavesTheLoopRunning(window, Vst3Loop(editor));
    editor.Close();
}

TEST_F(EditorHostVst3, AFileDialogLeavesTheHostsLoopRunningAndCancelClosesIt)
{
    vst3host::EditorSession editor(*instance.plugin, window);
    ASSERT_NO_FATAL_FAILURE(OpenAndShow(editor));
    ExpectAFileDialogLeavesTheLoopRunning(window, Vst3Loop(editor));
    editor.Close();
}

TEST_F(EditorHostVst3, ThePresetBatchToolLeavesTheHostsLoopRunningAndGoesWithTheEditor)
{
    vst3host::EditorSession editor(*instance.plugin, window);
    ASSERT_NO_FATAL_FAILURE(OpenAndShow(editor));
    ExpectTheBatchToolLeavesTheLoopRunning(window, Vst3Loop(editor), [&] { EXPECT_TRUE(editor.Close()); });
}

// --- VST 2 ----------------------------------------------------------------------------

// Opens the editor in the window, which is first made at the editor's size
// when it does not exist yet; false when the editor has no size or does not
// open.
bool OpenVst2Editor(vst2host::Vst2Plugin& plugin, x11host::HostWindow& window)
{
    const auto size = plugin.EditorSize();
    if (!size || size->first <= 0 || size->second <= 0)
        return false;
    if (window.Id() == 0)
        window.Create(size->first, size->second);
    return plugin.OpenEditor(window.Id());
}

class EditorHostVst2 : public EditorHost
{
protected:
    void SetUp() override
    {
        EditorHost::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(window.IsOpen()) << x11host::DisplayFailure();
        std::string error;
        plugin = vst2host::Vst2Plugin::Load(YSOLVIMBRA_VST2_MODULE, error);
        ASSERT_TRUE(plugin) << error;
        plugin->Prepare(44100.0f, 256);
    }
    void TearDown() override
    {
        plugin.reset();
        EditorHost::TearDown();
    }
    void Idle(std::chrono::milliseconds duration) { host_loop::IdleVst2Editor(*plugin, window, duration, idleCalls); }
    HostLoop Loop() { return Vst2Loop(*plugin, window, idleCalls); }
    bool Open() { return OpenVst2Editor(*plugin, window); }
    // Opens the editor and waits until it shows.
    void OpenAndShow()
    {
        ASSERT_TRUE(Open());
        ASSERT_TRUE(EditorShown(window, Loop().run)) << "the editor never showed";
    }

    std::unique_ptr<vst2host::Vst2Plugin> plugin;
    x11host::HostWindow window;
    size_t idleCalls = 0;
};

TEST_F(EditorHostVst2, OpensAtTheReportedSizeAndShowsWhatTheVst3EditorShows)
{
    const auto size = plugin->EditorSize();
    ASSERT_TRUE(size);
    window.Create(size->first, size->second);
    const unsigned topLevelWindows = TopLevelWindowCount(window);
    ASSERT_TRUE(Open());
    int32_t width = 0;
    int32_t height = 0;
    window.GetSize(width, height);
    EXPECT_EQ(width, size->first);
    EXPECT_EQ(height, size->second);
    const HostLoop loop = Loop();
    const x11host::Image vst2 = SettledScreenshot(window, loop.run);
    plugin->CloseEditor();
    WaitForTopLevelWindows(window, topLevelWindows, loop.run);
    EXPECT_EQ(TopLevelWindowCount(window), topLevelWindows) << "a closed editor leaves no window of its own";

    Vst3Instance vst3;
    std::string error;
    ASSERT_TRUE(vst3.Load(YSOLVIMBRA_VST3_BUNDLE, error)) << error;
    x11host::HostWindow vst3Window;
    vst3host::EditorSession editor(*vst3.plugin, vst3Window);
    ASSERT_TRUE(editor.Open(error)) << error;
    ExpectShowsTheHeadlessEditor(vst2);
    EXPECT_EQ(
        PixelsOffAfterSettling(vst3Window, vst2, [&](std::chrono::milliseconds duration) { editor.Run(duration); }),
        0u);
    editor.Close();
}

TEST_F(EditorHostVst2, HostChangesMoveTheKnobAndDragsAutomateIt)
{
    ASSERT_TRUE(Open());
    const HostLoop loop = Loop();
    const x11host::Image before = SettledScreenshot(window, loop.run);
    plugin->SetParameter(kKnobParameter, 0.8f);
    RunUntil(loop.run, [&] { return ChangedArea(before, window.Screenshot()).width > 0; });
    const Box knob = ChangedArea(before, SettledScreenshot(window, loop.run));
    ASSERT_GT(knob.width, 0) << "the knob did not move";

    plugin->TakeEdits();
    std::vector<vst2host::EditCall> edits;
    int32_t dragX = -1;
    int32_t dragY = -1;
    ASSERT_TRUE(DragOnRow(
        knob,
        [&](int32_t x, int32_t y)
        {
            window.Drag(x, y, x, y + 40, [&] { Idle(30ms); });
            dragX = x;
            dragY = y;
        },
        [&] { return DragEdited(loop, edits, vst2host::EditCall::Kind::End, [&] { return plugin->TakeEdits(); }); }))
        << "no drag reached a parameter";
    // The gesture ends as the drag ends, with no audio running.
    ASSERT_GE(edits.size(), 3u);
    EXPECT_EQ(edits.front().kind, vst2host::EditCall::Kind::Begin);
    EXPECT_EQ(edits.front().index, kKnobParameter);
    EXPECT_EQ(edits.back().kind, vst2host::EditCall::Kind::End);
    EXPECT_EQ(edits.back().index, kKnobParameter);
    for (size_t i = 1; i + 1 < edits.size(); ++i)
    {
        EXPECT_EQ(edits[i].kind, vst2host::EditCall::Kind::Perform);
        EXPECT_EQ(edits[i].index, kKnobParameter);
    }
    ExpectEachValueOnce(edits, vst2host::EditCall::Kind::Perform);
    const float last = edits[edits.size() - 2].value;
    EXPECT_LT(last, 0.8f);
    EXPECT_FLOAT_EQ(plugin->GetParameter(kKnobParameter), last);

    // Step by step where the drag edited: the gesture begins at the press.
    using Kind = vst2host::EditCall::Kind;
    const double stepped = ExpectOneEditPerStep(
        DragStepByStep(window, dragX, dragY, 5, loop, [&] { return plugin->TakeEdits(); }), Kind::Begin, Kind::Perform,
        Kind::End, &vst2host::EditCall::index, &vst2host::EditCall::value, kKnobParameter);
    EXPECT_FLOAT_EQ(plugin->GetParameter(kKnobParameter), float(stepped));
    // A second of audio later nothing more reaches the host.
    std::vector<float> left(256), right(256);
    float* outputs[2] = {left.data(), right.data()};
    for (int block = 0; block < 180; ++block)
        plugin->Process(nullptr, outputs, 256);
    EXPECT_TRUE(RunTurns(loop.run, loop.turns, kQuietTurns));
    EXPECT_TRUE(plugin->TakeEdits().empty());
    plugin->CloseEditor();
}

// The same program change under VST 2, with the editor open: the preset
// loads on the host's idle calls.
TEST_F(EditorHostVst2, AProgramChangeInABlockSelectsAPresetWithTheEditorOpen)
{
    const auto settingsWith = [&](float width)
    {
        plugin->SetParameter(kKnobParameter, width);
        return program_change_store::WithProgramChange(program_change_store::Inflate(plugin->GetChunk()));
    };
    const std::string first = settingsWith(0.25f);
    const std::string second = settingsWith(0.75f);
    const std::string start = settingsWith(0.5f);
    ASSERT_FALSE(start.empty());
    const ProgramStoreFile store(first, second);
    ASSERT_TRUE(store.Written());
    ASSERT_EQ(plugin->SetChunk(program_change_store::Deflate(start)), 1);

    ASSERT_NO_FATAL_FAILURE(OpenAndShow());
    const auto program = [&](uint8_t number, float width)
    {
        std::vector<float> left(256), right(256);
        float* outputs[] = {left.data(), right.data()};
        vst2host::wire::MidiEvent change{};
        change.type = 1;
        change.byteSize = sizeof(vst2host::wire::MidiEvent);
        change.deltaFrames = 10;
        change.midiData[0] = 0xC0;
        change.midiData[1] = number;
        plugin->Process(nullptr, outputs, 256, {change});
        RunUntil(Loop().run, [&] { return std::fabs(plugin->GetParameter(kKnobParameter) - width) < 1e-6f; });
        return plugin->GetParameter(kKnobParameter);
    };
    EXPECT_FLOAT_EQ(program(1, 0.75f), 0.75f);
    EXPECT_FLOAT_EQ(program(0, 0.25f), 0.25f);
    plugin->CloseEditor();
}

// The host's state round trip of every parameter with the VST 2 editor open:
// the host's idle calls run the editor after the values are set and after
// the restore.
TEST_F(EditorHostVst2, EveryParameterSurvivesARoundTripWithTheEditorOpen)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndShow());
    std::vector<state_round_trip::Parameter> parameters;
    for (int32_t i = 0; i < plugin->Effect().numParams; ++i)
    {
        const std::optional<vst2host::wire::ParameterProperties> properties = plugin->ParameterProperties(i);
        parameters.push_back({uint32_t(i), properties ? properties->label : std::to_string(i), false});
    }
    ASSERT_GT(parameters.size(), 500u);
    vst2host::Vst2Plugin& host = *plugin;
    const state_round_trip::HostSide side{
        [&host](uint32_t index, double value) { host.SetParameter(int32_t(index), float(value)); },
        [&host](uint32_t index) { return double(host.GetParameter(int32_t(index))); },
        [&host] { return host.GetChunk(); },
        [&host](const std::vector<uint8_t>& chunk) { return host.SetChunk(chunk) == 1; },
        {},
        [loop = Loop()] { RunTurns(loop.run, loop.turns, kQuietTurns); }};
    for (uint32_t seed : {2u, 9u})
        state_round_trip::RoundTrip(side, parameters, seed);
    plugin->CloseEditor();
}

// The same under VST 2: each effEditIdle returns while the question waits.
TEST_F(EditorHostVst2, TheFirstRunQuestionLeavesTheHostsLoopRunningAndTakesItsAnswerByAClick)
{
    UnansweredFirstRun fresh;
    const auto size = plugin->EditorSize();
    ASSERT_TRUE(size);
    window.Create(size->first, size->second);
    const std::vector<unsigned long> before = window.ShownTopLevelWindows();
    ASSERT_TRUE(Open());
    const HostLoop loop = Loop();
    ASSERT_TRUE(RunUntil(loop.run, [&] { return NewWindows(window, before).size() == 1; })) << "the question's window";
    const std::vector<unsigned long> question = NewWindows(window, before);
    EXPECT_TRUE(LoopKeepsTurning(loop.run, loop.turns)) << "effEditIdle returns while it waits";
    EXPECT_EQ(PluginConfiguration().find("PlatformReportEnabled"), std::string::npos) << "not answered yet";

    const x11host::Image quiet = SettledScreenshot(window, loop.run);
    plugin->SetParameter(kKnobParameter, 0.8f);
    EXPECT_TRUE(RunUntil(loop.run, [&] { return ChangedArea(quiet, window.Screenshot()).width > 0; }))
        << "the knob did not move";

    const x11host::Image box = window.ScreenshotOf(question.front());
    ASSERT_GT(box.width, 100);
    const Box yes = MessageBoxButton(box, 0, 2);
    ClickIn(window, question.front(), yes.CenterX(), yes.CenterY(), [&] { Idle(30ms); });
    EXPECT_TRUE(RunUntil(loop.run, [&] { return NewWindows(window, before).empty(); }))
        << "the question closes with its answer";
    // The answer is stored when the closed window reports it, which may be a
    // turn of the loop after the window left the screen.
    EXPECT_TRUE(RunUntil(loop.run, [] { return StoresTheYesAnswer(); })) << PluginConfiguration();
    plugin->CloseEditor();
}

TEST_F(EditorHostVst2, ASlotSwitchIsOneGesturePerChangedParameter)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndShow());
    const HostLoop loop = Loop();
    plugin->SetParameter(kKnobParameter, 0.8f);
    EXPECT_TRUE(RunTurns(loop.run, loop.turns, kQuietTurns));
    const auto values = [&]
    {
        std::map<uint32_t, double> read;
        for (int32_t i = 0; i < plugin->Effect().numParams; ++i)
            read[uint32_t(i)] = plugin->GetParameter(i);
        return read;
    };
    for (const int32_t slot : {kSlotBX, kSlotAX})
    {
        SCOPED_TRACE(slot == kSlotBX ? "to the empty slot B" : "back to A");
        const std::map<uint32_t, double> before = values();
        plugin->TakeEdits();
        Click(window, slot, kSlotY, [&] { Idle(30ms); });
        using Kind = vst2host::EditCall::Kind;
        const std::vector<vst2host::EditCall> edits = CallsOnceGesturesEnd(
            loop, [&] { return plugin->TakeEdits(); }, Kind::Begin, Kind::End,
            [&] { return ChangedValues(before, values()).count(kKnobParameter) == 1; });
        const std::map<uint32_t, double> changed = ChangedValues(before, values());
        EXPECT_EQ(changed.count(kKnobParameter), 1u) << "the slot did not switch";
        EXPECT_LT(changed.size(), before.size() / 4);
        EXPECT_EQ(ExpectOneGesturePerEdit(edits, Kind::Begin, Kind::Perform, Kind::End, &vst2host::EditCall::index),
                  changed);
    }
    plugin->CloseEditor();
}

TEST_F(EditorHostVst2, AMorphDragIsOneGesturePerChangedParameter)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndShow());
    const auto pump = [&] { Idle(30ms); };
    const HostLoop loop = Loop();
    plugin->SetParameter(kKnobParameter, 0.8f);
    EXPECT_TRUE(RunTurns(loop.run, loop.turns, kQuietTurns));
    Click(window, kSlotBX, kSlotY, pump);
    const auto showsSlotA = [&] { return std::fabs(plugin->GetParameter(kKnobParameter) - 0.8f) < 1e-6f; };
    ASSERT_TRUE(RunUntil(loop.run, [&] { return !showsSlotA(); })) << "slot B did not show";
    Click(window, kSlotAX, kSlotY, pump);
    ASSERT_TRUE(RunUntil(loop.run, showsSlotA)) << "slot A did not come back";
    const std::vector<ScreenWindow> windows = MappedTopLevelWindows(window);
    ClickAt(window, kWindowButtons[2].x, kWindowButtons[2].y, pump);
    const ScreenWindow morph = WaitForNewWindow(window, windows, loop.run);
    ASSERT_NE(morph.id, 0u) << "no morphing window";
    const auto values = [&]
    {
        std::map<uint32_t, double> read;
        for (int32_t i = 0; i < plugin->Effect().numParams; ++i)
            read[uint32_t(i)] = plugin->GetParameter(i);
        return read;
    };

    const std::map<uint32_t, double> before = values();
    plugin->TakeEdits();
    DragIn(window, morph, kMorphKnob[0], kMorphKnob[1], kMorphKnob[0], kMorphKnob[1] - 30, pump);
    RunUntil(loop.run, [&] { return ChangedValues(before, values()).count(kKnobParameter) == 1; });
    // The release ends the gestures, long before a second without a change.
    EXPECT_TRUE(RunTurns(loop.run, loop.turns, kQuietTurns));
    const std::map<uint32_t, double> changed = ChangedValues(before, values());
    EXPECT_EQ(changed.count(kKnobParameter), 1u) << "the morph changed nothing";
    using Kind = vst2host::EditCall::Kind;
    EXPECT_EQ(ExpectOneGesturePerDrag(plugin->TakeEdits(), Kind::Begin, Kind::Perform, Kind::End,
                                      &vst2host::EditCall::index, before),
              changed);
    plugin->CloseEditor();
}

// The same through the VST 2 entry (see the VST 3 test).
TEST_F(EditorHostVst2, ValuesEditedInWindowsReachTheHostAndSurviveARestore)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndShow());
    const auto pump = [&] { Idle(30ms); };
    const HostLoop loop = Loop();
    const auto values = [](vst2host::Vst2Plugin& instance)
    {
        std::map<uint32_t, double> read;
        for (int32_t i = 0; i < instance.Effect().numParams; ++i)
            read[uint32_t(i)] = instance.GetParameter(i);
        return read;
    };
    const auto openWindow = [&](const Spot& spot)
    {
        const std::vector<ScreenWindow> before = MappedTopLevelWindows(window);
        ClickAt(window, spot.x, spot.y, pump);
        return WaitForNewWindow(window, before, loop.run);
    };
    std::vector<float> left(256), right(256);
    float* outputs[] = {left.data(), right.data()};
    using Kind = vst2host::EditCall::Kind;
    // A second of audio; what the host heard since it last looked, once
    // every gesture in it has ended.
    const auto second = [&]
    {
        for (int block = 0; block < 200; ++block)
            plugin->Process(nullptr, outputs, 256);
        return CallsOnceGesturesEnd(
            loop, [&] { return plugin->TakeEdits(); }, Kind::Begin, Kind::End, [] { return true; });
    };
    const auto expectHeard = [&](const char* what, auto&& edit)
    {
        SCOPED_TRACE(what);
        second(); // what opening the window told the host is over
        const std::map<uint32_t, double> before = values(*plugin);
        plugin->TakeEdits();
        edit();
        RunUntil(loop.run, [&] { return values(*plugin) != before; });
        EXPECT_TRUE(RunTurns(loop.run, loop.turns, kQuietTurns)); // the edit's last events
        ExpectHeardAsHeld(second(), Kind::Begin, Kind::Perform, Kind::End, &vst2host::EditCall::index, before,
                          values(*plugin));
    };

    const ScreenWindow multiParameter = openWindow(kWindowButtons[1]);
    ASSERT_NE(multiParameter.id, 0u) << "no multiparameter window";
    expectHeard("the multiparameter's window",
                [&]
                {
                    DragIn(window, multiParameter, kMultiParameterValue[0], kMultiParameterValue[1],
                           kMultiParameterValue[0], kMultiParameterValue[1] - 60, pump);
                });
    ClickIn(window, multiParameter, multiParameter.width - kPresetsWindowCloseFromRight, kPresetsWindowCaptionY, pump);
    EXPECT_TRUE(WaitUntilGone(window, multiParameter.id, loop.run)) << "the multiparameter's window stays";

    const ScreenWindow modulator = openWindow(kWindowButtons[0]);
    ASSERT_NE(modulator.id, 0u) << "no modulator window";
    expectHeard("the modulator's window",
                [&]
                {
                    DragIn(window, modulator, kCustomShapeAmount[0], kCustomShapeAmount[1], kCustomShapeAmount[0],
                           kCustomShapeAmount[1] - 60, pump);
                    ClickIn(window, modulator, kHarmonicsMode[0], kHarmonicsMode[1], pump);
                });

    std::string error;
    std::unique_ptr<vst2host::Vst2Plugin> fresh = vst2host::Vst2Plugin::Load(YSOLVIMBRA_VST2_MODULE, error);
    ASSERT_NE(fresh, nullptr) << error;
    ASSERT_EQ(fresh->SetChunk(plugin->GetChunk()), 1);
    EXPECT_EQ(ValueDifferences(values(*plugin), values(*fresh)), "");
    fresh.reset();
    ClickIn(window, modulator, kNormalMode[0], kNormalMode[1], pump); // as the VST 3 test
    EXPECT_TRUE(RunTurns(loop.run, loop.turns, kQuietTurns));
    plugin->CloseEditor();
}

TEST_F(EditorHostVst2, AHundredOpenCloseCyclesShowTheSameEditor)
{
    CycleResources resources;
    for (int cycle = 0; cycle < 100; ++cycle)
    {
        std::string error;
        auto other = vst2host::Vst2Plugin::Load(YSOLVIMBRA_VST2_MODULE, error);
        ASSERT_TRUE(other) << error;
        x11host::HostWindow hostWindow;
        ASSERT_TRUE(hostWindow.IsOpen()) << x11host::DisplayFailure();
        x11host::Image first;
        for (int round = 0; round < 2; ++round)
        {
            ASSERT_TRUE(other->EditorSize()) << "cycle " << cycle;
            ASSERT_TRUE(OpenVst2Editor(*other, hostWindow)) << "cycle " << cycle;
            size_t idleCalls = 0;
            const auto idle = Vst2Loop(*other, hostWindow, idleCalls).run;
            if (round == 0)
                first = SettledScreenshot(hostWindow, idle);
            else
                EXPECT_EQ(PixelsOffAfterSettling(hostWindow, first, idle), 0u) << "cycle " << cycle;
            other->CloseEditor();
        }
        if (cycle % 25 == 0 || cycle == 99)
            ExpectShowsTheHeadlessEditor(first);
        resources.AfterCycle(cycle);
    }
    resources.ExpectNoGrowth();
}

// The same under VST 2: each effEditIdle returns while the selector waits.
TEST_F(EditorHostVst2, TheParameterSelectorLeavesTheHostsLoopRunningAndTakesItsChoiceByClicks)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndShow());
    const HostLoop loop = Loop();
    ExpectTheParameterSelectorLeavesTheLoopRunning(window, loop.run, loop.turns);
    plugin->CloseEditor();
}

// The VST 2 editor's Presets caption button, a modulator's, the
// multiparameter's and the morphing button open their windows also after the
// host closed and reopened the editor, and the windows go with the editor.
TEST_F(EditorHostVst2, ButtonsOpenTheirWindowsAfterAReopenAndTheWindowsGoWithTheEditor)
{
    const auto size = plugin->EditorSize();
    ASSERT_TRUE(size);
    window.Create(size->first, size->second);
    const unsigned topLevelWindows = TopLevelWindowCount(window);
    const auto run = [&] { Idle(40ms); };
    const HostLoop loop = Loop();
    for (const Spot& spot : {kWindowCaptionButtons[0], kWindowButtons[0], kWindowButtons[1], kWindowButtons[2]})
        for (int cycle = 0; cycle < 2; ++cycle)
        {
            SCOPED_TRACE(cycle);
            ASSERT_NO_FATAL_FAILURE(OpenAndShow());
            const std::vector<ScreenWindow> before = MappedTopLevelWindows(window);
            ClickAt(window, spot.x, spot.y, run);
            EXPECT_NE(WaitForNewWindow(window, before, loop.run).id, 0u) << spot.name << " did not open";
            plugin->CloseEditor();
            WaitForTopLevelWindows(window, topLevelWindows, loop.run);
            EXPECT_EQ(TopLevelWindowCount(window), topLevelWindows) << spot.name << " outlived the editor";
        }
}

TEST_F(EditorHostVst2, EveryHelpButtonShowsItsHelpInAWindow)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndShow());
    ExpectEveryHelpButtonShowsItsHelp(window, [&](std::chrono::milliseconds duration) { Idle(duration); });
    plugin->CloseEditor();
}

TEST_F(EditorHostVst2, ComputeOptimalOutputGainShowsItsProgressAndSetsTheGain)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndShow());
    vst2host::Vst2Plugin& host = *plugin;
    ExpectTheOptimalGainIsMeasuredAndSet(
        window, [&](std::chrono::milliseconds duration) { Idle(duration); },
        [&] { StreamATone([&](const float* const* in, float* const* out, int32_t n) { host.Process(in, out, n); }); },
        [&]
        {
            std::vector<float> values;
            for (int32_t i = 0; i < host.Effect().numParams; ++i)
                values.push_back(host.GetParameter(i));
            return values;
        });
    plugin->CloseEditor();
}

// The VST 2 editor's caption: Presets, Settings and ? open their window or
// menu, which goes with the editor; Random gives the parameters new values
// as the host hears; the presets window's and a modulator's window's own
// captions work as under VST 3.
TEST_F(EditorHostVst2, CaptionButtonsOpenTheirWindowsAndRandomChangesTheParameters)
{
    const auto size = plugin->EditorSize();
    ASSERT_TRUE(size);
    window.Create(size->first, size->second);
    const unsigned topLevelWindows = TopLevelWindowCount(window);
    const auto run = [&] { Idle(40ms); };
    const HostLoop loop = Loop();
    for (const Spot& spot : kWindowCaptionButtons)
    {
        SCOPED_TRACE(spot.name);
        ASSERT_NO_FATAL_FAILURE(OpenAndShow());
        const std::vector<ScreenWindow> before = MappedTopLevelWindows(window);
        ClickAt(window, spot.x, spot.y, run);
        EXPECT_NE(WaitForNewWindow(window, before, loop.run).id, 0u) << "nothing opened";
        plugin->CloseEditor();
        WaitForTopLevelWindows(window, topLevelWindows, loop.run);
        EXPECT_EQ(TopLevelWindowCount(window), topLevelWindows) << "a window outlived the editor";
    }

    // Before Random, which gives the modulator other settings and so
    // another layout.
    ASSERT_NO_FATAL_FAILURE(OpenAndShow());
    ExpectAModulatorWindowsCaptionButtonsWork(window, [&](std::chrono::milliseconds duration) { Idle(duration); });
    ExpectThePresetsWindowsCaptionButtonsWork(window, [&](std::chrono::milliseconds duration) { Idle(duration); });
    plugin->CloseEditor();
    WaitForTopLevelWindows(window, topLevelWindows, loop.run);
    EXPECT_EQ(TopLevelWindowCount(window), topLevelWindows) << "a window outlived the editor";

    ASSERT_NO_FATAL_FAILURE(OpenAndShow());
    const auto values = [&]
    {
        std::vector<float> read;
        for (int32_t i = 0; i < plugin->Effect().numParams; ++i)
            read.push_back(plugin->GetParameter(i));
        return read;
    };
    const std::vector<float> before = values();
    plugin->TakeEdits();
    ClickAt(window, kRandomButton.x, kRandomButton.y, run);
    std::vector<vst2host::EditCall> edits;
    RunUntil(loop.run,
             [&]
             {
                 for (const vst2host::EditCall& edit : plugin->TakeEdits())
                     edits.push_back(edit);
                 return values() != before && !edits.empty();
             });
    EXPECT_NE(values(), before);
    EXPECT_FALSE(edits.empty()) << "the host heard of no change";
    plugin->CloseEditor();
}

// The same presets bar under VST 2: each preset it loads is one gesture per
// changed parameter.
TEST_F(EditorHostVst2, ThePresetsBarLoadsPresetsAsOneGesturePerChangedParameter)
{
    const auto settingsWith = [&](float width)
    {
        plugin->SetParameter(kKnobParameter, width);
        return program_change_store::Inflate(plugin->GetChunk());
    };
    const std::string first = settingsWith(0.25f);
    const std::string second = settingsWith(0.75f);
    ASSERT_FALSE(second.empty());
    const ProgramStoreFile store(RootFolderStore(first, second));
    ASSERT_TRUE(store.Written());

    ASSERT_NO_FATAL_FAILURE(OpenAndShow());
    const HostLoop loop = Loop();
    const auto values = [&]
    {
        std::map<uint32_t, double> read;
        for (int32_t i = 0; i < plugin->Effect().numParams; ++i)
            read[uint32_t(i)] = plugin->GetParameter(i);
        return read;
    };
    for (const Spot& spot : kPresetsBarButtons)
    {
        SCOPED_TRACE(spot.name);
        plugin->SetParameter(kKnobParameter, 0.5f);
        EXPECT_TRUE(RunTurns(loop.run, loop.turns, kQuietTurns));
        const std::map<uint32_t, double> before = values();
        plugin->TakeEdits();
        Click(window, spot.x, spot.y, [&] { Idle(30ms); });
        using Kind = vst2host::EditCall::Kind;
        const std::vector<vst2host::EditCall> edits = CallsOnceGesturesEnd(
            loop, [&] { return plugin->TakeEdits(); }, Kind::Begin, Kind::End,
            [&] { return ChangedValues(before, values()).count(kKnobParameter) == 1; });
        const std::map<uint32_t, double> changed = ChangedValues(before, values());
        EXPECT_EQ(changed.count(kKnobParameter), 1u) << "no preset loaded";
        EXPECT_EQ(ExpectOneGesturePerEdit(edits, Kind::Begin, Kind::Perform, Kind::End, &vst2host::EditCall::index),
                  changed);
    }
    plugin->CloseEditor();
}

// A host that packs the editor's window into a socket as tall as the screen
// (as Ardour does with a VST 2) and then sizes the plug-in's own window to
// the socket too: the editor keeps the size it reported, asks for no other,
// and effEditGetRect keeps giving it.
TEST_F(EditorHostVst2, AHostsTallSocketLeavesTheEditorAtItsOwnSize)
{
    const auto size = plugin->EditorSize();
    ASSERT_TRUE(size);
    std::vector<std::pair<int32_t, int32_t>> asked;
    plugin->OnSizeWindow(
        [&](int32_t width, int32_t height)
        {
            asked.emplace_back(width, height);
            return true;
        });
    ASSERT_NO_FATAL_FAILURE(OpenAndShow());
    const HostLoop loop = Loop();
    window.Resize(size->first, size->second + 783);
    EXPECT_TRUE(RunTurns(loop.run, loop.turns, kQuietTurns));
    EXPECT_EQ(x11host::EmbeddedWindowSize(window), *size);
    EXPECT_EQ(plugin->EditorSize(), size);

    unsigned long child = 0;
    x11host::EmbeddedWindowSize(window, &child);
    ASSERT_NE(child, 0u);
    XResizeWindow(window.Display(), child, unsigned(size->first), unsigned(size->second + 783));
    EXPECT_TRUE(RunTurns(loop.run, loop.turns, kQuietTurns));
    EXPECT_EQ(plugin->EditorSize(), size);
    EXPECT_TRUE(asked.empty()) << asked.size() << " sizeWindow calls, the last "
                               << (asked.empty() ? 0 : asked.back().second) << " high";
    plugin->CloseEditor();
}

// The same boxes, dialogs and the preset batch tool under VST 2: each
// effEditIdle returns while they are open.
TEST_F(EditorHostVst2, BoxesQuestionsAndFileDialogsLeaveTheHostsLoopRunning)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndShow());
    const HostLoop loop = Loop();
    {
        SCOPED_TRACE("error box");
        ExpectAnErrorBoxLeavesTheLoopRunning(window, loop);
    }
    {
        SCOPED_TRACE("preset question");
        ExpectThePresetQuestionLeavesTheLoopRunning(window, loop);
    }
    plugin->CloseEditor();
    ASSERT_NO_FATAL_FAILURE(OpenAndShow());
    {
        SCOPED_TRACE("file dialog");
        ExpectAFileDialogLeavesTheLoopRunning(window, loop);
    }
    plugin->CloseEditor();
    ASSERT_NO_FATAL_FAILURE(OpenAndShow());
    {
        SCOPED_TRACE("preset batch tool");
        ExpectTheBatchToolLeavesTheLoopRunning(window, loop, [&] { plugin->CloseEditor(); });
    }
}
} // namespace
