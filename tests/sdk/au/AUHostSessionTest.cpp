// Plays the host of a small music-device unit through the stand-in layer:
// the unit doubles its input, reports events, property changes, transport
// and MIDI, so each path of the layer between host and unit is exercised.
#include "sdk/au/AUHostSession.h"
#include "sdk/au/AUPlugInDispatch.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>

namespace
{
constexpr AudioUnitPropertyID kAnnounceLatency = 64000; // a private property of the test unit

// A unit with one input and one output. Its Render does the audio work and then uses the event,
// transport and MIDI paths, keeping what it learns in public members for the tests to read
// afterwards.
class DoublingUnit : public MusicDeviceBase
{
public:
    // The base is told of no inputs or outputs, so the unit sets one of each itself. The elements
    // are created before the input is named, because GetElement(0) is used without a check.
    explicit DoublingUnit(AudioComponentInstance instance) : MusicDeviceBase(instance, 0, 0, 0)
    {
        Inputs().SetNumberOfElements(1);
        Outputs().SetNumberOfElements(1);
        CreateElements();
        Inputs().GetElement(0)->SetName(CFSTR("Input"));
    }

    UInt32 Version() override { return 0x80A00; }

    // Just the output format is tested. A format that the base accepted earlier can therefore
    // still make initialisation fail.
    OSStatus Initialize() override
    {
        return ASBD::IsCommonFloat32(Output(0).GetStreamFormat()) ? noErr : OSStatus(kAudioUnitErr_FormatNotSupported);
    }

    OSStatus GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                             UInt32& outDataSize, Boolean& outWritable) override
    {
        // The two properties handled here are the same two that SetProperty handles; adding one
        // means changing both methods. The rest goes to the base.
        if (id == kAudioUnitProperty_MIDIOutputCallback || id == kAnnounceLatency)
        {
            outDataSize = id == kAnnounceLatency ? sizeof(UInt32) : sizeof(AUMIDIOutputCallbackStruct);
            outWritable = true;
            return noErr;
        }
        return MusicDeviceBase::GetPropertyInfo(id, scope, element, outDataSize, outWritable);
    }

