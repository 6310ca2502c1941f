#include "plugin/editors/YPluginParametersExt.h"

#include "plugin/adapter/ParameterBase.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/adapter/YParameterIndexTable.h"

YPluginParametersExt::YPluginParametersExt(YControl* parent, YAudioEffectPluginToAudioPluginAdapter& adapter)
    : YPluginParameters(parent, adapter), mainTable_(adapter.GetMainIndexTable()),
      dynamicTable_(adapter.GetDynamicIndexTable())
{
}

void YPluginParametersExt::OnParameterChanged(int32_t recordIndex)
{
    YPluginParameters::OnParameterChanged(recordIndex);
    ParameterBase* object = mainTable_.Find(recordIndex);
    if (!object)
        object = dynamicTable_.Find(recordIndex);
    if (object)
        object->SendAllAutomation();
}
