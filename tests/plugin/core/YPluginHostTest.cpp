#include <gtest/gtest.h>

#include "framework/platform/YXMLItem.h"
#include "plugin/core/YAudioEffectPluginHost.h"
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
Received g_received[8];

void Record(YPluginHost&, int64_t value, YPluginRequest*)
{
    // The handler learns its code from the value, except code 3 (arg1).
    const int64_t slot = value >= 1 && value <= 7 ? value : 3;
    ++g_received[slot].calls;
    g_received[slot].value = value;
}

intptr_t AnswersNull(void*, uint64_t, YPluginRequest*)
{
    return 0;
}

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
    return static_cast<TestEffect*>(YPlugin::FromHandle(host.GetEffectHandle()));
}
} // namespace

TEST(YAudioEffectPluginHost, ConnectCreatesTheEffectAndHandsItThisHost)
{
    const int before = TestEffect::liveCount;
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

        YPluginRequest request;
        host.SetPluginInfo(reinterpret_cast<YPluginInfo*>(host.CallPlugin(YPluginRequestCode::GetInfo, &request)));
        EXPECT_EQ(host.GetPluginInfo(), &effect->GetInfo());
    }
    EXPECT_EQ(TestEffect::liveCount, before) << "an attached host destroys its effect";
}

TEST(YAudioEffectPluginHost, DetachedHostLeavesItsEffectAlone)
{
    const int before = TestEffect::liveCount;
    void* handle = nullptr;
    {
        YAudioEffectPluginHost host(&TestEffectInterface);
        ASSERT_FALSE(host.Connect());
        handle = host.GetEffectHandle();
    }
    EXPECT_EQ(TestEffect::liveCount, before + 1);
    YPluginRequest request;
    TestEffectInterface(handle, YPluginRequestCode::Destroy, &request);
    EXPECT_EQ(TestEffect::liveCount, before);
}

TEST(YAudioEffectPluginHost, ConnectFailsWithoutAnEffect)
{
    YPluginSystem system;
    YAudioEffectPluginHost withoutFunction(nullptr);
    withoutFunction.SetPluginSystem(&system);
    EXPECT_TRUE(withoutFunction.Connect());
    EXPECT_EQ(withoutFunction.GetEffectHandle(), reinterpret_cast<void*>(intptr_t(-1)));
    YPluginRequest request;
    EXPECT_EQ(withoutFunction.CallPlugin(YPluginRequestCode::GetInfo, &request), -1);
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
        host.SetCallbackHandler(code, &Record);
    for (Received& r : g_received)
        r = {};

    YPluginRequest request;
    request.SetValue(0, (int64_t(1) << 32) - 2);
    EXPECT_EQ(YPluginHost::HostCallback(&host, 0, &request), -1) << "QueryHost";
    for (uint64_t code : {1, 2, 4, 5, 6, 7})
    {
        EXPECT_EQ(YPluginHost::HostCallback(&host, code, &request), 0);
        EXPECT_EQ(g_received[code].calls, 1);
        EXPECT_EQ(g_received[code].value, int64_t(code));
    }
    EXPECT_EQ(YPluginHost::HostCallback(&host, 3, &request), 0);
    EXPECT_EQ(g_received[3].value, -2) << "code 3 passes arg1 as a 32-bit value";
    for (uint64_t code : {8, 100, 1000})
        EXPECT_EQ(YPluginHost::HostCallback(&host, code, &request), -1);
    EXPECT_EQ(YPluginHost::HostCallback(&host, 2, nullptr), -1);
    EXPECT_EQ(YPluginHost::HostCallback(nullptr, 2, &request), -1);

    YAudioEffectPluginHost bare(&TestEffectInterface);
    EXPECT_EQ(YPluginHost::HostCallback(&bare, 5, &request), 0) << "no handler installed";
}

TEST(YPluginHost, EffectReachesTheHostAfterAGroupLoad)
{
    YPluginSystem system;
    YAudioEffectPluginHost host(&TestEffectInterface);
    host.SetPluginSystem(&system);
    host.SetCallbackHandler(2, &Record);
    ASSERT_FALSE(host.Connect());
    g_received[2] = {};
    YXMLItem item("preset");
    EffectOf(host)->LoadParameterGroup(TestEffect::Section, item);
    EXPECT_EQ(g_received[2].calls, 1);
}

TEST(YPluginHost, ClientTableDeletesOwnedTargetsOnly)
{
    int deleted = 0;
    DeletionCounter kept(deleted);
    DeletionCounter refused(deleted);
    {
        YAudioEffectPluginHost host(&TestEffectInterface);
        EXPECT_EQ(host.AddClient(1, &kept), 0);
        for (int32_t i = 1; i < YPluginHost::kClientCount; ++i)
            EXPECT_EQ(host.AddClient(YPluginHost::kOwnedClient, new DeletionCounter(deleted)), i);
        EXPECT_EQ(host.AddClient(1, &refused), -1);
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, YPluginHost::kClientCount - 1);
}

TEST(YPluginRequest, ReleaseDeletesOwnedObjectsAndEmptiesTheSlots)
{
    int deleted = 0;
    DeletionCounter plain(deleted);
    {
        YPluginRequest request;
        request.SetOwnedObject(0, new DeletionCounter(deleted));
        request.SetPointer(1, &plain);
        request.SetOwnedObject(2, nullptr);
        request.SetOwnedObject(3, new DeletionCounter(deleted));
        request.ReleaseOwnedObjects();
        EXPECT_EQ(deleted, 2);
        for (const YPluginRequest::Slot& slot : request.slots)
            EXPECT_EQ(slot.kind, YPluginRequest::Empty);
        request.SetOwnedObject(0, new DeletionCounter(deleted));
    }
    EXPECT_EQ(deleted, 3) << "the record releases what is left when it goes";
}
