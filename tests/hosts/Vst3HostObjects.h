/*
 * Gives a plug-in the host side of the VST 3 interfaces as plain C++ objects that tests can fill
 * and inspect. Each class joins a binary interface to a shared counting base, forwards its three
 * base methods there and supplies Answer to tell which interface ids it supports. Parameter points
 * and events are reached by index, state bytes through a stream with one position, and edits or
 * restart requests are kept as a list of calls. Since the count frees nothing, each object must be
 * kept alive by its C++ owner for as long as a plug-in may hold a pointer to it.
 */
#pragma once

#include "tests/hosts/Vst3HostAbi.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The objects the test host hands to a VST 3 plug-in: a memory stream for
// state, the parameter change list, the event list and the host context (host
// application and component handler in one). They count references but are
// owned by the host, which outlives the plug-in; the count lets tests see
// that a plug-in gives back every reference it took.
namespace vst3host
{
// The three FUnknown methods over one reference count; Self answers the ids
// it knows through Answer(iid) (null for unknown ids).
template <class Self>
class HostObject
{
public:
    // Reads 1 when no plug-in holds a reference, which is what tests compare against after
    // destroying one.
    uint32_t ReferenceCount() const noexcept { return references_.load(); }

protected:
    // The cast picks Self's Answer at compile time. Answer must return a pointer already converted
    // to the wanted interface, because the conversion can't be done once the type is lost in
    // void*.
    wire::Result Query(const char* iid, void** obj)
    {
        if (!obj)
            return wire::kInvalidArgument;
        *obj = static_cast<Self*>(this)->Answer(iid);
        // The output is already null here, so a refused query leaves the caller a null pointer and
        // the count unchanged.
        if (!*obj)
            return wire::kNoInterface;
        // A successful query hands over one reference, which the caller has to release.
        references_.fetch_add(1);
        return wire::kOk;
    }
    // fetch_add returns the old value, so the added 1 gives the new count: from 1 it returns 2.
    uint32_t AddReference() noexcept { return references_.fetch_add(1) + 1; }
    // Reaching 0 deletes nothing; the object lives until its owner destroys it.
    uint32_t ReleaseReference() noexcept { return references_.fetch_sub(1) - 1; }

    static bool Is(const char* iid, const wire::Iid& id) noexcept;

private:
    // Starts at 1 for the owner's own reference.
    std::atomic<uint32_t> references_{1};
};

bool SameIid(const char* iid, const wire::Iid& id) noexcept;

// Defined after SameIid is declared: the call's arguments don't depend on Self, so the name is
// looked up here and not when the template is used.
template <class Self>
bool HostObject<Self>::Is(const char* iid, const wire::Iid& id) noexcept
{
    return SameIid(iid, id);
}

class MemoryStream final : public wire::BStream, public HostObject<MemoryStream>
{
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    const std::vector<uint8_t>& Bytes() const noexcept { return bytes_; }
    // One position serves the whole stream, so bytes just written can be read from the start after
    // this call.
    void Rewind() noexcept { position_ = 0; }

    wire::Result queryInterface(const char* iid, void** obj) override { return Query(iid, obj); }
    uint32_t addRef() override { return AddReference(); }
    uint32_t release() override { return ReleaseReference(); }
    wire::Result read(void* buffer, int32_t numBytes, int32_t* numBytesRead) override;
    wire::Result write(void* buffer, int32_t numBytes, int32_t* numBytesWritten) override;
    wire::Result seek(int64_t pos, int32_t mode, int64_t* result) override;
    wire::Result tell(int64_t* pos) override;

    // Picks the pointer only; Query adds the reference once the result is known not to be null.
    void* Answer(const char* iid) noexcept;

private:
    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
};

class ParameterQueue final : public wire::ParamValueQueue, public HostObject<ParameterQueue>
{
public:
    explicit ParameterQueue(uint32_t id) : id_(id) {}

