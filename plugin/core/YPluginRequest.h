#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>

#include "plugin/core/YPluginRequestCode.h"

struct YPluginRequest;

// The one shape of both directions of the effect protocol: the effect's
// interface function (effect handle, request code, request record) and the
// host callback (host handle, callback code, request record). Both are entry
// points from outside the callee, so they never throw.
using YPluginInterfaceFunction = intptr_t (*)(void* handle, uint64_t code, YPluginRequest* request) noexcept;
using YPluginHostCallback = YPluginInterfaceFunction;

// The four argument positions of a request, in order (arg1 to arg4).
enum class YPluginRequestSlot : int32_t
{
    Arg1,
    Arg2,
    Arg3,
    Arg4,
};

// The record of four argument slots that travels with every request, as the
// protocol lays it out. It borrows: nothing its slots point at belongs to it.
// A slot of kind Owned carries an object its sender holds for the length of
// the call and deletes afterwards (YPluginOwningRequest), so a receiver never
// keeps it.
//
// Arguments are written and read as named structures (YPluginArguments.h):
// a structure lists its fields in slot order, and the record turns each field
// into its 64-bit slot and back. Used by one thread at a time.
struct YPluginRequest
{
    enum class Kind : int32_t
    {
        Empty = 0,
        Plain = 1,
        Owned = 2,
    };

    struct Slot
    {
        Kind kind = Kind::Empty;
        int64_t value = 0;
    };

    static constexpr int32_t kSlotCount = 4;
    Slot slots[kSlotCount];

    YPluginRequest() noexcept = default;
    // A record carrying the arguments; the slots after them stay empty.
    template <class Arguments>
    explicit YPluginRequest(const Arguments& arguments) noexcept
    {
        Write(arguments);
    }
    YPluginRequest(const YPluginRequest&) = delete;
    YPluginRequest& operator=(const YPluginRequest&) = delete;

    Slot& operator[](YPluginRequestSlot slot) noexcept { return slots[int32_t(slot)]; }
    const Slot& operator[](YPluginRequestSlot slot) const noexcept { return slots[int32_t(slot)]; }

    // Fills the first slots with the structure's fields, as plain values.
    template <class Arguments>
    void Write(const Arguments& arguments) noexcept;
    // The structure whose fields the first slots hold. A 32-bit field takes
    // the low half of its slot.
    template <class Arguments>
    Arguments Read() const noexcept;
};

namespace YPluginRequestDetail
{
template <class T>
int64_t ToSlot(T value) noexcept
{
    if constexpr (std::is_pointer_v<T>)
        return int64_t(reinterpret_cast<intptr_t>(value));
    else
    {
        static_assert(std::is_integral_v<T>, "a slot holds an integer or a pointer");
        return int64_t(value);
    }
}

template <class T>
T FromSlot(int64_t value) noexcept
{
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<T>(intptr_t(value));
    else
        return T(value);
}

template <class Arguments>
constexpr std::size_t FieldCount() noexcept
{
    constexpr std::size_t count = std::tuple_size_v<decltype(Arguments::Fields())>;
    static_assert(count <= std::size_t(YPluginRequest::kSlotCount), "a request carries at most four arguments");
    return count;
}
} // namespace YPluginRequestDetail

template <class Arguments>
void YPluginRequest::Write(const Arguments& arguments) noexcept
{
    static_assert(YPluginRequestDetail::FieldCount<Arguments>() > 0);
    std::apply(
        [&](auto... fields)
        {
            int32_t slot = 0;
            ((slots[slot++] = Slot{Kind::Plain, YPluginRequestDetail::ToSlot(arguments.*fields)}), ...);
        },
        Arguments::Fields());
}

template <class Arguments>
Arguments YPluginRequest::Read() const noexcept
{
    static_assert(YPluginRequestDetail::FieldCount<Arguments>() > 0);
    Arguments arguments{};
    std::apply(
        [&](auto... fields)
        {
            int32_t slot = 0;
            ((arguments.*fields = YPluginRequestDetail::FromSlot<std::remove_reference_t<decltype(arguments.*fields)>>(
                  slots[slot++].value)),
             ...);
        },
        Arguments::Fields());
    return arguments;
}
