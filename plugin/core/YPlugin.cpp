/*
 * Turns numbered host requests into calls of the effect's operations, and reports changes back
 * through the callback that SetHost kept. Dispatch reads the argument type that belongs to each
 * code and checks pointers before use. Parameter changes and destruction take extra steps in
 * helpers of their own.
 */
#include "plugin/core/YPlugin.h"

#include <cmath>

#include "plugin/core/AcquirePluginLock.h"
#include "plugin/core/YPluginArguments.h"
#include "plugin/core/YPluginParameterInfo.h"

intptr_t YPlugin::Dispatch(YPluginRequestCode code, const YPluginRequest& request)
{
    using Code = YPluginRequestCode;
    namespace Arguments = YPluginArguments;
    switch (code)
    {
    case Code::SetHost:
    {
        const auto host = request.Read<Arguments::SetHost>();
        return SetHost(host.hostHandle, host.callback);
    }
    case Code::Destroy:
        return DestroyThroughRequest();
    case Code::GetInfo:
        // The host gets the address of a member, valid only as long as the effect lives.
        return reinterpret_cast<intptr_t>(&info_);
    case Code::Open:
        Open();
        return 0;
    case Code::ParameterChanged:
        return DispatchParameterChanged(request.Read<Arguments::ParameterChanged>().RecordIndex());
    case Code::CreateGUI:
    case Code::DestroyGUI:
    {
        const YPluginEditorPair* pair = request.Read<Arguments::Editor>().pair;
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
        YXMLItem* item = request.Read<Arguments::State>().item;
        if (!item)
            return -1;
        // A failed save or load answers 0, which sets it apart from the -1 for a missing item.
        const bool result = code == Code::SaveState ? SaveState(*item) : LoadState(*item);
        return result ? 1 : 0;
    }
    case Code::Reset:
        OnReset();
        return 0;
    case Code::GetCustomValue:
        return GetCustomValue(request.Read<Arguments::CustomValue>().argument);
    case Code::Randomize:
    {
        const double* amount = request.Read<Arguments::Randomize>().amount;
        // A NaN or infinite amount is refused here, before it can reach the records.
        if (!amount || !std::isfinite(*amount))
            return -1;
        return Randomize(*amount);
    }
    case Code::CustomRequest:
    {
        const auto custom = request.Read<Arguments::Custom>();
        return CustomRequest(custom.first, custom.second);
    }
    default:
        return -1;
    }
}

intptr_t YPlugin::DispatchParameterChanged(int32_t index)
{
    OnParameterChange(index);
    // An index that names no record, such as -1, always updates; testing it first also keeps the
    // flag lookup inside the table. OnParameterChange gets the index unchecked.
    if (!IsRecordIndex(index) || Records()[index].HasFlagA(YParameterFlagsA::NeedsUpdate))
        Update();
    return 0;
}

// The inner scope releases the guard before the delete, because the lock may be the effect's own
// member and must not be destroyed while held.
intptr_t YPlugin::DestroyThroughRequest()
{
    {
        // Waits for a block in progress to finish before the effect goes.
        AcquirePluginLock guard(*this);
    }
    // The effect must have been created with new, and no member may be touched from here on.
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
    // RecordCount is 0 without a record table, so nothing is read then.
    for (int32_t i = 0; i < RecordCount(); ++i)
    {
        YPluginParameterInfo& record = Records()[i];
        if (record.type == YPluginParameterType::Float)
            record.SyncPreviousValue();
    }
}

void YPlugin::CreateGUI(const YPluginEditorPair& pair)
{
    editorWindow_ = pair.window;
}

void YPlugin::DestroyGUI(const YPluginEditorPair& /*pair*/)
{
    // Only the pointer is forgotten; the window itself is not deleted here.
    editorWindow_ = nullptr;
}

void YPlugin::RunPendingUpdate()
{
    if (info_.TakeUpdateRequest())
        Update();
}

void YPlugin::NotifyHostSettingsChanged()
{
    // No host is connected until SetHost has passed a callback, and the notice is then dropped.
    if (!hostCallback_)
        return;
    YPluginRequest request;
    hostCallback_(hostHandle_, uint64_t(YPluginHostCallbackCode::SettingsChanged), &request);
}

void YPlugin::NotifyHostParameterChanged(int32_t index)
{
    if (!hostCallback_)
        return;
    // The request lives on the stack, so the callback may use its address only during the call.
    YPluginRequest request(YPluginArguments::HostValue{index});
    hostCallback_(hostHandle_, uint64_t(YPluginHostCallbackCode::NotifyWithValue), &request);
}
