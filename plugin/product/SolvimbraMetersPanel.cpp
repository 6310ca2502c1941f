#include "plugin/product/SolvimbraMetersPanel.h"

#include "gui/widgets/YPanel.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/meters/YAdapterMetersBlock.h"

namespace
{
// Holds the panel; the meter bars go before the controls they move.
class MetersHost final : public YContainer
{
public:
    MetersHost(YControl* parent, YAdapterMetersBlock& meters) : YContainer(parent, "MetersHost"), meters_(meters) {}
    ~MetersHost() override { meters_.DestroyPanel(); }

private:
    YAdapterMetersBlock& meters_; // the adapter's, which closes its editor first
};

// The views the adapter's selection chooses; without an input bus the
// effect reports no gains.
YAdapterMetersBlock::Selection SelectionOf(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    const YAudioEffectPluginToAudioPluginAdapter::MeterSelection& chosen = adapter.GetMeterSelection();
    const bool inputs = adapter.GetEffectInputChannelCount() > 0;
    YAdapterMetersBlock::Selection selection;
    selection.Show(YMeterKind::TruePeak, chosen.truePeak);
    selection.Show(YMeterKind::Loudness, chosen.loudness);
    selection.Show(YMeterKind::LoudnessRange, chosen.loudnessRange);
    selection.Show(YMeterKind::Crest, chosen.crest);
    selection.Show(YMeterKind::StereoWidth, chosen.stereoWidth);
    selection.Show(YMeterKind::MidSide, chosen.midSide);
    selection.Show(YMeterKind::GainReduction, chosen.gainReduction && inputs);
    selection.Show(YMeterKind::Gain, chosen.gain && inputs);
    selection.Show(YMeterKind::LevelDetector, chosen.levelDetector);
    selection.Show(YMeterKind::Saturation, chosen.saturation);
    return selection;
}
} // namespace

YControl* BuildSolvimbraMetersPanel(YControl& parent, YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    auto* meters = dynamic_cast<YAdapterMetersBlock*>(adapter.GetMeters());
    if (!meters || !adapter.AreMetersEnabled())
        return nullptr;
    MetersHost& host = parent.Make<MetersHost>(*meters);
    meters->BuildPanel(host, &adapter.GetProcessingLock(), SelectionOf(adapter));
    return &host;
}
