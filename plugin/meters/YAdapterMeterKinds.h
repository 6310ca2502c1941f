#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "framework/core/YString.h"
#include "gui/meters/YMeterLoudnessViews.h"
#include "gui/meters/YMeterView.h"
#include "plugin/adapter/YAdapterMeters.h"

// The kinds of meter the adapter's block can show, in the panel's order.
enum class YMeterKind : uint8_t
{
    InputPeak,
    InputWaveform,
    SideChainPeak,
    SideChainWaveform,
    OutputPeak,
    OutputWaveform,
    TruePeak,
    MidSide,
    StereoWidth,
    Loudness,
    LoudnessRange,
    Crest,
    GainReduction,
    Gain,
    LevelDetector,
    Saturation,
    Count
};

inline constexpr size_t kMeterKindCount = size_t(YMeterKind::Count);

// One measured part of a kind: the names its meter bar and its time graph
// take (null: the bar's), and the adapter's feed that reaches it (Count:
// none does).
struct YAdapterMeterPart
{
    const char* name = nullptr;
    const char* longName = nullptr;
    YMeterView feed = YMeterView::Count;
};

// A view made of two views (mid and side) has a part for each.
template <class View>
concept YCompoundMeterView = requires(View& view)
{
    view.first;
    view.second;
};

// Everything the block, its panel and the adapter's feeds know of a kind.
template <class ViewType>
struct YAdapterMeterKind
{
    using View = ViewType;

    YMeterKind kind = YMeterKind::Count;
    std::array<YAdapterMeterPart, 2> parts{}; // the second for a compound view only
    const char* groupPath = "";               // its group in the time graph settings
    bool shownByDefault = false;              // in a selection nobody changed
    YString (*help)() = nullptr;              // appended to the panel host's help

    constexpr YAdapterMeterKind Shown() const noexcept
    {
        YAdapterMeterKind copy = *this;
        copy.shownByDefault = true;
        return copy;
    }
    constexpr YAdapterMeterKind WithHelp(YString (*text)()) const noexcept
    {
        YAdapterMeterKind copy = *this;
        copy.help = text;
        return copy;
    }
};

template <class View>
constexpr YAdapterMeterKind<View> MeterKind(YMeterKind kind, YAdapterMeterPart part, const char* groupPath) noexcept
{
    return {kind, {part, YAdapterMeterPart{}}, groupPath, false, nullptr};
}

template <YCompoundMeterView View>
constexpr YAdapterMeterKind<View> MeterKind(YMeterKind kind, YAdapterMeterPart first, YAdapterMeterPart second,
                                            const char* groupPath) noexcept
{
    return {kind, {first, second}, groupPath, false, nullptr};
}