    OSStatus SetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, const void* inData,
                         UInt32 inDataSize) override
    {
        if (id == kAudioUnitProperty_MIDIOutputCallback)
        {
            // The structure is copied, so the host's own may go away after the call. Render uses
            // the copy later.
            std::memcpy(&midiOut, inData, sizeof midiOut);
            return noErr;
        }
        if (id == kAnnounceLatency)
        {
            // The data is ignored: setting this property is just a trigger for a latency change
            // notice.
            PropertyChanged(kAudioUnitProperty_Latency, kAudioUnitScope_Global, 0);
            return noErr;
        }
        return MusicDeviceBase::SetProperty(id, scope, element, inData, inDataSize);
    }

    // Pulls the input, doubles it, then sends one parameter event, asks for the transport and
    // emits MIDI. A failed pull ends the render before those later steps.
    OSStatus Render(AudioUnitRenderActionFlags& flags, const AudioTimeStamp& timeStamp, UInt32 frames) override
    {
        // Comes before the pull, so an uninitialised unit answers without asking the host for
        // input.
        if (!IsInitialized())
            return kAudioUnitErr_NoConnection;
        if (const OSStatus pulled = Input(0).PullInput(flags, timeStamp, 0, frames); pulled != noErr)
            return pulled;
        // The list may point at the host's buffers or the unit's own; the loop below writes
        // through it and need not know which.
        AudioBufferList& out = Output(0).PrepareBuffer(frames);
        for (UInt32 c = 0; c < out.mNumberBuffers; ++c)
            for (UInt32 i = 0; i < frames; ++i)
                static_cast<float*>(out.mBuffers[c].mData)[i] = 2.0f * Input(0).GetChannelData(c)[i];

        AudioUnitEvent event{};
        event.mEventType = kAudioUnitEvent_ParameterValueChange;
        // The event carries the component instance, which is the handle the host knows the unit
        // by.
        event.mArgument.mParameter = {GetComponentInstance(), 3, kAudioUnitScope_Global, 0};
        AUEventListenerNotify(nullptr, nullptr, &event);

        // Both results are kept instead of returned, so a missing host callback does not make the
        // render fail.
        beatResult = CallHostBeatAndTempo(&beat, &tempo);
        // Null marks the answers the unit does not want; just the playing state and the sample
        // position are asked for.
        transportResult = CallHostTransportState(&playing, nullptr, &sample, nullptr, nullptr, nullptr);

        // Stays null until the host registers its callback through SetProperty, so renders before
        // that send no MIDI.
        if (midiOut.midiOutputCallback != nullptr)
        {
            // Room for the whole declared list, which the three packets fill
            // only in part.
            alignas(8) Byte storage[sizeof(MIDIPacketList)]{};
            auto* list = reinterpret_cast<MIDIPacketList*>(storage);
            list->numPackets = 3;
            // Packets follow each other without padding, so they are written
            // through byte offsets: most of them are not aligned.
            Byte* packet = storage + offsetof(MIDIPacketList, packet);
            for (int k = 0; k < 3; ++k)
            {
                const MIDITimeStamp time = MIDITimeStamp(k);
                const UInt16 length = 4;
                const Byte bytes[4] = {0x90, Byte(60 + k), 100, 1};
                std::memcpy(packet + offsetof(MIDIPacket, timeStamp), &time, sizeof time);
                std::memcpy(packet + offsetof(MIDIPacket, length), &length, sizeof length);
                std::memcpy(packet + offsetof(MIDIPacket, data), bytes, 4);
                // The header before the data is 10 bytes, an eight-byte time stamp and a two-byte
                // length. With 4 data bytes the next packet starts 14 bytes further on.
                packet += offsetof(MIDIPacket, data) + length;
            }
            // The list lives in this block's storage, so the receiver has to copy what it wants to
            // keep before it returns.
            midiOut.midiOutputCallback(midiOut.userData, &timeStamp, 0, list);
        }
        return noErr;
    }

    OSStatus MIDIEvent(UInt32 status, UInt32 data1, UInt32 data2, UInt32 offset) override
    {
        lastMIDI = {status, data1, data2, offset};
        return noErr;
    }

    OSStatus StartNote(MusicDeviceInstrumentID, MusicDeviceGroupID, NoteInstanceID* outNoteInstanceID, UInt32,
                       const MusicDeviceNoteParams& params) override
    {
        *outNoteInstanceID = NoteInstanceID(params.mPitch);
        lastVelocity = params.mVelocity;
        return noErr;
    }

    AUMIDIOutputCallbackStruct midiOut{};
    std::array<UInt32, 4> lastMIDI{};
    Float32 lastVelocity = 0;
    // A -1 left after a render means that the host never supplied the value.
    Float64 beat = -1, tempo = -1, sample = -1;
    Boolean playing = false;
    OSStatus beatResult = noErr, transportResult = noErr;
};

const AudioComponentDescription kDescription{kAudioUnitType_MusicEffect, FourCC("Vbra"), FourCC("Tarv"), 0, 0};

// Reaches the unit behind the session's handle. The downcast holds because the fixture opens its
// session with the DoublingUnit factory. The session keeps ownership, so the reference must not
// outlive it.
DoublingUnit& UnitOf(const AUHost::Session& session)
{
    return static_cast<DoublingUnit&>(*AUPlugInInstance::From(session.Unit()->plugIn).mUnit);
}

// Opens a session and connects its input, but leaves initialising to the tests, since some of them
// need the state before it.
struct AUHostSessionTest : testing::Test
{
    void SetUp() override
    {
        ASSERT_EQ(noErr, session.OpenResult());
        ASSERT_EQ(noErr, session.ConnectInput(0));
        session.InputChannels(0) = {{1, 2, 3, 4}, {-1, -2, -3, -4}};
    }

    AUHost::Session session{&AUMusicDeviceFactory<DoublingUnit>::Factory, kDescription};
};
} // namespace

// These two macros supply DoublingUnitEntry and DoublingUnitFactory, which the last two tests use.
COMPONENT_ENTRY(DoublingUnit)
AUDIOCOMPONENT_ENTRY(AUMusicDeviceFactory, DoublingUnit)

