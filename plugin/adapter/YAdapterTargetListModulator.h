#pragma once

#include "plugin/adapter/YAdapterModulation.h"
#include "plugin/adapter/YParameterTarget.h"

// A modulator whose only settings are a list of targets of the adapter's own
// kind: the stand-in that moves nothing while no modulation subsystem is
// attached, and a base for simple modulators of tests. The list is guarded
// by ModulatorTargetListLock; it is never empty.
class YAdapterTargetListModulator : public YAdapterModulator
{
public:
    YParameterTargetList& GetTargets() noexcept { return targets_; }

    // One "Parameter" child per target, both directions.
    void StoreSettings(const YStoreContext& context, YAudioPlugin& plugin) override;
    // One target, switched off.
    void ResetSettings() override;
    void ValidateTargets(YAudioPlugin& plugin) override;
    bool HasStoredTargets() const noexcept override { return targets_.IsInUse(); }
    using YAdapterModulator::StoreSettings;

private:
    YParameterTargetList targets_;
};