    wire::Result queryInterface(const char* iid, void** obj) override { return Query(iid, obj); }
    uint32_t addRef() override { return AddReference(); }
    uint32_t release() override { return ReleaseReference(); }
    uint32_t getParameterId() override { return id_; }
    int32_t getPointCount() override { return static_cast<int32_t>(points_.size()); }
    wire::Result getPoint(int32_t index, int32_t& sampleOffset, double& value) override;
    wire::Result addPoint(int32_t sampleOffset, double value, int32_t& index) override;

    void* Answer(const char* iid) noexcept;

private:
    // One change within a block, for example value 0.25 from sample 32 on.
    struct Point
    {
        int32_t offset;
        double value;
    };
    uint32_t id_;
    std::vector<Point> points_;
};

class ParameterChangeList final : public wire::ParameterChanges, public HostObject<ParameterChangeList>
{
public:
    // Adds one point to the parameter's queue (made on first use).
    void Add(uint32_t id, int32_t offset, double value);
    // Destroys the queues, so pointers obtained from getParameterData or addParameterData must not
    // be used afterwards.
    void Clear() noexcept { queues_.clear(); }

    wire::Result queryInterface(const char* iid, void** obj) override { return Query(iid, obj); }
    uint32_t addRef() override { return AddReference(); }
    uint32_t release() override { return ReleaseReference(); }
    int32_t getParameterCount() override { return static_cast<int32_t>(queues_.size()); }
    wire::ParamValueQueue* getParameterData(int32_t index) override;
    wire::ParamValueQueue* addParameterData(const uint32_t& id, int32_t& index) override;

    void* Answer(const char* iid) noexcept;

private:
    // Held by pointer because a queue contains an atomic and can't be moved when the vector grows.
    // It also keeps handed-out queue addresses valid while more are added.
    std::vector<std::unique_ptr<ParameterQueue>> queues_;
};

class EventQueue final : public wire::EventList, public HostObject<EventQueue>
{
public:
    // Gives the list itself, not a copy, so the host can fill, read or clear it in place.
    std::vector<wire::Event>& Events() noexcept { return events_; }

    wire::Result queryInterface(const char* iid, void** obj) override { return Query(iid, obj); }
    uint32_t addRef() override { return AddReference(); }
    uint32_t release() override { return ReleaseReference(); }
    int32_t getEventCount() override { return static_cast<int32_t>(events_.size()); }
    wire::Result getEvent(int32_t index, wire::Event& e) override;
    wire::Result addEvent(wire::Event& e) override;

    void* Answer(const char* iid) noexcept;

private:
    std::vector<wire::Event> events_;
};

// What a plug-in told its host through the component handler.
struct HandlerCall
{
    enum class Kind
    {
        BeginEdit,
        PerformEdit,
        EndEdit,
        Restart
    };
    Kind kind;
    uint32_t id; // parameter, or the restart flags
    // Of the four callbacks, performEdit is the one that receives a value.
    double value;
};

// Both interfaces share one name, one call list and one count, so a reference taken through either
// shows up in ReferenceCount.
class HostContext final : public wire::HostApplication, public wire::ComponentHandler, public HostObject<HostContext>
{
public:
    explicit HostContext(std::u16string name = u"Tarovine Test Host") : name_(std::move(name)) {}

    const std::u16string& Name() const noexcept { return name_; }
    std::vector<HandlerCall> TakeHandlerCalls();

    wire::Result queryInterface(const char* iid, void** obj) override { return Query(iid, obj); }
    uint32_t addRef() override { return AddReference(); }
    uint32_t release() override { return ReleaseReference(); }
    wire::Result getName(char16_t* name) override;
    // Makes no host objects.
    wire::Result createInstance(char* cid, char* iid, void** obj) override;
    wire::Result beginEdit(uint32_t id) override;
    wire::Result performEdit(uint32_t id, double valueNormalized) override;
    wire::Result endEdit(uint32_t id) override;
    wire::Result restartComponent(int32_t flags) override;

    void* Answer(const char* iid) noexcept;

private:
    wire::Result Record(HandlerCall call);

    std::u16string name_;
    std::mutex mutex_;
    std::vector<HandlerCall> calls_;
};
} // namespace vst3host
