// The product's editor and its windows under a window manager: the program
// starts its own X server (Xvfb) with openbox on it, and the VST 3 and VST 2
// test hosts open the editor in a window that openbox manages, as a desktop
// host's is. The plug-in's windows are transient for the host's client
// window (not openbox's frame), minimise leaves the host's window as it is,
// a drag of a caption moves the window, maximise restores, the windows leave
// and come back with the host's window, and the first-run wizard goes with
// the editor. Waits run the host's loop until what they wait for comes.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/hosts/HostLoopWait.h"
#include "tests/hosts/Vst2Host.h"
#include "tests/hosts/Vst3EditorHost.h"
#include "tests/hosts/X11HostWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace std::chrono_literals;

namespace
{
// Where the shipped style at scale 1 puts the editor's Presets caption
// button, and the caption buttons of a window of the plug-in's from its top
// right corner.
constexpr int32_t kPresetsButton[2] = {1441, 11};
constexpr int32_t kModulatorButton[2] = {182, 403};
constexpr int32_t kCaptionY = 13;
constexpr int32_t kMaximizeFromRight = 36;
constexpr int32_t kMinimizeFromRight = 58;

// Waits until the condition holds while the servers get on with it (no loop
// of ours to run); whether it came.
template <class Condition>
bool WaitFor(Condition&& condition)
{
    return host_loop::RunUntil([](std::chrono::milliseconds duration) { usleep(useconds_t(duration.count()) * 1000); },
                               condition);
}

pid_t Spawn(const std::vector<std::string>& argv, int keepOpen = -1)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepOpen)
            close(fd);
    execvp(args[0], args.data());
    _exit(127);
}

void Stop(pid_t& pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// The first long of a window property; -1 when the window has none.
long PropertyLong(Display* display, Window window, const char* name, Atom type)
{
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long value = -1;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1, False, type, &actual, &format,
                           &count, &after, &data) == Success &&
        data)
    {
        if (format == 32 && count == 1)
            value = reinterpret_cast<long*>(data)[0];
        XFree(data);
    }
    return value;
}

// Our own server and openbox on it, for the whole program; DISPLAY names it.
class OpenboxDisplay final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        int pipeFds[2] = {-1, -1};
        ASSERT_EQ(pipe(pipeFds), 0);
        xvfb_ = Spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "1920x1080x24", "-nolisten",
                       "tcp", "-noreset"},
                      pipeFds[1]);
        close(pipeFds[1]);
        std::string number;
        bool ended = false;
        WaitFor(
            [&]
            {
                pollfd watched{pipeFds[0], POLLIN, 0};
                char c = 0;
                if (!ended && poll(&watched, 1, 0) > 0)
                {
                    ended = read(pipeFds[0], &c, 1) != 1;
                    if (!ended)
                        number += c;
                }
                return ended || number.find('\n') != std::string::npos;
            });
        close(pipeFds[0]);
        ASSERT_NE(number.find('\n'), std::string::npos) << "Xvfb did not start (is the xvfb package installed?)";
        number.pop_back();
        setenv("DISPLAY", (":" + number).c_str(), 1);
        openbox_ = Spawn({"openbox", "--sm-disable"});
        Display* display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "cannot open our own display :" << number;
        const bool running = WaitFor(
            [&]
            { return PropertyLong(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW) > 0; });
        XCloseDisplay(display);
        ASSERT_TRUE(running) << "openbox did not start (is the openbox package installed?)";
    }
    void TearDown() override
    {
        Stop(openbox_);
        Stop(xvfb_);
    }

private:
    pid_t xvfb_ = -1;
    pid_t openbox_ = -1;
};

