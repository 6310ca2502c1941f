#pragma once

#include <cstdint>

#include "framework/core/YEvent.h"
#include "framework/core/YEventParams.h"
#include "gui/drawing/YRect.h"

class YControl;

// The item events of lists and trees carry the item (a row pointer, or a pair
// of row indices) and, in their data word, the control that raised them.

template <class Item>
YOnItemParams<Item> MakeItemParams(Item item, const YControl* sender) noexcept
{
    YOnItemParams<Item> params;
    params.item = item;
    params.data = int64_t(reinterpret_cast<intptr_t>(sender));
    return params;
}

template <class Item>
YControl* GetItemSender(const YOnItemParams<Item>& params) noexcept
{
    return reinterpret_cast<YControl*>(intptr_t(params.data));
}

// Rows moved by dragging: (the index where the move began, the index the
// moved row has now).
using YListItemMoveEvent = YEvent<YOnItemParams<YVector2DT<int32_t>>>;
