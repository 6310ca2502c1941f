#pragma once

// What the product's module tests share: the render's blocks, input and
// automation, WAV files, and the widening effect driven directly with the
// same values.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <zlib.h>

#include "effect/SolvimbraAudioEffectPlugin.h"
#include "effect/SolvimbraAudioEffectPluginInterface.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "plugin/adapter/YTarovineStudiosAudioEffectPlugin.h"
#include "tests/hosts/ProgramChangeStore.h"
#include "tests/plugin/adapter/WidenerMirror.h"

namespace solvimbra_render
{
using namespace program_change_store;
constexpr double kRate = 48000.0;
constexpr int32_t kBlocks[] = {512, 256, 100, 1024, 37, 512, 300, 1024};
// What the plug-in adds to its inputs against denormals.
constexpr float kAntiDenormal = 1e-15f;

// The values the effect adapter publishes besides the effect's records and
// the preset triggers: per multiparameter its value, its first target's
// Value, MaxValue and Range, switch time, speed and nine values of further
// targets; per modulator its plain records (Enabled, twelve target values,
// Frequency, three of host sync, Side-chain, Automated value, thirteen of the
// follower, six of the envelope, five of the randomiser and fourteen of the
// pitch follower), its shape (4 + 32 + 32 + 4) and its envelope's ADSR (11);
// five per MIDI controller mapping and three per note controller.
constexpr int32_t kModulatorParameters = 1 + 12 + 1 + 3 + 2 + 13 + 6 + 5 + 14 + 72 + 11;
constexpr int32_t kAdapterOwnParameters = 4 * 15 + 4 * kModulatorParameters + 32 * 5 + 32 * 3;

// Automation at the start of a block, by parameter index.
struct Point
{
    size_t block;
    uint32_t id;
    double value;
};
inline const std::vector<Point> kAutomation = {
    {0, SolvimbraParameter::Widening, 0.8},       {0, SolvimbraParameter::SpectralBands, 1.0},
    {1, SolvimbraParameter::SpectralSpread, 0.9}, {2, SolvimbraParameter::CombEnabled, 1.0},
    {2, SolvimbraParameter::CombFreq, 0.3},       {3, SolvimbraParameter::Panorama, 0.2},
    {4, SolvimbraParameter::Gain, 0.75},          {5, SolvimbraParameter::SpectralSaturation, 0.6},
    {6, SolvimbraParameter::CombSaturation, 0.4}, {7, SolvimbraParameter::Widening, 0.35},
};

// The same noise for every render, block by block.
inline void FillInput(std::vector<float>& left, std::vector<float>& right, uint32_t seed)
{
    uint32_t x = seed;
    for (size_t i = 0; i < left.size(); ++i)
    {
        x = x * 1664525u + 1013904223u;
        left[i] = float(int32_t(x >> 8) - (1 << 23)) / float(1 << 24);
        x = x * 1664525u + 1013904223u;
        right[i] = float(int32_t(x >> 8) - (1 << 23)) / float(1 << 24);
    }
}

// A 32-bit float stereo WAV file of interleaved frames.
inline void WriteWav(const std::string& path, const std::vector<float>& frames)
{
    std::ofstream file(path, std::ios::binary);
    const auto u32 = [&](uint32_t v) { file.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { file.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t dataSize = uint32_t(frames.size() * sizeof(float));
    file.write("RIFF", 4);
    u32(36 + dataSize);
    file.write("WAVEfmt ", 8);
    u32(16);
    u16(3); // IEEE float
    u16(2);
    u32(uint32_t(kRate));
    u32(uint32_t(kRate) * 8);
    u16(8);
    u16(32);
    file.write("data", 4);
    u32(dataSize);
    file.write(reinterpret_cast<const char*>(frames.data()), std::streamsize(dataSize));
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The widener itself, with its records set as the plug-in maps the same
// normalised values (rounded to floats for a format that passes floats), fed
// what the plug-in's input stage feeds it.
inline std::vector<float> RenderDirectly(bool singlePrecisionValues = false)
{
    YModule::EnsureInstance();
    auto mapping = std::make_unique<YTarovineStudiosAudioEffectPlugin>();
    mapping->Initialize({YString("Solvimbra"), YString("Solvimbra"), YString("Solvimbra"), YString("TarovineStudios")},
                        SolvimbraAudioEffectPluginInterface, YPluginEditorSize{100, 100});
    auto& mapped = static_cast<SolvimbraAudioEffectPlugin&>(*mapping->GetEffect());
    YPluginRequest request;
    std::unique_ptr<SolvimbraAudioEffectPlugin> widener(static_cast<SolvimbraAudioEffectPlugin*>(
        YPlugin::FromHandle(reinterpret_cast<void*>(SolvimbraAudioEffectPluginInterface(nullptr, 8, &request)))));
    widener->SetUpProcessing(2, kRate);
    std::vector<float> frames;
    for (size_t b = 0; b < std::size(kBlocks); ++b)
    {
        const int32_t count = kBlocks[b];
        for (const Point& point : kAutomation)
            if (point.block == b)
                mapping->SetParameter(int32_t(point.id), false,
                                      singlePrecisionValues ? double(float(point.value)) : point.value);
        MirrorRecords(mapped, *widener);
        std::vector<float> inLeft(static_cast<size_t>(count)), inRight(static_cast<size_t>(count));
        std::vector<float> outLeft(static_cast<size_t>(count)), outRight(static_cast<size_t>(count));
        FillInput(inLeft, inRight, uint32_t(b + 1));
        for (int32_t i = 0; i < count; ++i)
        {
            inLeft[size_t(i)] += kAntiDenormal;
            inRight[size_t(i)] += kAntiDenormal;
        }
        const float* inputs[] = {inLeft.data(), inRight.data()};
        float* outputs[] = {outLeft.data(), outRight.data()};
        widener->RunPendingUpdate();
        widener->Process(nullptr, inputs, outputs, count);
        for (int32_t i = 0; i < count; ++i)
        {
            frames.push_back(outLeft[size_t(i)]);
            frames.push_back(outRight[size_t(i)]);
        }
    }
    widener.reset();
    mapping.reset();
    YDestroyModuleInstance();
    return frames;
}
} // namespace solvimbra_render
