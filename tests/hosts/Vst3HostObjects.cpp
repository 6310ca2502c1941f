/*
 * Implements the objects a plug-in calls back into: a byte stream for state, lists for parameter
 * changes and events, and a context that logs what the controller reports. Each Answer turns an
 * interface identifier into a pointer to the matching base, or null. The lists own what is added
 * to them and hand parameter queues out as borrowed pointers. The log has a lock, while the stream
 * and lists take none and need one user at a time.
 */
#include "tests/hosts/Vst3HostObjects.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vst3host
{
// Compares all 16 bytes, zeros included, where a string comparison would stop early; a null iid
// matches nothing.
bool SameIid(const char* iid, const wire::Iid& id) noexcept
{
    return iid && std::memcmp(iid, id.data(), id.size()) == 0;
}

void* MemoryStream::Answer(const char* iid) noexcept
{
    // The cast comes before the conversion to void*, because the caller will use the address as a
    // BStream table.
    return Is(iid, wire::iid::kUnknown) || Is(iid, wire::iid::kBStream) ? static_cast<wire::BStream*>(this) : nullptr;
}

wire::Result MemoryStream::read(void* buffer, int32_t numBytes, int32_t* numBytesRead)
{
    if (numBytesRead)
        *numBytesRead = 0;
    if (numBytes < 0 || (!buffer && numBytes > 0))
        return wire::kInvalidArgument;
    // A seek may leave the position beyond the end, so the inner minimum keeps the unsigned
    // subtraction from wrapping. With 10 bytes, a read of 4 at position 8 gives 2, and at position
    // 15 gives 0. A short or empty read still returns kOk, so callers must look at the count.
    const size_t count = std::min(static_cast<size_t>(numBytes), bytes_.size() - std::min(position_, bytes_.size()));
    if (count > 0)
        std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    if (numBytesRead)
        *numBytesRead = static_cast<int32_t>(count);
    return wire::kOk;
}

wire::Result MemoryStream::write(void* buffer, int32_t numBytes, int32_t* numBytesWritten)
{
    if (numBytesWritten)
        *numBytesWritten = 0;
    if (numBytes < 0 || (!buffer && numBytes > 0))
        return wire::kInvalidArgument;
    // Growth is measured from the position: writing 2 bytes at position 6 of a 4-byte stream makes
    // it 8 long, with bytes 4 and 5 zero. A write inside the data keeps the bytes after it.
    const size_t end = position_ + static_cast<size_t>(numBytes);
    if (end > bytes_.size())
        bytes_.resize(end);
    if (numBytes > 0)
        std::memcpy(bytes_.data() + position_, buffer, static_cast<size_t>(numBytes));
    position_ = end;
    if (numBytesWritten)
        *numBytesWritten = numBytes;
    return wire::kOk;
}

wire::Result MemoryStream::seek(int64_t pos, int32_t mode, int64_t* result)
{
    // Mode 0 counts from the start, 1 from the position and 2 from the end: with 10 bytes, mode 2
    // and pos -4 lead to 6. A refused seek leaves the position as it was.
    int64_t base = 0;
    if (mode == 1)
        base = static_cast<int64_t>(position_);
    else if (mode == 2)
        base = static_cast<int64_t>(bytes_.size());
    else if (mode != 0)
        return wire::kInvalidArgument;
    const int64_t target = base + pos;
    if (target < 0)
        return wire::kInvalidArgument;
    position_ = static_cast<size_t>(target);
    if (result)
        *result = target;
    return wire::kOk;
}

wire::Result MemoryStream::tell(int64_t* pos)
{
    if (!pos)
        return wire::kInvalidArgument;
    *pos = static_cast<int64_t>(position_);
    return wire::kOk;
}

void* ParameterQueue::Answer(const char* iid) noexcept
{
    return Is(iid, wire::iid::kUnknown) || Is(iid, wire::iid::kParamValueQueue)
               ? static_cast<wire::ParamValueQueue*>(this)
               : nullptr;
}

wire::Result ParameterQueue::getPoint(int32_t index, int32_t& sampleOffset, double& value)
{
    if (index < 0 || index >= getPointCount())
        return wire::kInvalidArgument;
    sampleOffset = points_[static_cast<size_t>(index)].offset;
    value = points_[static_cast<size_t>(index)].value;
    return wire::kOk;
}

wire::Result ParameterQueue::addPoint(int32_t sampleOffset, double value, int32_t& index)
{
    // Points stay in call order, without sorting or merging equal offsets, so the adder has to
    // supply ascending offsets.
    points_.push_back({sampleOffset, value});
    index = getPointCount() - 1;
    return wire::kOk;
}

void ParameterChangeList::Add(uint32_t id, int32_t offset, double value)
{
    int32_t index = 0;
    int32_t point = 0;
    // The result can be used unchecked because addParameterData finds or creates a queue and has
    // no null path.
    addParameterData(id, index)->addPoint(offset, value, point);
}

void* ParameterChangeList::Answer(const char* iid) noexcept
{
    return Is(iid, wire::iid::kUnknown) || Is(iid, wire::iid::kParameterChanges)
               ? static_cast<wire::ParameterChanges*>(this)
               : nullptr;
}

wire::ParamValueQueue* ParameterChangeList::getParameterData(int32_t index)
{
    if (index < 0 || index >= getParameterCount())
        return nullptr;
    return queues_[static_cast<size_t>(index)].get();
}

wire::ParamValueQueue* ParameterChangeList::addParameterData(const uint32_t& id, int32_t& index)
{
    // Keeps one queue per parameter: adding ids 7, 9 and 7 gives two queues, the first with two
    // points.
    for (size_t i = 0; i < queues_.size(); ++i)
        if (queues_[i]->getParameterId() == id)
        {
            index = static_cast<int32_t>(i);
            return queues_[i].get();
        }
    // Queues are allocated one by one, so pointers already handed out survive growth of the
    // vector.
    queues_.push_back(std::make_unique<ParameterQueue>(id));
    index = getParameterCount() - 1;
    return queues_.back().get();
}

void* EventQueue::Answer(const char* iid) noexcept
{
    return Is(iid, wire::iid::kUnknown) || Is(iid, wire::iid::kEventList) ? static_cast<wire::EventList*>(this)
                                                                          : nullptr;
}

wire::Result EventQueue::getEvent(int32_t index, wire::Event& e)
{
    if (index < 0 || index >= getEventCount())
        return wire::kInvalidArgument;
    e = events_[static_cast<size_t>(index)];
    return wire::kOk;
}

wire::Result EventQueue::addEvent(wire::Event& e)
{
    // Stores a copy of the event, but a data event's bytes stay with the sender.
    events_.push_back(e);
    return wire::kOk;
}

std::vector<HandlerCall> HostContext::TakeHandlerCalls()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Takes the log and empties it under the lock that Record uses, so no call is lost or returned
    // twice.
    return std::exchange(calls_, {});
}

