// The effect adapter around the widener at its defaults, 512-sample stereo
// blocks at 48 kHz through the full processing entry: with 0 (the
// reference), 1 and 4 running LFOs (each on its own parameter: Widening,
// Panorama, Gain and Widening again). Running modulation also cuts the blocks
// into pieces of at most 32 samples, which is part of what an LFO costs.
// "ns_per_sample" counts host sample frames (both channels).
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <benchmark/benchmark.h>

#include "effect/SolvimbraAudioEffectPlugin.h"
#include "effect/SolvimbraAudioEffectPluginInterface.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "plugin/adapter/YTarovineStudiosAudioEffectPlugin.h"
#include "plugin/modulation/YLFO.h"
#include "plugin/modulation/YModulationFactory.h"

namespace
{
constexpr int32_t kBlock = 512;
constexpr double kRate = 48000.0;

// A private temporary folder, removed with everything the plug-in wrote into
// it when the program ends.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/solvimbra-bench-XXXXXX";
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored); // does not follow symbolic links
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const noexcept { return path_; }

private:
    std::string path_;
};

// Keeps the plug-in's files out of the real home folder.
void UseTemporaryDataFolders()
{
    static const TemporaryFolder folder;
    if (folder.Path().empty())
        return;
    setenv("HOME", folder.Path().c_str(), 1);
    setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
}

void BM_AdapterWithLFOs(benchmark::State& state)
{
    UseTemporaryDataFolders();
    YModule::EnsureInstance();
    YModulationFactory factory;
    auto plugin = std::make_unique<YTarovineStudiosAudioEffectPlugin>(factory);
    plugin->Initialize({YString("Solvimbra"), YString("Solvimbra"), YString("Solvimbra"), YString("Tarovine")},
                       SolvimbraAudioEffectPluginInterface, YPluginEditorSize{100, 100});
    plugin->SetSampleRate(kRate);
    plugin->SetMaximumBlockSize(kBlock);
    plugin->SetChannelCounts(2, 2);
    plugin->InitProcessing();

    const SolvimbraParameter::Index targets[4] = {SolvimbraParameter::Widening, SolvimbraParameter::Panorama,
                                                  SolvimbraParameter::Gain, SolvimbraParameter::Widening};
    const int32_t active = int32_t(state.range(0));
    for (int32_t i = 0; i < active; ++i)
    {
        auto& lfo = static_cast<YLFO&>(plugin->GetModulator(i));
        YLFOParameter& target = lfo.First();
        target.SetTarget(*plugin, targets[i]);
        target.enabled = true;
        target.rangeMode = 0;
        target.value.SetFloatValue(0.5);
        target.range.SetFloatValue(0.5);
        lfo.frequency.SetFloatValue(0.2 + 0.2 * i);
        lfo.ApplyEnable(true);
    }

    std::vector<float> in[2] = {std::vector<float>(kBlock), std::vector<float>(kBlock)};
    std::vector<float> out[2] = {std::vector<float>(kBlock), std::vector<float>(kBlock)};
    for (int32_t i = 0; i < kBlock; ++i)
    {
        in[0][size_t(i)] = float(0.5 * std::sin(0.031 * i));
        in[1][size_t(i)] = float(0.5 * std::sin(0.047 * i + 1.0));
    }
    float* inputs[YAudioPlugin::kChannelSlots] = {in[0].data(), in[1].data()};
    float* outputs[YAudioPlugin::kChannelSlots] = {out[0].data(), out[1].data()};

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        inputs[0] = in[0].data();
        inputs[1] = in[1].data();
        outputs[0] = out[0].data();
        outputs[1] = out[1].data();
        plugin->ProcessFromHost(inputs, outputs, kBlock, true);
        benchmark::DoNotOptimize(out[0].data());
    }
    const double elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.counters["ns_per_sample"] = elapsed / (double(state.iterations()) * kBlock);
    state.SetItemsProcessed(state.iterations() * kBlock);
    plugin.reset();
    YDestroyModuleInstance();
}
BENCHMARK(BM_AdapterWithLFOs)->Arg(0)->Arg(1)->Arg(4)->ArgName("lfos");
} // namespace
