#pragma once

#include <cstdint>
#include <cstring>

// The base of the VST 3 binary interface as Linux hosts see it: the integer and
// text types, the result codes, the 16-byte identifiers and FUnknown.
//
// Interfaces are C++ classes with only pure virtual methods and no virtual
// destructor, so their vtables are plain arrays of function pointers in method
// order. On Linux the identifiers are NOT laid out like Windows GUIDs: each of
// the four 32-bit words is stored most significant byte first.
namespace Steinberg
{
using int8 = int8_t;
using uint8 = uint8_t;
using int16 = int16_t;
using uint16 = uint16_t;
using int32 = int32_t;
using uint32 = uint32_t;
using int64 = int64_t;
using uint64 = uint64_t;
using TSize = int64;
using TBool = uint8;
using char8 = char;
using char16 = char16_t;
using tchar = char16;
using tresult = int32;
using FIDString = const char8*;
using CString = const char8*;
using UCoord = int32;

// The identifier as it crosses the interface: 16 raw bytes.
using TUID = char[16];

// Result codes of the non-COM platforms (Linux, macOS).
constexpr tresult kNoInterface = -1;
constexpr tresult kResultOk = 0;
constexpr tresult kResultTrue = kResultOk;
constexpr tresult kResultFalse = 1;
constexpr tresult kInvalidArgument = 2;
constexpr tresult kNotImplemented = 3;
constexpr tresult kInternalError = 4;
constexpr tresult kNotInitialized = 5;
constexpr tresult kOutOfMemory = 6;

constexpr int32 kMaxInt32 = INT32_MAX;
constexpr uint32 kMaxInt32u = UINT32_MAX;

// A 16-byte class or interface identifier as constexpr data.
struct FUID
{
    char bytes[16];

    // The four 32-bit words in which identifiers are published.
    static constexpr FUID FromLongs(uint32 l1, uint32 l2, uint32 l3, uint32 l4) noexcept
    {
        FUID id{};
        const uint32 words[4] = {l1, l2, l3, l4};
        for (int w = 0; w < 4; ++w)
            for (int b = 0; b < 4; ++b)
                id.bytes[w * 4 + b] = static_cast<char>((words[w] >> (24 - 8 * b)) & 0xFF);
        return id;
    }

    // Sixteen characters taken as raw bytes (class identifiers made of text).
    static constexpr FUID FromText(const char (&text)[17]) noexcept
    {
        FUID id{};
        for (int i = 0; i < 16; ++i)
            id.bytes[i] = text[i];
        return id;
    }

    // The 16 bytes as the interface passes them.
    constexpr const char* data() const noexcept { return bytes; }
    constexpr operator const char*() const noexcept { return bytes; }

    bool Matches(const char* other) const noexcept { return other && std::memcmp(bytes, other, 16) == 0; }
    void CopyTo(char* destination) const noexcept { std::memcpy(destination, bytes, 16); }
};

// The root interface; every interface derives from it.
class FUnknown
{
public:
    virtual tresult queryInterface(const TUID iid, void** obj) = 0;
    virtual uint32 addRef() = 0;
    virtual uint32 release() = 0;

    static constexpr FUID iid = FUID::FromLongs(0x00000000, 0x00000000, 0xC0000000, 0x00000046);
};

// Initialisation with the host's context object; the first call the host makes
// on a component or controller, and terminate the last.
class IPluginBase : public FUnknown
{
public:
    virtual tresult initialize(FUnknown* context) = 0;
    virtual tresult terminate() = 0;

    static constexpr FUID iid = FUID::FromLongs(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);
};

// Answers queryInterface for interface I of object: on a match *obj receives
// object as an I, one reference is added and the result is true.
template <class I, class T>
bool QueryInterfaceAs(const TUID iid, T* object, void** obj) noexcept
{
    if (!I::iid.Matches(iid))
        return false;
    I* asInterface = static_cast<I*>(object);
    asInterface->addRef();
    *obj = asInterface;
    return true;
}
} // namespace Steinberg
