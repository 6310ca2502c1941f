// The product's editor in our VST 3 and VST 2 hosts on virtual screens of
// the sizes users have (1280 × 800, 1366 × 768, 1920 × 1080; an Xvfb of the
// test's own), in a new user's home and in an existing user's home whose
// settings name the main style and keep an editor size from a larger
// screen. The host's window stands at the screen's top left corner: the
// size the editor reports and the window it maps fit the screen, so does
// every top-level window the plug-in shows (the new user's style wizard),
// the existing user's editor shows the headless editor's image for that
// screen, and its caption buttons react to a click (those that open a
// window open it, Random gives the parameters new values). A host's content
// scale opens the editor at a size that fits the screen too, and at every
// scale's own size on a screen large enough for it. On a laptop's screen the
// new user's style wizard, with the styles only in the plug-in's bundle,
// closes from the close button at the right end of the window it maps. Any
// X error fails the test.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "tests/hosts/HeadlessEditorImage.h"
#include "tests/hosts/HostLoopWait.h"
#include "tests/hosts/Vst2Host.h"
#include "tests/hosts/Vst3EditorHost.h"
#include "tests/hosts/Vst3Instance.h"
#include "tests/hosts/X11HostWindow.h"
#include "tests/hosts/XvfbScreen.h"

#include <X11/Xlib.h>

using namespace std::chrono_literals;

