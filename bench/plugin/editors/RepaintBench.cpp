// A full repaint of the product's editor (the whole window invalidated,
// painted with the software drawer in the shipped main style at its real
// size, on the headless window system) beside pixman compositing an image of the same size over
// another (OVER, 32-bit ARGB), the least a repaint of that area can cost.
// After the run, the ratio of the fastest repetitions is printed.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/framework/platform/BenchmarkRatioReporter.h"
#include "bench/plugin/BenchHome.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/window/YWindowSystemHeadless.h"
#include "gui/window/YWindows.h"
#include "plugin/editors/YAudioPluginEditor.h"
#include "plugin/editors/YPluginEditorSideImpl.h"
#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"
#include "plugin/product/SolvimbraEditor.h"

namespace
{
constexpr uintptr_t kHostWindow = 0x4c00001; // the headless system only keeps it

std::unique_ptr<YWindowSystem> MakeHeadless()
{
    return std::make_unique<YWindowSystemHeadless>(YWindowSystemHeadless::Options());
}

std::unique_ptr<YStyle> MakeShippedStyle()
{
    auto style = std::make_unique<YTexturedStyle>();
    style->SetResourcePathSetting(YSTYLE_FOLDER);
    return style;
}

// The product with its editor open on the headless system.
struct OpenEditor
{
    BenchHome home{YSTYLE_FOLDER};
    YAudioPluginVST3Adapter* adapter = nullptr;
    YControl* root = nullptr;

    OpenEditor()
    {
        YEditorServices services = MakeSolvimbraEditorServices();
        services.windows.windowSystem = &MakeHeadless;
        services.windows.style = &MakeShippedStyle;
        InstallPluginEditorSide(services).SetServices(services);
        adapter = YAudioPluginVST3Adapter::Create();
        if (!adapter || adapter->initialize(nullptr) != Steinberg::kResultOk)
            return;
        YAudioPlugin& plugin = adapter->GetPlugin();
        // Off once the configuration is read: the style wizard of a first
        // run would take the editor's screen fit to the small style.
        YWindows::SetWizardOffered(false);
        if (!plugin.CreateEditor())
            return;
        plugin.OpenEditorWindow();
        auto* editor = dynamic_cast<YAudioPluginEditor*>(plugin.GetEditor());
        if (!editor || !editor->SetParentWindowHandle(kHostWindow))
            return;
        plugin.SetEditorActive(true);
        root = &editor->GetRoot();
        System().PumpMessagesFor(*root, 0);
    }
    YWindowSystemHeadless& System() const { return *dynamic_cast<YWindowSystemHeadless*>(YControl::GetWindowSystem()); }
    void Repaint()
    {
        root->Invalidate();
        root->FlushDirtyRegion();
        System().UpdateWindow(*root);
    }
};

OpenEditor& Editor()
{
    static OpenEditor editor;
    return editor;
}

void BM_FullRepaint(benchmark::State& state)
{
    OpenEditor& editor = Editor();
    if (!editor.root)
    {
        state.SkipWithError("the editor did not open");
        return;
    }
    for (auto _ : state)
        editor.Repaint();
    const YSize size = editor.root->GetDisplayedSize();
    state.counters["width"] = size.width;
    state.counters["height"] = size.height;
}
BENCHMARK(BM_FullRepaint)->Repetitions(5)->Unit(benchmark::kMicrosecond);

void BM_ReferencePixmanOver(benchmark::State& state)
{
    OpenEditor& editor = Editor();
    const YSize size = editor.root ? editor.root->GetDisplayedSize() : YSize{856, 216};
    const int stride = size.width * 4;
    std::vector<uint32_t> source(size_t(size.width) * size_t(size.height));
    std::vector<uint32_t> target(source.size(), 0xff202428u);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = uint32_t(0x80000000u | (i * 2654435761u & 0x7f7f7f)); // half-transparent, premultiplied
    pixman_image_t* from = pixman_image_create_bits(PIXMAN_a8r8g8b8, size.width, size.height, source.data(), stride);
    pixman_image_t* to = pixman_image_create_bits(PIXMAN_a8r8g8b8, size.width, size.height, target.data(), stride);
    for (auto _ : state)
    {
        pixman_image_composite32(PIXMAN_OP_OVER, from, nullptr, to, 0, 0, 0, 0, 0, 0, size.width, size.height);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    pixman_image_unref(from);
    pixman_image_unref(to);
}
BENCHMARK(BM_ReferencePixmanOver)->Repetitions(5)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BenchmarkRatioReporter reporter({{"full repaint", "BM_FullRepaint", "BM_ReferencePixmanOver"}},
                                    BenchmarkRatioReporter::Repetitions::Fastest, "ours / pixman");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
