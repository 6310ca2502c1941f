#include "plugin/core/YPlugin.h"

#include <cmath>

#include "plugin/core/AcquirePluginLock.h"
#include "plugin/core/YPluginParameterInfo.h"

intptr_t YPlugin::Dispatch(uint64_t code, YPluginRequest* request)
{
    namespace Code = YPluginRequestCode;
    if (!request)
        return -1;
    switch (code)
    {
    case Code::SetHost:
        return SetHost(request->GetPointer<void>(0),
                       reinterpret_cast<YPluginHostCallback>(intptr_t(request->GetValue(1))));
    case Code::Destroy:
        return DestroyThroughRequest();
    case Code::GetInfo:
        return reinterpret_cast<intptr_t>(&info_);
    case Code::Open:
        Open();
        return 0;
    case Code::ParameterChanged:
        return DispatchParameterChanged(request->GetIndex(0));
    case Code::CreateGUI:
    case Code::DestroyGUI:
    {
        const YPluginEditorPair* pair = request->GetPointer<const YPluginEditorPair>(0);
        if (!pair)
            return -1;
        if (code == Code::CreateGUI)
            CreateGUI(*pair);
        else
            DestroyGUI(*pair);
        return 0;
    }
    case Code::UpdateGroupPresetCaptions:
        UpdateGroupPresetCaptions();
        return 0;
    case Code::GetHandle:
        return reinterpret_cast<intptr_t>(GetHandle());
    case Code::SaveState:
    case Code::LoadState:
    {
        YXMLItem* item = request->GetPointer<YXMLItem>(0);
        if (!item)
            return -1;
        const bool result = code == Code::SaveState ? SaveState(*item) : LoadState(*item);
        return result ? 1 : 0;
    }
    case Code::Reset:
        OnReset();
        return 0;
    case Code::GetCustomValue:
        return GetCustomValue(request->GetValue(0));
    case Code::Randomize:
    {
        const double* amount = request->GetPointer<const double>(0);
        if (!amount || !std::isfinite(*amount))
            return -1;
        return Randomize(*amount);
    }
    case Code::CustomRequest:
        return CustomRequest(request->GetValue(0), request->GetValue(1));
    default:
        return -1;
    }
}

intptr_t YPlugin::DispatchParameterChanged(int32_t index)
{
    OnParameterChange(index);
    if (!IsRecordIndex(index) || (Records()[index].flagsA & YParameterFlagsA::NeedsUpdate))
        Update();
    return 0;
}

intptr_t YPlugin::DestroyThroughRequest()
{
    {
        // Waits for a block in progress to finish before the effect goes.
        AcquirePluginLock guard(*this);
    }
    delete this;
    return 0;
}

intptr_t YPlugin::SetHost(void* hostHandle, YPluginHostCallback callback)
{
    hostHandle_ = hostHandle;
    hostCallback_ = callback;
    return reinterpret_cast<intptr_t>(GetHandle());
}

void YPlugin::SyncParameterValues()
{
    for (int32_t i = 0; i < RecordCount(); ++i)
    {
        YPluginParameterInfo& record = Records()[i];
        if (record.type == YPluginParameterType::Float)
            record.asFloat.previousValue = record.asFloat.value;
    }
}

void YPlugin::CreateGUI(const YPluginEditorPair& pair)
{
    editorWindow_ = pair.window;
}

void YPlugin::DestroyGUI(const YPluginEditorPair& /*pair*/)
{
    editorWindow_ = nullptr;
}

void YPlugin::RunPendingUpdate()
{
    if (!(info_.flagsB & YPluginInfoFlagsB::UpdatePending))
        return;
    Update();
    info_.flagsB &= uint8_t(~YPluginInfoFlagsB::UpdatePending);
}

void YPlugin::NotifyHostSettingsChanged()
{
    if (!hostCallback_)
        return;
    YPluginRequest request;
    hostCallback_(hostHandle_, YPluginHostCallbackCode::SettingsChanged, &request);
}