namespace
{
struct Screen
{
    int32_t width;
    int32_t height;
};

enum class Home
{
    NewUser,
    ExistingMainStyle,
    // A new user whose plug-in finds its styles only in its bundle, as one
    // copied into place does.
    NewUserWithTheBundlesStyles,
};

// A home of the test's own: the shipped styles where an installed plug-in
// finds them (not for a plug-in that uses its bundle's), the software
// drawer, the first-run questions answered; an existing user's also names
// the main style and keeps the editor's size of a 1920-pixel screen. $HOME
// points at it while it lives.
class UserHome
{
public:
    explicit UserHome(Home kind)
    {
        char pattern[] = "/tmp/yscreenfit-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        root_ = pattern;
        const std::filesystem::path data = root_ / ".local/share/TarovineStudios";
        std::filesystem::create_directories(data);
        if (kind != Home::NewUserWithTheBundlesStyles)
            std::filesystem::create_directory_symlink(YSTYLE_FOLDER, data / "YTexturedStyles");
        Write(data / "GPU.xml", "<GPU Enable=\"0\"/>");
        std::string configuration = "<Configuration OnlinePresetExchange=\"0\" PlatformReportEnabled=\"0\"";
        if (kind == Home::ExistingMainStyle)
        {
            configuration += " DefaultSizeSolvimbra=\"1715,423\"";
            // The product's own style settings.
            std::filesystem::create_directories(data / "TarovineStudios Solvimbra");
            Write(data / "TarovineStudios Solvimbra/StyleSettings.cfg",
                  "<StyleConfiguration Style=\"Graphite\" EditorMode=\"Knobs\"/>");
        }
        Write(data / "YPluginConfiguration.xml", configuration + "/>");
        if (const char* home = std::getenv("HOME"))
            previousHome_ = home;
        setenv("HOME", root_.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
    }
    ~UserHome()
    {
        if (root_.empty())
            return;
        setenv("HOME", previousHome_.c_str(), 1);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    UserHome(const UserHome&) = delete;
    UserHome& operator=(const UserHome&) = delete;

    bool Ok() const noexcept { return !root_.empty(); }

private:
    static void Write(const std::filesystem::path& path, const std::string& root)
    {
        if (std::FILE* file = std::fopen(path.c_str(), "w"))
        {
            std::fprintf(file, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n%s\n", root.c_str());
            std::fclose(file);
        }
    }

    std::filesystem::path root_;
    std::string previousHome_;
};

// The image of the existing user's editor on the screen (see the headless
// editor's screen-fit test).
std::string FittedEditorImage(const Screen& screen)
{
    if (screen.width >= 1920)
        return "product-editor.png";
    return "product-editor-fit-" + std::to_string(screen.width) + "x" + std::to_string(screen.height) + ".png";
}

// The middles of the caption buttons that open a window, in the editor's
// coordinates, for the look the editor has at its width: the main style's
// (1715 pixels) or the minimalistic style's (1183).
struct Spot
{
    const char* name;
    int32_t x;
    int32_t y;
};
constexpr Spot kMainStyleSpots[] = {{"Presets", 1441, 11}, {"Settings", 1645, 11}, {"Help", 1702, 11}};
constexpr Spot kMinimalisticSpots[] = {{"Presets", 818, 8}, {"Settings", 1095, 8}, {"Help", 1157, 8}};
// The Random caption button, which gives the parameters new values.
constexpr Spot kMainStyleRandom{"Random", 1315, 11};
constexpr Spot kMinimalisticRandom{"Random", 701, 8};

std::vector<double> ParameterValues(vst3host::Vst3Plugin& plugin)
{
    std::vector<double> values;
    for (const auto& parameter : plugin.Parameters())
        values.push_back(plugin.Controller()->getParamNormalized(parameter.id));
    return values;
}

using host_loop::EditorShown;
using host_loop::HostLoop;
using host_loop::kQuietTurns;
using host_loop::RunTurns;
using host_loop::RunUntil;
using host_loop::SettledScreenshot;
using host_loop::Vst3Loop;

// The bundle's effect with its editor open and shown in a host window at the
// screen's corner: check runs while it shows, and the editor closes after.
template <class Check>
void WithTheVst3EditorShown(Check&& check)
{
    std::string error;
    Vst3Instance instance;
    ASSERT_TRUE(instance.Load(YSOLVIMBRA_VST3_BUNDLE, error)) << error;
    vst3host::Vst3Plugin& plugin = *instance.plugin;
    ASSERT_TRUE(plugin.Prepare(44100.0, 256));
    {
        x11host::HostWindow window;
        ASSERT_TRUE(window.IsOpen()) << x11host::DisplayFailure();
        window.Create(100, 100, 0, 0);
        vst3host::EditorSession editor(plugin, window);
        ASSERT_TRUE(editor.Open(error)) << error;
        const HostLoop loop = Vst3Loop(editor);
        ASSERT_TRUE(EditorShown(window, loop.run)) << "the editor never showed";
        check(plugin, window, editor, loop);
        EXPECT_TRUE(editor.Close());
    }
    plugin.Unprepare();
}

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

// The reported and mapped sizes and every shown window inside the screen;
// the embedded window the editor's reported size.
void ExpectInsideTheScreen(const Screen& screen, const x11host::HostWindow& window, int32_t reportedWidth,
                           int32_t reportedHeight)
{
    EXPECT_LE(reportedWidth, screen.width);
    EXPECT_LE(reportedHeight, screen.height);
    EXPECT_EQ(x11host::EmbeddedWindowSize(window), std::make_pair(reportedWidth, reportedHeight));
    for (const x11host::ScreenWindow& shown : x11host::ShownTopLevelWindowPlaces(window))
    {
        EXPECT_GE(shown.x, 0) << shown.id;
        EXPECT_GE(shown.y, 0) << shown.id;
        EXPECT_LE(shown.x + shown.width, screen.width) << shown.id << " reaches past the screen";
        EXPECT_LE(shown.y + shown.height, screen.height) << shown.id << " reaches past the screen";
    }
}

// An Xvfb screen of the test's own and a user's home of its own, with the X
// errors the test causes counted from the start.
class ScreenAndHome
{
public:
    // False when no Xvfb starts (the test then skips).
    bool Start(Screen screen, Home home)
    {
        screen_ = std::make_unique<XvfbScreen>(screen.width, screen.height);
        if (!screen_->Ok())
            return false;
        home_ = std::make_unique<UserHome>(home);
        errorsBefore_ = x11host::ErrorCount();
        return true;
    }
    bool HomeOk() const { return home_ && home_->Ok(); }
    void Finish()
    {
        if (screen_ && screen_->Ok())
        {
            EXPECT_EQ(x11host::ErrorCount(), errorsBefore_) << x11host::LastError();
        }
        home_.reset();
        screen_.reset();
    }

private:
    std::unique_ptr<XvfbScreen> screen_;
    std::unique_ptr<UserHome> home_;
    int errorsBefore_ = 0;
};

class ScreenFit : public ::testing::TestWithParam<std::tuple<Screen, Home>>
{
protected:
    void SetUp() override
    {
        if (!session_.Start(GetScreen(), std::get<1>(GetParam())))
            GTEST_SKIP() << "no Xvfb to start";
        ASSERT_TRUE(session_.HomeOk());
    }
    void TearDown() override { session_.Finish(); }
    Screen GetScreen() const { return std::get<0>(GetParam()); }
    bool Existing() const { return std::get<1>(GetParam()) == Home::ExistingMainStyle; }

    void ExpectInsideTheScreen(const x11host::HostWindow& window, int32_t reportedWidth, int32_t reportedHeight)
    {
        ::ExpectInsideTheScreen(GetScreen(), window, reportedWidth, reportedHeight);
    }

    ScreenAndHome session_;
};

TEST_P(ScreenFit, TheVst3EditorFitsTheScreenAndItsCaptionButtonsReactToAClick)
{
    WithTheVst3EditorShown(
        [&](vst3host::Vst3Plugin& plugin, x11host::HostWindow& window, vst3host::EditorSession& editor,
            const HostLoop& loop)
        {
            std::string error;
            vst3host::wire::ViewRect reported{};
            ASSERT_EQ(editor.View()->getSize(&reported), vst3host::wire::kOk);
            const int32_t width = reported.right - reported.left;
            ExpectInsideTheScreen(window, width, reported.bottom - reported.top);

            const auto run = [&] { editor.Run(40ms); };
            if (Existing())
            {
                const x11host::Image shown = SettledScreenshot(window, loop.run);
                ExpectShowsTheHeadlessEditor(shown, FittedEditorImage(GetScreen()).c_str());
                for (const Spot& spot : width > 1500 ? std::span(kMainStyleSpots) : std::span(kMinimalisticSpots))
                {
                    SCOPED_TRACE(spot.name);
                    const std::vector<unsigned long> before = window.ShownTopLevelWindows();
                    ClickAt(window, spot.x, spot.y, run);
                    EXPECT_TRUE(
                        RunUntil(loop.run, [&] { return window.ShownTopLevelWindows().size() > before.size(); }))
                        << "nothing opened";
                    ExpectInsideTheScreen(window, width, reported.bottom - reported.top);
                    // The window goes with the editor; the next opens afresh.
                    EXPECT_TRUE(editor.Close());
                    RunUntil(loop.run, [&] { return window.ShownTopLevelWindows().size() <= before.size(); });
                    ASSERT_TRUE(editor.Open(error)) << error;
                    ASSERT_TRUE(host_loop::EditorShown(window, loop.run)) << "the editor never showed";
                }
                const Spot random = width > 1500 ? kMainStyleRandom : kMinimalisticRandom;
                const std::vector<double> before = ParameterValues(plugin);
                ClickAt(window, random.x, random.y, run);
                EXPECT_TRUE(RunUntil(loop.run, [&] { return ParameterValues(plugin) != before; }))
                    << "Random changed nothing";
            }
        });
}

TEST_P(ScreenFit, TheVst2EditorFitsTheScreen)
{
    std::string error;
    auto plugin = vst2host::Vst2Plugin::Load(YSOLVIMBRA_VST2_MODULE, error);
    ASSERT_TRUE(plugin) << error;
    plugin->Prepare(44100.0f, 256);
    x11host::HostWindow window;
    ASSERT_TRUE(window.IsOpen()) << x11host::DisplayFailure();
    const auto size = plugin->EditorSize();
    ASSERT_TRUE(size);
    window.Create(size->first, size->second, 0, 0);
    ASSERT_TRUE(plugin->OpenEditor(window.Id()));
    size_t idleCalls = 0;
    const host_loop::HostLoop loop = host_loop::Vst2Loop(*plugin, window, idleCalls);
    ASSERT_TRUE(host_loop::EditorShown(window, loop.run)) << "the editor never showed";
    // The size asked before the editor opened is the one it shows.
    const auto shown = plugin->EditorSize();
    ASSERT_TRUE(shown);
    EXPECT_EQ(*shown, *size);
    ExpectInsideTheScreen(window, shown->first, shown->second);
    if (Existing())
    {
        const x11host::Image image = SettledScreenshot(window, loop.run);
        ExpectShowsTheHeadlessEditor(image, FittedEditorImage(GetScreen()).c_str());
    }
    plugin->CloseEditor();
}

// The title of a top-level window (its _NET_WM_NAME); empty without one.
std::string WindowTitle(Display* display, unsigned long window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* name = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 256, False,
                           XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &after,
                           &name) == Success &&
        name)
    {
        title.assign(reinterpret_cast<const char*>(name), count);
        XFree(name);
    }
    return title;
}

// The new user's style wizard on a laptop's screen, with the plug-in's
// styles only in its bundle: the wizard the plug-in shows beside the editor
// fits the screen in a look of its own, and its caption's close button
// lies at the right end of the window it maps (a click there closes it).
class StyleWizardOnALaptop : public ::testing::TestWithParam<Screen>
{
protected:
    void SetUp() override
    {
        if (!session_.Start(GetParam(), Home::NewUserWithTheBundlesStyles))
            GTEST_SKIP() << "no Xvfb to start";
        ASSERT_TRUE(session_.HomeOk());
    }
    void TearDown() override { session_.Finish(); }

