/*
 * Drives a plug-in through its C-style entry function and checks both the number each request
 * answers and the state the effect is left in. A null handle makes the entry function create an
 * effect, and the integer it answers is passed back as the handle until Destroy deletes the
 * object. The fixture holds one such effect for the tests that need it, while the others call the
 * entry function directly and count live effects. The later tests cover pending updates, the
 * replaceable lock, destruction during a block and exceptions stopped at the entry points.
 */
#include <atomic>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/YException.h"
#include "plugin/core/AcquirePluginLock.h"
#include "plugin/core/YAudioEffectPluginHost.h"
#include "plugin/core/YPluginArguments.h"
#include "tests/plugin/core/TestEffect.h"

namespace
{
// An effect made through the interface function, destroyed through its Destroy request.
class ProtocolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        YPluginRequest request;
        handle_ = TestEffectInterface(nullptr, uint64_t(YPluginRequestCode::GetHandle), &request);
        // The integer handle is turned back into a pointer to the same object, so tests can send
        // requests and read the effect's fields directly.
        effect_ = AsTestEffect(handle_);
    }
    void TearDown() override
    {
        // Destroy deletes the effect, so a test that sends it itself must set effect_ to null or
        // this would use a dead handle.
        if (effect_)
            Call(YPluginRequestCode::Destroy);
    }

    intptr_t Call(YPluginRequestCode code, YPluginRequest& request)
    {
        return TestEffectInterface(reinterpret_cast<void*>(handle_), uint64_t(code), &request);
    }
    intptr_t Call(YPluginRequestCode code)
    {
        YPluginRequest request;
        return Call(code, request);
    }
    template <class Arguments>
    intptr_t Call(YPluginRequestCode code, const Arguments& arguments)
    {
        // The record lives only for this call. Pointers inside the arguments, such as a sample
        // rate or an editor pair, still belong to the test and must stay valid until it returns.
        YPluginRequest request(arguments);
        return Call(code, request);
    }

    intptr_t handle_ = 0;
    TestEffect* effect_ = nullptr;
};

// A global, because the callback is a plain function that ignores its arguments. A test sets it to
// zero before counting.
int g_hostCallbacks = 0;
intptr_t CountingHostCallback(void*, uint64_t, YPluginRequest*) noexcept
{
    ++g_hostCallbacks;
    return 0;
}
} // namespace

TEST(YPluginInterface, NullHandleWithRequest8CreatesANewEffectEveryTime)
{
    // Counts are compared with this starting value, since liveCount is static and shared by all
    // tests in the program.
    const int before = TestEffect::liveCount;
    YPluginRequest request;
    const intptr_t first = TestEffectInterface(nullptr, uint64_t(YPluginRequestCode::GetHandle), &request);
    // GetHandle creates an effect even without a record. SetHost and GetInfo are refused in that
    // case, as RequestWithoutRecordCreatesNothing checks.
    const intptr_t second = TestEffectInterface(nullptr, uint64_t(YPluginRequestCode::GetHandle), nullptr);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(TestEffect::liveCount, before + 2);
    // On a live handle the same code creates nothing and answers the handle it was given.
    EXPECT_EQ(TestEffectInterface(reinterpret_cast<void*>(first), uint64_t(YPluginRequestCode::GetHandle), &request),
              first);

    EXPECT_EQ(TestEffectInterface(reinterpret_cast<void*>(first), uint64_t(YPluginRequestCode::Destroy), &request), 0);
    EXPECT_EQ(TestEffectInterface(reinterpret_cast<void*>(second), uint64_t(YPluginRequestCode::Destroy), &request), 0);
    EXPECT_EQ(TestEffect::liveCount, before);
}

TEST(YPluginInterface, NullHandleWithRequest0CreatesTheEffectAndKeepsTheHost)
{
    int host = 0;
    YPluginRequest request(YPluginArguments::SetHost{&host, &CountingHostCallback});
    // One call both creates the effect and delivers the host. It answers the new handle, which the
    // caller needs for every later request, including Destroy.
    const intptr_t handle = TestEffectInterface(nullptr, uint64_t(YPluginRequestCode::SetHost), &request);
    TestEffect* effect = AsTestEffect(handle);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetHostHandle(), &host);
    EXPECT_EQ(effect->GetHostCallback(), &CountingHostCallback);

    // Set to zero after creation, so that only the notification below is counted.
    g_hostCallbacks = 0;
    effect->NotifyHostSettingsChanged();
    EXPECT_EQ(g_hostCallbacks, 1);
    TestEffectInterface(reinterpret_cast<void*>(handle), uint64_t(YPluginRequestCode::Destroy), &request);
}

