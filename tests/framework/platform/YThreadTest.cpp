// Worker threads: start, result, notifications, termination and self-deletion.
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/YException.h"
#include "framework/platform/YThread.h"
#include "tests/framework/platform/ThreadTestSupport.h"
#include "tests/support/SanitizerBuild.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Records the order of its steps; Execute runs a body the test chooses.
class ScriptedThread : public YThread
{
public:
    // The body receives the thread itself, so a lambda can call members such as
    // WaitForTerminationRequest without holding a pointer to an object that is still being built.
    explicit ScriptedThread(std::function<int32_t(ScriptedThread&)> body) : body_(std::move(body)) {}

    int32_t Execute() override
    {
        steps.push_back("execute");
        ++executions;
        return body_(*this);
    }
    void Finished() override
    {
        // The step goes in before the atomic flag is set. A test that has seen finished as true
        // can therefore read the plain vector and counter without a data race.
        steps.push_back("finished");
        finished = true;
    }

    // Written by the thread; read by the test after the result is set.
    std::vector<std::string> steps;
    int executions = 0;
    std::atomic<bool> finished{false};

private:
    std::function<int32_t(ScriptedThread&)> body_;
};

// Handler owner that records notifications.
class Listener : public YEventTarget
{
public:
    // Given the thread's own steps vector, the handler writes into the same log as Execute and
    // Finished, which makes their relative order visible. Null suits a listener that is asked
    // about its fields alone.
    explicit Listener(std::vector<std::string>* steps = nullptr) : steps_(steps) {}
    void OnExecute(const YOnThreadNotifyParams& params)
    {
        if (steps_)
            steps_->push_back("handler");
        executeThread = params.thread;
    }
    void OnFinished(const YOnThreadNotifyParams& params)
    {
        finishedThread = params.thread;
        finishedProcessor = params.processor;
        ++finishedCalls;
    }

    YThread* executeThread = nullptr;
    YThread* finishedThread = nullptr;
    YEventProcessor* finishedProcessor = nullptr;
    // A plain int is enough, because the notification is delivered inside ProcessEvents, which the
    // waiting test calls on its own thread.
    int finishedCalls = 0;

private:
    std::vector<std::string>* steps_;
};

// Starts the thread with the listener on its finished notification, which
// the processor delivers, and waits until it arrived; false when it never did.
bool StartAndWaitForFinished(ScriptedThread& thread, Listener& listener, YEventProcessor& processor)
{
    // Handler and processor are attached before Start. Attached later, they could miss the
    // notification of a body that returns at once.
    thread.FinishedEvent().AddHandler(&listener, &Listener::OnFinished);
    thread.SetEventProcessor(&processor);
    thread.Start();
    return WaitFor(
        [&]
        {
            // Delivery depends on this call, so the polled condition pumps the processor on each
            // try before it looks at the counter.
            processor.ProcessEvents();
            return listener.finishedCalls > 0;
        });
}

TEST(YThread, StartRunsTheBodyOnceAndStoresItsResult)
{
    ScriptedThread thread([](ScriptedThread&) { return 42; });
    Listener listener(&thread.steps);
    thread.ExecuteEvent().AddHandler(&listener, &Listener::OnExecute);
    // Before a system thread exists the result is the lowest int32_t, -2147483648, which differs
    // from the pending value expected further down.
    EXPECT_EQ(thread.GetResult(), int32_t(0x80000000));

    // Creating the system thread moves the result to pending but leaves the body waiting. The
    // short sleep gives a body that started too early the time to show itself in executions.
    thread.CreateSystemThread();
    SleepMilliseconds(5);
    EXPECT_EQ(thread.GetResult(), YThread::kResultPending); // waits for Start
    EXPECT_EQ(thread.executions, 0);

    thread.Start();
    // Finished sets its flag after adding the last step, so the log holds all three entries once
    // this wait succeeds.
    ASSERT_TRUE(WaitFor([&] { return thread.finished.load(); }));
    EXPECT_EQ(thread.GetResult(), 42);
    EXPECT_EQ(thread.steps, (std::vector<std::string>{"handler", "execute", "finished"}));
    EXPECT_EQ(listener.executeThread, &thread);

    // A second Start runs nothing and keeps the result.
    thread.Start();
    // Leaves time for a mistaken second run to change the counter before it is checked.
    SleepMilliseconds(5);
    EXPECT_EQ(thread.GetResult(), 42);
    EXPECT_EQ(thread.executions, 1);
}

