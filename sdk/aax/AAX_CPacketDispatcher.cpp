/*
 * Keeps one packet per port and a list of registrations that tie parameters to those packets.
 * SetDirty marks the packets of a changed parameter, and Dispatch has the handlers fill the marked
 * ones and posts them to the controller. One mutex guards it all and stays held while handlers
 * run, so a handler must not call SetDirty, Dispatch or RegisterPacket on the same dispatcher.
 */
#include "sdk/aax/AAX_CPacketDispatcher.h"

#include "sdk/aax/AAX_HostInterfaces.h"
#include "sdk/aax/AAX_IEffectParameters.h"

void AAX_CPacketDispatcher::Initialize(AAX_IController* controller, AAX_IEffectParameters* effectParameters)
{
    const std::lock_guard guard(mLock);
    mController = controller;
    mEffectParameters = effectParameters;
}

AAX_Result AAX_CPacketDispatcher::RegisterPacket(AAX_CParamID paramID, AAX_CFieldIndex portID)
{
    return RegisterPacket(paramID, portID, this, &AAX_CPacketDispatcher::GenerateSingleValuePacket);
}

AAX_Result AAX_CPacketDispatcher::Register(AAX_CParamID paramID, AAX_CFieldIndex portID, Handler handler)
{
    if (paramID == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    const std::lock_guard guard(mLock);
    // Parameters registered for the same port share its packet. A new packet starts dirty, so the
    // first Dispatch fills it without any change.
    auto& packet = mPackets[portID];
    if (!packet)
        packet = std::make_unique<AAX_CPacket>(portID);
    mRegistrations.push_back({paramID, packet.get(), std::move(handler)});
    return AAX_SUCCESS;
}

AAX_Result AAX_CPacketDispatcher::SetDirty(AAX_CParamID paramID, bool dirty)
{
    if (paramID == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    const std::lock_guard guard(mLock);
    // No early exit, because one parameter may feed several ports.
    for (Registration& r : mRegistrations)
        if (r.paramID == paramID)
            r.packet->SetDirty(dirty);
    return AAX_SUCCESS;
}

AAX_Result AAX_CPacketDispatcher::Dispatch()
{
    const std::lock_guard guard(mLock);
    AAX_Result result = AAX_SUCCESS;
    for (Registration& r : mRegistrations)
    {
        if (!r.packet->IsDirty())
            continue;
        if (const AAX_Result filled = r.handler(r.paramID.c_str(), *r.packet); filled != AAX_SUCCESS)
        {
            result = filled;
            continue;
        }
        if (mController != nullptr)
            mController->PostPacket(r.packet->GetID(), r.packet->GetData(), r.packet->GetSize());
    }
    // Flags are cleared only after the loop: clearing one inside it would skip later registrations
    // that share the packet.
    for (auto& [port, packet] : mPackets)
        packet->SetDirty(false);
    return result;
}

AAX_Result AAX_CPacketDispatcher::GenerateSingleValuePacket(AAX_CParamID paramID, AAX_CPacket& packet)
{
    AAX_IParameter* parameter = nullptr;
    if (mEffectParameters == nullptr || mEffectParameters->GetParameter(paramID, &parameter) != AAX_SUCCESS ||
        parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    bool b = false;
    int32_t i = 0;
    float f = 0.0f;
    double d = 0.0;
    // The first getter that accepts decides the type and so the packet size: 4 bytes for bool,
    // int32 and float, 8 for double.
    if (parameter->GetValueAsBool(&b))
        *packet.GetPtr<int32_t>() = b ? 1 : 0;
    else if (parameter->GetValueAsInt32(&i))
        *packet.GetPtr<int32_t>() = i;
    else if (parameter->GetValueAsFloat(&f))
        *packet.GetPtr<float>() = f;
    else if (parameter->GetValueAsDouble(&d))
        *packet.GetPtr<double>() = d;
    else
        return AAX_ERROR_UNIMPLEMENTED;
    return AAX_SUCCESS;
}
