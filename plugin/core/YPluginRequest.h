#pragma once

#include <cstdint>

class YObject;
struct YPluginRequest;

// The one shape of both directions of the effect protocol: the effect's
// interface function (effect handle, request code, request record) and the
// host callback (host handle, callback code, request record).
using YPluginInterfaceFunction = intptr_t (*)(void* handle, uint64_t code, YPluginRequest* request);
using YPluginHostCallback = YPluginInterfaceFunction;

// The four argument slots (arg1 to arg4) that travel with every request. The
// sender fills them, makes the call and then releases the owned objects.
// Used by one thread at a time.
struct YPluginRequest
{
    enum Kind : int32_t
    {
        Empty = 0,
        Plain = 1,
        Owned = 2, // a YObject the sender deletes after the call
    };

    struct Slot
    {
        int32_t kind = Empty;
        int64_t value = 0;
    };

    static constexpr int kSlotCount = 4;
    Slot slots[kSlotCount];

    YPluginRequest() noexcept = default;
    YPluginRequest(const YPluginRequest&) = delete;
    YPluginRequest& operator=(const YPluginRequest&) = delete;
    ~YPluginRequest() { ReleaseOwnedObjects(); }

    // Slots are numbered 0..3 here (arg1 is slot 0).
    void SetValue(int slot, int64_t value) noexcept { slots[slot] = {Plain, value}; }
    void SetPointer(int slot, const void* pointer) noexcept
    {
        SetValue(slot, int64_t(reinterpret_cast<intptr_t>(pointer)));
    }
    // The request takes the object and deletes it in ReleaseOwnedObjects.
    void SetOwnedObject(int slot, YObject* object) noexcept;

    int64_t GetValue(int slot) const noexcept { return slots[slot].value; }
    int32_t GetInt32(int slot) const noexcept { return int32_t(slots[slot].value); }
    // An index argument; a value outside 32 bits gives −1.
    int32_t GetIndex(int slot) const noexcept
    {
        const int64_t value = slots[slot].value;
        return value >= INT32_MIN && value <= INT32_MAX ? int32_t(value) : -1;
    }
    template <class T>
    T* GetPointer(int slot) const noexcept
    {
        return reinterpret_cast<T*>(intptr_t(slots[slot].value));
    }

    // Deletes the objects of the owned slots, last slot first, and empties
    // every slot.
    void ReleaseOwnedObjects() noexcept;
};

// Requests an effect answers.
namespace YPluginRequestCode
{
constexpr uint64_t SetHost = 0;
constexpr uint64_t Destroy = 1;
constexpr uint64_t GetInfo = 2;
constexpr uint64_t Open = 3;
constexpr uint64_t ParameterChanged = 4;
constexpr uint64_t CreateGUI = 5;
constexpr uint64_t DestroyGUI = 6;
constexpr uint64_t UpdateGroupPresetCaptions = 7;
constexpr uint64_t GetHandle = 8;
constexpr uint64_t SaveState = 11;
constexpr uint64_t LoadState = 12;
constexpr uint64_t Reset = 13;
constexpr uint64_t GetCustomValue = 14;
constexpr uint64_t Randomize = 15;
constexpr uint64_t CustomRequest = 20;
constexpr uint64_t InitProcessing = 100;
constexpr uint64_t Process = 101;
constexpr uint64_t GetProcessingFlags = 102;
constexpr uint64_t GetLatency = 103;
constexpr uint64_t SetProcessingOption = 104;
constexpr uint64_t GetTailSize = 105;
constexpr uint64_t ProcessUpdate = 106;
} // namespace YPluginRequestCode

// Callbacks a host answers; 1 to 7 go to the handlers the plug-in layer installs.
namespace YPluginHostCallbackCode
{
constexpr uint64_t QueryHost = 0;
constexpr uint64_t SettingsChanged = 2;
constexpr uint64_t Int32Argument = 3; // its handler receives arg1 as a 32-bit value
constexpr uint64_t LastHandled = 7;
} // namespace YPluginHostCallbackCode
