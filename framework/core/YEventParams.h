#pragma once

#include <cstdint>

class YEventProcessor;

// Parameter records of events. The first field is always the processor that
// delivers the notification; it is null for a direct call.

struct YOnNotifyParams
{
    YEventProcessor* processor = nullptr;
    int64_t value = 0;
};

struct YOnClickParams
{
    YEventProcessor* processor = nullptr;
    int64_t data1 = 0;
    int64_t data2 = 0;
};

// Events about one item (a list entry, a button, a point): the item travels in
// the first data word.
template <class Item>
struct YOnItemParams
{
    YEventProcessor* processor = nullptr;
    Item item{};
    int64_t data = 0;
};
