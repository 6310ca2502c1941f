/*
 * Lets two connected objects exchange messages without knowing each other's classes. The sender
 * names an IMessage, fills the list it gets from getAttributes and passes the message to notify on
 * the other side, where the receiver goes by the message identifier and reads the values back by
 * key and type.
 */
#pragma once

#include "sdk/vst3/VstTypes.h"

// Messages between a component and its controller when they are two objects.
namespace Steinberg::Vst
{
using AttrID = const char*;

class IAttributeList : public FUnknown
{
public:
    virtual tresult setInt(AttrID id, int64 value) = 0;
    virtual tresult getInt(AttrID id, int64& value) = 0;
    virtual tresult setFloat(AttrID id, double value) = 0;
    virtual tresult getFloat(AttrID id, double& value) = 0;
    virtual tresult setString(AttrID id, const TChar* string) = 0;
    // The size counts bytes, not characters: a buffer of 128 TChar is passed as 256.
    virtual tresult getString(AttrID id, TChar* string, uint32 sizeInBytes) = 0;
    virtual tresult setBinary(AttrID id, const void* data, uint32 sizeInBytes) = 0;
    // Hands back an address and a size instead of filling a caller's buffer.
    virtual tresult getBinary(AttrID id, const void*& data, uint32& sizeInBytes) = 0;

    static constexpr FUID iid = FUID::FromLongs(0x1E5F0AEB, 0xCC7F4533, 0xA2544011, 0x38AD5EE4);
};

class IMessage : public FUnknown
{
public:
    virtual FIDString getMessageID() = 0;
    virtual void setMessageID(FIDString id) = 0;
    virtual IAttributeList* getAttributes() = 0;

    static constexpr FUID iid = FUID::FromLongs(0x936F033B, 0xC6C047DB, 0xBB0882F8, 0x13C1E613);
};

class IConnectionPoint : public FUnknown
{
public:
    virtual tresult connect(IConnectionPoint* other) = 0;
    virtual tresult disconnect(IConnectionPoint* other) = 0;
    virtual tresult notify(IMessage* message) = 0;

    static constexpr FUID iid = FUID::FromLongs(0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1);
};
} // namespace Steinberg::Vst
