/*
 * Runs a body once on its own pthread, with creation, start, termination and joining kept apart.
 * The new thread blocks on the start event until Start or RequestTermination sets it, then runs
 * the body unless termination was requested. The control mutex guards the handle and the started
 * flag, the state lock guards the termination flag, and the result is atomic so that it can be
 * polled without a lock.
 */
#include "framework/platform/YThread.h"

#include <unistd.h>

#include <cstdint>

#include "framework/core/YException.h"
#include "framework/platform/LockGuard.h"

namespace
{
constexpr int32_t kUnlimitedCount = 0x7FFFFFFF;
constexpr bool kAutoReset = true;
} // namespace

YThread::YThread()
    : startEvent_(kUnlimitedCount, 0, kAutoReset), terminateEvent_(kUnlimitedCount, 0, kAutoReset), runSemaphore_(1, 1)
{
}

YThread::~YThread()
{
    TerminateAndJoin();
}

void YThread::TerminateAndJoin()
{
    // Held throughout the join, so a body that calls Start or CreateSystemThread meanwhile would
    // block for good. Polling for termination uses the state lock instead and stays possible.
    LockGuard control(controlMutex_);
    if (!hasHandle_)
        return;
    RequestTermination();
    if (pthread_equal(handle_, pthread_self()))
        return; // a detached thread ending its own object; nobody joins it
    pthread_join(handle_, nullptr);
    // Makes a second call return early, as when a subclass's destructor has joined before the base
    // destructor does.
    hasHandle_ = false;
}

int32_t YThread::Execute()
{
    return 0;
}

void YThread::Finished() {}

void YThread::CreateSystemThread()
{
    LockGuard control(controlMutex_);
    if (!hasHandle_)
        CreateSystemThreadWith(&YThread::ThreadProc);
}

// Under the control mutex.
bool YThread::CreateSystemThreadWith(void* (*proc)(void*))
{
    if (pthread_create(&handle_, nullptr, proc, this) != 0)
    {
        result_.store(kResultFailed, std::memory_order_release);
        return false;
    }
    hasHandle_ = true;
    return true;
}

void YThread::Start()
{
    LockGuard control(controlMutex_);
    if (started_)
        return;
    {
        LockGuard state(stateLock_);
        terminate_ = false;
    }
    // Locks the control mutex again while Start holds it, so that mutex must allow its holder to
    // re-enter.
    CreateSystemThread();
    if (!hasHandle_)
    {
        // started_ stays false here, so a later Start can try again.
        result_.store(kResultFailed, std::memory_order_release);
        return;
    }
    started_ = true;
    // Clears a failure left by an earlier attempt. It must come before the start event, or it
    // could overwrite the result of a quick body.
    result_.store(kResultPending, std::memory_order_release);
    startEvent_.Set();
}

bool YThread::StartDetached(std::unique_ptr<YThread> thread)
{
    if (!thread)
        return false;
    LockGuard control(thread->controlMutex_);
    if (thread->hasHandle_ || thread->started_)
        return false;
    // On failure the unique_ptr parameter still owns the object and destroys it on return.
    if (!thread->CreateSystemThreadWith(&YThread::DetachedThreadProc))
        return false;
    pthread_detach(thread->handle_);
    thread->started_ = true;
    thread->result_.store(kResultPending, std::memory_order_release);
    // The system thread's own from here on; its destructor waits for the
    // control mutex, so the object lives until this guard lets go.
    thread.release()->startEvent_.Set();
    return true;
}

void YThread::RequestTermination()
{
    {
        LockGuard state(stateLock_);
        // Set before the events, so that a thread they wake already sees the request.
        terminate_ = true;
    }
    terminateEvent_.Set();
    startEvent_.Set();
}

bool YThread::IsTerminationRequested()
{
    LockGuard state(stateLock_);
    return terminate_;
}

bool YThread::WaitForTerminationRequest(int32_t timeout)
{
    if (IsTerminationRequested())
        return true;
    return terminateEvent_.Wait(timeout);
}

void* YThread::ThreadProc(void* thread)
{
    int32_t result = 0;
    YGuardedVoid("YThreadProc", [&] { result = static_cast<YThread*>(thread)->Run(); });
    return reinterpret_cast<void*>(intptr_t(result));
}

void* YThread::DetachedThreadProc(void* thread)
{
    // Destroys the object on this very thread once Run has finished with it; TerminateAndJoin
    // recognises that case and skips the join.
    const std::unique_ptr<YThread> owned(static_cast<YThread*>(thread));
    return ThreadProc(owned.get());
}

int32_t YThread::Run()
{
    startEvent_.Wait(YSynchronizer::kWaitForever);
    bool terminated = false;
    {
        LockGuard running(runSemaphore_);
        // The start event also wakes a thread that is to end unstarted. In that case the handlers,
        // the body, Finished and the finished event are all skipped.
        terminated = IsTerminationRequested();
        if (!terminated)
        {
            RunBody();
            YGuardedVoid("YThreadProc",
                         [this]
                         {
                             Finished();
                             // Loaded once, so the pointer tested is the pointer used even if
                             // SetEventProcessor runs meanwhile.
                             if (YEventProcessor* processor = processor_.load(std::memory_order_acquire))
                                 finishedEvent_.Post(processor, YOnThreadNotifyParams{nullptr, this});
                         });
        }
    }
    const int32_t result = terminated ? 0 : GetResult();
    return result == kResultFailed ? 0 : result;
}

void YThread::RunBody()
{
    // A body that throws ends with a failure result, so that its poller stops.
    try
    {
        // A handler that throws keeps Execute from running and gives kResultFailed.
        executeEvent_.CallHandlers(YOnThreadNotifyParams{nullptr, this});
        result_.store(Execute(), std::memory_order_release);
    }
    catch (const YException&)
    {
        result_.store(kResultFailed, std::memory_order_release);
    }
    catch (...)
    {
        ReportSystemException("YThreadProc");
        result_.store(kResultFailed, std::memory_order_release);
    }
}
