// The window module: its services in order, the window manager it hands
// over and takes (only while it has none), the tick it starts, and the
// window manager it deletes at the end (only its own).
#include <gtest/gtest.h>

#include "framework/module/YDynamicLibrary.h"
#include "framework/module/YServiceRequest.h"
#include "gui/control/YStyle.h"
#include "gui/window/YWindows.h"
#include "gui/window/YWindowsModule.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/gui/control/ControlTestSupport.h"

namespace
{
class WindowsModule : public TempFolderTest
{
protected:
    // The manager is shut down first. The instance is then cleared, because a test that stops
    // early could leave it pointing at a manager on its own stack.
    void TearDown() override
    {
        YWindows::Shutdown();
        YWindowsCore::SetInstance(nullptr);
        TempFolderTest::TearDown();
    }
    // Lends the manager as argument 0 and returns the service's answer: 0 when it was taken, 1
    // when it was refused.
    static int64_t Configure(YWindowsModule& module, YWindowsCore* manager)
    {
        YServiceRequest request;
        request.Lend(0, manager);
        return module.CallService("YWindowsConfiguration", request);
    }
};

class StyleMakingModule final : public YWindowsModule
{
public:
    std::unique_ptr<YStyle> CreateStyle(const YString& name) override
    {
        names.push_back(name.ToStdString());
        return std::make_unique<TestStyle>();
    }
    std::vector<std::string> names;
};

TEST_F(WindowsModule, InitialisingOffersTheThreeServicesAndStartsTheTick)
{
    YWindowsModule module;
    // A module may have services before it is initialised, so the test measures the difference and
    // not the total.
    const int32_t before = module.GetServiceCount();
    module.Initialize();
    EXPECT_EQ(module.GetServiceCount(), before + 3);
    EXPECT_TRUE(module.IsRunning());
    EXPECT_EQ(YWindowsTick::GetInstance(), &module);

    // Without a name in argument 0 both style services answer 0.
    YServiceRequest none;
    EXPECT_EQ(module.CallService("YWindowsCreateStyle", none), 0);
    EXPECT_EQ(module.CallService("YWindowsRegisterStyle", none), 0);

    StyleMakingModule maker;
    maker.Initialize();
    YServiceRequest named;
    named.Lend(0, const_cast<char*>("Graphite"));
    // The lower-case name still finds the service, so the lookup ignores case. The new style comes
    // back as an integer and has to be cast to a pointer.
    auto* style = reinterpret_cast<YStyle*>(intptr_t(maker.CallService("ywindowscreatestyle", named)));
    ASSERT_NE(style, nullptr);
    delete style; // the caller owns it
    EXPECT_EQ(maker.names, (std::vector<std::string>{"Graphite"}));
}

TEST_F(WindowsModule, AWindowManagerIsTakenOnlyWhileThereIsNone)
{
    YWindowsModule module;
    module.Initialize();
    YWindowsCore received;
    YWindowsCore intruder;
    // A null manager is refused with 1 and leaves the instance empty, so a real one can still be
    // taken afterwards.
    EXPECT_EQ(Configure(module, nullptr), 1);
    EXPECT_EQ(YWindowsCore::GetInstance(), nullptr);
    EXPECT_EQ(Configure(module, &received), 0);
    EXPECT_EQ(YWindowsCore::GetInstance(), &received);
    EXPECT_EQ(Configure(module, &intruder), 1); // no swapping under live windows
    EXPECT_EQ(YWindowsCore::GetInstance(), &received);
    // The managers are locals declared after the module and die before it, so the instance must be
    // cleared while they still live.
    YWindowsCore::SetInstance(nullptr);
}

TEST_F(WindowsModule, AtTheEndOnlyAWindowManagerItMadeIsDeleted)
{
    // Declared outside the block, so that it outlives the module and the check after the module's
    // destructor compares a live object.
    YWindowsCore received;
    {
        YWindowsModule module;
        module.Initialize();
        Configure(module, &received);
        // A library that cannot be reached is passed over.
        YLibraryRecord unreachable;
        module.DLLLoaded(unreachable);
    }
    EXPECT_EQ(YWindowsCore::GetInstance(), &received);
    YWindowsCore::SetInstance(nullptr);

    {
        YWindowsModule module;
        module.Initialize();
        // Here the manager is made on the module's behalf, so the end of the block, which destroys
        // the module, must also leave no instance.
        YWindows::Initialize(&module, nullptr, std::make_unique<TestStyle>(), nullptr);
        EXPECT_NE(YWindows::GetInstance(), nullptr);
    }
    EXPECT_EQ(YWindowsCore::GetInstance(), nullptr);
}
} // namespace