TEST(YPluginInterface, RequestWithoutRecordCreatesNothing)
{
    const int before = TestEffect::liveCount;
    EXPECT_EQ(TestEffectInterface(nullptr, uint64_t(YPluginRequestCode::SetHost), nullptr), -1);
    EXPECT_EQ(TestEffectInterface(nullptr, uint64_t(YPluginRequestCode::GetInfo), nullptr), -1);
    // The answer -1 alone would not reveal an effect that was created and then forgotten; the live
    // count does.
    EXPECT_EQ(TestEffect::liveCount, before);
}

TEST_F(ProtocolTest, UnansweredCodesAnswerMinusOne)
{
    // Raw numbers are cast to the code type. Each must be refused and not fall through to some
    // neighbouring request.
    for (uint64_t code : {9, 10, 16, 17, 18, 19, 21, 99, 107, 1000})
        EXPECT_EQ(Call(YPluginRequestCode(code)), -1) << code;
    // These two codes have names, yet this effect still answers -1 to them.
    EXPECT_EQ(Call(YPluginRequestCode::GetCustomValue, YPluginArguments::CustomValue{5}), -1);
    EXPECT_EQ(Call(YPluginRequestCode::CustomRequest), -1);
}

TEST_F(ProtocolTest, InformationRecordDescribesTheEffect)
{
    const YPluginInfo plain;
    EXPECT_EQ(plain.flagsA, 0x22);
    EXPECT_EQ(plain.flagsB, 0x01);
    EXPECT_EQ(plain.channelLayout, 1);
    EXPECT_EQ(plain.minimumBlockLength, -1);
    EXPECT_EQ(plain.maximumBlockLength, 2147483647);
    // The default pointer refers to a member of the same record, so it is valid only as long as
    // that record lives.
    EXPECT_EQ(plain.hostContext, &plain.ownHostContext);
    EXPECT_TRUE(plain.IsEditorOpen());
    EXPECT_EQ(plain.levelDetectorReport, nullptr);

    // The answer is the address of the effect's own record, carried as an integer. It is not a
    // copy, so the caller must neither free it nor use it after Destroy.
    auto* info = reinterpret_cast<YPluginInfo*>(Call(YPluginRequestCode::GetInfo));
    ASSERT_EQ(info, &effect_->GetInfo());
    // The default 0x22 with the bits 0x18 added.
    EXPECT_EQ(info->flagsA, 0x3a);
    EXPECT_EQ(info->parameterCount, TestEffect::kRecordCount);
    EXPECT_EQ(info->specialParameterCount, 1);
}

TEST_F(ProtocolTest, ParameterChangeRunsUpdateWhenTheRecordAsksOrTheIndexIsOutside)
{
    struct Case
    {
        int64_t index;
        int updates;
    };
    // Gain asks for no Update and Bands does; an index outside the records runs Update too. The
    // last index is 2^40 + 1, whose low 32 bits are 1, so narrowing it before the range check
    // would make it look like a valid record.
    for (const Case& c : {Case{TestEffect::Gain, 0}, Case{TestEffect::Bands, 1}, Case{-1, 1},
                          Case{TestEffect::kRecordCount, 1}, Case{(int64_t(1) << 40) + 1, 1}})
    {
        effect_->updates = 0;
        EXPECT_EQ(Call(YPluginRequestCode::ParameterChanged, YPluginArguments::ParameterChanged{c.index}), 0);
        EXPECT_EQ(effect_->updates, c.updates) << c.index;
        // The huge index reaches the effect as -1, while -1 and kRecordCount arrive unchanged.
        EXPECT_EQ(effect_->changedIndex, c.index > 100 ? -1 : int32_t(c.index));
    }
}

