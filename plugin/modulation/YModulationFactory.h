#pragma once

#include <memory>

#include "plugin/adapter/YAdapterFactory.h"

struct YModulationShared;

// The product's factory of the modulation objects: real modulators and
// multiparameters, each noted in the adapter's YModulationObjects (the
// preset managers and the meters stay those of the base factory until their
// subsystems exist). This product attaches no arpeggiator. Main thread;
// must outlive the adapters it made objects for.
class YModulationFactory : public YAdapterFactory
{
public:
    std::unique_ptr<YAdapterModulator> NewModulator(YAudioEffectPluginToAudioPluginAdapter& owner,
                                                    int32_t index) override;
    std::unique_ptr<YAdapterMultiParameter> NewMultiParameter(YAudioEffectPluginToAudioPluginAdapter& owner,
                                                              int32_t index) override;

private:
    // The state shared by the modulators of the adapter being built (its
    // first modulator starts a new one).
    std::weak_ptr<YModulationShared> shared_;
};
