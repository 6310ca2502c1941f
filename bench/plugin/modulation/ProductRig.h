#pragma once

// The product's plug-in as the benchmarks drive it: the effect adapter around
// the widener with the real modulators, 512-sample stereo blocks at 48 kHz,
// its data folders in a private temporary folder removed at exit.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "effect/SolvimbraAudioEffectPlugin.h"
#include "effect/SolvimbraAudioEffectPluginInterface.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "plugin/adapter/YTarovineStudiosAudioEffectPlugin.h"
#include "plugin/modulation/YLFO.h"
#include "plugin/modulation/YModulationFactory.h"

namespace ProductRig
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
inline void UseTemporaryDataFolders()
{
    static const TemporaryFolder folder;
    if (folder.Path().empty())
        return;
    setenv("HOME", folder.Path().c_str(), 1);
    setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
}

// The plug-in set up for kBlock-sample stereo blocks at kRate, with the first
// active modulators running (each on its own parameter: Widening, Panorama,
// Gain and Widening again).
inline std::unique_ptr<YTarovineStudiosAudioEffectPlugin> MakePlugin(YModulationFactory& factory, int32_t active)
{
    UseTemporaryDataFolders();
    YModule::EnsureInstance();
    auto plugin = std::make_unique<YTarovineStudiosAudioEffectPlugin>(factory);
    plugin->Initialize({YString("Solvimbra"), YString("Solvimbra"), YString("Solvimbra"), YString("Tarovine")},
                       SolvimbraAudioEffectPluginInterface, YPluginEditorSize{100, 100});
    plugin->SetSampleRate(kRate);
    plugin->SetMaximumBlockSize(kBlock);
    plugin->SetChannelCounts(2, 2);
    plugin->InitProcessing();
    const SolvimbraParameter::Index targets[4] = {SolvimbraParameter::Widening, SolvimbraParameter::Panorama,
                                                  SolvimbraParameter::Gain, SolvimbraParameter::Widening};
    for (int32_t i = 0; i < active && i < 4; ++i)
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
    return plugin;
}

// Two channels of steady test signal and the host's arrays over them.
struct Block
{
    Block()
    {
        for (int32_t i = 0; i < kBlock; ++i)
        {
            in[0][size_t(i)] = float(0.5 * std::sin(0.031 * i));
            in[1][size_t(i)] = float(0.5 * std::sin(0.047 * i + 1.0));
        }
    }
    void Process(YAudioPlugin& plugin)
    {
        float* inputs[YAudioPlugin::kChannelSlots] = {in[0].data(), in[1].data()};
        float* outputs[YAudioPlugin::kChannelSlots] = {out[0].data(), out[1].data()};
        plugin.ProcessFromHost(inputs, outputs, kBlock, true);
    }

    std::vector<float> in[2] = {std::vector<float>(kBlock), std::vector<float>(kBlock)};
    std::vector<float> out[2] = {std::vector<float>(kBlock), std::vector<float>(kBlock)};
};
} // namespace ProductRig
