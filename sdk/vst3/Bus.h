#pragma once

#include "sdk/vst3/IComponent.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A component's buses as it describes them to the host: audio buses with a
// speaker arrangement, event buses with a channel count, and the four lists
// (audio and event, in and out) a component keeps. Host main thread.
namespace Steinberg::Vst
{
class Bus
{
public:
    Bus(std::u16string_view name, BusType busType, uint32 flags) : name_(name), busType_(busType), flags_(flags) {}
    virtual ~Bus() = default;

    const std::u16string& getName() const noexcept { return name_; }
    void setName(std::u16string_view name) { name_ = name; }
    BusType getBusType() const noexcept { return busType_; }
    uint32 getFlags() const noexcept { return flags_; }
    bool isActive() const noexcept { return active_; }
    void setActive(bool state) noexcept { active_ = state; }

    virtual int32 getChannelCount() const noexcept = 0;
    // Name (cut to 127 units), channel count, bus type and flags; the media
    // type and direction are the list's.
    void getInfo(BusInfo& info) const noexcept;

private:
    std::u16string name_;
    BusType busType_;
    uint32 flags_;
    bool active_ = false;
};

class AudioBus : public Bus
{
public:
    AudioBus(std::u16string_view name, BusType busType, uint32 flags, SpeakerArrangement arrangement)
        : Bus(name, busType, flags), arrangement_(arrangement)
    {
    }

    SpeakerArrangement getArrangement() const noexcept { return arrangement_; }
    void setArrangement(SpeakerArrangement arrangement) noexcept { arrangement_ = arrangement; }
    int32 getChannelCount() const noexcept override { return SpeakerArr::getChannelCount(arrangement_); }

private:
    SpeakerArrangement arrangement_;
};

class EventBus : public Bus
{
public:
    EventBus(std::u16string_view name, BusType busType, uint32 flags, int32 channelCount)
        : Bus(name, busType, flags), channelCount_(channelCount)
    {
    }

    int32 getChannelCount() const noexcept override { return channelCount_; }

private:
    int32 channelCount_;
};

class BusList
{
public:
    BusList(MediaType type, BusDirection direction) noexcept : type_(type), direction_(direction) {}

    MediaType getType() const noexcept { return type_; }
    BusDirection getDirection() const noexcept { return direction_; }

    // Appends a bus and returns it (owned by the list).
    Bus* add(std::unique_ptr<Bus> bus);
    int32 size() const noexcept { return static_cast<int32>(buses_.size()); }
    // The bus at index, or null.
    Bus* at(int32 index) const noexcept;
    void clear() noexcept { buses_.clear(); }

    // The whole description of bus index; false when there is none.
    bool getBusInfo(int32 index, BusInfo& info) const noexcept;

private:
    MediaType type_;
    BusDirection direction_;
    std::vector<std::unique_ptr<Bus>> buses_;
};
} // namespace Steinberg::Vst
