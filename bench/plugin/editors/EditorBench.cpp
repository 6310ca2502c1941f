// The product's editor on an X display, embedded as a VST 3 host embeds it
// (the host driving the plug-in's GUI loop every 10 ms), with the drawer the
// plug-in chooses by itself:
// - the time from creating the view to the first content on screen, for the
//   first open in the process (with the resident memory it added) and for
//   later ones (min, median, max);
// - the X requests per second an open editor sends while nothing changes.
// The home is that of a user who opened the editor before (in another
// process: its files, such as the system fonts' cache, are there; nothing of
// that process's memory is). Skipped without a display.
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/plugin/BenchHome.h"
#include "gui/control/YWindowsCore.h"
#include "gui/window/x11/YWindowSystemX11.h"
#include "gui/window/x11/YX11Connection.h"
#include "plugin/core/YPluginGuiLoop.h"
#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr auto kTick = std::chrono::milliseconds(10);

constexpr int kParentWidth = 1600;
constexpr int kParentHeight = 900;

BenchHome& Home()
{
    static BenchHome home{YSTYLE_FOLDER};
    return home;
}

// The host: its own connection and the window the editor is embedded in.
struct Host
{
    Display* display = XOpenDisplay(nullptr);
    Window parent = 0;
    YAudioPluginVST3Adapter* adapter = nullptr;

    Host()
    {
        Home();
        if (!display)
            return;
        parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, kParentWidth, kParentHeight, 0, 0, 0);
        XMapWindow(display, parent);
        XSync(display, False);
        adapter = YAudioPluginVST3Adapter::Create();
        if (adapter)
            adapter->initialize(nullptr);
    }
};

Host& TheHost()
{
    static Host host;
    return host;
}

// Whether the middle row of the editor's area shows anything but the host
// window's black.
bool ContentShown(Host& host, const Steinberg::ViewRect& size)
{
    // The row must lie inside the host's window.
    const int width = std::clamp(size.right - size.left, 1, kParentWidth);
    const int middle = std::clamp((size.bottom - size.top) / 2, 0, kParentHeight - 1);
    XImage* row = XGetImage(host.display, host.parent, 0, middle, unsigned(width), 1, AllPlanes, ZPixmap);
    if (!row)
        return false;
    bool shown = false;
    for (int x = 0; x < width && !shown; ++x)
        shown = (XGetPixel(row, x, 0) & 0xffffff) != 0;
    XDestroyImage(row);
    return shown;
}

// Opens the editor and runs the host's loop until it shows; the time taken,
// negative when nothing showed within five seconds.
double OpenToFirstContent(Host& host, Steinberg::IPlugView*& view)
{
    const auto start = Clock::now();
    view = host.adapter->createView("editor");
    if (!view || view->attached(reinterpret_cast<void*>(host.parent), "X11EmbedWindowID") != Steinberg::kResultOk)
        return -1.0;
    Steinberg::ViewRect size{};
    view->getSize(&size);
    while (Clock::now() - start < std::chrono::seconds(5))
    {
        RunPluginGuiLoopOnce();
        if (ContentShown(host, size))
            return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    return -1.0;
}

void Close(Host& host, Steinberg::IPlugView* view)
{
    if (view)
    {
        view->removed();
        view->release();
    }
    RunPluginGuiLoopOnce();
    XClearWindow(host.display, host.parent);
    XSync(host.display, False);
}

bool Usable(benchmark::State& state, Host& host)
{
    if (!host.display)
        state.SkipWithError("needs a display: run under xvfb-run -a");
    else if (!host.adapter)
        state.SkipWithError("no instance could be created");
    return host.display && host.adapter;
}

void BM_FirstOpen(benchmark::State& state)
{
    Host& host = TheHost();
    if (!Usable(state, host))
        return;
    for (auto _ : state)
    {
        const double before = ResidentMegabytes();
        Steinberg::IPlugView* view = nullptr;
        state.counters["ms"] = OpenToFirstContent(host, view);
        state.counters["MB_added"] = ResidentMegabytes() - before;
        YWindowsCore* manager = YWindowsCore::GetInstance();
        auto* system = manager ? dynamic_cast<YWindowSystemX11*>(manager->GetWindowSystem()) : nullptr;
        if (system && manager->GetWindows().Count() > 0)
            state.counters["opengl"] = system->UsesOpenGL(*manager->GetWindows()[0]) ? 1 : 0;
        Close(host, view);
    }
}
BENCHMARK(BM_FirstOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LaterOpen(benchmark::State& state)
{
    Host& host = TheHost();
    if (!Usable(state, host))
        return;
    std::vector<double> times;
    for (auto _ : state)
    {
        Steinberg::IPlugView* view = nullptr;
        times.push_back(OpenToFirstContent(host, view));
        state.PauseTiming();
        Close(host, view);
        state.ResumeTiming();
    }
    std::sort(times.begin(), times.end());
    state.counters["ms_min"] = times.front();
    state.counters["ms_median"] = times[times.size() / 2];
    state.counters["ms_max"] = times.back();
}
BENCHMARK(BM_LaterOpen)->Iterations(20)->Unit(benchmark::kMillisecond);

// Requests of the plug-in's own connection over one second of host ticks,
// once the opened editor has settled.
void BM_IdleRequests(benchmark::State& state)
{
    Host& host = TheHost();
    if (!Usable(state, host))
        return;
    Steinberg::IPlugView* view = nullptr;
    if (OpenToFirstContent(host, view) < 0.0)
    {
        state.SkipWithError("the editor showed nothing");
        Close(host, view);
        return;
    }
    YWindowsCore* manager = YWindowsCore::GetInstance();
    auto* system = manager ? dynamic_cast<YWindowSystemX11*>(manager->GetWindowSystem()) : nullptr;
    Display* plugin = system ? system->GetConnection().GetDisplay() : nullptr;
    auto runFor = [](std::chrono::milliseconds period)
    {
        const auto end = Clock::now() + period;
        while (Clock::now() < end)
        {
            RunPluginGuiLoopOnce();
            std::this_thread::sleep_for(kTick);
        }
    };
    runFor(std::chrono::milliseconds(500));
    std::vector<double> rates;
    for (auto _ : state)
    {
        const unsigned long before = plugin ? NextRequest(plugin) : 0;
        const auto start = Clock::now();
        runFor(std::chrono::milliseconds(1000));
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        rates.push_back(double((plugin ? NextRequest(plugin) : 0) - before) / seconds);
    }
    std::sort(rates.begin(), rates.end());
    state.counters["requests_per_s_min"] = rates.front();
    state.counters["requests_per_s_median"] = rates[rates.size() / 2];
    state.counters["requests_per_s_max"] = rates.back();
    Close(host, view);
}
BENCHMARK(BM_IdleRequests)->Iterations(5)->Unit(benchmark::kMillisecond);
// Opens and closes the editor once in a child process, as an earlier
// session of the user did.
void OpenOnceInAnotherProcess()
{
    const pid_t child = fork();
    if (child == 0)
    {
        Host& host = TheHost();
        Steinberg::IPlugView* view = nullptr;
        if (host.display && host.adapter)
        {
            OpenToFirstContent(host, view);
            Close(host, view);
        }
        _exit(0); // leaves the home in place for the parent
    }
    if (child > 0)
        waitpid(child, nullptr, 0);
}
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Home();
    OpenOnceInAnotherProcess();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