TEST_F(AUHostSessionTest, RendersTheInputIntoHostBuffersOrTheUnitsOwn)
{
    ASSERT_EQ(noErr, session.Initialize());
    // The same input is rendered in both buffer modes, so the results must match.
    for (bool hostBuffers : {true, false})
    {
        ASSERT_EQ(noErr, session.Render(4, 0, hostBuffers));
        EXPECT_EQ((std::vector<float>{2, 4, 6, 8}), session.Output()[0]);
        EXPECT_EQ((std::vector<float>{-2, -4, -6, -8}), session.Output()[1]);
    }
    // Two renders of 4 frames advance the time to 8, with one input pull for each render.
    EXPECT_EQ(8.0, session.SampleTime());
    EXPECT_EQ(2u, session.InputPulls(0));
}

TEST_F(AUHostSessionTest, RenderBeforeInitializeIsAnsweredByTheUnit)
{
    EXPECT_EQ(kAudioUnitErr_NoConnection, session.Render(4));
    EXPECT_EQ(0u, session.InputPulls(0));
    // The unit is still not initialised, yet the error differs: the frame limit is checked before
    // the unit's Render is reached.
    EXPECT_EQ(kAudioUnitErr_TooManyFramesToProcess, session.Render(AUBase::kAUDefaultMaxFramesPerSlice + 1));
}

TEST_F(AUHostSessionTest, StreamFormatsAreCheckedByTheBaseAndTheUnit)
{
    // The base takes any linear PCM while uninitialised; the unit refuses 16-bit output.
    AudioStreamBasicDescription int16{
        44100, kAudioFormatLinearPCM, kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsPacked, 4, 1, 4, 2, 16, 0};
    // Accepted when set, then refused by the unit's own Initialize, which wants 32-bit float.
    EXPECT_EQ(noErr, session.SetProperty(kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, int16));
    EXPECT_EQ(kAudioUnitErr_FormatNotSupported, session.Initialize());

    EXPECT_EQ(kAudioUnitErr_FormatNotSupported, session.SetChannels(kAudioUnitScope_Output, 0, 65));
    // There is a single output, so element 1 does not exist.
    EXPECT_EQ(kAudioUnitErr_InvalidElement, session.SetChannels(kAudioUnitScope_Output, 1, 2));
    // Replaces the 16-bit format left from above; without this the next Initialize would fail
    // again.
    ASSERT_EQ(noErr, session.SetChannels(kAudioUnitScope_Output, 0, 2, 48000));
    ASSERT_EQ(noErr, session.Initialize());
    // Once the unit is initialised the format is locked, even for a channel count it would
    // otherwise take.
    EXPECT_EQ(kAudioUnitErr_PropertyNotWritable, session.SetChannels(kAudioUnitScope_Output, 0, 1));

    // A buffer shorter than the property gets its first bytes.
    Float64 rate = 0;
    // The sample rate is the first member of the stream format, so an eight-byte buffer receives
    // exactly that.
    EXPECT_EQ(noErr, session.GetProperty(kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, rate));
    EXPECT_EQ(48000.0, rate);

    const UInt32 tooMany = AUBase::kMaxFramesPerSliceLimit + 1;
    EXPECT_EQ(kAudioUnitErr_InvalidPropertyValue,
              session.SetProperty(kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0, tooMany));
    // Unlike the format, the frame limit can be changed after initialising, and the render of 4096
    // frames then relies on it.
    EXPECT_EQ(noErr,
              session.SetProperty(kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0, UInt32(4096)));
    EXPECT_EQ(noErr, session.Render(4096));
}