TEST_F(ProtocolTest, SimpleRequestsReachTheirOperations)
{
    EXPECT_EQ(Call(YPluginRequestCode::Open), 0);
    EXPECT_GT(effect_->opened, 0);
    EXPECT_EQ(Call(YPluginRequestCode::Reset), 0);
    EXPECT_EQ(effect_->resets, 1);
    EXPECT_EQ(Call(YPluginRequestCode::UpdateGroupPresetCaptions), 0);
    EXPECT_EQ(effect_->SectionPresets().captionUpdates, 1);

    FakeEditorWindow window;
    YPluginEditorPair pair{&window, nullptr};
    EXPECT_EQ(Call(YPluginRequestCode::CreateGUI, YPluginArguments::Editor{&pair}), 0);
    EXPECT_EQ(effect_->GetEditorWindow(), &window);
    EXPECT_EQ(Call(YPluginRequestCode::DestroyGUI, YPluginArguments::Editor{&pair}), 0);
    // The window is a local that dies before TearDown destroys the effect, so a pointer kept after
    // DestroyGUI would dangle.
    EXPECT_EQ(effect_->GetEditorWindow(), nullptr);

    double amount = 0.0;
    EXPECT_EQ(Call(YPluginRequestCode::Randomize, YPluginArguments::Randomize{&amount}), 0);
    // Even a zero amount ends in one Update. The total of 1 also shows that none of the requests
    // above ran it.
    EXPECT_EQ(effect_->updates, 1);
}

TEST_F(ProtocolTest, MalformedRequestsAnswerMinusOneAndChangeNothing)
{
    const double nan = std::nan("");
    EXPECT_EQ(TestEffectInterface(reinterpret_cast<void*>(handle_), uint64_t(YPluginRequestCode::Open), nullptr), -1);
    EXPECT_EQ(Call(YPluginRequestCode::CreateGUI, YPluginArguments::Editor{nullptr}), -1);
    EXPECT_EQ(Call(YPluginRequestCode::DestroyGUI, YPluginArguments::Editor{nullptr}), -1);
    EXPECT_EQ(Call(YPluginRequestCode::SaveState, YPluginArguments::State{nullptr}), -1);
    EXPECT_EQ(Call(YPluginRequestCode::LoadState, YPluginArguments::State{nullptr}), -1);
    EXPECT_EQ(Call(YPluginRequestCode::Randomize, YPluginArguments::Randomize{nullptr}), -1);
    // NaN is refused before it can reach a parameter; the check of Gain at the end would show it.
    EXPECT_EQ(Call(YPluginRequestCode::Randomize, YPluginArguments::Randomize{&nan}), -1);
    EXPECT_EQ(Call(YPluginRequestCode::InitProcessing, YPluginArguments::InitProcessing{2, nullptr}), -1)
        << "no sample rate";

    EXPECT_EQ(Call(YPluginRequestCode::Process, YPluginArguments::Process{nullptr, nullptr, nullptr, 16}), -1)
        << "no channels";
    EXPECT_EQ(Call(YPluginRequestCode::Process, YPluginArguments::Process{nullptr, nullptr, nullptr, -1}), -1);

    // One check covers four marks: a nonzero sum means that a refused request still reached Open,
    // Update, the set-up or a block.
    EXPECT_EQ(effect_->opened + effect_->updates + effect_->initializedAt + effect_->processedBlocks, 0);
    EXPECT_EQ(effect_->records[TestEffect::Gain].GetFloatValue(), 0.0);
}

TEST_F(ProtocolTest, ProcessingRequestsSetUpAndRunTheEffect)
{
    const double rate = 44100.0;
    // Set before InitProcessing, so that the sync at its end has a value other than the default to
    // copy into the previous value.
    effect_->records[TestEffect::Gain].SetFloatValue(2.0);
    EXPECT_EQ(Call(YPluginRequestCode::InitProcessing, YPluginArguments::InitProcessing{2, &rate}), 7);
    EXPECT_EQ(effect_->channels, 2);
    EXPECT_EQ(effect_->sampleRate, 44100.0);
    // The marks grow with time, so comparing them proves the order: set-up first, then Update,
    // then the sync. A sync before Update would miss values that Update changes.
    EXPECT_LT(effect_->initializedAt, effect_->updatedAt);
    EXPECT_LT(effect_->updatedAt, effect_->syncedAt);
    EXPECT_EQ(effect_->records[TestEffect::Gain].GetPreviousValue(), 2.0);

    // The channels have opposite signs, so swapped channels would show in the output.
    float left[3] = {1, 2, 3};
    float right[3] = {-1, -2, -3};
    float outLeft[3] = {};
    float outRight[3] = {};
    const float* inputs[2] = {left, right};
    float* outputs[2] = {outLeft, outRight};
    EXPECT_EQ(Call(YPluginRequestCode::Process, YPluginArguments::Process{nullptr, inputs, outputs, 3}), 0);
    // Gain 2 doubles each sample: 3 becomes 6 on the left and -1 becomes -2 on the right.
    EXPECT_EQ(outLeft[2], 6.0f);
    EXPECT_EQ(outRight[0], -2.0f);

    EXPECT_EQ(Call(YPluginRequestCode::GetProcessingFlags), 1);
    EXPECT_EQ(Call(YPluginRequestCode::GetLatency), 12);
    EXPECT_EQ(Call(YPluginRequestCode::GetTailSize), 2048);
    EXPECT_EQ(Call(YPluginRequestCode::SetProcessingOption, YPluginArguments::ProcessingOption{3}), 0);
    EXPECT_EQ(effect_->processingOption, 3);
    EXPECT_EQ(Call(YPluginRequestCode::ProcessUpdate), 0);
    EXPECT_EQ(effect_->processUpdates, 1);
}