    ScreenAndHome session_;
};

TEST_P(StyleWizardOnALaptop, TheWizardsCloseButtonClosesItFromTheRightEndOfItsCaption)
{
    WithTheVst3EditorShown(
        [&](vst3host::Vst3Plugin&, x11host::HostWindow& window, vst3host::EditorSession& editor, const HostLoop& loop)
        {
            const auto wizard = [&]() -> std::optional<x11host::ScreenWindow>
            {
                for (const x11host::ScreenWindow& shown : x11host::ShownTopLevelWindowPlaces(window))
                    if (WindowTitle(window.Display(), shown.id) == "User interface configuration wizard")
                        return shown;
                return std::nullopt;
            };
            ASSERT_TRUE(RunUntil(loop.run, [&] { return wizard().has_value(); })) << "no style wizard showed";
            const x11host::ScreenWindow shown = *wizard();
            EXPECT_LE(shown.x + shown.width, GetParam().width);
            EXPECT_LE(shown.y + shown.height, GetParam().height);
            ASSERT_TRUE(host_loop::Painted(SettledScreenshot([&] { return window.ScreenshotOf(shown.id); }, loop.run)));
            // The caption's middle height in every look, a few pixels in from the right end.
            window.MovePointerIn(shown.id, shown.width - 12, 6);
            editor.Run(40ms);
            window.Button(true);
            editor.Run(40ms);
            window.Button(false);
            EXPECT_TRUE(RunUntil(loop.run, [&] { return !wizard(); }))
                << "no close button at the right end of the caption";
        });
}

INSTANTIATE_TEST_SUITE_P(Laptops, StyleWizardOnALaptop, testing::Values(Screen{1280, 800}, Screen{1366, 768}),
                         [](const auto& info)
                         { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFit,
                         testing::Combine(testing::Values(Screen{1280, 800}, Screen{1366, 768}, Screen{1920, 1080}),
                                          testing::Values(Home::NewUser, Home::ExistingMainStyle)),
                         [](const auto& info)
                         {
                             const Screen screen = std::get<0>(info.param);
                             return std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                                    (std::get<1>(info.param) == Home::NewUser ? "NewUser" : "ExistingMainStyle");
                         });

// A host that sets its screen scale before it attaches the editor (as a
// JUCE host does) opens it at the size getSize gives: on a screen the scaled
// editor fits, every control at the scale's size step; on one it does not,
// at a smaller step or look that fits (see the headless editor's tests of
// both), so the reported and mapped sizes fit the screen. A scale set while
// it is open takes at most one resize request; the window is the size last
// asked and getSize keeps giving it. A host that sizes the editor's window
// itself starts no request.
struct ScaledScreen
{
    Screen screen;
    float scale;
    const char* image;
};

class ScaledScreenFit : public ::testing::TestWithParam<ScaledScreen>
{
protected:
    void SetUp() override
    {
        if (!session_.Start(GetParam().screen, Home::ExistingMainStyle))
            GTEST_SKIP() << "no Xvfb to start";
        ASSERT_TRUE(session_.HomeOk());
    }
    void TearDown() override { session_.Finish(); }

    ScreenAndHome session_;
};

TEST_P(ScaledScreenFit, TheVst3EditorOpensAndChangesInOneStepAndFitsTheScreen)
{
    // Named copies, not structured bindings: the lambdas below capture them.
    const Screen screen = GetParam().screen;
    const float scale = GetParam().scale;
    const char* const golden = GetParam().image;
    std::string error;
    Vst3Instance instance;
    ASSERT_TRUE(instance.Load(YSOLVIMBRA_VST3_BUNDLE, error)) << error;
    vst3host::Vst3Plugin* plugin = instance.plugin.get();
    ASSERT_TRUE(plugin->Prepare(44100.0, 256));
    {
        x11host::HostWindow hostWindow;
        ASSERT_TRUE(hostWindow.IsOpen()) << x11host::DisplayFailure();
        vst3host::EditorSession editor(*plugin, hostWindow);
        void* answer = nullptr;
        ASSERT_EQ(editor.View()->queryInterface(vst3host::wire::iid::kPlugViewContentScaleSupport.data(), &answer),
                  vst3host::wire::kOk);
        auto* scaling = static_cast<vst3host::wire::PlugViewContentScaleSupport*>(answer);
        ASSERT_EQ(scaling->setContentScaleFactor(scale), vst3host::wire::kOk);
        vst3host::wire::ViewRect reported{};
        ASSERT_EQ(editor.View()->getSize(&reported), vst3host::wire::kOk);
        hostWindow.Create(reported.right - reported.left, reported.bottom - reported.top, 0, 0);
        ASSERT_TRUE(editor.Open(error)) << error;
        const HostLoop loop = Vst3Loop(editor);
        ASSERT_TRUE(EditorShown(hostWindow, loop.run)) << "the editor never showed";
        int32_t width = 0;
        int32_t height = 0;
        const auto& requests = editor.Frame().ResizeRequests();
        const auto expectWindowAsLastAsked = [&](const char* when)
        {
            hostWindow.GetSize(width, height);
            const vst3host::wire::ViewRect last = requests.empty() ? reported : requests.back();
            EXPECT_EQ(width, last.right - last.left) << when;
            EXPECT_EQ(height, last.bottom - last.top) << when;
            vst3host::wire::ViewRect now{};
            editor.View()->getSize(&now);
            EXPECT_EQ(now.right - now.left, width) << when << ": getSize";
            EXPECT_EQ(now.bottom - now.top, height) << when << ": getSize";
            ExpectInsideTheScreen(screen, hostWindow, width, height);
        };
        EXPECT_TRUE(requests.empty()) << "opened at the size it reported, " << reported.right << "x" << reported.bottom;
        expectWindowAsLastAsked("after opening");
        // Not resizable, its constraint the scaled size.
        EXPECT_EQ(editor.View()->canResize(), vst3host::wire::kFalse);
        vst3host::wire::ViewRect constrained{0, 0, 200, 150};
        ASSERT_EQ(editor.View()->checkSizeConstraint(&constrained), vst3host::wire::kOk);
        EXPECT_EQ(constrained.right - constrained.left, width);
        EXPECT_EQ(constrained.bottom - constrained.top, height);
        ExpectShowsTheHeadlessEditor(SettledScreenshot(hostWindow, loop.run), golden);

        // Back to 1 and to the scale again while it is open: a scale that
        // changes the look or size asks for the new size once, which the
        // window then has.
        for (const float next : {1.0f, scale})
        {
            const size_t before = requests.size();
            ASSERT_EQ(scaling->setContentScaleFactor(next), vst3host::wire::kOk);
            vst3host::wire::ViewRect wanted{};
            ASSERT_EQ(editor.View()->getSize(&wanted), vst3host::wire::kOk);
            EXPECT_TRUE(RunUntil(loop.run,
                                 [&]
                                 {
                                     int32_t w = 0;
                                     int32_t h = 0;
                                     hostWindow.GetSize(w, h);
                                     return w == wanted.right - wanted.left && h == wanted.bottom - wanted.top;
                                 }))
                << "the window never took the size of scale " << next;
            EXPECT_TRUE(RunTurns(loop.run, loop.turns, kQuietTurns));
            EXPECT_LE(requests.size() - before, 1u) << "scale " << next;
            expectWindowAsLastAsked("after a change");
        }

        // The host sizes the view's window itself, as to fit a frame of its own.
        unsigned long child = 0;
        x11host::EmbeddedWindowSize(hostWindow, &child);
        ASSERT_NE(child, 0u);
        const size_t before = requests.size();
        XResizeWindow(hostWindow.Display(), child, unsigned(width + 8), unsigned(height + 18));
        EXPECT_TRUE(RunTurns(loop.run, loop.turns, kQuietTurns));
        EXPECT_EQ(requests.size(), before) << "a host's own resize is not asked back";
        EXPECT_TRUE(editor.Close());
        scaling->release();
    }
    plugin->Unprepare();
}

// A screen large enough for every scale, then screens too small for the
// scaled editor.
constexpr Screen kLargeScreen{3840, 2160};
INSTANTIATE_TEST_SUITE_P(HostScales, ScaledScreenFit,
                         testing::Values(ScaledScreen{kLargeScreen, 2.0f, "product-editor-scale2.png"},
                                         ScaledScreen{kLargeScreen, 1.0f, "product-editor.png"},
                                         ScaledScreen{kLargeScreen, 1.25f, "product-editor-scale1.25.png"},
                                         ScaledScreen{kLargeScreen, 1.5f, "product-editor-scale1.5.png"},
                                         ScaledScreen{{1920, 1080}, 2.0f, "product-editor.png"},
                                         ScaledScreen{{2560, 1440}, 2.0f, "product-editor-scale2-fit-2560x1440.png"},
                                         ScaledScreen{{1366, 768}, 1.5f, "product-editor-scale1.5-fit-1366x768.png"}),
                         [](const auto& info)
                         {
                             const ScaledScreen& scaled = info.param;
                             return "Scale" + std::to_string(int(scaled.scale * 100)) + "On" +
                                    std::to_string(scaled.screen.width) + "x" + std::to_string(scaled.screen.height);
                         });
} // namespace
