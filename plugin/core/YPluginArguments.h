#pragma once

#include <cstdint>
#include <tuple>

#include "plugin/core/YPluginRequest.h"

class YMIDIState;
class YXMLItem;
struct YPluginEditorPair;

// The arguments of each request, by name. A structure lists its fields in
// slot order (Fields); senders build a YPluginRequest from it and receivers
// read it back with YPluginRequest::Read, so no call site names a slot.
// Requests without arguments send an empty record.
namespace YPluginArguments
{
// SetHost: the host's handle and the function the effect calls back through.
struct SetHost
{
    void* hostHandle = nullptr;
    YPluginHostCallback callback = nullptr;

    static constexpr auto Fields() noexcept { return std::tuple{&SetHost::hostHandle, &SetHost::callback}; }
};

// ParameterChanged: the index of the record that changed.
struct ParameterChanged
{
    int64_t index = 0;

    // The index as the records count; one outside 32 bits gives −1.
    constexpr int32_t RecordIndex() const noexcept
    {
        return index >= INT32_MIN && index <= INT32_MAX ? int32_t(index) : -1;
    }

    static constexpr auto Fields() noexcept { return std::tuple{&ParameterChanged::index}; }
};

// CreateGUI and DestroyGUI: the editor window and the area of the effect's
// own display.
struct Editor
{
    const YPluginEditorPair* pair = nullptr;

    static constexpr auto Fields() noexcept { return std::tuple{&Editor::pair}; }
};

// SaveState and LoadState: the XML item that holds the state.
struct State
{
    YXMLItem* item = nullptr;

    static constexpr auto Fields() noexcept { return std::tuple{&State::item}; }
};

// GetCustomValue.
struct CustomValue
{
    int64_t argument = 0;

    static constexpr auto Fields() noexcept { return std::tuple{&CustomValue::argument}; }
};

// Randomize: the amount, 1 for anywhere in each range.
struct Randomize
{
    const double* amount = nullptr;

    static constexpr auto Fields() noexcept { return std::tuple{&Randomize::amount}; }
};

// CustomRequest: two values whose meaning the effect defines.
struct Custom
{
    int64_t first = 0;
    int64_t second = 0;

    static constexpr auto Fields() noexcept { return std::tuple{&Custom::first, &Custom::second}; }
};

// InitProcessing: the channel count and the sample rate.
struct InitProcessing
{
    int32_t channels = 0;
    const double* sampleRate = nullptr;

    static constexpr auto Fields() noexcept
    {
        return std::tuple{&InitProcessing::channels, &InitProcessing::sampleRate};
    }
};

// Process: the block's transport state, one input and one output pointer
// per channel, and the samples per channel.
struct Process
{
    YMIDIState* transport = nullptr;
    const float* const* inputs = nullptr;
    float* const* outputs = nullptr;
    int32_t count = 0;

    static constexpr auto Fields() noexcept
    {
        return std::tuple{&Process::transport, &Process::inputs, &Process::outputs, &Process::count};
    }
};

// SetProcessingOption.
struct ProcessingOption
{
    int32_t option = 0;

    static constexpr auto Fields() noexcept { return std::tuple{&ProcessingOption::option}; }
};

// Host callback QueryHost.
struct QueryHost
{
    int64_t argument = 0;

    static constexpr auto Fields() noexcept { return std::tuple{&QueryHost::argument}; }
};

// Host callback NotifyWithValue: the value its handler receives.
struct HostValue
{
    int32_t value = 0;

    static constexpr auto Fields() noexcept { return std::tuple{&HostValue::value}; }
};
} // namespace YPluginArguments