TEST_F(ProtocolTest, PendingUpdateRunsOnceBeforeTheNextBlock)
{
    effect_->RunPendingUpdate();
    EXPECT_EQ(effect_->updates, 0);
    effect_->GetInfo().RequestUpdate();
    effect_->RunPendingUpdate();
    // The first call used up the request, so this one must do nothing.
    effect_->RunPendingUpdate();
    EXPECT_EQ(effect_->updates, 1);
    EXPECT_FALSE(effect_->GetInfo().IsUpdatePending());
}

TEST_F(ProtocolTest, SyncStartsEveryFloatRampAtTheCurrentValue)
{
    YPluginParameterInfo& depth = effect_->records[TestEffect::Depth];
    depth.SetFloatValue(0.75);
    effect_->records[TestEffect::Bands].SetIntValue(50);
    effect_->SyncParameterValues();
    // The previous value is where a ramp starts. Equal to the current value, it leaves the next
    // block no jump to glide over.
    EXPECT_EQ(depth.GetPreviousValue(), 0.75);
    EXPECT_EQ(effect_->records[TestEffect::Bands].GetIntValue(), 50);
}

TEST_F(ProtocolTest, GuardsFollowTheRedirectedLock)
{
    YLock processing;
    effect_->SetLock(&processing);
    EXPECT_EQ(&effect_->GetLock(), &processing);
    {
        AcquirePluginLock guard(*effect_);
        EXPECT_TRUE(guard.IsHeld());
        // A timeout of 0 tries once without waiting. The attempt comes from a second thread, so
        // the result does not depend on whether the lock admits its own holder again.
        std::thread other([&] { EXPECT_EQ(processing.Lock(0), YSynchronizer::kTimedOut); });
        other.join();
    }
    // The local lock dies before TearDown sends Destroy, which takes the effect's lock, so the
    // effect must be given up to another one first.
    effect_->SetLock(nullptr);
    EXPECT_NE(&effect_->GetLock(), &processing);
}

TEST_F(ProtocolTest, DestroyWaitsForTheLockHolder)
{
    YLock processing;
    // The lock is not redirected back here, because the effect is deleted while processing is
    // still alive.
    effect_->SetLock(&processing);
    const int before = TestEffect::liveCount;
    std::atomic<bool> release{false};
    std::atomic<bool> locked{false};
    std::thread block(
        [&]
        {
            processing.Lock(YSynchronizer::kWaitForever);
            locked = true;
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            processing.Unlock();
        });
    // Without this wait the destroying thread could take the lock first and delete the effect
    // before the check below.
    while (!locked)
        std::this_thread::yield();
    std::thread destroy([&] { EXPECT_EQ(Call(YPluginRequestCode::Destroy), 0); });
    // Gives the destroying thread time to reach the lock. If it is slower than this, the next
    // check still passes, so timing cannot cause a false failure.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(TestEffect::liveCount, before) << "deleted while a block held the lock";
    // Must come before destroy.join(), which would otherwise wait forever for a thread that itself
    // waits for the lock.
    release = true;
    destroy.join();
    block.join();
    EXPECT_EQ(TestEffect::liveCount, before - 1);
    // The effect is gone, so TearDown must not send Destroy again.
    effect_ = nullptr;
}

