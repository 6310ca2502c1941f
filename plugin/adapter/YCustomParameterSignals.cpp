#include "plugin/adapter/YCustomParameterSignals.h"

#include "framework/core/YObject.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YBlockScope.h"

YCustomParameterSignals::~YCustomParameterSignals() = default;

void YCustomParameterSignals::SetTagIndex(int64_t index)
{
    tagObject_.reset();
    tagKind_ = YParameterTagKind::Index;
    tagIndex_ = index;
}

void YCustomParameterSignals::SetTagObject(std::unique_ptr<YObject> object)
{
    tagObject_ = std::move(object);
    tagKind_ = tagObject_ ? YParameterTagKind::Object : YParameterTagKind::None;
    tagIndex_ = 0;
}

void YCustomParameterSignals::Announce(YAutomationAdapter& parameter, bool quiet, bool showable)
{
    // Inside a block the handler count is not asked (its list lock waits):
    // the refresh is queued, and the main thread finds who listens.
    if (!quiet && showable && (YBlockScope::IsInsideBlock() || changedEvent_.HandlerCount() > 0))
        if (YAudioPlugin* plugin = parameter.GetPlugin())
            plugin->NeedUpdateEditor(&parameter);
    YOnNotifyParams params;
    params.value = int64_t(reinterpret_cast<intptr_t>(&parameter));
    setEvent_.CallHandlers(params);
}

void YCustomParameterSignals::PostChanged()
{
    changedEvent_.PostSynchronized(GetGlobalEventProcessor(), YOnNotifyParams{});
}
