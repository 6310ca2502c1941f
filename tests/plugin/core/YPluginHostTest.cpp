/*
 * Tests the two directions between a plug-in host and its effect, and the records that carry the
 * arguments. Connect calls the effect's entry function, keeps the handle it answers and returns
 * true on failure, so success is checked with ASSERT_FALSE. Requests then go to the effect by
 * CallPlugin, and the effect calls back through the static HostCallback, which passes each code to
 * its installed handler. Several cases count destructor calls to pin down who owns an effect, a
 * client or a request's object.
 */
#include <gtest/gtest.h>

#include "framework/platform/YXMLItem.h"
#include "plugin/core/YAudioEffectPluginHost.h"
#include "plugin/core/YPluginArguments.h"
#include "plugin/core/YPluginOwningRequest.h"
#include "tests/plugin/core/TestEffect.h"

// The plug-in system object of the plug-in layer, reduced to what the host
// needs of it: being there.
class YPluginSystem : public YObject
{
};

namespace
{
struct Received
{
    int calls = 0;
    int64_t value = 0;
};
// Indexed by callback code 1 to 7, with element 0 unused. It is shared by the tests, so each one
// clears the elements it checks before it triggers a callback.
Received g_received[8];

void Record(YPluginHost&, int64_t value, const YPluginRequest&)
{
    // The handler learns its code from the value, except NotifyWithValue (arg1).
    const int64_t slot = value >= 1 && value <= 7 ? value : 3;
    ++g_received[slot].calls;
    g_received[slot].value = value;
}

// An entry function that answers every request with 0, so creating an effect yields a null handle.
intptr_t AnswersNull(void*, uint64_t, YPluginRequest*) noexcept
{
    return 0;
}

// Adds to a counter owned by the test, which must therefore outlive the object.
class DeletionCounter : public YObject
{
public:
    explicit DeletionCounter(int& count) : count_(count) {}
    ~DeletionCounter() override { ++count_; }

private:
    int& count_;
};

TestEffect* EffectOf(const YPluginHost& host)
{
    // The cast holds only for a host that was given TestEffectInterface and has connected.
    return static_cast<TestEffect*>(YPlugin::FromHandle(host.GetEffectHandle()));
}
} // namespace

TEST(YAudioEffectPluginHost, ConnectCreatesTheEffectAndHandsItThisHost)
{
    // The count is static and shared by all tests, so only the difference from this starting value
    // means something.
    const int before = TestEffect::liveCount;
    // Declared outside the inner block, so it still exists when the host's destructor runs.
    YPluginSystem system;
    {
        YAudioEffectPluginHost host(&TestEffectInterface);
        ASSERT_FALSE(host.Connect());
        host.SetPluginSystem(&system);
        TestEffect* effect = EffectOf(host);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(TestEffect::liveCount, before + 1);
        EXPECT_EQ(effect->GetHostHandle(), static_cast<YPluginHost*>(&host));
        EXPECT_EQ(effect->GetHostCallback(), &YPluginHost::HostCallback);
        EXPECT_EQ(host.GetTailSize(), 2048);
        host.ProcessUpdate();
        EXPECT_EQ(effect->processUpdates, 1);

        // GetInfo answers with an address in the integer result, which is why it is cast back to a
        // pointer.
        host.SetPluginInfo(reinterpret_cast<YPluginInfo*>(host.CallPlugin(YPluginRequestCode::GetInfo)));
        EXPECT_EQ(host.GetPluginInfo(), &effect->GetInfo());
    }
    EXPECT_EQ(TestEffect::liveCount, before) << "an attached host destroys its effect";
}

TEST(YAudioEffectPluginHost, DetachedHostLeavesItsEffectAlone)
{
    const int before = TestEffect::liveCount;
    void* handle = nullptr;
    {
        // No plug-in system is set, which makes this host a detached one: it can connect, but its
        // destructor leaves the effect alive.
        YAudioEffectPluginHost host(&TestEffectInterface);
        ASSERT_FALSE(host.Connect());
        // Saved while the host exists, because the Destroy request below is then the only way left
        // to free the effect.
        handle = host.GetEffectHandle();
    }
    EXPECT_EQ(TestEffect::liveCount, before + 1);
    YPluginRequest request;
    TestEffectInterface(handle, uint64_t(YPluginRequestCode::Destroy), &request);
    EXPECT_EQ(TestEffect::liveCount, before);
}