TEST(YThread, FinishedNotificationReachesTheProcessorsThread)
{
    YEventProcessor processor;
    ScriptedThread thread([](ScriptedThread&) { return 1; });
    Listener listener;
    ASSERT_TRUE(StartAndWaitForFinished(thread, listener, processor));
    EXPECT_EQ(listener.finishedCalls, 1);
    EXPECT_EQ(listener.finishedThread, &thread);
    // The notification carries the processor that was set on the thread, so a handler can tell
    // where it was delivered.
    EXPECT_EQ(listener.finishedProcessor, &processor);
}

TEST(YThread, ThrowingBodyEndsWithAFailureResult)
{
    // Static, so that the log listener's lambda can reach it without a capture. Being static it
    // also outlives a single run of the test, hence the clear.
    static std::vector<std::string> log;
    log.clear();
    // The listener is a process-wide setting. The previous one is kept and put back at the end, or
    // later tests would go on writing into this log.
    const YDebugLogListener previous =
        SetDebugLogListener([](const YString& text) { log.push_back(text.ToStdString()); });

    struct Case
    {
        const char* name;
        std::function<int32_t(ScriptedThread&)> body;
        // Tells whether the exception leaves a line in the debug log. A YException ends the body
        // quietly, while a foreign exception is logged; the result is kResultFailed in both cases.
        bool reported;
    };
    const Case cases[] = {
        {"YException", [](ScriptedThread&) -> int32_t { YThrowUntranslated("work failed"); }, false},
        {"foreign", [](ScriptedThread&) -> int32_t { throw std::runtime_error("x"); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        log.clear();
        YEventProcessor processor;
        ScriptedThread thread(c.body);
        Listener listener;
        ASSERT_TRUE(StartAndWaitForFinished(thread, listener, processor));
        EXPECT_EQ(thread.GetResult(), YThread::kResultFailed);
        EXPECT_TRUE(thread.finished);
        EXPECT_EQ(log,
                  c.reported ? std::vector<std::string>{"SYSTEM EXCEPTION! YThreadProc"} : std::vector<std::string>{});
    }
    SetDebugLogListener(previous);
}

TEST(YThread, DestroyingAnUnstartedThreadEndsItWithoutTheBody)
{
    // Lives outside the threads, because it is read after they have been destroyed.
    std::atomic<int> executions{0};
    {
        // No system thread was ever made here, so the destructor has nothing to wake or join and
        // must not block.
        YThread neverCreated;
    }
    {
        ScriptedThread thread(
            [&](ScriptedThread&)
            {
                ++executions;
                return 0;
            });
        // This system thread is waiting for Start. The destructor has to release it from that wait
        // and join it, with the counter staying at 0.
        thread.CreateSystemThread();
    } // joins
    EXPECT_EQ(executions.load(), 0);
}

TEST(YThread, DestroyingARunningThreadRequestsTermination)
{
    std::atomic<bool> running{false};
    auto thread = std::make_unique<ScriptedThread>(
        [&](ScriptedThread& self)
        {
            running = true;
            // Blocks without a time limit, so the body can end through the termination request and
            // in no other way. Without that request from the destructor the test would hang.
            return self.WaitForTerminationRequest(YSynchronizer::kWaitForever) ? 7 : 0;
        });
    thread->Start();
    // Makes sure the body has been entered. Destroying the thread earlier would repeat the
    // unstarted case of the test above.
    ASSERT_TRUE(WaitFor([&] { return running.load(); }));
    EXPECT_FALSE(thread->IsTerminationRequested());
    thread.reset(); // returns once the body has seen the request
}

// Writes a text of its own after the termination request, so its state must
// outlive the body.
class StatefulThread final : public YThread
{
public:
    // The join has to happen in this destructor. The base class destructor runs after text_ and
    // running are gone, and a body still at work would then write into a destroyed string.
    ~StatefulThread() override { TerminateAndJoin(); }
    int32_t Execute() override
    {
        running = true;
        WaitForTerminationRequest(YSynchronizer::kWaitForever);
        // Growing from 64 to 4096 characters makes the string replace its buffer, a write that
        // memory checkers notice if the object is already gone. The size is returned, so a result
        // of 4096 shows that the body ran to its end.
        text_.assign(4096, 'x');
        return int32_t(text_.size());
    }

    std::atomic<bool> running{false};

private:
    std::string text_ = std::string(64, 'a');
};

TEST(YThread, TerminateAndJoinEndsTheBodyBeforeASubclassStateGoes)
{
    auto thread = std::make_unique<StatefulThread>();
    thread->TerminateAndJoin(); // no system thread yet: nothing
    thread->Start();
    ASSERT_TRUE(WaitFor([&] { return thread->running.load(); }));
    thread->TerminateAndJoin();
    EXPECT_EQ(thread->GetResult(), 4096);
    thread->TerminateAndJoin(); // joined already: nothing

    auto destroyed = std::make_unique<StatefulThread>();
    destroyed->Start();
    ASSERT_TRUE(WaitFor([&] { return destroyed->running.load(); }));
    destroyed.reset(); // the sanitizers see no write into a destroyed text
}

// Signals its destruction.
class SelfDeletingThread : public YThread
{
public:
    explicit SelfDeletingThread(std::atomic<bool>& destroyed) : destroyed_(destroyed) {}
    // Once the thread is detached nobody holds a pointer to ask, so the destructor reports through
    // a flag owned by the test.
    ~SelfDeletingThread() override { destroyed_ = true; }
    int32_t Execute() override { return 3; }

private:
    std::atomic<bool>& destroyed_;
};

TEST(YThread, DetachedThreadDestroysItsObjectAfterTheBody)
{
    std::atomic<bool> destroyed{false};
    EXPECT_TRUE(YThread::StartDetached(std::make_unique<SelfDeletingThread>(destroyed))); // fire and forget
    // The wait also protects the flag itself: it is a local variable, and the detached thread
    // writes to it through a reference.
    EXPECT_TRUE(WaitFor([&] { return destroyed.load(); }));
}

// A thread whose system thread already waits, or that has run, cannot be
// handed over: it ends at once without running its body.
TEST(YThread, OnlyAFreshThreadCanBeDetached)
{
    std::atomic<bool> destroyed{false};
    auto waiting = std::make_unique<SelfDeletingThread>(destroyed);
    waiting->CreateSystemThread();
    EXPECT_FALSE(YThread::StartDetached(std::move(waiting)));
    // Checked without waiting, since a refused thread is already destroyed when StartDetached
    // returns.
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(YThread::StartDetached(nullptr));

    int executions = 0;
    // The body returns the incremented counter, so a second run would show as 2. The counter is a
    // plain int and is read after the finished flag has been seen.
    auto ran = std::make_unique<ScriptedThread>([&](ScriptedThread&) { return ++executions; });
    ran->Start();
    EXPECT_TRUE(WaitFor([&] { return ran->finished.load(); }));
    EXPECT_FALSE(YThread::StartDetached(std::move(ran)));
    EXPECT_EQ(executions, 1);
}

TEST(YThread, SystemThreadThatCannotBeCreatedReportsFailure)
{
#if Y_THREAD_SANITIZER
    // Leaves before the process-wide thread attributes are touched.
    GTEST_SKIP() << "the sanitizer's own thread creation does not fail the same way";
#endif
    // A default stack larger than the address space makes creation fail.
    pthread_attr_t saved;
    // The default attributes apply to the whole process, so they are saved first and restored
    // before the expectation is checked. Threads created later would otherwise fail as well.
    ASSERT_EQ(pthread_getattr_default_np(&saved), 0);
    pthread_attr_t huge;
    pthread_attr_init(&huge);
    // 2 to the power of 50 bytes is 1 PiB of stack. The thread's own code needs no failure hook,
    // because the system call itself is refused.
    pthread_attr_setstacksize(&huge, size_t(1) << 50);
    ASSERT_EQ(pthread_setattr_default_np(&huge), 0);

    ScriptedThread thread([](ScriptedThread&) { return 1; });
    thread.Start();
    // Start returns although creation failed, and the failure shows in the result right away, so
    // no wait is needed here.
    const int32_t result = thread.GetResult();

    pthread_setattr_default_np(&saved);
    pthread_attr_destroy(&huge);
    pthread_attr_destroy(&saved);
    EXPECT_EQ(result, YThread::kResultFailed);
}

TEST(YThread, PriorityNames)
{
    // Names match in any letter case but must be complete: "Hig", the empty name and the unknown
    // "Urgent" all fall back to Idle.
    const struct
    {
        const char* name;
        YThread::Priority priority;
    } cases[] = {
        {"high", YThread::High},     {"HIGH", YThread::High},         {"Idle", YThread::Idle},
        {"lowest", YThread::Lowest}, {"Critical", YThread::Critical}, {"", YThread::Idle},
        {"Urgent", YThread::Idle},   {"Hig", YThread::Idle},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThreadPriorityFromName(YString(c.name)), c.priority) << c.name;
    // Fixes the numeric value of High too, so reordering the enumerators would be noticed.
    EXPECT_EQ(int(ThreadPriorityFromName(YString("high"))), 4);
}
} // namespace