// One private home for the program, as in the other host tests: the shipped
// style in the user's data folder, software painting, the first-run
// questions answered and the style chosen unless a test makes it fresh.
class PrivateHome final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        char pattern[] = "/tmp/ywmhost-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        const std::filesystem::path data = root_ / ".local/share/TarovineStudios";
        std::filesystem::create_directories(data);
        std::filesystem::create_directory_symlink(YSTYLE_FOLDER, data / "YTexturedStyles");
        Write(data / "GPU.xml", "<GPU Enable=\"0\"/>");
        setenv("HOME", root_.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
        Answer();
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // The first-run questions answered and the style chosen.
    static void Answer()
    {
        const std::filesystem::path data = Data();
        Write(data / "YPluginConfiguration.xml",
              "<Configuration OnlinePresetExchange=\"0\" PlatformReportEnabled=\"0\"/>");
        Write(data / "StyleSettings.cfg", "<StyleSettings/>");
    }
    // As a new user's: nothing answered, no style chosen.
    static void MakeFresh()
    {
        std::filesystem::remove(Data() / "YPluginConfiguration.xml");
        std::filesystem::remove(Data() / "StyleSettings.cfg");
    }

private:
    static std::filesystem::path Data()
    {
        return std::filesystem::path(std::getenv("HOME")) / ".local/share/TarovineStudios";
    }
    static void Write(const std::filesystem::path& path, const char* element)
    {
        if (std::FILE* file = std::fopen(path.c_str(), "w"))
        {
            std::fprintf(file, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n%s\n", element);
            std::fclose(file);
        }
    }

    std::filesystem::path root_;
};
const auto* const g_display = ::testing::AddGlobalTestEnvironment(new OpenboxDisplay);
const auto* const g_home = ::testing::AddGlobalTestEnvironment(new PrivateHome);

// ---- What the window manager shows --------------------------------------------

// The client windows openbox manages, in the order it lists them.
std::vector<Window> ClientWindows(Display* display)
{
    XSync(display, False);
    std::vector<Window> clients;
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_CLIENT_LIST", False), 0,
                           1024, False, XA_WINDOW, &actual, &format, &count, &after, &data) == Success &&
        data)
    {
        if (format == 32)
            clients.assign(reinterpret_cast<Window*>(data), reinterpret_cast<Window*>(data) + count);
        XFree(data);
    }
    return clients;
}

bool IsShown(Display* display, Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// The ICCCM state openbox gave a client: 1 normal, 3 iconic; -1 none.
long WmState(Display* display, Window window)
{
    return PropertyLong(display, window, "WM_STATE", XInternAtom(display, "WM_STATE", False));
}

struct Rect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

Rect ScreenRect(Display* display, Window window)
{
    Rect rect;
    XWindowAttributes attributes{};
    Window child = 0;
    if (XGetWindowAttributes(display, window, &attributes))
    {
        rect.width = attributes.width;
        rect.height = attributes.height;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &rect.x, &rect.y, &child);
    }
    return rect;
}

// ---- The hosts --------------------------------------------------------------------

class WindowManagerHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.IsOpen()) << x11host::DisplayFailure();
        window.SetManaged(true);
        display = window.Display();
    }

    // Runs the host's loop until the condition holds; whether it came.
    bool RunUntil(const std::function<bool()>& done) { return host_loop::RunUntil(run, done); }
    void Pump() { run(30ms); }

    // A click at a point of a window of the screen, the host's loop running
    // between the steps.
    void ClickIn(Window target, int32_t x, int32_t y)
    {
        window.MovePointerIn(target, x, y);
        Pump();
        window.Button(true);
        Pump();
        window.Button(false);
        Pump();
    }

    // Clicks the point of the host's window and returns the client window
    // that this opened (0 when none).
    Window OpenWindowBy(const int32_t (&spot)[2])
    {
        const std::vector<Window> before = ClientWindows(display);
        ClickIn(window.Id(), spot[0], spot[1]);
        Window opened = 0;
        RunUntil(
            [&]
            {
                for (Window client : ClientWindows(display))
                    if (std::find(before.begin(), before.end(), client) == before.end() && IsShown(display, client))
                        opened = client;
                return opened != 0;
            });
        return opened;
    }

    // The host's window, managed by openbox, with the editor's size.
    void CreateHostWindow(int32_t width, int32_t height)
    {
        window.Create(width, height, 40, 40);
        ASSERT_TRUE(RunUntil([&] { return WmState(display, window.Id()) == 1; })) << "openbox did not manage it";
    }

    // The checks every secondary window passes under openbox.
    void ExpectAWindowThatFollowsTheHost(Window opened)
    {
        ASSERT_NE(opened, 0u) << "nothing opened";
        Window transientFor = 0;
        EXPECT_TRUE(XGetTransientForHint(display, opened, &transientFor));
        EXPECT_EQ(transientFor, window.Id()) << "transient for the host's client window, not openbox's frame";

        // A drag of the caption moves the window.
        const Rect before = ScreenRect(display, opened);
        window.MovePointerIn(opened, 40, kCaptionY);
        Pump();
        // The pointer is already on its way when the loop reads the press,
        // as on a busy machine: the drag still starts where it was pressed.
        window.Button(true);
        for (int step = 1; step <= 8; ++step)
        {
            window.MovePointerIn(DefaultRootWindow(display), before.x + 40 + 10 * step,
                                 before.y + kCaptionY + 6 * step);
            Pump();
        }
        window.Button(false);
        EXPECT_TRUE(RunUntil(
            [&]
            {
                const Rect now = ScreenRect(display, opened);
                return now.x == before.x + 80 && now.y == before.y + 48;
            }))
            << "the caption drag did not move it from " << before.x << "," << before.y << ": now at "
            << ScreenRect(display, opened).x << "," << ScreenRect(display, opened).y;

        // Maximise and restore.
        const Rect placed = ScreenRect(display, opened);
        ClickIn(opened, placed.width - kMaximizeFromRight, kCaptionY);
        EXPECT_TRUE(RunUntil([&] { return ScreenRect(display, opened).width > placed.width; })) << "not maximised";
        const Rect maximized = ScreenRect(display, opened);
        ClickIn(opened, maximized.width - kMaximizeFromRight, kCaptionY);
        EXPECT_TRUE(RunUntil(
            [&]
            {
                const Rect now = ScreenRect(display, opened);
                return now.width == placed.width && now.height == placed.height;
            }))
            << "not restored";

        // The host hides its window: the plug-in's window goes and comes back.
        XUnmapWindow(display, window.Id());
        XFlush(display);
        EXPECT_TRUE(RunUntil([&] { return !IsShown(display, opened); })) << "stayed on the screen";
        XMapWindow(display, window.Id());
        XFlush(display);
        EXPECT_TRUE(RunUntil([&] { return IsShown(display, opened); })) << "did not come back";

        // Its minimise button takes it alone off the screen: the host stays.
        const Rect shown = ScreenRect(display, opened);
        ClickIn(opened, shown.width - kMinimizeFromRight, kCaptionY);
        EXPECT_TRUE(RunUntil([&] { return !IsShown(display, opened); })) << "not minimised";
        for (int turn = 0; turn < 10; ++turn)
            Pump();
        EXPECT_EQ(WmState(display, window.Id()), 1) << "the host's window was minimised with it";
        EXPECT_TRUE(IsShown(display, window.Id()));
    }

    x11host::HostWindow window;
    Display* display = nullptr;
    std::function<void(std::chrono::milliseconds)> run;
};

class WindowManagerHostVst3 : public WindowManagerHost
{
protected:
    void SetUp() override
    {
        WindowManagerHost::SetUp();
        std::string error;
        module = vst3host::Vst3Module::Load(YSOLVIMBRA_VST3_BUNDLE, error);
        ASSERT_NE(module, nullptr) << error;
        const vst3host::ClassDescription* effect = module->FindClass("Audio Module Class");
        ASSERT_NE(effect, nullptr);
        plugin = module->Create(*effect, host, error);
        ASSERT_NE(plugin, nullptr) << error;
    }
    void TearDown() override
    {
        plugin.reset();
        module.reset();
    }

    // Opens the editor in a managed host window of its size.
    std::unique_ptr<vst3host::EditorSession> OpenEditor()
    {
        auto editor = std::make_unique<vst3host::EditorSession>(*plugin, window);
        run = [session = editor.get()](std::chrono::milliseconds duration) { session->Run(duration); };
        vst3host::wire::ViewRect reported{};
        EXPECT_EQ(editor->View()->getSize(&reported), vst3host::wire::kOk);
        CreateHostWindow(reported.right - reported.left, reported.bottom - reported.top);
        std::string error;
        EXPECT_TRUE(editor->Open(error)) << error;
        EXPECT_TRUE(host_loop::EditorShown(window, run)) << "the editor never showed";
        return editor;
    }

