/*
 * Tests the class factory that a host uses to list and create a plug-in's classes. The fixture
 * registers one controller class and holds one reference to the factory, while gLiving counts the
 * controllers alive. Each test then describes classes, creates instances or provokes a failure
 * through the factory. TearDown drops the reference and checks that the factory cleared its slot
 * and that no controller was left behind.
 */
#include "sdk/vst3/PluginFactory.h"
#include "sdk/vst3/EditController.h"
#include "sdk/vst3/IComponent.h"
#include "sdk/vst3/Vst3Strings.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr FUID kControllerClass = FUID::FromText("TestControllerCl");

// Raised and lowered by CountedController, so a reference leaked by createInstance shows as a
// count other than 0.
int gLiving = 0;

class CountedController : public EditController
{
public:
    CountedController() { ++gLiving; }
    ~CountedController() override { --gLiving; }
};

FUnknown* CreateController(void*)
{
    // Going through IEditController settles which base the FUnknown pointer is taken from.
    return static_cast<IEditController*>(new CountedController());
}

FUnknown* CreateNothing(void*)
{
    return nullptr;
}

FUnknown* CreateThrowing(void*)
{
    throw std::runtime_error("no");
}

PClassInfo2 ClassInfo(const FUID& cid, const char* name)
{
    // Zeroed first, so fields not filled below reach the factory as empty texts and zeros.
    PClassInfo2 info{};
    cid.CopyTo(info.cid);
    info.cardinality = PClassInfo::kManyInstances;
    CopyText(kVstComponentControllerClass, info.category, sizeof(info.category));
    CopyText(name, info.name, sizeof(info.name));
    CopyText("1.0", info.version, sizeof(info.version));
    return info;
}

struct FactoryTest : ::testing::Test
{
    void SetUp() override
    {
        PFactoryInfo info{};
        CopyText("Vendor", info.vendor, sizeof(info.vendor));
        info.flags = PFactoryInfo::kUnicode;
        // The new factory already carries one reference, which the fixture owns until TearDown.
        factory = new CPluginFactory(info);
        // Hands the factory the address of the fixture's own pointer; the factory sets it to null
        // when it is destroyed, which is how TearDown can see that the last reference went.
        factory->setLifetimeSlot(&factory);
        ASSERT_TRUE(factory->registerClass(ClassInfo(kControllerClass, "Größe"), CreateController));
    }
    void TearDown() override
    {
        if (factory)
            factory->release();
        EXPECT_EQ(factory, nullptr) << "the slot is cleared as the factory goes";
        EXPECT_EQ(gLiving, 0);
    }

    CPluginFactory* factory = nullptr;
};

TEST_F(FactoryTest, DescribesItsClassesInThreeForms)
{
    // Both refusals, a class identifier already registered and a missing creation function, must
    // leave the class count at 1.
    EXPECT_FALSE(factory->registerClass(ClassInfo(kControllerClass, "Again"), CreateController));
    EXPECT_FALSE(factory->registerClass(ClassInfo(FUID::FromText("NoCreationFuncti"), "x"), nullptr));
    EXPECT_EQ(factory->countClasses(), 1);
    PFactoryInfo vendor{};
    EXPECT_EQ(factory->getFactoryInfo(&vendor), kResultOk);
    EXPECT_STREQ(vendor.vendor, "Vendor");

    PClassInfo basic{};
    EXPECT_EQ(factory->getClassInfo(0, &basic), kResultOk);
    EXPECT_TRUE(kControllerClass.Matches(basic.cid));
    EXPECT_STREQ(basic.category, "Component Controller Class");
    EXPECT_STREQ(basic.name, "Größe");
    PClassInfoW wide{};
    EXPECT_EQ(factory->getClassInfoUnicode(0, &wide), kResultOk);
    EXPECT_EQ(std::u16string(wide.name), u"Größe");
    EXPECT_EQ(std::u16string(wide.version), u"1.0");
    // With one class only index 0 is valid; 1 is just past the end and -1 is below it.
    EXPECT_EQ(factory->getClassInfo(1, &basic), kInvalidArgument);
    EXPECT_EQ(factory->getClassInfo2(-1, nullptr), kInvalidArgument);

    void* as = nullptr;
    // A successful queryInterface adds a reference. The release below gives it back; without it
    // the factory would outlive TearDown's release and the slot would not be cleared.
    EXPECT_EQ(factory->queryInterface(IPluginFactory3::iid, &as), kResultOk);
    EXPECT_EQ(as, static_cast<IPluginFactory3*>(factory));
    factory->release();
}

TEST_F(FactoryTest, CreatesInstancesAsTheAskedInterface)
{
    void* object = nullptr;
    ASSERT_EQ(factory->createInstance(kControllerClass, IEditController::iid, &object), kResultOk);
    auto* controller = static_cast<IEditController*>(object);
    EXPECT_EQ(gLiving, 1);
    // release returns the remaining count. A 0 shows that createInstance dropped the reference it
    // held from creation and left only the caller's.
    EXPECT_EQ(controller->release(), 0u) << "the caller held the only reference";
    EXPECT_EQ(gLiving, 0);

    // Starts from a pointer that isn't null, so the check proves that a failed call clears it.
    object = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory->createInstance(kControllerClass, IComponent::iid, &object), kNoInterface);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(gLiving, 0) << "an instance without the interface is gone";
    EXPECT_EQ(factory->createInstance(FUID::FromText("UnknownClassIdXX"), FUnknown::iid, &object), kNoInterface);
}

TEST_F(FactoryTest, FailedCreationsReachTheHostAsResults)
{
    ASSERT_TRUE(factory->registerClass(ClassInfo(FUID::FromText("ReturnsNothing!!"), "n"), CreateNothing));
    ASSERT_TRUE(factory->registerClass(ClassInfo(FUID::FromText("ThrowsException!"), "t"), CreateThrowing));
    void* object = nullptr;
    // A creation function that returns null and one that throws give the same result code, since
    // no exception may cross the interface into the host.
    EXPECT_EQ(factory->createInstance(FUID::FromText("ReturnsNothing!!"), FUnknown::iid, &object), kOutOfMemory);
    EXPECT_EQ(factory->createInstance(FUID::FromText("ThrowsException!"), FUnknown::iid, &object), kOutOfMemory);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(factory->createInstance(kControllerClass, FUnknown::iid, nullptr), kInvalidArgument);
}
} // namespace
