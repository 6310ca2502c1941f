// Events: direct calls, posts through the processor, and detaching on
// destruction.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "framework/core/YEvent.h"
#include "framework/core/YException.h"

namespace
{
using NotifyEvent = YEvent<YOnNotifyParams>;

// Records the values it is notified of, tagged with its own number.
class Recorder : public YEventTarget
{
public:
    // The log is held by reference, so it must outlive the recorder. The fixture's log member
    // does, since locals of a test body are destroyed before the fixture.
    Recorder(std::vector<int64_t>& log, int64_t tag) : log_(log), tag_(tag) {}
    void OnNotify(const YOnNotifyParams& params)
    {
        // One number shows both the receiver and the value: tag 2 notified of 7 logs 2007. This
        // stays unambiguous while values are below 1000.
        log_.push_back(tag_ * 1000 + params.value);
        lastProcessor = params.processor;
    }

    // Tells the two delivery ways apart: the tests pass a null processor in the parameters, so a
    // non-null value here was filled in by a posted delivery.
    YEventProcessor* lastProcessor = nullptr;

private:
    std::vector<int64_t>& log_;
    int64_t tag_;
};

class YEventTest : public ::testing::Test
{
protected:
    // Members are destroyed in reverse order: the event goes first, then the processor it may have
    // posts on, then the log that handlers write to.
    std::vector<int64_t> log;
    YEventProcessor processor;
    NotifyEvent event;
};

TEST_F(YEventTest, CallHandlersRunsEveryHandlerInOrder)
{
    // With no handler there is nobody to call, which the false result reports.
    EXPECT_FALSE(event.CallHandlers({nullptr, 1}));

    Recorder a(log, 1), b(log, 2);
    event.AddHandler(&a, &Recorder::OnNotify);
    event.AddHandler(&b, &Recorder::OnNotify);
    event.AddHandler(&a, &Recorder::OnNotify); // twice: called twice
    EXPECT_EQ(event.HandlerCount(), 3);

    EXPECT_TRUE(event.CallHandlers({nullptr, 5}));
    // Handler a appears at both of its places in the adding order, so its second registration
    // neither replaces nor joins the first.
    EXPECT_EQ(log, (std::vector<int64_t>{1005, 2005, 1005}));
    EXPECT_EQ(a.lastProcessor, nullptr);
}

TEST_F(YEventTest, PostWithoutHandlerQueuesNothing)
{
    // Both ways of posting refuse when no handler is registered, and the pending count of zero
    // confirms that the refused posts left nothing behind.
    EXPECT_FALSE(event.Post(&processor, {nullptr, 1}));
    EXPECT_FALSE(event.PostSynchronized(&processor, {nullptr, 1}));
    EXPECT_EQ(event.PendingPostCount(), 0);

    Recorder a(log, 1);
    event.AddHandler(&a, &Recorder::OnNotify);
    // Now a handler exists, so the only reason left for refusal is the null processor.
    EXPECT_FALSE(event.Post(nullptr, {nullptr, 1}));
    processor.ProcessEvents();
    EXPECT_TRUE(log.empty());
}

TEST_F(YEventTest, EachPostIsDeliveredInPostOrder)
{
    Recorder a(log, 1);
    // A second event posts between two posts of the first. The expected 1001, 1002, 1003 therefore
    // proves one order across events, not just within each.
    NotifyEvent other;
    event.AddHandler(&a, &Recorder::OnNotify);
    other.AddHandler(&a, &Recorder::OnNotify);

    EXPECT_TRUE(event.Post(&processor, {nullptr, 1}));
    EXPECT_TRUE(other.Post(&processor, {nullptr, 2}));
    EXPECT_TRUE(event.Post(&processor, {nullptr, 3}));
    EXPECT_TRUE(log.empty()); // nothing before processing

    processor.ProcessEvents();
    EXPECT_EQ(log, (std::vector<int64_t>{1001, 1002, 1003}));
    // The posts carried a null processor, yet the handler sees the one that delivered them.
    EXPECT_EQ(a.lastProcessor, &processor);
}

TEST_F(YEventTest, PostSynchronizedCoalescesPendingNotifications)
{
    Recorder a(log, 1);
    event.AddHandler(&a, &Recorder::OnNotify);
    EXPECT_TRUE(event.PostSynchronized(&processor, {nullptr, 1}));
    // Returns true although it adds no delivery: a notification is already pending, and that one
    // keeps its own value. Only 1001 is logged, and the 2 is dropped.
    EXPECT_TRUE(event.PostSynchronized(&processor, {nullptr, 2}));
    processor.ProcessEvents();
    EXPECT_EQ(log, (std::vector<int64_t>{1001}));

    // Delivery ended the pending state, so this post is queued afresh and arrives as 1003.
    EXPECT_TRUE(event.PostSynchronized(&processor, {nullptr, 3}));
    processor.ProcessEvents();
    EXPECT_EQ(log, (std::vector<int64_t>{1001, 1003}));
}

TEST_F(YEventTest, DestroyingAnOwnerDetachesItsHandlersEverywhere)
{
    NotifyEvent other;
    auto owner = std::make_unique<Recorder>(log, 1);
    Recorder stays(log, 2);
    // The owner is registered twice on one event and once on another, so its destruction has to
    // remove every entry on both, not just the first one found.
    event.AddHandler(owner.get(), &Recorder::OnNotify);
    event.AddHandler(owner.get(), &Recorder::OnNotify);
    event.AddHandler(&stays, &Recorder::OnNotify);
    other.AddHandler(owner.get(), &Recorder::OnNotify);

    owner.reset();
    EXPECT_EQ(event.HandlerCount(), 1);
    // The owner was this event's only handler, so the post is refused as if none had ever been
    // added.
    EXPECT_FALSE(other.Post(&processor, {nullptr, 1}));
    EXPECT_TRUE(event.CallHandlers({nullptr, 2}));
    EXPECT_EQ(log, (std::vector<int64_t>{2002}));
}

TEST_F(YEventTest, DestroyingAnEventDetachesItFromTargetsAndQueue)
{
    // Declared outside the block so that the target outlives the event, the reverse of the owner
    // test above.
    Recorder a(log, 1);
    {
        NotifyEvent doomed;
        doomed.AddHandler(&a, &Recorder::OnNotify);
        EXPECT_TRUE(doomed.Post(&processor, {nullptr, 1}));
        // Two posts are left pending, so removing only one of them on destruction would show up in
        // the log as 1001 or 1002.
        EXPECT_TRUE(doomed.Post(&processor, {nullptr, 2}));
    }
    event.AddHandler(&a, &Recorder::OnNotify);
    // The processor must stay usable after losing the doomed event's posts: this later one is
    // still delivered, alone, as 1003.
    EXPECT_TRUE(event.Post(&processor, {nullptr, 3}));
    processor.ProcessEvents();
    EXPECT_EQ(log, (std::vector<int64_t>{1003}));
    // The target no longer lists the destroyed event: its own destruction at
    // the end of the test touches only live events.
}

TEST_F(YEventTest, CancelPostsDiscardsPendingNotifications)
{
    event.CancelPosts(); // nothing pending: nothing happens
    Recorder a(log, 1);
    event.AddHandler(&a, &Recorder::OnNotify);
    event.Post(&processor, {nullptr, 1});
    event.Post(&processor, {nullptr, 2});
    event.CancelPosts();
    EXPECT_EQ(event.PendingPostCount(), 0);
    processor.ProcessEvents();
    EXPECT_TRUE(log.empty());
}

// Removes other handlers of the event it listens to, and adds one.
class Remover : public YEventTarget
{
public:
    // Everything is kept by reference, and the victim as the caller's own smart pointer, so that
    // the handler can destroy the object the test registered.
    Remover(NotifyEvent& event, std::unique_ptr<Recorder>& victim, Recorder& late)
        : event_(event), victim_(victim), late_(late)
    {
    }
    void OnNotify(const YOnNotifyParams&)
    {
        // Destroying the recorder detaches its handler from the event while that event is still
        // delivering. On a further call the pointer is already null and the reset does nothing.
        victim_.reset();
        // Each call adds one more registration of the late recorder, so a second delivery would
        // find it in the list.
        event_.AddHandler(&late_, &Recorder::OnNotify);
        ++calls;
    }
    int calls = 0;

private:
    NotifyEvent& event_;
    std::unique_ptr<Recorder>& victim_;
    Recorder& late_;
};

TEST_F(YEventTest, PostedDeliverySkipsHandlersRemovedDuringIt)
{
    auto victim = std::make_unique<Recorder>(log, 2);
    Recorder first(log, 1), last(log, 3), late(log, 4);
    Remover remover(event, victim, late);
    // The order matters: the remover runs after the first handler and before the victim, so the
    // victim is gone by the time its turn would come, and the last handler shows that delivery
    // goes on past the gap.
    event.AddHandler(&first, &Recorder::OnNotify);
    event.AddHandler(&remover, &Remover::OnNotify);
    event.AddHandler(victim.get(), &Recorder::OnNotify);
    event.AddHandler(&last, &Recorder::OnNotify);

    event.Post(&processor, {nullptr, 7});
    processor.ProcessEvents();
    // The destroyed handler is not called, the one added meanwhile waits for
    // the next delivery, and the rest run once each.
    EXPECT_EQ(remover.calls, 1);
    // A missing 2007 means the destroyed victim was skipped, and a missing 4007 means the late
    // handler was not reached in this delivery.
    EXPECT_EQ(log, (std::vector<int64_t>{1007, 3007}));
}

// A receiver whose handler is a virtual member of its base class.
class ItemBase : public YEventTarget
{
public:
    // The base version negates the item so that a call bound to the wrong class gives -42 instead
    // of 42.
    virtual void OnItem(const YOnItemParams<int>& params) { seen = -params.item; }
    int seen = 0;
};
class ItemDerived : public ItemBase
{
public:
    void OnItem(const YOnItemParams<int>& params) override { seen = params.item; }
};

TEST_F(YEventTest, VirtualHandlersDispatchOnTheReceiver)
{
    YEvent<YOnItemParams<int>> itemEvent;
    ItemDerived receiver;
    // The handler is named through the base class while the receiver is the derived object, so
    // only virtual dispatch can reach the override.
    itemEvent.AddHandler(&receiver, &ItemBase::OnItem);
    itemEvent.CallHandlers({nullptr, 42, 0});
    EXPECT_EQ(receiver.seen, 42);
}

TEST_F(YEventTest, ForwardPassesNotificationsOnTheSameWay)
{
    NotifyEvent downstream;
    Recorder a(log, 1);
    downstream.AddHandler(&a, &Recorder::OnNotify);
    // An event is itself registered as the target here, with its forwarding method as the handler,
    // so events can be chained.
    event.AddHandler(&downstream, &NotifyEvent::Forward);

    event.CallHandlers({nullptr, 1});
    EXPECT_EQ(log, (std::vector<int64_t>{1001}));
    // Nothing pending downstream shows that a direct call was passed on as a direct call and not
    // turned into a post.
    EXPECT_EQ(downstream.PendingPostCount(), 0);

    event.Post(&processor, {nullptr, 2});
    processor.ProcessEvents(); // the forwarded post is delivered in the same run
    EXPECT_EQ(log, (std::vector<int64_t>{1001, 1002}));
    // The forwarded post went to the same processor that delivered the first one.
    EXPECT_EQ(a.lastProcessor, &processor);
}

class Thrower : public YEventTarget
{
public:
    void OnNotify(const YOnNotifyParams&) { YThrowUntranslated("handler failed"); }
};

TEST_F(YEventTest, HandlerExceptionReachesTheProcessorsCaller)
{
    Thrower thrower;
    Recorder after(log, 2);
    // The thrower comes first, so its exception also keeps the second handler from seeing this
    // notification.
    event.AddHandler(&thrower, &Thrower::OnNotify);
    event.AddHandler(&after, &Recorder::OnNotify);
    NotifyEvent other;
    other.AddHandler(&after, &Recorder::OnNotify);

    event.Post(&processor, {nullptr, 1});
    other.Post(&processor, {nullptr, 2});
    // The run stops at the first post: neither the second handler of that event nor the other
    // event's post has been reached, hence the empty log.
    EXPECT_THROW(processor.ProcessEvents(), YException);
    EXPECT_TRUE(log.empty());
    processor.ProcessEvents(); // the rest of the queue stays for the next run
    // Only the other event's 2002 arrives. There is no 2001, so the notification that failed is
    // not delivered again to the handlers it missed.
    EXPECT_EQ(log, (std::vector<int64_t>{2002}));
}

TEST_F(YEventTest, DestroyedProcessorLeavesNoPostsBehind)
{
    Recorder a(log, 1);
    event.AddHandler(&a, &Recorder::OnNotify);
    {
        // The event has one post on this processor and one on the fixture's when the block ends
        // and this processor is destroyed.
        YEventProcessor shortLived;
        event.Post(&shortLived, {nullptr, 1});
        event.Post(&processor, {nullptr, 2});
    }
    // Zero is expected, not one: the event's post on the surviving processor goes as well. That is
    // why 1002 is absent below and only the later 1003 is delivered.
    EXPECT_EQ(event.PendingPostCount(), 0);
    event.Post(&processor, {nullptr, 3});
    processor.ProcessEvents();
    EXPECT_EQ(log, (std::vector<int64_t>{1003}));
}

// Counts deliveries; safe to read once the posting threads are joined and the
// queue is drained on this thread.
class Counter : public YEventTarget
{
public:
    void OnNotify(const YOnNotifyParams& params)
    {
        // Plain integers are enough because handlers run inside ProcessEvents, which the tests
        // call from the main thread only. The posting threads never touch the counter.
        sum += params.value;
        ++calls;
    }
    int64_t sum = 0;
    int calls = 0;
};

// A callable handler keeps a count of the copies of itself alive.
struct CountedCallable
{
    // The shared pointer is taken by value and moved into the member, so each living callable adds
    // exactly one to the use count.
    explicit CountedCallable(std::vector<int64_t>& log, int64_t tag, std::shared_ptr<int> alive)
        : log(log), tag(tag), alive(std::move(alive))
    {
    }
    void operator()(const YOnNotifyParams& params) const { log.push_back(tag * 1000 + params.value); }
    std::vector<int64_t>& log;
    int64_t tag;
    // The use count is one for the test's own pointer plus one for each living copy: 2 means a
    // single stored callable, 1 means none.
    std::shared_ptr<int> alive;
};

TEST_F(YEventTest, CallableHandlersCarryTheirOwnDataDirectAndPosted)
{
    // A bare target is enough as an owner: it has no handler method and only ties the callables to
    // a lifetime.
    YEventTarget owner;
    // Both callables have the same type and the same owner and differ only in the captured tag, so
    // each must keep its own data to give 1005 and 2005.
    for (int64_t tag : {1, 2})
        event.AddHandler(&owner,
                         [this, tag](const YOnNotifyParams& params) { log.push_back(tag * 1000 + params.value); });
    EXPECT_TRUE(event.CallHandlers({nullptr, 5}));
    EXPECT_TRUE(event.Post(&processor, {nullptr, 6}));
    processor.ProcessEvents();
    EXPECT_EQ(log, (std::vector<int64_t>{1005, 2005, 1006, 2006}));
}

TEST_F(YEventTest, CallableHandlersLeaveWithTheirOwnerOrTheEvent)
{
    auto alive = std::make_shared<int>(0);
    {
        auto owner = std::make_unique<YEventTarget>();
        event.AddHandler(owner.get(), CountedCallable(log, 1, alive));
        Recorder stays(log, 2);
        event.AddHandler(&stays, &Recorder::OnNotify);
        EXPECT_TRUE(event.Post(&processor, {nullptr, 7}));
        // The temporary passed in is gone by now, so the second count belongs to the copy the
        // event keeps.
        EXPECT_EQ(alive.use_count(), 2);
        // The owner dies with a post pending: its callable is deleted and
        // never called; the member handler of another target still runs.
        owner.reset();
        EXPECT_EQ(alive.use_count(), 1);
        processor.ProcessEvents();
        // The post made before the owner died still goes out, but only to the remaining handler:
        // 2007 and no 1007.
        EXPECT_EQ(log, std::vector<int64_t>{2007});
    }
    {
        YEventTarget owner;
        {
            NotifyEvent shortLived;
            shortLived.AddHandler(&owner, CountedCallable(log, 3, alive));
            EXPECT_EQ(alive.use_count(), 2);
        }
        // The event died first: the callable with it, the owner unaffected.
        EXPECT_EQ(alive.use_count(), 1);
    }
}

TEST(YEventConcurrency, PostsFromManyThreadsAreEachDeliveredOnce)
{
    constexpr int kThreads = 4;
    constexpr int kPostsPerThread = 500;
    YEventProcessor processor;
    NotifyEvent event;
    Counter counter;
    event.AddHandler(&counter, &Counter::OnNotify);

    // Counts the threads still posting, which lets the delivery loop below know when to stop.
    std::atomic<int> running{kThreads};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back(
            [&]
            {
                for (int i = 1; i <= kPostsPerThread; ++i)
                    event.Post(&processor, {nullptr, i});
                // Comes after the thread's last post, so once the main thread reads zero, all
                // posts have been made.
                running.fetch_sub(1);
            });
    // Delivers while the others post.
    while (running.load() > 0)
        processor.ProcessEvents();
    for (std::thread& poster : posters)
        poster.join();
    // Needed even after the loop: the last posts may have been queued after the final run in it
    // had finished, just before the count reached zero.
    processor.ProcessEvents();

    EXPECT_EQ(counter.calls, kThreads * kPostsPerThread);
    // Each thread posts 1 to 500, which sums to 125250, so four threads give 501000. Together with
    // the 2000 calls this catches both lost and doubled posts. The cast makes the product 64-bit.
    EXPECT_EQ(counter.sum, int64_t(kThreads) * kPostsPerThread * (kPostsPerThread + 1) / 2);
}

TEST(YEventConcurrency, CoalescedPostsNeverOutnumberPosts)
{
    YEventProcessor processor;
    NotifyEvent event;
    Counter counter;
    event.AddHandler(&counter, &Counter::OnNotify);

    std::vector<std::thread> posters;
    for (int t = 0; t < 3; ++t)
        posters.emplace_back(
            [&]
            {
                for (int i = 0; i < 300; ++i)
                    EXPECT_TRUE(event.PostSynchronized(&processor, {nullptr, 1}));
            });
    // A fixed number of runs, not tied to the threads' progress, so deliveries and posts overlap
    // differently from run to run.
    for (int i = 0; i < 100; ++i)
        processor.ProcessEvents();
    for (std::thread& poster : posters)
        poster.join();
    processor.ProcessEvents();

    // The exact number depends on timing: it is 1 if all posts merge into one pending notification
    // and at most 3 * 300 = 900 if none do. The final run after the joins guarantees the lower
    // bound.
    EXPECT_GE(counter.calls, 1);
    EXPECT_LE(counter.calls, 900);
    EXPECT_EQ(event.PendingPostCount(), 0);
}
} // namespace
