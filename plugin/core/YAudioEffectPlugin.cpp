#include "plugin/core/YAudioEffectPlugin.h"

YAudioEffectPlugin::YAudioEffectPlugin() noexcept
{
    YPluginInfo& info = GetInfo();
    info.flagsA = uint8_t((info.flagsA & ~YPluginInfoFlagsA::AudioEffectMask) | YPluginInfoFlagsA::AudioEffect);
}

int32_t YAudioEffectPlugin::SetUpProcessing(int32_t channels, double sampleRate)
{
    const int32_t result = InitProcessing(channels, sampleRate);
    Update();
    SyncParameterValues();
    return result;
}

intptr_t YAudioEffectPlugin::Dispatch(uint64_t code, YPluginRequest* request)
{
    namespace Code = YPluginRequestCode;
    if (!request)
        return -1;
    switch (code)
    {
    case Code::InitProcessing:
    {
        const double* sampleRate = request->GetPointer<const double>(1);
        if (!sampleRate)
            return -1;
        return SetUpProcessing(request->GetInt32(0), *sampleRate);
    }
    case Code::Process:
    {
        const int32_t count = request->GetInt32(3);
        const auto* inputs = request->GetPointer<const float* const>(1);
        auto* outputs = request->GetPointer<float* const>(2);
        if (count < 0 || (count > 0 && (!inputs || !outputs)))
            return -1;
        Process(request->GetPointer<YMIDIState>(0), inputs, outputs, count);
        return 0;
    }
    case Code::GetProcessingFlags:
        return GetProcessingFlags();
    case Code::GetLatency:
        return GetLatency();
    case Code::SetProcessingOption:
        SetProcessingOption(request->GetInt32(0));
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
