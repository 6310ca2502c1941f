#pragma once

#include "sdk/aax/AAX_Enums.h"
#include "sdk/aax/AAX_Errors.h"

// The ACF object layer that AAX is built on: result codes, identifiers and
// the reference-counted base interface every AAX object implements, plus the
// callback types an effect description registers.
using ACFRESULT = int32_t;
using acfUInt16 = uint16_t;
using acfUInt32 = uint32_t;
using acfUInt64 = uint64_t;

constexpr ACFRESULT ACF_OK = 0;
constexpr ACFRESULT ACF_FALSE = 1;
constexpr ACFRESULT ACF_E_NOTIMPL = ACFRESULT(0x80004001);
constexpr ACFRESULT ACF_E_NOINTERFACE = ACFRESULT(0x80004002);
constexpr ACFRESULT ACF_E_POINTER = ACFRESULT(0x80004003);
constexpr ACFRESULT ACF_E_UNEXPECTED = ACFRESULT(0x8000FFFF);
constexpr ACFRESULT ACF_E_OUTOFMEMORY = ACFRESULT(0x8007000E);
constexpr ACFRESULT ACF_E_INVALIDARG = ACFRESULT(0x80070057);
constexpr ACFRESULT ACF_CLASS_E_CLASSNOTAVAILABLE = ACFRESULT(0x80040111);

struct acfUID
{
    acfUInt32 Data1;
    acfUInt16 Data2;
    acfUInt16 Data3;
    uint8_t Data4[8];
    friend bool operator==(const acfUID&, const acfUID&) = default;
};
using acfIID = acfUID;
using acfCLSID = acfUID;

class IACFUnknown
{
public:
    virtual ACFRESULT QueryInterface(const acfIID& iid, void** out) = 0;
    virtual acfUInt32 AddRef() = 0;
    virtual acfUInt32 Release() = 0;

protected:
    ~IACFUnknown() = default; // destroyed through Release
};

// The interfaces that AAX objects ask their host object for. These values are
// this layer's own: no real AAX host ever reaches it.
inline constexpr acfIID IID_IACFUnknown{0x00000000, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr acfIID IID_IAAXControllerV1{0x59AA0001, 0x5354, 0x414E, {'D', '-', 'I', 'N', 0, 0, 0, 1}};
inline constexpr acfIID IID_IAAXAutomationDelegateV1{0x59AA0002, 0x5354, 0x414E, {'D', '-', 'I', 'N', 0, 0, 0, 2}};
inline constexpr acfIID IID_IAAXTransportV1{0x59AA0003, 0x5354, 0x414E, {'D', '-', 'I', 'N', 0, 0, 0, 3}};
inline constexpr acfIID IID_IAAXEffectParametersV1{0x59AA0004, 0x5354, 0x414E, {'D', '-', 'I', 'N', 0, 0, 0, 4}};
inline constexpr acfIID IID_IAAXEffectGUIV1{0x59AA0005, 0x5354, 0x414E, {'D', '-', 'I', 'N', 0, 0, 0, 5}};

// An effect's creation routines (registered with AddProcPtr): the new object
// carries one reference for the host.
using AAXCreateObjectProc = IACFUnknown* (*)();
// The native process callback: one context pointer per instance, from begin up to end.
using AAX_CProcessProc = void (*)(void* const inInstancesBegin[], const void* inInstancesEnd);
using AAX_CInstanceInitProc = int32_t (*)(const void* inInstanceContextPtr, int32_t inAction);
using AAX_CBackgroundProc = int32_t (*)();
