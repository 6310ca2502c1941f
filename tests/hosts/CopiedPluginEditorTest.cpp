// A plug-in copied where hosts look for it, into a home without data folders
// (the usual way to install a Linux plug-in, or a host running as another
// user): the VST 3 bundle carries its style packages in its resources and
// the VST 2 module has them beside it, so both editors open at a usable size
// through the real entries and show the shipped style.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "tests/hosts/HostLoopWait.h"
#include "tests/hosts/Vst2Host.h"
#include "tests/hosts/Vst3EditorHost.h"
#include "tests/hosts/Vst3Instance.h"
#include "tests/hosts/X11HostWindow.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/X11DisplayWait.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace
{
// An empty home: the bundle copied into ~/.vst3, the VST 2 module and the
// style folder beside it into ~/.vst, and no data folder anywhere.
class CopiedIntoAnEmptyHome final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        char pattern[] = "/tmp/ycopiedplugin-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / ".vst3");
        fs::create_directories(root_ / ".vst");
        fs::copy(YSOLVIMBRA_VST3_BUNDLE, root_ / ".vst3/Solvimbra.vst3", fs::copy_options::recursive);
        const fs::path module = YSOLVIMBRA_VST2_MODULE;
        fs::copy(module, root_ / ".vst" / module.filename());
        fs::copy(module.parent_path() / "YTexturedStyles", root_ / ".vst/YTexturedStyles", fs::copy_options::recursive);
        setenv("HOME", root_.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    static fs::path Home() { return std::getenv("HOME"); }

private:
    fs::path root_;
};
const auto* const g_home = ::testing::AddGlobalTestEnvironment(new CopiedIntoAnEmptyHome);

// Whether the picture shows more than one flat colour.
bool ShowsSomething(const x11host::Image& image)
{
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < image.rgba.size() && colours.size() < 16; i += 4)
        colours.insert(uint32_t(image.rgba[i]) << 16 | uint32_t(image.rgba[i + 1]) << 8 | image.rgba[i + 2]);
    return colours.size() >= 16;
}

// The style the editor chose, as the first start writes it into the user's
// style settings; empty when nothing was written.
std::string ChosenStyle()
{
    for (const auto& entry : fs::recursive_directory_iterator(CopiedIntoAnEmptyHome::Home() / ".local/share"))
        if (entry.path().filename() == "StyleSettings.cfg")
        {
            std::FILE* file = std::fopen(entry.path().c_str(), "rb");
            std::string text(4096, '\0');
            text.resize(std::fread(text.data(), 1, text.size(), file));
            std::fclose(file);
            const size_t at = text.find("Style=\"");
            return at == std::string::npos ? text : text.substr(at + 7, text.find('"', at + 7) - at - 7);
        }
    return std::string();
}

class CopiedPlugin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (NoDisplayToTestOn())
            GTEST_SKIP() << "needs a display: run under xvfb-run -a (tools/test.sh does)";
        ASSERT_FALSE(fs::exists(CopiedIntoAnEmptyHome::Home() / ".local/share/TarovineStudios/YTexturedStyles"));
    }
};

TEST_F(CopiedPlugin, TheVst3BundleOpensItsEditorWithTheStylesItCarries)
{
    std::string error;
    Vst3Instance instance;
    ASSERT_TRUE(instance.Load(CopiedIntoAnEmptyHome::Home() / ".vst3/Solvimbra.vst3", error)) << error;
    vst3host::Vst3Plugin* plugin = instance.plugin.get();
    x11host::HostWindow window;
    ASSERT_TRUE(window.IsOpen()) << x11host::DisplayFailure();
    {
        vst3host::EditorSession editor(*plugin, window);
        ASSERT_TRUE(editor.Ok());
        vst3host::wire::ViewRect reported{};
        ASSERT_EQ(editor.View()->getSize(&reported), vst3host::wire::kOk);
        EXPECT_GT(reported.right - reported.left, 100);
        EXPECT_GT(reported.bottom - reported.top, 100);
        ASSERT_TRUE(editor.Open(error)) << error;
        EXPECT_TRUE(
            host_loop::RunUntil(host_loop::Vst3Loop(editor).run, [&] { return ShowsSomething(window.Screenshot()); }))
            << "the editor shows nothing";
        editor.Close();
    }
    EXPECT_EQ(ChosenStyle(), "Graphite") << "the bundle's package, not the built-in fallback";
}

TEST_F(CopiedPlugin, TheVst2ModuleOpensItsEditorWithTheStylesBesideIt)
{
    std::string error;
    auto plugin = vst2host::Vst2Plugin::Load(CopiedIntoAnEmptyHome::Home() / ".vst/Solvimbra.so", error);
    ASSERT_TRUE(plugin) << error;
    plugin->Prepare(44100.0f, 256);
    const auto size = plugin->EditorSize();
    ASSERT_TRUE(size);
    EXPECT_GT(size->first, 100);
    EXPECT_GT(size->second, 100);
    x11host::HostWindow window;
    ASSERT_TRUE(window.IsOpen()) << x11host::DisplayFailure();
    window.Create(size->first, size->second);
    ASSERT_TRUE(plugin->OpenEditor(window.Id()));
    size_t idleCalls = 0;
    EXPECT_TRUE(host_loop::RunUntil(host_loop::Vst2Loop(*plugin, window, idleCalls).run,
                                    [&] { return ShowsSomething(window.Screenshot()); }))
        << "the editor shows nothing";
    plugin->CloseEditor();
    EXPECT_EQ(ChosenStyle(), "Graphite");
}

// A FIFO, a link to /dev/zero or a sparse 4 GiB file at the product's
// configuration file: making the plug-in through either entry (what a host's
// scan does) returns at once, with the defaults.
TEST(CopiedPluginConfiguration, AConfigurationFileThatWouldHangDoesNotHoldUpMakingThePlugin)
{
    const fs::path folder = CopiedIntoAnEmptyHome::Home() / ".local/share/TarovineStudios/Solvimbra";
    fs::create_directories(folder);
    const fs::path file = folder / "GlobalConfiguration.xml";
    std::string error;
    auto module = vst3host::Vst3Module::Load(CopiedIntoAnEmptyHome::Home() / ".vst3/Solvimbra.vst3", error);
    ASSERT_TRUE(module) << error;
    const vst3host::ClassDescription* effect = module->FindClass("Audio Module Class");
    ASSERT_NE(effect, nullptr);
    for (const HostileFile kind : kHostileFiles)
    {
        SCOPED_TRACE(HostileFileName(kind));
        ASSERT_TRUE(MakeHostileFile(file, kind, "<Configuration "));
        vst3host::HostContext host;
        EXPECT_TRUE(module->Create(*effect, host, error)) << error;
        EXPECT_TRUE(vst2host::Vst2Plugin::Load(CopiedIntoAnEmptyHome::Home() / ".vst/Solvimbra.so", error)) << error;
    }
    fs::remove(file);
}
} // namespace