namespace
{
// An effect whose Open throws what it is told to.
class ThrowingEffect : public TestEffect
{
public:
    // Static, because the entry function creates the effect itself and a test has no object to
    // configure before the first request runs.
    static inline int throwKind = 0; // 0 nothing, 1 a framework exception, 2 a foreign one

    void Open() override
    {
        if (throwKind == 1)
            YThrowUntranslated("refused");
        if (throwKind == 2)
            throw std::runtime_error("foreign");
    }
};

// Being noexcept, this function would end the whole program if an exception escaped the template,
// so a broken guard shows as a crash and not as a failed check.
intptr_t ThrowingEffectInterface(void* handle, uint64_t code, YPluginRequest* request) noexcept
{
    return YPluginInterfaceEntry<ThrowingEffect>("ThrowingEffectInterface", handle, code, request);
}

std::vector<std::string> g_debugLog;

// A host whose QueryHost throws.
class ThrowingHost : public YPluginHost
{
public:
    using YPluginHost::YPluginHost;
    bool Connect() override { return true; }
    int32_t QueryHost(int64_t) override { throw std::runtime_error("host"); }
};
} // namespace

TEST(YPluginInterface, NothingThrownInsideLeavesTheEntryPoints)
{
    const YDebugLogListener previous =
        SetDebugLogListener([](const YString& text) { g_debugLog.push_back(text.ToStdString()); });
    YPluginRequest request;
    const intptr_t handle = ThrowingEffectInterface(nullptr, uint64_t(YPluginRequestCode::GetHandle), &request);
    struct Case
    {
        int throwKind;
        intptr_t answer;
        const char* reported; // null: nothing reported
    };
    // Both kinds of exception answer -1, but only the foreign one is reported, under the name
    // given to YPluginInterfaceEntry.
    for (const Case& c :
         {Case{0, 0, nullptr}, Case{1, -1, nullptr}, Case{2, -1, "SYSTEM EXCEPTION! ThrowingEffectInterface"}})
    {
        g_debugLog.clear();
        ThrowingEffect::throwKind = c.throwKind;
        EXPECT_EQ(
            ThrowingEffectInterface(reinterpret_cast<void*>(handle), uint64_t(YPluginRequestCode::Open), &request),
            c.answer)
            << c.throwKind;
        EXPECT_EQ(g_debugLog, c.reported ? std::vector<std::string>{c.reported} : std::vector<std::string>{});
    }

    // An effect created by a call that fails is not left behind.
    const int before = TestEffect::liveCount;
    // throwKind is still 2 from the last case, so Open throws on the effect this call has just
    // created. The caller gets no handle, so the entry function has to delete it.
    EXPECT_EQ(ThrowingEffectInterface(nullptr, uint64_t(YPluginRequestCode::Open), &request), -1);
    EXPECT_EQ(TestEffect::liveCount, before);
    ThrowingEffect::throwKind = 0;
    ThrowingEffectInterface(reinterpret_cast<void*>(handle), uint64_t(YPluginRequestCode::Destroy), &request);

    ThrowingHost host(&TestEffectInterface);
    g_debugLog.clear();
    // The opposite direction: a request from plug-in to host is guarded in the same way, and the
    // report names the callback.
    EXPECT_EQ(YPluginHost::HostCallback(&host, uint64_t(YPluginHostCallbackCode::QueryHost), &request), -1);
    EXPECT_EQ(g_debugLog, std::vector<std::string>{"SYSTEM EXCEPTION! YPluginHost::HostCallback"});
    SetDebugLogListener(previous);
}

TEST_F(ProtocolTest, AnUpdateRequestedWhileUpdateRunsIsKeptForTheNextBlock)
{
    effect_->GetInfo().RequestUpdate();
    effect_->onUpdate = [](TestEffect& effect)
    {
        // Only the first Update asks again; without the condition each run would request another.
        if (effect.updates == 1)
            effect.GetInfo().RequestUpdate(); // as the host would, while the first Update runs
    };
    effect_->RunPendingUpdate();
    effect_->RunPendingUpdate();
    effect_->RunPendingUpdate();
    // The first call runs Update and ends with a new request, the second serves it and the third
    // finds nothing. If the pending mark were cleared after Update instead of before it, the new
    // request would be lost and the count would stay at 1.
    EXPECT_EQ(effect_->updates, 2);
}