// Every kind, once, in the order of YMeterKind (which is the order the panel
// attaches them in): a new kind is a value above and a row here.
inline constexpr std::tuple kAdapterMeterKinds{
    MeterKind<YMeterViewSamplePeak>(YMeterKind::InputPeak, {"In", "Input", YMeterView::InputPeak}, "Global,Peak meter"),
    MeterKind<YMeterViewWaveform>(YMeterKind::InputWaveform, {"Input waveform", nullptr, YMeterView::InputWaveform},
                                  "Global,Waveform"),
    MeterKind<YMeterViewSamplePeak>(YMeterKind::SideChainPeak, {"Side", "Side-chain", YMeterView::SideChainPeak},
                                    "Global,Peak meter"),
    MeterKind<YMeterViewWaveform>(YMeterKind::SideChainWaveform,
                                  {"Side-chain waveform", nullptr, YMeterView::SideChainWaveform}, "Global,Waveform"),
    MeterKind<YMeterViewSamplePeak>(YMeterKind::OutputPeak, {"Out", "Output", YMeterView::OutputPeak},
                                    "Global,Peak meter"),
    MeterKind<YMeterViewWaveform>(YMeterKind::OutputWaveform, {"Output waveform", nullptr, YMeterView::OutputWaveform},
                                  "Global,Waveform"),
    MeterKind<YMeterViewTruePeak>(YMeterKind::TruePeak, {"True", "True peak", YMeterView::TruePeak}, ""),
    MeterKind<YMeterViewMidSide>(YMeterKind::MidSide, {"M", "Output Mid", YMeterView::MidPeak},
                                 {"S", "Output Side", YMeterView::SidePeak}, "Global,Stereo")
        .Shown(),
    MeterKind<YMeterViewStereo>(YMeterKind::StereoWidth, {"Width", "Output width", YMeterView::StereoWidth},
                                "Global,Stereo")
        .Shown(),
    MeterKind<YMeterViewLoudnessEBU>(YMeterKind::Loudness, {"LU", "Output loudness", YMeterView::Loudness},
                                     "Global,Loudness")
        .WithHelp(GetLoudnessHelpText),
    MeterKind<YMeterViewLoudnessRangeEBU>(
        YMeterKind::LoudnessRange, {"LU-R", "Output loudness range", YMeterView::LoudnessRange}, "Global,Loudness")
        .WithHelp(GetLoudnessRangeHelpText),
    MeterKind<YMeterViewCrest>(YMeterKind::Crest, {"Crest", "Output crest", YMeterView::Crest}, "Global,Loudness"),
    MeterKind<YMeterViewGainReduction>(YMeterKind::GainReduction, {"R", "Gain reduction", YMeterView::GainReduction},
                                       "Global,Gain reduction"),
    MeterKind<YMeterViewGain>(YMeterKind::Gain, {"G", "Gain", YMeterView::Gain}, "Global,Gain"),
    MeterKind<YMeterViewLevelDetector>(
        YMeterKind::LevelDetector, {"Level detector ", nullptr, YMeterView::LevelDetector}, "Global,Level detector"),
    MeterKind<YMeterViewSaturation>(YMeterKind::Saturation, {"S", "Saturation", YMeterView::Saturation}, "Global"),
};

// The description of one kind.
template <YMeterKind Kind>
constexpr const auto& AdapterMeterKind() noexcept
{
    return std::get<size_t(Kind)>(kAdapterMeterKinds);
}

// One view of each kind, in the table's order.
template <class... Kinds>
std::tuple<typename Kinds::View...> AdapterMeterViewsOf(const std::tuple<Kinds...>&);
using YAdapterMeterViews = decltype(AdapterMeterViewsOf(kAdapterMeterKinds));

namespace YAdapterMeterKindChecks
{
// Each row sits at its kind, a compound view has its two parts and a plain
// one a single part, and each of the adapter's feeds reaches exactly one part.
template <size_t... I>
constexpr bool RowsAreInPlace(std::index_sequence<I...>) noexcept
{
    auto rowIsInPlace = [](const auto& row, size_t index)
    {
        using View = typename std::remove_cvref_t<decltype(row)>::View;
        return size_t(row.kind) == index && row.parts[0].name != nullptr &&
               (row.parts[1].name != nullptr) == YCompoundMeterView<View>;
    };
    return (rowIsInPlace(std::get<I>(kAdapterMeterKinds), I) && ...);
}

template <size_t... I>
constexpr bool EachFeedReachesOnePart(std::index_sequence<I...>) noexcept
{
    std::array<int32_t, size_t(YMeterView::Count)> reached{};
    auto count = [&reached](const auto& row)
    {
        for (const YAdapterMeterPart& part : row.parts)
            if (part.name && part.feed != YMeterView::Count)
                ++reached[size_t(part.feed)];
    };
    (count(std::get<I>(kAdapterMeterKinds)), ...);
    for (int32_t times : reached)
        if (times != 1)
            return false;
    return true;
}

inline constexpr auto kRows = std::make_index_sequence<kMeterKindCount>{};
static_assert(std::tuple_size_v<decltype(kAdapterMeterKinds)> == kMeterKindCount, "one row per meter kind");
static_assert(RowsAreInPlace(kRows), "each row at its kind, with the parts its view has");
static_assert(EachFeedReachesOnePart(kRows), "each of the adapter's feeds reaches one part");
} // namespace YAdapterMeterKindChecks
