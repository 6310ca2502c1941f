// The memory of the product's editor: the heap one open editor holds (the
// allocator's count, blocks' overhead included) and the controls it is built
// of, opened on the headless window system in the shipped style as a host
// opens it, beside the heap of the plug-in instance it belongs to. The first
// open, which loads the style's shared data, happens before the measurement;
// each repetition opens and destroys the editor 10 times.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/framework/platform/HeapInUse.h"
#include "bench/plugin/BenchHome.h"
#include "bench/plugin/editors/HeadlessEditorBench.h"
#include "plugin/editors/YAudioPluginEditor.h"
#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"
#include "tests/plugin/editors/HeadlessEditorSupport.h"

namespace
{
using namespace headless_editor_bench;

constexpr int kOpens = 10;

int32_t CountControls(const YControl& control)
{
    int32_t count = 1;
    for (int32_t i = 0; i < control.GetChildCount(); ++i)
        count += CountControls(*control.GetChild(i));
    return count;
}

// One plug-in instance whose editor opens headless; its first open is done.
struct Product
{
    BenchHome home{YSTYLE_FOLDER};
    YAudioPluginVST3Adapter* adapter = nullptr;

    Product()
    {
        InstallHeadlessEditorSide();
        adapter = CreateInstance();
        if (adapter && OpenEditor(adapter->GetPlugin()))
            CloseEditor(adapter->GetPlugin());
    }
};

Product& TheProduct()
{
    static Product product;
    return product;
}

void BM_EditorInstance(benchmark::State& state)
{
    Product& product = TheProduct();
    if (!product.adapter)
    {
        state.SkipWithError("no instance could be created");
        return;
    }
    YAudioPlugin& plugin = product.adapter->GetPlugin();
    double heapBytes = 0.0;
    int32_t controls = 0;
    for (auto _ : state)
        for (int i = 0; i < kOpens; ++i)
        {
            const size_t before = HeapBytesInUse();
            const YAudioPluginEditor* editor = OpenEditor(plugin);
            if (!editor)
            {
                state.SkipWithError("the editor did not open");
                return;
            }
            heapBytes += double(HeapBytesInUse() - before);
            controls = CountControls(editor->GetRoot());
            CloseEditor(plugin);
        }
    state.counters["controls"] = controls;
    state.counters["heap_KB_each"] = heapBytes / double(state.iterations() * kOpens) / 1024.0;
}
BENCHMARK(BM_EditorInstance)->Repetitions(5)->Unit(benchmark::kMillisecond);

// The reference: a further plug-in instance (created and initialised), without an editor.
void BM_ReferencePluginInstance(benchmark::State& state)
{
    TheProduct();
    double heapBytes = 0.0;
    std::vector<YAudioPluginVST3Adapter*> added;
    for (auto _ : state)
    {
        for (int i = 0; i < kOpens; ++i)
        {
            const size_t before = HeapBytesInUse();
            added.push_back(CreateInstance());
            heapBytes += double(HeapBytesInUse() - before);
        }
        state.PauseTiming();
        for (YAudioPluginVST3Adapter* adapter : added)
            if (adapter)
                ReleaseInstance(adapter);
        added.clear();
        state.ResumeTiming();
    }
    state.counters["heap_KB_each"] = heapBytes / double(state.iterations() * kOpens) / 1024.0;
}
BENCHMARK(BM_ReferencePluginInstance)->Repetitions(5)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
