// The one module object: creation on first use, the live plug-in count,
// loading by another module, and the shut-down at exit.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "framework/core/YException.h"
#include "framework/core/YGlobalSynchronizer.h"
#include "framework/module/YFrameworkStartup.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "framework/platform/YLock.h"
#include "tests/support/YStringPrinting.h"

namespace
{
std::atomic<int> g_created{0};
std::atomic<int> g_initialized{0};

class CountingModule : public YModule
{
public:
    void Initialize() override
    {
        YModule::Initialize();
        ++g_initialized;
    }
};

std::unique_ptr<YModule> MakeCountingModule()
{
    ++g_created;
    // Slow enough for two threads to meet in creation.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return std::make_unique<CountingModule>();
}

class YModuleInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        YDestroyModuleInstance();
        g_created = 0;
        g_initialized = 0;
    }
    void TearDown() override
    {
        while (GetLivePluginInstanceCount() > 0)
            RemoveLivePluginInstance();
        YDestroyModuleInstance();
    }
};

TEST_F(YModuleInstanceTest, EnsureInstanceCreatesTheModuleOnceThroughTheFactoryItIsGiven)
{
    YModule* first = YModule::EnsureInstance(MakeCountingModule);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(YModule::EnsureInstance(MakeCountingModule), first);
    EXPECT_EQ(YModule::EnsureInstance(), first); // the module there stays
    EXPECT_EQ(GetModuleInstance(), first);
    EXPECT_EQ(g_created, 1);
    EXPECT_EQ(g_initialized, 1);
    EXPECT_EQ(first->GetResources().Entries().Count(), 28); // the built-in package

    // Without a factory the next module is a plain one.
    YDestroyModuleInstance();
    YModule* plain = YModule::EnsureInstance();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(g_created, 1);
    EXPECT_EQ(g_initialized, 1);
    EXPECT_EQ(plain->GetResources().Entries().Count(), 28);
}

TEST_F(YModuleInstanceTest, TwoThreadsAtOnceCreateOneModule)
{
    YModule* seen[2] = {};
    std::atomic<bool> go{false};
    std::thread threads[2];
    for (int i = 0; i < 2; ++i)
        threads[i] = std::thread(
            [&, i]
            {
                while (!go)
                    std::this_thread::yield();
                seen[i] = YModule::EnsureInstance(MakeCountingModule);
            });
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(g_created, 1);
    EXPECT_EQ(g_initialized, 1);
    ASSERT_NE(seen[0], nullptr);
    EXPECT_EQ(seen[0], seen[1]);
}

TEST_F(YModuleInstanceTest, TheLastPluginTakesTheModuleAndTheNextBuildsAFreshOne)
{
    YModule* module = AddLivePluginInstance(MakeCountingModule);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(AddLivePluginInstance(MakeCountingModule), module);
    EXPECT_EQ(GetLivePluginInstanceCount(), 2);
    RemoveLivePluginInstance();
    EXPECT_EQ(GetModuleInstance(), module);
    RemoveLivePluginInstance();
    EXPECT_EQ(GetModuleInstance(), nullptr);
    EXPECT_EQ(GetLivePluginInstanceCount(), 0);

    YModule* fresh = AddLivePluginInstance(MakeCountingModule);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(g_created, 2);
    EXPECT_EQ(g_initialized, 2);
    EXPECT_EQ(fresh->GetResources().Entries().Count(), 28);

    // An extra removal never makes the count negative.
    RemoveLivePluginInstance();
    RemoveLivePluginInstance();
    EXPECT_EQ(GetLivePluginInstanceCount(), 0);
}

std::atomic<int> g_teardowns{0};
std::atomic<bool> g_moduleAtTeardown{false};

void RecordTeardown() noexcept
{
    ++g_teardowns;
    g_moduleAtTeardown = GetModuleInstance() != nullptr;
}

TEST_F(YModuleInstanceTest, TeardownActionsRunWhileTheModuleStillExists)
{
    EXPECT_TRUE(AddModuleTeardownAction(&RecordTeardown));
    EXPECT_TRUE(AddModuleTeardownAction(&RecordTeardown)); // kept once
    g_teardowns = 0;
    ASSERT_NE(AddLivePluginInstance(MakeCountingModule), nullptr);
    RemoveLivePluginInstance();
    EXPECT_EQ(g_teardowns, 1);
    EXPECT_TRUE(g_moduleAtTeardown);
    YDestroyModuleInstance(); // no module: nothing to end
    EXPECT_EQ(g_teardowns, 1);

    g_moduleAtTeardown = false;
    ASSERT_NE(YModule::EnsureInstance(MakeCountingModule), nullptr);
    ShutdownFrameworkGlobals(); // the library ends with a module alive
    EXPECT_EQ(g_teardowns, 2);
    EXPECT_TRUE(g_moduleAtTeardown);
    ASSERT_NE(YModule::EnsureInstance(MakeCountingModule), nullptr); // everything started again
}

