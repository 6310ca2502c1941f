/*
 * Fills in the bus descriptions a host asks for in two layers: the bus writes what it knows
 * itself, then its list adds media type and direction.
 */
#include "sdk/vst3/Bus.h"

#include <algorithm>

namespace Steinberg::Vst
{
void Bus::getInfo(BusInfo& info) const noexcept
{
    // A 200-unit name is cut to 127 units, so the terminator lands at index 127, the last slot.
    const size_t length = std::min<size_t>(name_.size(), 127);
    std::copy_n(name_.data(), length, info.name);
    info.name[length] = 0;
    info.channelCount = getChannelCount();
    info.busType = busType_;
    info.flags = flags_;
}

Bus* BusList::add(std::unique_ptr<Bus> bus)
{
    if (!bus)
        return nullptr;
    buses_.push_back(std::move(bus));
    return buses_.back().get();
}

Bus* BusList::at(int32 index) const noexcept
{
    if (index < 0 || index >= size())
        return nullptr;
    return buses_[static_cast<size_t>(index)].get();
}

bool BusList::getBusInfo(int32 index, BusInfo& info) const noexcept
{
    const Bus* bus = at(index);
    if (!bus)
        return false;
    bus->getInfo(info);
    info.mediaType = type_;
    info.direction = direction_;
    return true;
}
} // namespace Steinberg::Vst
