/*
 * Plays the host's side of in-process calls. A test fills Changes and Events, hangs them on the
 * ProcessData inside a Block and passes that to the adapter, which reads them back through the SDK
 * interfaces. Handler works the other way and turns the adapter's calls into lines of text that a
 * test can compare. The objects built on the macro below ignore reference counts, so the test must
 * keep them alive for as long as the adapter holds a pointer to them. Failures are produced on
 * request by a throwing change list, a throwing handler and a stream that refuses writes.
 */
#pragma once

// Host-side objects the in-process tests hand to the adapter: parameter
// changes, event lists, a component handler that logs, and a byte stream.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sdk/vst3/IAudioProcessor.h"
#include "sdk/vst3/IEditController.h"
#include "sdk/vst3/MemoryStream.h"

namespace vst3fakes
{
using namespace Steinberg;
using namespace Steinberg::Vst;

// Objects on the test's stack: no interfaces, no reference counting.
#define YFAKE_UNKNOWN                                                                                                  \
    tresult queryInterface(const TUID, void** obj) override                                                            \
    {                                                                                                                  \
        *obj = nullptr;                                                                                                \
        return kNoInterface;                                                                                           \
    }                                                                                                                  \
    uint32 addRef() override                                                                                           \
    {                                                                                                                  \
        return 1;                                                                                                      \
    }                                                                                                                  \
    uint32 release() override                                                                                          \
    {                                                                                                                  \
        return 1;                                                                                                      \
    }

class Queue final : public IParamValueQueue
{
public:
    // Points are kept in the order given, as sample offset and value; nothing sorts them, so the
    // caller lists them by rising offset.
    Queue(ParamID id, std::vector<std::pair<int32, double>> points) : id_(id), points_(std::move(points)) {}
    YFAKE_UNKNOWN
    ParamID getParameterId() override { return id_; }
    int32 getPointCount() override { return int32(points_.size()); }
    tresult getPoint(int32 index, int32& offset, ParamValue& value) override
    {
        // An index out of range leaves offset and value untouched. The check for negatives also
        // has to come before the casts to size_t below.
        if (index < 0 || index >= getPointCount())
            return kResultFalse;
        offset = points_[size_t(index)].first;
        value = points_[size_t(index)].second;
        return kResultOk;
    }
    // The queue is filled only through its constructor; adding through the interface is refused.
    tresult addPoint(int32, ParamValue, int32&) override { return kResultFalse; }

private:
    ParamID id_;
    std::vector<std::pair<int32, double>> points_;
};

// Each Add makes a queue of its own, so adding an id twice gives two queues with that id.
class Changes : public IParameterChanges
{
public:
    YFAKE_UNKNOWN
    void Add(ParamID id, std::vector<std::pair<int32, double>> points) { queues_.emplace_back(id, std::move(points)); }
    int32 getParameterCount() override { return int32(queues_.size()); }
    // A bad index throws from at() instead of giving null, and a negative one does too, since it
    // becomes a huge size_t. The pointer leads into the vector, so a later Add can invalidate it:
    // fill the list before handing it over.
    IParamValueQueue* getParameterData(int32 index) override { return &queues_.at(size_t(index)); }
    IParamValueQueue* addParameterData(const ParamID&, int32&) override { return nullptr; }

private:
    std::vector<Queue> queues_;
};

// A host list that fails when asked for its size.
class FailingChanges : public Changes
{
public:
    int32 getParameterCount() override { throw std::runtime_error("the host failed"); }
};

// Also accepts events through addEvent, so it can serve as an output list as well as an input
// list.
class Events : public IEventList
{
public:
    YFAKE_UNKNOWN
    int32 getEventCount() override { return int32(events.size()); }
    tresult getEvent(int32 index, Event& e) override
    {
        if (index < 0 || index >= getEventCount())
            return kResultFalse;
        // Copies the struct only; the bytes a data event points to still belong to whoever made
        // it.
        e = events[size_t(index)];
        return kResultOk;
    }
    tresult addEvent(Event& e) override
    {
        events.push_back(e);
        return kResultOk;
    }

    std::vector<Event> events;
};

// Each successful call leaves one line, in call order, so a test can check a whole edit as begin,
// perform, end.
class Handler : public IComponentHandler
{
public:
    YFAKE_UNKNOWN
    tresult beginEdit(ParamID id) override { return Log("begin " + std::to_string(id)); }
    tresult performEdit(ParamID id, ParamValue value) override
    {
        char text[32];
        // Six fixed decimals, whatever the locale, make the text predictable: 0.5 for id 1 is
        // logged as "perform 1 0.500000". Values from 0 to 1 take eight of the 32 characters.
        const auto end = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, 6).ptr;
        // Thrown before logging, so a failed edit leaves its begin line but no perform line.
        if (failing)
            throw std::runtime_error("the host failed");
        return Log("perform " + std::to_string(id) + " " + std::string(text, end));
    }
    tresult endEdit(ParamID id) override { return Log("end " + std::to_string(id)); }
    tresult restartComponent(int32 flags) override { return Log("restart " + std::to_string(flags)); }

    std::vector<std::string> log;
    bool failing = false; // performEdit throws

private:
    tresult Log(std::string entry)
    {
        log.push_back(std::move(entry));
        return kResultOk;
    }
};

// The host's memory stream, whose writes a test can refuse.
class Stream : public MemoryStream
{
public:
    tresult write(void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        // A refused write leaves both the stream and numBytesWritten as they were.
        if (refuseWrites)
            return kResultFalse;
        return MemoryStream::write(buffer, numBytes, numBytesWritten);
    }

    bool refuseWrites = false;
};

#undef YFAKE_UNKNOWN

// One block of stereo audio through a processor, with optional changes and events.
struct Block
{
    // The right channel gets the negated level, so swapped or mixed channels can be told apart,
    // and the outputs start at zero, so untouched ones show.
    explicit Block(int32 frames, float level = 0.5f)
        : left(size_t(frames), level), right(size_t(frames), -level), outLeft(size_t(frames)), outRight(size_t(frames))
    {
        inputs[0] = left.data();
        inputs[1] = right.data();
        outputs[0] = outLeft.data();
        outputs[1] = outRight.data();
        inBus = {2, 0, {inputs}};
        outBus = {2, 0, {outputs}};
        // One stereo bus each way. The five null pointers are the parameter changes in and out,
        // the events in and out and the process context; a test sets those it needs afterwards.
        data = {kRealtime, kSample32, frames, 1, 1, &inBus, &outBus, nullptr, nullptr, nullptr, nullptr, nullptr};
    }

    std::vector<float> left, right, outLeft, outRight;
    // These arrays point into the vectors, the buses to these arrays and data to the buses. A
    // copied Block would still point into the original, so use it where it was made.
    float* inputs[2];
    float* outputs[2];
    AudioBusBuffers inBus;
    AudioBusBuffers outBus;
    ProcessData data;
};
} // namespace vst3fakes