    std::unique_ptr<vst3host::Vst3Module> module;
    vst3host::HostContext host;
    std::unique_ptr<vst3host::Vst3Plugin> plugin;
};

TEST_F(WindowManagerHostVst3, ThePresetsAndAModulatorsWindowsFollowTheHostsWindow)
{
    auto editor = OpenEditor();
    for (const auto* spot : {&kPresetsButton, &kModulatorButton})
    {
        SCOPED_TRACE(spot == &kPresetsButton ? "Presets" : "Modulator");
        ExpectAWindowThatFollowsTheHost(OpenWindowBy(*spot));
    }
    EXPECT_TRUE(editor->Close());
    EXPECT_TRUE(RunUntil([&] { return ClientWindows(display).size() == 1; })) << "windows outlived the editor";
}

// A new user's first editor: the wizard (and the first-run question) stand
// over the host's window, and none is left once the editor closes.
TEST_F(WindowManagerHostVst3, TheFirstRunWindowsAreTheEditorsAndGoWithIt)
{
    plugin.reset();
    module.reset();
    PrivateHome::MakeFresh();
    WindowManagerHostVst3::SetUp();
    auto editor = OpenEditor();
    std::vector<Window> shown;
    RunUntil(
        [&]
        {
            shown.clear();
            for (Window client : ClientWindows(display))
                if (client != window.Id() && IsShown(display, client))
                    shown.push_back(client);
            return shown.size() >= 2;
        });
    EXPECT_FALSE(shown.empty()) << "no first-run window";
    // Each stands over the host's window, itself or through another of them.
    for (Window opened : shown)
    {
        Window up = opened;
        for (int depth = 0; depth < 4 && up != window.Id(); ++depth)
            if (!XGetTransientForHint(display, up, &up))
                break;
        XTextProperty name{};
        XGetTextProperty(display, opened, &name, XA_WM_NAME);
        EXPECT_EQ(up, window.Id()) << (name.value ? reinterpret_cast<const char*>(name.value) : "a window")
                                   << " is not over the host's window";
        if (name.value)
            XFree(name.value);
    }
    EXPECT_TRUE(editor->Close());
    EXPECT_TRUE(RunUntil([&] { return ClientWindows(display).size() == 1; })) << "a first-run window outlived it";
    editor.reset();
    PrivateHome::Answer();
}

// VST 2: the host's window, managed by openbox, hides and shows the editor's
// windows with it.
TEST_F(WindowManagerHost, Vst2WindowsFollowTheHostsWindow)
{
    std::string error;
    auto plugin = vst2host::Vst2Plugin::Load(YSOLVIMBRA_VST2_MODULE, error);
    ASSERT_NE(plugin, nullptr) << error;
    size_t idleCalls = 0;
    run = host_loop::Vst2Loop(*plugin, window, idleCalls).run;
    const auto size = plugin->EditorSize();
    ASSERT_TRUE(size && size->first > 0 && size->second > 0);
    CreateHostWindow(size->first, size->second);
    ASSERT_TRUE(plugin->OpenEditor(window.Id()));
    ASSERT_TRUE(host_loop::EditorShown(window, run)) << "the editor never showed";
    const Window opened = OpenWindowBy(kPresetsButton);
    ASSERT_NE(opened, 0u);
    Window transientFor = 0;
    EXPECT_TRUE(XGetTransientForHint(display, opened, &transientFor));
    EXPECT_EQ(transientFor, window.Id());
    XUnmapWindow(display, window.Id());
    XFlush(display);
    EXPECT_TRUE(RunUntil([&] { return !IsShown(display, opened); })) << "stayed on the screen";
    XMapWindow(display, window.Id());
    XFlush(display);
    EXPECT_TRUE(RunUntil([&] { return IsShown(display, opened); })) << "did not come back";
    plugin->CloseEditor();
    EXPECT_TRUE(RunUntil([&] { return ClientWindows(display).size() == 1; })) << "windows outlived the editor";
}
} // namespace
