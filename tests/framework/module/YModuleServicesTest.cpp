// Named module services, service requests and libraries that take part in
// the service protocol.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <memory>
#include <string>
#include <vector>

#include "framework/module/YDynamicLibrary.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "tests/framework/platform/StreamTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// A module as the window module makes one: services registered in Initialize.
class ServingModule : public YModule
{
public:
    void Initialize() override
    {
        YModule::Initialize();
        RegisterService("YWindowsConfiguration", static_cast<ServiceMethod>(&ServingModule::Configure));
        RegisterService("YWindowsCreateStyle", static_cast<ServiceMethod>(&ServingModule::CreateStyle));
    }
    void RegisterAllPlugins(const char* text) override { registered = text ? text : "(null)"; }

    int64_t Configure(YServiceRequest& request)
    {
        configuration = static_cast<const char*>(request.GetPointer(0));
        return 7;
    }
    int64_t CreateStyle(YServiceRequest&) { return 8; }

    std::string configuration;
    std::string registered;
};

TEST(YModuleServicesTest, ServicesAreFoundByNameInAnyLetterCase)
{
    ServingModule module;
    module.Initialize();
    EXPECT_EQ(module.GetServiceCount(), 2);
    YServiceRequest request;
    char settings[] = "dark";
    request.Lend(0, settings);
    EXPECT_EQ(module.CallService("ywindowsconfiguration", request), 7);
    EXPECT_EQ(module.configuration, "dark");
    EXPECT_EQ(module.CallService("YWINDOWSCREATESTYLE", request), 8);
    EXPECT_EQ(module.CallService("YWindowsRegisterStyle", request), -1);

    char folder[] = "/opt/plugins";
    request.Lend(0, folder);
    EXPECT_EQ(module.CallService("yRegisterAllPlugins", request), 0);
    EXPECT_EQ(module.registered, "/opt/plugins");
}

TEST(YModuleServicesTest, TheTableHoldsSixtyFourServices)
{
    ServingModule module;
    const auto method = static_cast<YModule::ServiceMethod>(&ServingModule::CreateStyle);
    int accepted = 0;
    for (;; ++accepted)
    {
        YString name = "Service";
        name.Append(YString::FromInteger(accepted));
        if (!module.RegisterService(name, method))
            break;
    }
    EXPECT_EQ(accepted, YModule::kMaxServices);
    YServiceRequest request;
    EXPECT_EQ(module.CallService("service63", request), 8);
}

std::vector<int> g_deleted;

struct Tracked : YObject
{
    explicit Tracked(int tag) : tag(tag) {}
    ~Tracked() override { g_deleted.push_back(tag); }
    int tag;
};

TEST(YServiceRequestTest, GivenObjectsAreDeletedLastSlotFirst)
{
    g_deleted.clear();
    int lent = 0;
    {
        YServiceRequest request;
        request.Give(0, std::make_unique<Tracked>(0));
        request.Lend(1, &lent);
        request.Give(2, std::make_unique<Tracked>(2));
        request.Give(3, std::make_unique<Tracked>(3));
        request.Give(3, std::make_unique<Tracked>(4)); // replaces (and deletes) the one before
        EXPECT_EQ(request.GetMark(0), YServiceRequest::Mark::Owned);
        EXPECT_EQ(request.GetMark(1), YServiceRequest::Mark::Lent);
        EXPECT_EQ(request.GetPointer(1), &lent);
        EXPECT_EQ(request.GetPointer(4), nullptr);
        EXPECT_EQ(ThrownBy([&] { request.Lend(4, &lent); }).message, "Index out of range.");
    }
    EXPECT_EQ(g_deleted, (std::vector<int>{3, 4, 2, 0}));
}

TEST(YDynamicLibraryTest, ARecordThatWasNeverLoadedRefusesEverything)
{
    YLibraryRecord library;
    library.path = "/opt/plugins/Other.so";
    YServiceRequest request;
    const Thrown thrown = ThrownBy([&] { CallModuleService(library, "Any", request); });
    EXPECT_EQ(thrown.message, "Dynamic link library has not been loaded.");
    EXPECT_EQ(thrown.code, 0);
    EXPECT_EQ(ThrownBy([&] { GetDynamicLibrarySymbol(library, "main"); }).message, thrown.message);
    UnloadDynamicLibrary(library);
    EXPECT_TRUE(library.path.IsEmpty());
}

// This test program exports its symbols, so it can stand for a library of the
// framework that it loads itself.
class LoadedLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        library_.path = "/opt/plugins/Self.so";
        library_.handle = dlopen(nullptr, RTLD_NOW);
        ASSERT_NE(library_.handle, nullptr);
    }
    void TearDown() override
    {
        UnloadDynamicLibrary(library_);
        YDestroyModuleInstance();
    }

    YLibraryRecord library_;
};

TEST_F(LoadedLibraryTest, WithoutAModuleServicesAreRefused)
{
    YServiceRequest request;
    const Thrown thrown = ThrownBy([&] { CallModuleService(library_, "YWindowsCreateStyle", request); });
    EXPECT_EQ(thrown.message, "The library does not support TarovineStudios service access.");
    EXPECT_EQ(thrown.code, 0);
    EXPECT_EQ(GetDynamicLibrarySymbol(library_, "NoSuchSymbolAnywhere"), nullptr);
}

TEST_F(LoadedLibraryTest, DLLLoadedInitializesTheLibraryAndReachesItsServices)
{
    YModule loader;
    loader.DLLLoaded(library_);
    ASSERT_NE(library_.module, nullptr);
    EXPECT_EQ(library_.module, GetModuleInstance());
    EXPECT_EQ(library_.module->GetPath(), "/opt/plugins/Self.so");

    YServiceRequest request;
    EXPECT_EQ(CallModuleService(library_, "ywindowscreatestyle", request), 8);
    EXPECT_EQ(CallModuleService(library_, "Unknown", request), -1);

    UnloadDynamicLibrary(library_);
    EXPECT_EQ(library_.handle, nullptr);
    EXPECT_EQ(library_.module, nullptr);
}
} // namespace

// The entry of the library this program stands for: its module serves.
extern "C" __attribute__((visibility("default"))) YModule* YLibraryDLLInitialize(YLibraryInitParams* params)
{
    return YInitializeLoadedLibrary(params,
                                    []() -> std::unique_ptr<YModule> { return std::make_unique<ServingModule>(); });
}
