/*
 * Puts the adapter's meters block into the editor. A host control is made under the parent, the
 * block builds its panel inside that host, and the host's destructor has the block take the panel
 * down again. The views are worked out from the adapter's meter switches and its input bus count,
 * which are read once for each panel built.
 */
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
    // This body runs before the base class destructor, so the block drops its panel while the
    // container part of the host still stands.
    ~MetersHost() override { meters_.DestroyPanel(); }

private:
    YAdapterMetersBlock& meters_; // the adapter's, which closes its editor first
};
} // namespace

YAdapterMetersBlock::Selection SolvimbraMeterSelection(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    const YAudioEffectPluginToAudioPluginAdapter::MeterSelection& chosen = adapter.GetMeterSelection();
    const int32_t inputBuses = adapter.GetInputBusCount();
    const bool input = inputBuses > 0;
    YAdapterMetersBlock::Selection selection;
    // With chosen.input set, one input bus shows the two input views and leaves the side chain's
    // two off; two buses show all four, and no bus shows none of them.
    selection.Show(YMeterKind::InputPeak, chosen.input && input);
    selection.Show(YMeterKind::InputWaveform, chosen.input && input);
    selection.Show(YMeterKind::SideChainPeak, chosen.input && inputBuses > 1);
    selection.Show(YMeterKind::SideChainWaveform, chosen.input && inputBuses > 1);
    // From here to MidSide each view hangs on its own switch alone, so an effect without an input
    // bus can still show them.
    selection.Show(YMeterKind::OutputPeak, chosen.output);
    selection.Show(YMeterKind::OutputWaveform, chosen.output);
    selection.Show(YMeterKind::TruePeak, chosen.truePeak);
    selection.Show(YMeterKind::Loudness, chosen.loudness);
    selection.Show(YMeterKind::LoudnessRange, chosen.loudnessRange);
    selection.Show(YMeterKind::Crest, chosen.crest);
    selection.Show(YMeterKind::StereoWidth, chosen.stereoWidth);
    selection.Show(YMeterKind::MidSide, chosen.midSide);
    selection.Show(YMeterKind::GainReduction, chosen.gainReduction && input);
    selection.Show(YMeterKind::Gain, chosen.gain && input);
    selection.Show(YMeterKind::LevelDetector, chosen.levelDetector);
    selection.Show(YMeterKind::Saturation, chosen.saturation);
    selection.widthPrefiltering = chosen.stereoWidthOption;
    return selection;
}

YControl* BuildSolvimbraMetersPanel(YControl& parent, YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    // The cast gives null for an adapter without meters and also for meters of another class, so
    // both cases build nothing.
    auto* meters = dynamic_cast<YAdapterMetersBlock*>(adapter.GetMeters());
    if (!meters || !adapter.AreMetersEnabled())
        return nullptr;
    MetersHost& host = parent.Make<MetersHost>(*meters);
    // The block is given the address of the processing lock; this function does not take the lock
    // itself while the panel is built.
    meters->BuildPanel(host, &adapter.GetProcessingLock(), SolvimbraMeterSelection(adapter));
    return &host;
}
