/*
 * Tests the VST 3 edit controller and the bus list by calling them as a host would. FakeHandler
 * plays the host context, the component handler and the connected peer, and its reference counter
 * shows whether the controller gives back what it took. Controllers are held in a unique_ptr that
 * releases a reference instead of deleting, so leaving a scope also exercises their destruction.
 * The remaining tests check parameter access by index and by ID, unit handling and the
 * descriptions that buses report.
 */
#include "sdk/vst3/EditController.h"
#include "sdk/vst3/Bus.h"
#include "sdk/vst3/Vst3Strings.h"

#include <gtest/gtest.h>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// A host-side object that counts the references a controller holds on it and
// records the edits it is told about.
class FakeHandler : public IComponentHandler, public IConnectionPoint
{
public:
    tresult queryInterface(const TUID, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    // Only counts and never deletes, because the handlers live on the stack. The count starts at 1
    // for the test's own reference, so 2 means the controller holds one.
    uint32 addRef() override { return ++references; }
    uint32 release() override { return --references; }
    tresult beginEdit(ParamID id) override { return Note('b', id); }
    tresult performEdit(ParamID id, ParamValue) override { return Note('p', id); }
    tresult endEdit(ParamID id) override { return Note('e', id); }
    tresult restartComponent(int32) override { return Note('r', 0); }
    tresult connect(IConnectionPoint*) override { return kResultOk; }
    tresult disconnect(IConnectionPoint*) override { return kResultOk; }
    tresult notify(IMessage*) override { return kResultOk; }

    // Appends the kind and ID, so a begin, perform and end on parameter 1 read "b1p1e1". The
    // edited value is not logged.
    tresult Note(char kind, ParamID id)
    {
        calls += kind + std::to_string(id);
        return kResultOk;
    }

    uint32 references = 1;
    std::string calls;
};

// Controllers live on the heap and delete themselves with their last reference.
template <class T>
struct Released
{
    void operator()(T* object) const { object->release(); }
};

using Controller = std::unique_ptr<EditControllerEx1, Released<EditControllerEx1>>;

// The new controller starts with one reference, which the returned pointer owns and releases.
Controller MakeController()
{
    return Controller(new EditControllerEx1());
}

TEST(Vst3EditController, AnswersItsInterfacesOnly)
{
    Controller controller = MakeController();
    for (const FUID* id : {&FUnknown::iid, &IPluginBase::iid, &IEditController::iid, &IEditController2::iid,
                           &IConnectionPoint::iid, &IUnitInfo::iid})
    {
        void* object = nullptr;
        EXPECT_EQ(controller->queryInterface(*id, &object), kResultOk);
        ASSERT_NE(object, nullptr);
        // A successful query adds a reference, and this gives it back; the count of 1 at the end
        // of the test depends on it.
        static_cast<FUnknown*>(object)->release();
    }
    // Starts non-null to show that a refused query clears the output pointer.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(controller->queryInterface(IComponent::iid, &object), kNoInterface);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(controller->queryInterface(IComponent::iid, nullptr), kInvalidArgument);
    EXPECT_EQ(controller->ReferenceCount(), 1u);
}

TEST(Vst3EditController, InitialiseOnceAndGiveBackEveryReference)
{
    FakeHandler host, handler, peer;
    {
        Controller controller = MakeController();
        // FakeHandler inherits FUnknown through two interfaces, so the cast picks one of them;
        // without it the conversion would be ambiguous.
        EXPECT_EQ(controller->initialize(static_cast<IComponentHandler*>(&host)), kResultOk);
        // A second initialize is refused and must not take another reference: the count is 1 + 1 =
        // 2, not 3.
        EXPECT_EQ(controller->initialize(static_cast<IComponentHandler*>(&host)), kResultFalse);
        EXPECT_EQ(host.references, 2u);
        EXPECT_EQ(controller->setComponentHandler(&handler), kResultTrue);
        EXPECT_EQ(handler.references, 2u);
        EXPECT_EQ(controller->connect(&peer), kResultOk);
        EXPECT_EQ(controller->connect(&peer), kResultFalse);
        // Only the connected peer can be disconnected. Passing another object is refused and
        // leaves the peer's reference in place.
        EXPECT_EQ(controller->disconnect(&handler), kResultFalse);
        EXPECT_EQ(peer.references, 2u);
        EXPECT_EQ(controller->terminate(), kResultOk);
        EXPECT_EQ(host.references, 1u);
        EXPECT_EQ(handler.references, 1u);
        EXPECT_EQ(peer.references, 1u);
        EXPECT_EQ(controller->initialize(static_cast<IComponentHandler*>(&host)), kResultOk)
            << "initialise again after terminate";
        // This time terminate is not called, so the host and handler references have to come back
        // when the scope destroys the controller.
        EXPECT_EQ(controller->setComponentHandler(&handler), kResultTrue);
    }
    EXPECT_EQ(host.references, 1u) << "released with the controller";
    EXPECT_EQ(handler.references, 1u);
}

TEST(Vst3EditController, ParameterCallsAnswerFromTheContainer)
{
    // Opens up the inherited parameter container so that the test can fill it.
    struct TestController : EditControllerEx1
    {
        ParameterContainer& Parameters() { return parameters; }
    };
    std::unique_ptr<TestController, Released<TestController>> controller(new TestController());
    // The ID is 3 while the index is 0, so a call that confused the two would fail below.
    controller->Parameters().addParameter(u"Mix", u"%", 0, 0.75, ParameterInfo::kCanAutomate, 3);

    EXPECT_EQ(controller->getParameterCount(), 1);
    ParameterInfo info{};
    EXPECT_EQ(controller->getParameterInfo(0, info), kResultTrue);
    EXPECT_EQ(info.id, 3u);
    EXPECT_EQ(controller->getParameterInfo(1, info), kResultFalse);
    EXPECT_EQ(controller->getParamNormalized(3), 0.75);
    EXPECT_EQ(controller->setParamNormalized(3, 0.5), kResultTrue);
    EXPECT_EQ(controller->getParamNormalized(3), 0.5);
    // For the unknown ID 4, setting is refused, reading gives 0.0 and the conversion to plain
    // hands the value back unchanged.
    EXPECT_EQ(controller->setParamNormalized(4, 0.5), kResultFalse);
    EXPECT_EQ(controller->getParamNormalized(4), 0.0);
    EXPECT_EQ(controller->normalizedParamToPlain(4, 0.3), 0.3);

    String128 text{};
    EXPECT_EQ(controller->getParamStringByValue(3, 0.5, text), kResultTrue);
    EXPECT_EQ(Utf16ToUtf8(text, 128), "0.5000");
    // The failed call must leave text alone, since the next conversion still parses "0.5000" from
    // it.
    EXPECT_EQ(controller->getParamStringByValue(4, 0.5, text), kResultFalse);
    ParamValue value = 0;
    EXPECT_EQ(controller->getParamValueByString(3, text, value), kResultTrue);
    EXPECT_EQ(value, 0.5);

    EXPECT_EQ(controller->getState(nullptr), kNotImplemented);
    EXPECT_EQ(controller->setComponentState(nullptr), kNotImplemented);
    EXPECT_EQ(controller->createView("editor"), nullptr);
    EXPECT_EQ(controller->setKnobMode(kLinearMode), kResultTrue);
    EXPECT_EQ(controller->getKnobMode(), kLinearMode);
    // 7 is not a knob mode, so it is refused rather than stored.
    EXPECT_EQ(controller->setKnobMode(7), kResultFalse);
}

TEST(Vst3EditController, EditsReachTheHandler)
{
    FakeHandler handler;
    Controller controller = MakeController();
    EXPECT_EQ(controller->beginEdit(1), kResultFalse) << "no handler yet";
    controller->setComponentHandler(&handler);
    controller->beginEdit(1);
    controller->performEdit(1, 0.5);
    controller->endEdit(1);
    EXPECT_EQ(handler.calls, "b1p1e1");
    // Passing null detaches the handler and drops the controller's reference, taking the count
    // from 2 back to 1.
    controller->setComponentHandler(nullptr);
    EXPECT_EQ(handler.references, 1u);
}

TEST(Vst3EditControllerEx1, UnitsAndNoProgramLists)
{
    Controller controller = MakeController();
    EXPECT_EQ(controller->getUnitCount(), 0);
    UnitInfo root{kRootUnitId, kNoParentUnitId, {}, kNoProgramListId};
    EXPECT_TRUE(controller->addUnit(root));
    // A unit with an ID already present is refused, so index 1 stays empty below.
    EXPECT_FALSE(controller->addUnit(root));
    UnitInfo info{};
    EXPECT_EQ(controller->getUnitInfo(0, info), kResultTrue);
    EXPECT_EQ(info.parentUnitId, kNoParentUnitId);
    EXPECT_EQ(controller->getUnitInfo(1, info), kResultFalse);
    EXPECT_EQ(controller->getProgramListCount(), 0);
    // The selection is kept as given: 5 is accepted although only the root unit was added.
    EXPECT_EQ(controller->selectUnit(5), kResultTrue);
    EXPECT_EQ(controller->getSelectedUnit(), 5);
}

TEST(Vst3BusList, DescribesItsBuses)
{
    // Media type and direction belong to the list, which fills them in for its buses; name, type
    // and flags come from the bus.
    BusList outputs(kAudio, kOutput);
    outputs.add(std::make_unique<AudioBus>(u"Stereo Out", kMain, BusInfo::kDefaultActive, SpeakerArr::kStereo));
    outputs.add(std::make_unique<AudioBus>(std::u16string(200, u'x'), kAux, 0, SpeakerArr::k51));
    BusInfo info{};
    ASSERT_TRUE(outputs.getBusInfo(0, info));
    EXPECT_EQ(info.mediaType, kAudio);
    EXPECT_EQ(info.direction, kOutput);
    EXPECT_EQ(info.channelCount, 2);
    EXPECT_EQ(Utf16ToUtf8(info.name, 128), "Stereo Out");
    EXPECT_EQ(info.busType, kMain);
    EXPECT_EQ(info.flags, static_cast<uint32>(BusInfo::kDefaultActive));
    ASSERT_TRUE(outputs.getBusInfo(1, info));
    // The channel count follows from the speaker arrangement: 2 for stereo and 5 + 1 = 6 for 5.1.
    EXPECT_EQ(info.channelCount, 6);
    EXPECT_EQ(Utf16Length(info.name, 128), 127) << "cut to fit with its terminator";
    EXPECT_FALSE(outputs.getBusInfo(2, info));

    BusList events(kEvent, kInput);
    // The list owns the bus and add returns a plain pointer to it, so the activation below is also
    // visible through at(0).
    Bus* midi = events.add(std::make_unique<EventBus>(u"Midi In", kMain, 0, 16));
    EXPECT_FALSE(midi->isActive());
    midi->setActive(true);
    EXPECT_TRUE(events.at(0)->isActive());
    // An index past the end gives null, so callers have to check before using the result.
    EXPECT_EQ(events.at(1), nullptr);
}
} // namespace
