#include "plugin/editors/YPluginParameterSource.h"

#include <utility>

#include "gui/widgets/YNonBlockingDialog.h"
#include "plugin/core/YAudioPlugin.h"

int32_t YPluginParameterSource::GetParameterCount()
{
    return plugin_.GetParameterCount();
}

YString YPluginParameterSource::GetParameterID(int32_t index)
{
    return plugin_.GetParameterID(index);
}

std::unique_ptr<YNonBlockingDialog> LetUserSelectParameterNoWait(YAudioPlugin& plugin, YControl* parent,
                                                                 int32_t current,
                                                                 std::function<void(int32_t chosen)> onChosen)
{
    YPluginParameterSource parameters(plugin);
    return LetUserSelectParameterNoWait(parameters, parent, current, std::move(onChosen));
}