TEST(YAudioEffectPluginHost, ConnectFailsWithoutAnEffect)
{
    YPluginSystem system;
    YAudioEffectPluginHost withoutFunction(nullptr);
    withoutFunction.SetPluginSystem(&system);
    EXPECT_TRUE(withoutFunction.Connect());
    // The two failures differ in the handle. Without an entry function it is -1 and requests
    // answer -1 as well, while an effect that refuses leaves the null it answered.
    EXPECT_EQ(withoutFunction.GetEffectHandle(), reinterpret_cast<void*>(intptr_t(-1)));
    EXPECT_EQ(withoutFunction.CallPlugin(YPluginRequestCode::GetInfo), -1);
    EXPECT_EQ(withoutFunction.GetTailSize(), -1);

    YAudioEffectPluginHost refused(&AnswersNull);
    refused.SetPluginSystem(&system);
    EXPECT_TRUE(refused.Connect());
    EXPECT_EQ(refused.GetEffectHandle(), nullptr);
}

TEST(YPluginHost, DispatchesHostCallbacksToTheInstalledHandlers)
{
    YAudioEffectPluginHost host(&TestEffectInterface);
    for (uint64_t code = 1; code <= 7; ++code)
        host.SetCallbackHandler(YPluginHostCallbackCode(code), &Record);
    for (Received& r : g_received)
        r = {};

    // One first argument for every callback: QueryHost reads it whole, NotifyWithValue its low half.
    YPluginRequest request(YPluginArguments::QueryHost{(int64_t(1) << 32) - 2});
    EXPECT_EQ(YPluginHost::HostCallback(&host, uint64_t(YPluginHostCallbackCode::QueryHost), &request), -1);
    // Code 3 is left out because it is NotifyWithValue, whose handler gets the argument and not
    // the code.
    for (uint64_t code : {1, 2, 4, 5, 6, 7})
    {
        EXPECT_EQ(YPluginHost::HostCallback(&host, code, &request), 0);
        EXPECT_EQ(g_received[code].calls, 1);
        EXPECT_EQ(g_received[code].value, int64_t(code));
    }
    EXPECT_EQ(YPluginHost::HostCallback(&host, uint64_t(YPluginHostCallbackCode::NotifyWithValue), &request), 0);
    // Record finds -2 outside 1 to 7 and files it under element 3.
    EXPECT_EQ(g_received[3].value, -2) << "NotifyWithValue passes arg1 as a 32-bit value";
    for (uint64_t code : {8, 100, 1000})
        EXPECT_EQ(YPluginHost::HostCallback(&host, code, &request), -1);
    const uint64_t settingsChanged = uint64_t(YPluginHostCallbackCode::SettingsChanged);
    EXPECT_EQ(YPluginHost::HostCallback(&host, settingsChanged, nullptr), -1);
    EXPECT_EQ(YPluginHost::HostCallback(nullptr, settingsChanged, &request), -1);

    YAudioEffectPluginHost bare(&TestEffectInterface);
    // A known code without a handler answers 0, unlike an unknown code, which answers -1.
    EXPECT_EQ(YPluginHost::HostCallback(&bare, 5, &request), 0) << "no handler installed";
}

TEST(YPluginHost, EffectReachesTheHostAfterAGroupLoad)
{
    YPluginSystem system;
    YAudioEffectPluginHost host(&TestEffectInterface);
    host.SetPluginSystem(&system);
    host.SetCallbackHandler(YPluginHostCallbackCode::SettingsChanged, &Record);
    ASSERT_FALSE(host.Connect());
    g_received[2] = {};
    YXMLItem item("preset");
    // The effect knows the host only by the handle and callback it got in Connect, so the count
    // shows that a loaded group is reported along that path.
    EffectOf(host)->LoadParameterGroup(TestEffect::Section, item);
    EXPECT_EQ(g_received[2].calls, 1);
}

