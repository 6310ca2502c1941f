/*
 * Turns the audio requests of the plug-in protocol into calls of the effect's virtual methods and
 * passes the other codes on to YPlugin::Dispatch. Arguments are read and checked before the call,
 * and a request that fails its check answers −1 without reaching the effect.
 */
#include "plugin/core/YAudioEffectPlugin.h"

#include "plugin/core/YPluginArguments.h"

YAudioEffectPlugin::YAudioEffectPlugin() noexcept
{
    YPluginInfo& info = GetInfo();
    // Only the masked bits are replaced; the other flags in the byte keep their values.
    info.flagsA = uint8_t((info.flagsA & ~YPluginInfoFlagsA::AudioEffectMask) | YPluginInfoFlagsA::AudioEffect);
}

// Returns what InitProcessing gave; the two later steps run whatever that was.
int32_t YAudioEffectPlugin::SetUpProcessing(int32_t channels, double sampleRate)
{
    const int32_t result = InitProcessing(channels, sampleRate);
    Update();
    SyncParameterValues();
    return result;
}

intptr_t YAudioEffectPlugin::Dispatch(YPluginRequestCode code, const YPluginRequest& request)
{
    using Code = YPluginRequestCode;
    namespace Arguments = YPluginArguments;
    switch (code)
    {
    case Code::InitProcessing:
    {
        const auto setup = request.Read<Arguments::InitProcessing>();
        if (!setup.sampleRate)
            return -1;
        return SetUpProcessing(setup.channels, *setup.sampleRate);
    }
    case Code::Process:
    {
        const auto block = request.Read<Arguments::Process>();
        // An empty block may come with null arrays and still reaches Process, so an effect must
        // not touch the arrays when count is 0.
        if (block.count < 0 || (block.count > 0 && (!block.inputs || !block.outputs)))
            return -1;
        Process(block.transport, block.inputs, block.outputs, block.count);
        return 0;
    }
    case Code::GetProcessingFlags:
        return GetProcessingFlags();
    case Code::GetLatency:
        return GetLatency();
    case Code::SetProcessingOption:
        SetProcessingOption(request.Read<Arguments::ProcessingOption>().option);
        return 0;
    case Code::GetTailSize:
        return GetTailSize();
    case Code::ProcessUpdate:
        ProcessUpdate();
        return 0;
    default:
        return YPlugin::Dispatch(code, request);
    }
}
