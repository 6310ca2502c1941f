#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "framework/core/YEvent.h"
#include "framework/core/YPublishedOnce.h"

class YAutomationAdapter;
class YObject;

// What a custom parameter object's tag holds: nothing, the index of the list
// entry it belongs to, or an object it owns.
enum class YParameterTagKind : uint8_t
{
    None = 0,
    Index = 1,
    Object = 2,
};

// The announcements and the tag of the adapter's own parameter objects. The
// set event is called on the changing thread at the end of every value
// change (its parameters carry the parameter object in their value word);
// the changed event is posted to the main thread when an editor must show a
// new value. The tag tells the handlers which list entry the object belongs
// to, or holds an object destroyed with it.
//
// Most objects never get a handler, so each event is made on first use
// (GetChangedEvent, GetSetEvent: main thread); until then announcing and
// posting find no handler, as with an empty event. Objects whose changes one
// handler answers alike share one changed event their owner keeps.
class YCustomParameterSignals
{
public:
    using Event = YEvent<YOnNotifyParams, YHandlerNoAdditionals>;

    YCustomParameterSignals() = default;
    YCustomParameterSignals(const YCustomParameterSignals&) = delete;
    YCustomParameterSignals& operator=(const YCustomParameterSignals&) = delete;
    ~YCustomParameterSignals();

    // Main thread: makes the event on first use.
    Event& GetChangedEvent();
    Event& GetSetEvent() { return EventOf(setEvent_); }
    // Main thread, before the object is announced: the changed event is the
    // shared one, which the caller keeps while the object lives; a post
    // waiting for it serves every object that shares it.
    void ShareChangedEvent(Event& shared) noexcept;

    YParameterTagKind GetTagKind() const noexcept { return tagKind_; }
    // The index tag; -1 for another kind.
    int64_t GetTagIndex() const noexcept { return tagKind_ == YParameterTagKind::Index ? tagIndex_ : -1; }
    // A list position: 0 .. INT32_MAX.
    void SetTagIndex(int32_t index);
    void SetTagObject(std::unique_ptr<YObject> object);

    // The end of a change of the parameter object: unless quiet, queues it
    // for an editor refresh when an editor may show it (showable) and someone
    // listens to the changed event; always calls the set event's handlers.
    void Announce(YAutomationAdapter& parameter, bool quiet, bool showable);
    // Main thread: posts the changed event (once while a post waits).
    void PostChanged();

private:
    static Event& EventOf(YPublishedOnce<Event>& slot);

    std::atomic<Event*> changedEvent_{nullptr}; // owned unless shared, made as YPublishedOnce makes its part
    YPublishedOnce<Event> setEvent_;
    // Declared after the events: the tag's object goes first.
    YParameterTagKind tagKind_ = YParameterTagKind::None;
    bool changedShared_ = false;
    int32_t tagIndex_ = 0;
    std::unique_ptr<YObject> tagObject_;
};
