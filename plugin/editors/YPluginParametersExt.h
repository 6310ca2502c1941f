#pragma once

#include <cstdint>

#include "plugin/editors/YPluginParameters.h"

class YParameterIndexTable;

// The editor's main parameter panel "MainPluginParameters": after the user
// changed a parameter here, the parameter object the adapter keeps for that
// index (looked up in its main table, then in its dynamic one) sends all its
// values to the host, so a host records every value of an object whose
// values move together. An index in neither table only does what every
// panel does. The tables are the adapter's. GUI thread only.
class YPluginParametersExt final : public YPluginParameters
{
public:
    YPluginParametersExt(YControl* parent, YAudioEffectPluginToAudioPluginAdapter& adapter);

    void OnParameterChanged(int32_t recordIndex) override;

private:
    const YParameterIndexTable& mainTable_;
    const YParameterIndexTable& dynamicTable_;
};