TEST_F(AUHostSessionTest, EventsAndPropertyChangesAreKeptForTheHost)
{
    struct Heard
    {
        int calls = 0;
        AudioUnitPropertyID id = 0;
    } heard;
    // Captures nothing, so it converts to the plain function pointer the call needs. Its state
    // travels through the user pointer, which must stay valid until the listener is removed.
    const AudioUnitPropertyListenerProc listener =
        [](void* user, AudioUnit, AudioUnitPropertyID id, AudioUnitScope, AudioUnitElement)
    {
        ++static_cast<Heard*>(user)->calls;
        static_cast<Heard*>(user)->id = id;
    };
    ASSERT_EQ(noErr, AudioUnitAddPropertyListener(session.Unit(), kAudioUnitProperty_Latency, listener, &heard));
    ASSERT_EQ(noErr, session.SetProperty(kAnnounceLatency, kAudioUnitScope_Global, 0, UInt32(1)));
    // The session's record and the added listener both hear the one change.
    ASSERT_EQ(1u, session.Record().propertyChanges.size());
    EXPECT_EQ(kAudioUnitProperty_Latency, session.Record().propertyChanges[0].id);
    EXPECT_EQ(1, heard.calls);

    ASSERT_EQ(noErr, session.Initialize());
    ASSERT_EQ(noErr, session.Render(4));
    ASSERT_EQ(1u, session.Record().events.size());
    const AudioUnitEvent& event = session.Record().events[0];
    EXPECT_EQ(kAudioUnitEvent_ParameterValueChange, event.mEventType);
    EXPECT_EQ(session.Unit(), event.mArgument.mParameter.mAudioUnit);
    EXPECT_EQ(3u, event.mArgument.mParameter.mParameterID);

    ASSERT_EQ(noErr, AudioUnitRemovePropertyListenerWithUserData(session.Unit(), kAudioUnitProperty_Latency, listener,
                                                                 &heard));
    // The listener is gone, so the property still triggers a change but the call count stays at 1.
    session.SetProperty(kAnnounceLatency, kAudioUnitScope_Global, 0, UInt32(1));
    EXPECT_EQ(1, heard.calls);
}

TEST_F(AUHostSessionTest, NotesAndMIDIReachTheUnitAndItsMIDIOutputReachesTheHost)
{
    NoteInstanceID id = 0;
    const MusicDeviceNoteParams note{2, 60.7f, 100.2f, {}};
    ASSERT_EQ(noErr, MusicDeviceStartNote(session.Unit(), 0, 0, &id, 5, &note));
    // StartNote cut the pitch of 60.7 down to 60, while the velocity passes through with its
    // fraction.
    EXPECT_EQ(60u, id);
    EXPECT_EQ(100.2f, UnitOf(session).lastVelocity);
    ASSERT_EQ(noErr, MusicDeviceMIDIEvent(session.Unit(), 0xB1, 7, 99, 12));
    EXPECT_EQ((std::array<UInt32, 4>{0xB1, 7, 99, 12}), UnitOf(session).lastMIDI);
    // A plain music device has no notes of its own.
    EXPECT_EQ(kAudio_UnimplementedError, MusicDeviceStopNote(session.Unit(), 0, 60, 0));

    // Registered before the render, since the unit sends MIDI just when it has a callback.
    ASSERT_EQ(noErr, session.RegisterMIDIOutput());
    ASSERT_EQ(noErr, session.Initialize());
    ASSERT_EQ(noErr, session.Render(4));
    ASSERT_EQ(1u, session.MIDIOutput().size());
    const auto& packets = session.MIDIOutput()[0].packets;
    ASSERT_EQ(3u, packets.size());
    for (size_t k = 0; k < 3; ++k)
    {
        // The unit wrote packet k with time stamp k and note 60 + k, so a wrong step between
        // packets would show here from the second one on.
        EXPECT_EQ(k, packets[k].timeStamp);
        EXPECT_EQ((std::vector<Byte>{0x90, Byte(60 + k), 100, 1}), packets[k].data);
    }
}

TEST_F(AUHostSessionTest, TheUnitSeesTheHostTransportOrLearnsThatACallbackIsMissing)
{
    session.GetTransport().beat = 5.0;
    session.GetTransport().tempo = 90.0;
    session.GetTransport().playing = true;
    session.GetTransport().sampleInTimeLine = 44100.0;
    // The callbacks are installed without the transport state one, so the unit must get an error
    // for it while beat and tempo still arrive.
    session.GetTransport().hasTransportState = false;
    ASSERT_EQ(noErr, session.InstallTransport());
    ASSERT_EQ(noErr, session.Initialize());
    ASSERT_EQ(noErr, session.Render(4));
    const DoublingUnit& unit = UnitOf(session);
    EXPECT_EQ(noErr, unit.beatResult);
    EXPECT_EQ(5.0, unit.beat);
    EXPECT_EQ(90.0, unit.tempo);
    EXPECT_EQ(kAudioUnitErr_CannotDoInCurrentContext, unit.transportResult);

    session.GetTransport().hasTransportState = true;
    session.GetTransport().beatAndTempoResult = -1;
    // Installed again because the set of callbacks has changed. The host's own -1 must then reach
    // the unit as it is, and must not stop the transport state from being read.
    ASSERT_EQ(noErr, session.InstallTransport());
    ASSERT_EQ(noErr, session.Render(4));
    EXPECT_EQ(-1, unit.beatResult);
    EXPECT_EQ(noErr, unit.transportResult);
    EXPECT_TRUE(unit.playing);
    EXPECT_EQ(44100.0, unit.sample);
}