std::vector<std::string> g_debugLog;

TEST_F(YModuleInstanceTest, AFailedCreationStopsTheStartUp)
{
    const YModuleFactory failing = []() -> std::unique_ptr<YModule> { throw YException("", "no module", 0); };
    EXPECT_EQ(YModule::EnsureInstance(failing), nullptr);
    EXPECT_EQ(AddLivePluginInstance(failing), nullptr);
    EXPECT_EQ(GetLivePluginInstanceCount(), 0);

    g_debugLog.clear();
    const YDebugLogListener listener =
        SetDebugLogListener([](const YString& text) { g_debugLog.push_back(text.ToStdString()); });
    EXPECT_EQ(YModule::EnsureInstance([]() -> std::unique_ptr<YModule> { throw std::runtime_error("foreign"); }),
              nullptr);
    SetDebugLogListener(listener);
    EXPECT_EQ(g_debugLog, std::vector<std::string>{"SYSTEM EXCEPTION! YCreateModuleInstance"});
    EXPECT_EQ(GetModuleInstance(), nullptr);
}

void DoNothing() {}
void* AllocateNothing(size_t)
{
    return nullptr;
}

TEST_F(YModuleInstanceTest, LibraryInitializationSharesTheLoadersServices)
{
    InitFrameworkGlobals();
    YSynchronizer* const ownLock = &GetGlobalSynchronizer();
    const YMemoryServiceTable ownTable = g_MemoryServices;
    YMemoryServiceTable loaderTable = ownTable;
    loaderTable.alloc = AllocateNothing;
    loaderTable.hook1 = DoNothing;
    YLock loaderLock;
    YLibraryInitParams params{&loaderTable, &loaderLock, "/opt/host/Plugins/Widener.so"};

    YModule* module = YInitializeLoadedLibrary(&params, MakeCountingModule);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetPath(), "/opt/host/Plugins/Widener.so");
    EXPECT_EQ(module->GetName(), "Widener");
    EXPECT_EQ(g_initialized, 1);
    EXPECT_EQ(g_MemoryServices.alloc, AllocateNothing);
    EXPECT_EQ(&GetGlobalSynchronizer(), &loaderLock);

    // An existing module is returned; the services are adopted all the same.
    g_MemoryServices = ownTable;
    SetGlobalSynchronizer(ownLock);
    EXPECT_EQ(YInitializeLoadedLibrary(&params, MakeCountingModule), module);
    EXPECT_EQ(g_created, 1);
    EXPECT_EQ(g_MemoryServices.hook1, DoNothing);
    EXPECT_EQ(&GetGlobalSynchronizer(), &loaderLock);

    g_MemoryServices = ownTable;
    SetGlobalSynchronizer(ownLock);
    EXPECT_EQ(YInitializeLoadedLibrary(nullptr, MakeCountingModule), nullptr);
}

TEST_F(YModuleInstanceTest, TheExitActionDestroysTheModuleAndTheGlobals)
{
    ASSERT_NE(YModule::EnsureInstance(MakeCountingModule), nullptr);
    EXPECT_NE(dynamic_cast<YLock*>(&GetGlobalSynchronizer()), nullptr);
    EXPECT_NE(GetGlobalEventProcessor(), nullptr);

    ShutdownFrameworkGlobals();
    EXPECT_EQ(GetModuleInstance(), nullptr);
    EXPECT_TRUE(IsLibraryExiting());
    EXPECT_EQ(GetGlobalEventProcessor(), nullptr);
    EXPECT_EQ(dynamic_cast<YLock*>(&GetGlobalSynchronizer()), nullptr);
    ShutdownFrameworkGlobals(); // nothing left to do
    YDestroyModuleInstance();
    EXPECT_EQ(GetModuleInstance(), nullptr);

    // A later entry starts everything again.
    ASSERT_NE(YModule::EnsureInstance(MakeCountingModule), nullptr);
    EXPECT_FALSE(IsLibraryExiting());
    EXPECT_NE(GetGlobalEventProcessor(), nullptr);
    EXPECT_EQ(g_created, 2);
}
} // namespace
