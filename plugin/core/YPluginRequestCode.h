#pragma once

#include <cstdint>

// The requests an effect answers. The numbers are the protocol's: an effect
// and its host agree on them, so they never change. A code outside the list
// is answered with −1.
enum class YPluginRequestCode : uint64_t
{
    SetHost = 0,
    Destroy = 1,
    GetInfo = 2,
    Open = 3,
    ParameterChanged = 4,
    CreateGUI = 5,
    DestroyGUI = 6,
    UpdateGroupPresetCaptions = 7,
    GetHandle = 8,
    SaveState = 11,
    LoadState = 12,
    Reset = 13,
    GetCustomValue = 14,
    Randomize = 15,
    CustomRequest = 20,
    // Audio effects only.
    InitProcessing = 100,
    Process = 101,
    GetProcessingFlags = 102,
    GetLatency = 103,
    SetProcessingOption = 104,
    GetTailSize = 105,
    ProcessUpdate = 106,
};

// The callbacks a host answers, with the protocol's numbers. 1 to 7 go to the
// handlers the plug-in layer installs.
enum class YPluginHostCallbackCode : uint64_t
{
    QueryHost = 0,
    Notify = 1,
    SettingsChanged = 2,
    NotifyWithValue = 3, // its handler receives arg1 as a 32-bit value
    DestroyTemporaryAutomation = 4,
    RefreshParameterReferences = 5,
    ParameterObjectsLoaded = 6,
    UpdateMaxBlockSize = 7,
};

// The callbacks that go to installed handlers.
inline constexpr YPluginHostCallbackCode kFirstHandledCallback = YPluginHostCallbackCode::Notify;
inline constexpr YPluginHostCallbackCode kLastHandledCallback = YPluginHostCallbackCode::UpdateMaxBlockSize;
inline constexpr int32_t kHandledCallbackCount = int32_t(kLastHandledCallback) - int32_t(kFirstHandledCallback) + 1;

constexpr bool IsHandledCallback(YPluginHostCallbackCode code) noexcept
{
    return code >= kFirstHandledCallback && code <= kLastHandledCallback;
}
