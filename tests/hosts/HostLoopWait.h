#pragma once

// Waiting on a test host's loop for what a test checks next. A loaded
// machine turns the loop, maps and paints late, so no test waits a fixed
// time: a wait runs the loop in short slices until its condition holds, and
// its deadline is generous because it only ends a wait that fails anyway. A
// check that something does not happen runs a counted number of the loop's
// turns instead.
#include <chrono>
#include <cstddef>
#include <functional>
#include <thread>
#include <utility>

#include "tests/hosts/Vst2Host.h"
#include "tests/hosts/Vst3EditorHost.h"
#include "tests/hosts/X11HostWindow.h"

namespace host_loop
{
// A test host's GUI loop: run(duration) runs it for a while, turns() counts
// its turns that returned so far.
struct HostLoop
{
    std::function<void(std::chrono::milliseconds)> run;
    std::function<size_t()> turns;
};

// The VST 3 host's run loop; a turn is a call of the view's timer.
inline HostLoop Vst3Loop(vst3host::EditorSession& editor)
{
    return {[&editor](std::chrono::milliseconds duration) { editor.Run(duration); },
            [&editor] { return editor.Frame().TimerCallsReturned(); }};
}

// The VST 2 host's loop for a while: effEditIdle every 10 ms, at least once,
// each call counted in idleCalls.
inline void IdleVst2Editor(vst2host::Vst2Plugin& plugin, x11host::HostWindow& window,
                           std::chrono::milliseconds duration, size_t& idleCalls)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    do
    {
        plugin.IdleEditor();
        ++idleCalls;
        window.Sync();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < end);
}

// The VST 2 host's loop; a turn is an effEditIdle call, counted in idleCalls.
inline HostLoop Vst2Loop(vst2host::Vst2Plugin& plugin, x11host::HostWindow& window, size_t& idleCalls)
{
    return {[&plugin, &window, &idleCalls](std::chrono::milliseconds duration)
            { IdleVst2Editor(plugin, window, duration, idleCalls); },
            [&idleCalls] { return idleCalls; }};
}

// How long a wait may take before it counts as failed.
inline constexpr std::chrono::seconds kDeadline = x11host::kWaitDeadline;
// The loop runs this long between two looks at the condition.
inline constexpr std::chrono::milliseconds kSlice{20};

// How many turns of the host's loop a check that nothing (more) happens
// lets pass first.
inline constexpr size_t kQuietTurns = 10;

// Runs the loop (runFor(duration)) until the condition holds; whether it came
// before the deadline.
template <class RunFor, class Condition>
bool RunUntil(RunFor&& runFor, Condition&& condition)
{
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= end)
            return condition();
        runFor(kSlice);
    }
    return true;
}

// Runs the loop until it turned count more times (turns() counts the turns
// that returned); whether it did before the deadline. What a check then
// finds missing did not come in those turns.
template <class RunFor, class Turns>
bool RunTurns(RunFor&& runFor, Turns&& turns, size_t count)
{
    const size_t from = turns();
    return RunUntil(runFor, [&] { return turns() >= from + count; });
}

// Whether the loop turns at least a few times more from now: a modal loop of
// the plug-in inside a host callback would hold it.
template <class RunFor, class Turns>
bool LoopKeepsTurning(RunFor&& runFor, Turns&& turns)
{
    return RunTurns(runFor, turns, 6);
}

// Whether a picture shows more than one colour: an unpainted window shows
// only its background.
inline bool Painted(const x11host::Image& image)
{
    for (size_t i = 4; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != image.rgba[0] || image.rgba[i + 1] != image.rgba[1] || image.rgba[i + 2] != image.rgba[2])
            return true;
    return false;
}

// What a window shows once painting has settled: a painted picture that
// stayed the same over three slices of the loop (a late paint or a late
// expose shows in between); the last one when the deadline passed.
template <class Shoot, class RunFor>
x11host::Image SettledScreenshot(Shoot&& shoot, RunFor&& runFor)
{
    x11host::Image shown = shoot();
    int unchanged = 0;
    bool first = true; // the loop ran no slice yet
    RunUntil(runFor,
             [&]
             {
                 if (std::exchange(first, false))
                     return false;
                 x11host::Image again = shoot();
                 unchanged = Painted(again) && again == shown ? unchanged + 1 : 0;
                 shown = std::move(again);
                 return unchanged >= 3;
             });
    return shown;
}

template <class RunFor>
x11host::Image SettledScreenshot(x11host::HostWindow& window, RunFor&& runFor)
{
    return SettledScreenshot([&] { return window.Screenshot(); }, runFor);
}

// Runs the loop until the window shows the editor, painted and settled;
// whether it came.
template <class RunFor>
bool EditorShown(x11host::HostWindow& window, RunFor&& runFor)
{
    return Painted(SettledScreenshot(window, runFor));
}
} // namespace host_loop
