#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "framework/core/YEventBase.h"
#include "framework/core/YEventParams.h"
#include "framework/core/YEventProcessor.h"
#include "framework/core/YGlobalSynchronizer.h"

// Handler policy: the handler is a member operation of the receiver (virtual
// ones dispatch on the receiver's class) taking the event's parameters.
struct YHandlerNoAdditionals
{
    template <class Receiver, class Params>
    using Operation = void (Receiver::*)(const Params&);

    template <class Receiver, class Params>
    static void Call(void* receiver, const YMemberOperation& operation, const void* parameters)
    {
        const auto member = operation.As<Operation<Receiver, Params>>();
        (static_cast<Receiver*>(receiver)->*member)(*static_cast<const Params*>(parameters));
    }
};

// A typed event that lives inside the object raising it. Notifications are
// delivered at once on the calling thread (CallHandlers) or posted to an event
// processor from any thread and delivered later on the processor's thread.
//
// Params is a parameter record whose first field is `processor`; it must be
// plain data (records are copied as bytes).
template <class Params, class Policy = YHandlerNoAdditionals>
class YEvent : public YEventBase
{
public:
    YEvent() = default;
    ~YEvent() override { CancelPosts(); }

    // Adds a handler: the target owns it, the operation is a member of the
    // target's class or of one of its bases. The same handler added twice is
    // called twice. Any thread.
    template <class Target, class Receiver>
    void AddHandler(Target* target, typename Policy::template Operation<Receiver, Params> operation)
    {
        static_assert(std::is_base_of_v<YEventTarget, Target> && std::is_base_of_v<Receiver, Target>);
        YHandlerRecord record;
        record.target = target;
        record.receiver = static_cast<Receiver*>(target);
        record.operation = YMemberOperation::From(operation);
        record.thunk = &Policy::template Call<Receiver, Params>;
        AddBoundHandler(record);
    }

    // Adds a callable handler, called with the parameters: it carries its own
    // data. The owner is the target whose death removes it, as with member
    // handlers; the event deletes the callable when the handler leaves. A
    // callable that ends its owner's life touches none of its captures
    // afterwards, as a member handler touches no member. Any thread.
    template <class Target, class Callable>
    requires std::is_invocable_v < std::decay_t<Callable>
    &, const Params& > void AddHandler(Target* owner, Callable&& callable)
    {
        static_assert(std::is_base_of_v<YEventTarget, Target>);
        using Stored = std::decay_t<Callable>;
        auto stored = std::make_unique<Stored>(std::forward<Callable>(callable));
        YHandlerRecord record;
        record.target = owner;
        record.receiver = stored.get();
        record.thunk = [](void* receiver, const YMemberOperation&, const void* parameters)
        { (*static_cast<Stored*>(receiver))(*static_cast<const Params*>(parameters)); };
        record.release = [](void* receiver) { delete static_cast<Stored*>(receiver); };
        AddBoundHandler(record);
        stored.release();
    }

    // Direct delivery on the calling thread; true if a handler was called.
    bool CallHandlers(const Params& parameters) { return CallHandlerRecords(&parameters); }

    // Queues a notification for the processor; false (nothing queued) when the
    // event has no handler or there is no processor. Any thread.
    bool Post(YEventProcessor* processor, const Params& parameters)
    {
        YGlobalSynchronizerGuard guard;
        return AddPost(processor, parameters);
    }

    // As Post, but a notification that is already pending absorbs this one.
    bool PostSynchronized(YEventProcessor* processor, const Params& parameters)
    {
        YGlobalSynchronizerGuard guard;
        if (HasHandlers() && !posts_.IsEmpty())
            return true;
        return AddPost(processor, parameters);
    }

    // Handler operation for chaining events: passes a notification on, posted
    // to the processor that delivered it, or directly when it came directly.
    void Forward(const Params& parameters)
    {
        if (parameters.processor)
            Post(parameters.processor, parameters);
        else
            CallHandlers(parameters);
    }

    void DeliverNextPost() override
    {
        Params post;
        YArray<YHandlerRecord> handlers;
        {
            YGlobalSynchronizerGuard guard;
            if (posts_.IsEmpty())
                return;
            post = posts_[0];
            posts_.RemoveAt(0);
            handlers = SnapshotHandlers();
        }
        CallSnapshot(handlers, &post);
    }

    void CancelPosts() override
    {
        YGlobalSynchronizerGuard guard;
        for (int32_t i = 0; i < posts_.Count(); ++i)
            if (IsFirstPostTo(i))
                posts_[i].processor->RemoveEvent(this);
        posts_.Clear(true);
    }

    int32_t PendingPostCount() const
    {
        YGlobalSynchronizerGuard guard;
        return posts_.Count();
    }

private:
    static_assert(std::is_trivially_copyable_v<Params>, "event parameters are copied as bytes");

    // Under the global synchronizer.
    bool AddPost(YEventProcessor* processor, const Params& parameters)
    {
        if (!HasHandlers() || !processor)
            return false;
        Params post = parameters;
        post.processor = processor;
        posts_.Add(post);
        processor_ = processor;
        processor->AddEvent(this);
        return true;
    }

    // Whether post i is the first one to its processor (each processor's
    // queue is cleaned once).
    bool IsFirstPostTo(int32_t i) const noexcept
    {
        for (int32_t j = 0; j < i; ++j)
            if (posts_[j].processor == posts_[i].processor)
                return false;
        return true;
    }

    YArray<Params> posts_;
};
