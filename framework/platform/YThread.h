#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <memory>

#include "framework/core/YEvent.h"
#include "framework/core/YObject.h"
#include "framework/core/YString.h"
#include "framework/platform/YCurrentThread.h"
#include "framework/platform/YLock.h"
#include "framework/platform/YMutex.h"
#include "framework/platform/YSemaphore.h"
#include "framework/platform/YSemaphoreEvent.h"

class YThread;

// Parameters of a thread's notifications: the delivering processor (null on
// the thread itself) and the thread.
struct YOnThreadNotifyParams
{
    YEventProcessor* processor = nullptr;
    YThread* thread = nullptr;
};

// One system thread that runs a body once. The system thread waits for Start,
// so an owner can create it and attach handlers first. The body is the
// execute event's handlers, then Execute; then Finished runs and, when an
// event processor is set, the finished event is posted to it.
//
// An owned thread is joined by its destructor (which asks it to terminate
// first). A fire-and-forget thread is handed to StartDetached: its system
// thread then owns it and destroys it when the body has ended. The owner's
// thread calls everything except the body's own operations.
class YThread : public YObject
{
public:
    enum Priority
    {
        Idle = 0,
        Lowest = 1,
        Low = 2,
        Normal = 3,
        High = 4,
        Highest = 5,
        Critical = 6,
    };

    // Result while the body has not returned.
    static constexpr int32_t kResultPending = INT32_MIN;
    // Result when the system thread could not be created or the body threw.
    static constexpr int32_t kResultFailed = INT32_MIN + 1;

    // Builds no system thread. Throws when the control mutex cannot be made.
    YThread();
    ~YThread() override;
    YThread(const YThread&) = delete;
    YThread& operator=(const YThread&) = delete;

    // The body; runs on the thread. The base returns 0.
    virtual int32_t Execute();
    // Runs on the thread after the body, also when it threw.
    virtual void Finished();

    // Creates the waiting system thread unless it exists.
    void CreateSystemThread();
    // Lets the body run (creating the system thread first when needed). A
    // thread runs its body at most once; a further Start does nothing.
    void Start();
    // Fire and forget: the thread's own system thread takes the object over,
    // runs the body and destroys the object when the body has ended. False
    // when the system thread cannot be created, or when the thread already
    // has one or has run: the object is then destroyed here.
    static bool StartDetached(std::unique_ptr<YThread> thread);
    // Asks the body to end early and wakes a thread that still waits to start.
    void RequestTermination();
    // Asks the body to end and waits until the system thread has ended
    // (nothing without one, or on the thread itself). The destructor does
    // the same; a subclass with state of its own calls it first in its
    // destructor, so that the body never outlives that state.
    void TerminateAndJoin();

    // For the body: polled, or waited for (true when requested in time).
    bool IsTerminationRequested();
    bool WaitForTerminationRequest(int32_t timeout);

    // Execute's value, kResultPending or kResultFailed. Any thread, no lock.
    int32_t GetResult() const noexcept { return result_.load(std::memory_order_acquire); }
    // Where the finished event is posted (not owned; null posts nothing).
    void SetEventProcessor(YEventProcessor* processor) noexcept
    {
        processor_.store(processor, std::memory_order_release);
    }

    // Handlers run on the thread before Execute.
    YEvent<YOnThreadNotifyParams>& ExecuteEvent() noexcept { return executeEvent_; }
    // Handlers run on the event processor's thread after the body.
    YEvent<YOnThreadNotifyParams>& FinishedEvent() noexcept { return finishedEvent_; }

private:
    static void* ThreadProc(void* thread);
    static void* DetachedThreadProc(void* thread);
    bool CreateSystemThreadWith(void* (*proc)(void*));
    int32_t Run();
    void RunBody();

    pthread_t handle_{};
    bool hasHandle_ = false;
    bool started_ = false;
    YSemaphoreEvent startEvent_;
    std::atomic<int32_t> result_{kResultPending};
    bool terminate_ = false;
    YLock stateLock_;
    YSemaphoreEvent terminateEvent_;
    YMutex controlMutex_;
    YSemaphore runSemaphore_;
    std::atomic<YEventProcessor*> processor_{nullptr};
    YEvent<YOnThreadNotifyParams> finishedEvent_;
    YEvent<YOnThreadNotifyParams> executeEvent_;
};

// The priority whose name equals the text (case and accents ignored): "Idle",
// "Lowest", "Low", "Normal", "High", "Highest", "Critical". An empty or
// unknown text gives Idle.
YThread::Priority ThreadPriorityFromName(const YString& name);