TEST(AUComponentEntryTest, OpensAnswersAndClosesThroughTheComponentManagerEntry)
{
    // Compared at the end: opening and closing must leave as many live CF objects as there were
    // before.
    const long before = AUHost::LiveCFObjects();
    ComponentInstanceRecord instance;
    ComponentParameters open{0, sizeof(long), kComponentOpenSelect, 0, {reinterpret_cast<long>(&instance)}};
    // No storage is passed because no unit exists yet. Opening creates it and leaves it in the
    // instance's componentStorage, from where the later calls pass it in.
    ASSERT_EQ(noErr, DoublingUnitEntry(&open, nullptr));
    auto* unit = static_cast<DoublingUnit*>(instance.componentStorage);
    ASSERT_NE(nullptr, unit);

    ComponentParameters version{0, 0, kComponentVersionSelect, 0, {0}};
    // The entry returns the version itself as its result, so here a number other than noErr is the
    // right answer.
    EXPECT_EQ(0x80A00, DoublingUnitEntry(&version, unit));
    // The entry says it cannot render and, when asked all the same, answers with a bad selector;
    // the two replies have to agree.
    ComponentParameters canDo{0, sizeof(long), kComponentCanDoSelect, 0, {kAudioUnitRenderSelect}};
    EXPECT_EQ(0, DoublingUnitEntry(&canDo, unit));
    ComponentParameters render{0, 0, kAudioUnitRenderSelect, 0, {0}};
    EXPECT_EQ(badComponentSelector, DoublingUnitEntry(&render, unit));

    ComponentParameters close{0, sizeof(long), kComponentCloseSelect, 0, {reinterpret_cast<long>(&instance)}};
    EXPECT_EQ(noErr, DoublingUnitEntry(&close, unit));
    // Closing clears the storage, so the unit pointer must not be used after it.
    EXPECT_EQ(nullptr, instance.componentStorage);
    EXPECT_EQ(before, AUHost::LiveCFObjects());
}

TEST(AUComponentRegistryTest, FindsComponentsByDescriptionAndOpensThemThroughTheirFactory)
{
    // Its subtype differs from kDescription's, so a search for "Rgst" finds this registration
    // alone.
    const AudioComponentDescription description{kAudioUnitType_MusicEffect, FourCC("Rgst"), FourCC("Tarv"), 0, 0};
    AudioComponent component = AudioComponentRegister(&description, CFSTR("Solvimbra"), 0x80A00, &DoublingUnitFactory);
    // Zero fields match anything, so the search goes by subtype. Passing the found component back
    // continues after it, and null means there are no more.
    const AudioComponentDescription wanted{0, FourCC("Rgst"), 0, 0, 0};
    ASSERT_EQ(component, AudioComponentFindNext(nullptr, &wanted));
    EXPECT_EQ(nullptr, AudioComponentFindNext(component, &wanted));

    AudioUnit unit = nullptr;
    ASSERT_EQ(noErr, AudioComponentInstanceNew(component, &unit));
    AudioComponentDescription read{};
    ASSERT_EQ(noErr, AudioComponentGetDescription(AudioComponentInstanceGetComponent(unit), &read));
    EXPECT_EQ(FourCC("Rgst"), read.componentSubType);
    // The error planted in the component must come back from the next description call in place of
    // the data.
    component->descriptionError = kAudio_ParamError;
    EXPECT_EQ(kAudio_ParamError, AudioComponentGetDescription(AudioComponentInstanceGetComponent(unit), &read));

    CFStringRef name = nullptr;
    UInt32 size = sizeof name;
    ASSERT_EQ(noErr,
              AudioUnitGetProperty(unit, kAudioUnitProperty_ElementName, kAudioUnitScope_Input, 0, &name, &size));
    EXPECT_EQ(kCFCompareEqualTo, CFStringCompare(name, CFSTR("Input"), 0));
    // The caller receives its own reference to the name and has to release it.
    CFRelease(name);
    EXPECT_EQ(noErr, AudioComponentInstanceDispose(unit));
}