void* HostContext::Answer(const char* iid) noexcept
{
    // Both bases contain an Unknown, so one is chosen for good: repeated queries for Unknown must
    // give the same address for identity checks to work.
    if (Is(iid, wire::iid::kUnknown) || Is(iid, wire::iid::kHostApplication))
        return static_cast<wire::HostApplication*>(this);
    if (Is(iid, wire::iid::kComponentHandler))
        return static_cast<wire::ComponentHandler*>(this);
    return nullptr;
}

wire::Result HostContext::getName(char16_t* name)
{
    if (!name)
        return wire::kInvalidArgument;
    // Leaves room for the terminator in a 128-unit buffer: a 200-unit name is cut to 127 and the
    // zero goes to index 127.
    const size_t length = std::min<size_t>(name_.size(), 127);
    std::copy_n(name_.data(), length, name);
    name[length] = 0;
    return wire::kOk;
}

wire::Result HostContext::createInstance(char*, char*, void** obj)
{
    // Clears the output before refusing, so the caller is not left with a stale pointer.
    if (obj)
        *obj = nullptr;
    return wire::kNoInterface;
}

wire::Result HostContext::beginEdit(uint32_t id)
{
    return Record({HandlerCall::Kind::BeginEdit, id, 0});
}

wire::Result HostContext::performEdit(uint32_t id, double valueNormalized)
{
    return Record({HandlerCall::Kind::PerformEdit, id, valueNormalized});
}

wire::Result HostContext::endEdit(uint32_t id)
{
    return Record({HandlerCall::Kind::EndEdit, id, 0});
}

wire::Result HostContext::restartComponent(int32_t flags)
{
    // The flags travel in the member that holds the parameter id for edits, so check the kind
    // before reading it.
    return Record({HandlerCall::Kind::Restart, static_cast<uint32_t>(flags), 0});
}

wire::Result HostContext::Record(HandlerCall call)
{
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(call);
    return wire::kOk;
}
} // namespace vst3host