TEST(YPluginHost, ClientTableDeletesOwnedTargetsOnly)
{
    int deleted = 0;
    // These two live on the stack, so the table must never delete them. Their own destructors run
    // after the last check and do not disturb the counts.
    DeletionCounter kept(deleted);
    DeletionCounter refused(deleted);
    {
        YAudioEffectPluginHost host(&TestEffectInterface);
        EXPECT_EQ(host.AddOwnedClient(2, nullptr), -1); // nothing to enter
        EXPECT_EQ(host.AddClient(1, kept), 0);
        EXPECT_EQ(host.FindActiveClient(), &kept);
        // Index 0 is taken by the client above, so the loop fills the rest of the table and each
        // entry gets the next free index.
        for (int32_t i = 1; i < YPluginHost::kClientCount; ++i)
            EXPECT_EQ(host.AddOwnedClient(2, std::make_unique<DeletionCounter>(deleted)), i);
        EXPECT_EQ(host.AddClient(1, refused), -1);
        EXPECT_EQ(deleted, 0);
        // A full table takes no owned client either, and lets it go at once.
        EXPECT_EQ(host.AddOwnedClient(2, std::make_unique<DeletionCounter>(deleted)), -1);
        EXPECT_EQ(deleted, 1);
    }
    // One deletion is the owned client that was turned away, and the others are the kClientCount -
    // 1 owned entries freed with the host. The client at index 0 is not among them.
    EXPECT_EQ(deleted, 1 + YPluginHost::kClientCount - 1);
}

TEST(YPluginOwningRequest, ReleaseDeletesOwnedObjectsAndEmptiesTheSlots)
{
    int deleted = 0;
    DeletionCounter plain(deleted);
    {
        // The second argument carries a bare address as a number. Its slot stays Plain, so the
        // release empties it without deleting the object.
        YPluginOwningRequest request(YPluginArguments::Custom{0, int64_t(reinterpret_cast<intptr_t>(&plain))});
        request.SetOwnedObject(YPluginRequestSlot::Arg1, std::make_unique<DeletionCounter>(deleted));
        // A null object is accepted and adds nothing to the deletions, so the release below counts
        // 2 and not 3.
        request.SetOwnedObject(YPluginRequestSlot::Arg3, nullptr);
        request.SetOwnedObject(YPluginRequestSlot::Arg4, std::make_unique<DeletionCounter>(deleted));
        EXPECT_EQ(request.Record()[YPluginRequestSlot::Arg1].kind, YPluginRequest::Kind::Owned);
        EXPECT_EQ(request.Record()[YPluginRequestSlot::Arg2].kind, YPluginRequest::Kind::Plain);
        request.ReleaseOwnedObjects();
        EXPECT_EQ(deleted, 2);
        for (const YPluginRequest::Slot& slot : request.Record().slots)
            EXPECT_EQ(slot.kind, YPluginRequest::Kind::Empty);
        // An emptied request can be filled again. This object is left for the destructor.
        request.SetOwnedObject(YPluginRequestSlot::Arg1, std::make_unique<DeletionCounter>(deleted));
    }
    EXPECT_EQ(deleted, 3) << "the request releases what is left when it goes";
}

TEST(YPluginRequest, ArgumentsTravelInTheirSlotsAndComeBackByName)
{
    const double rate = 44100.0;
    // The rate travels as an address, not as a copy, so the variable must live as long as the
    // request is read.
    const YPluginRequest setup(YPluginArguments::InitProcessing{-3, &rate});
    EXPECT_EQ(setup[YPluginRequestSlot::Arg1].value, -3) << "a 32-bit argument is sign-extended";
    EXPECT_EQ(setup[YPluginRequestSlot::Arg2].value, int64_t(reinterpret_cast<intptr_t>(&rate)));
    EXPECT_EQ(setup[YPluginRequestSlot::Arg3].kind, YPluginRequest::Kind::Empty);
    const auto back = setup.Read<YPluginArguments::InitProcessing>();
    EXPECT_EQ(back.channels, -3);
    EXPECT_EQ(back.sampleRate, &rate);

    // A 32-bit argument reads the low half of a wider slot; a record index outside 32 bits reads as −1.
    const YPluginRequest wide(YPluginArguments::Custom{(int64_t(1) << 32) + 5, 0});
    EXPECT_EQ(wide.Read<YPluginArguments::ProcessingOption>().option, 5);
    EXPECT_EQ(wide.Read<YPluginArguments::ParameterChanged>().RecordIndex(), -1);
}
