/*
 * Runs the plug-in's Audio Unit in an in-process host session and checks the answers a host
 * depends on: channel layouts, properties, parameters, gestures, notes, MIDI output, saved state
 * and rendered samples. The fixture opens the unit but leaves it uninitialised, so tests can try
 * refusals first; Prepare then sets the channels, connects an input and initialises, which is
 * needed before a render succeeds. Tests act through the session or directly on the adapter, and
 * read the outcome from the plug-in, the session's event record or its output buffers. The sample
 * rate of 48000 Hz set by Prepare also decides how long an open gesture lasts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "framework/module/YModule.h"
#include "plugin/formats/au/YAudioPluginAUAdapter.h"
#include "sdk/au/AUHostSession.h"
#include "tests/plugin/formats/vst3/VST3TestSupport.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Identifies the unit to open; the state test expects its subtype again in the saved dictionary.
// The type "aumf" is a music effect, which takes MIDI besides audio.
const AudioComponentDescription kDescription{FourCC("aumf"), FourCC("Vbra"), FourCC("Tarv"), 0, 0};

// Opens a session on the unit for the test at hand and closes it before the VST 3 fixture
// underneath is torn down.
class AUAdapter : public VST3Test
{
protected:
    void SetUp() override
    {
        VST3Test::SetUp();
        session = std::make_unique<AUHost::Session>(&YAudioPluginAUAdapterFactory, kDescription);
        ASSERT_EQ(session->OpenResult(), noErr);
    }
    void TearDown() override
    {
        session.reset();
        VST3Test::TearDown();
    }

    // Goes from the session's component record to the plug-in instance and on to the unit it
    // holds. The downcast is unchecked and relies on the session having been opened with this
    // adapter's factory.
    YAudioPluginAUAdapter& Adapter() const
    {
        return static_cast<YAudioPluginAUAdapter&>(AUPlugInInstance::From(session->Record().plugIn).Unit());
    }

    // Stereo in and out at 48 kHz, the input fed by the session.
    void Prepare(UInt32 inputChannels = 2, UInt32 outputChannels = 2)
    {
        // The channel counts come before Initialize, which judges them as a pair. A failed
        // assertion leaves this helper only; the calling test carries on and fails at its next
        // step.
        ASSERT_EQ(session->SetChannels(kAudioUnitScope_Input, 0, inputChannels, 48000.0), noErr);
        ASSERT_EQ(session->SetChannels(kAudioUnitScope_Output, 0, outputChannels, 48000.0), noErr);
        ASSERT_EQ(session->ConnectInput(0), noErr);
        ASSERT_EQ(session->Initialize(), noErr);
    }

    // Replaces the session's input with two channels of exactly this many frames, so the count
    // should match the render that follows. The wave starts again at sample 0 on each call, and
    // left and right differ so that swapped channels would show.
    void FillInput(UInt32 frames)
    {
        auto& channels = session->InputChannels(0);
        channels.assign(2, std::vector<float>(frames));
        for (UInt32 n = 0; n < frames; ++n)
        {
            channels[0][n] = 0.5f * std::sin(0.05f * float(n));
            channels[1][n] = -0.25f * std::cos(0.031f * float(n));
        }
    }

    std::unique_ptr<AUHost::Session> session;
};

TEST_F(AUAdapter, ChannelsVersionAndFormats)
{
    const AUChannelInfo* table = nullptr;
    // The return value is the number of entries in the table, which bounds the loop below.
    ASSERT_EQ(Adapter().SupportedNumChannels(&table), 3u);
    const std::vector<std::pair<int, int>> expected{{1, 1}, {1, 2}, {2, 2}};
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(table[i].inChannels, expected[i].first) << i;
        EXPECT_EQ(table[i].outChannels, expected[i].second) << i;
    }
    EXPECT_EQ(Adapter().Version(), 0x80A00u);
    EXPECT_TRUE(Adapter().SupportsTail());

    // 16-bit integer output, and an input wider than its output, are refused.
    AudioStreamBasicDescription integer = ASBD::CreateCommonFloat32(44100.0, 2);
    // Two bytes per frame and not four, as a frame in a non-interleaved format covers one channel.
    // Setting the format succeeds; it is Initialize that refuses it.
    integer.mFormatFlags = kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsNonInterleaved;
    integer.mBitsPerChannel = 16;
    integer.mBytesPerFrame = integer.mBytesPerPacket = 2;
    ASSERT_EQ(session->SetProperty(kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, integer), noErr);
    EXPECT_EQ(session->Initialize(), kAudioUnitErr_FormatNotSupported);
    // The output is set anew before the second attempt, so that what Initialize judges is the pair
    // of two in and one out, which the table above does not offer.
    ASSERT_EQ(session->SetChannels(kAudioUnitScope_Output, 0, 1), noErr);
    ASSERT_EQ(session->SetChannels(kAudioUnitScope_Input, 0, 2), noErr);
    EXPECT_EQ(session->Initialize(), kAudioUnitErr_FormatNotSupported);
}

TEST_F(AUAdapter, RenderNeedsInitialisationAndAnInput)
{
    // The same error stands for two situations: here the unit is not initialised, and below it is
    // initialised but has no input source.
    EXPECT_EQ(session->Render(64), kAudioUnitErr_NoConnection);
    ASSERT_EQ(session->SetChannels(kAudioUnitScope_Input, 0, 2), noErr);
    ASSERT_EQ(session->SetChannels(kAudioUnitScope_Output, 0, 2), noErr);
    ASSERT_EQ(session->Initialize(), noErr);
    EXPECT_EQ(session->Render(64), kAudioUnitErr_NoConnection); // no input source
    // The input may be connected after initialisation; the next render succeeds without another
    // Initialize.
    ASSERT_EQ(session->ConnectInput(0), noErr);
    FillInput(64);
    EXPECT_EQ(session->Render(64), noErr);
    // The input is not silent, so the unit must not mark its output as silence.
    EXPECT_EQ(session->LastRenderFlags() & kAudioUnitRenderAction_OutputIsSilence, 0u);
}

TEST_F(AUAdapter, HostNames)
{
    struct Case
    {
        const char* identifier;
        UInt32 version;
        const char* name;
    };
    // Known hosts get a short name whatever the case of their identifier, and an unknown
    // identifier is passed on as it stands. The major version sits in the top byte: 10 << 24 adds
    // " 10", while a version of 0 adds no number.
    for (const Case& c :
         {Case{"COM.APPLE.LOGIC.PRO", 10u << 24, "Logic 10"}, Case{"com.presonus.auhost", 0, "Studio One"},
          Case{"org.example.host", 0, "org.example.host"}, Case{"com.apple.audio.aulab", 2u << 24, "AULab 2"}})
    {
        CFStringRef name = CFStringCreateWithCString(nullptr, c.identifier, kCFStringEncodingUTF8);
        const AUHostVersionIdentifier identifier{name, c.version};
        EXPECT_EQ(session->SetProperty(kAudioUnitProperty_AUHostIdentifier, kAudioUnitScope_Global, 0, identifier),
                  noErr);
        // Released before the plug-in's host name is read, so the name compared below must not
        // depend on this string.
        CFRelease(name);
        EXPECT_EQ(Adapter().GetPlugin()->GetHostName().AsPlainCHARBuffer(true).Data(), std::string(c.name))
            << c.identifier;
    }
}

TEST_F(AUAdapter, ParametersAndTheirInfo)
{
    YTarovineStudiosAudioEffectPlugin& plugin = *Adapter().GetPlugin();
    const int32_t count = plugin.GetParameterCount();
    ASSERT_GT(count, 0);
    UInt32 listed = 0;
    // With a null list the call reports just the number of parameters.
    ASSERT_EQ(Adapter().GetParameterList(kAudioUnitScope_Global, nullptr, listed), noErr);
    EXPECT_EQ(listed, UInt32(count));

    AudioUnitParameterInfo info{};
    // IDs run from 0 to count - 1, so the count is the first invalid one. A valid ID in a scope
    // other than the global one is refused with the same error.
    EXPECT_EQ(Adapter().GetParameterInfo(kAudioUnitScope_Global, UInt32(count), info), kAudioUnitErr_InvalidParameter);
    EXPECT_EQ(Adapter().GetParameterInfo(kAudioUnitScope_Input, 0, info), kAudioUnitErr_InvalidParameter);
    for (int32_t i = 0; i < count; ++i)
    {
        ASSERT_EQ(Adapter().GetParameterInfo(kAudioUnitScope_Global, UInt32(i), info), noErr);
        EXPECT_EQ(info.flags, 0xE8200010u);
        EXPECT_EQ(info.minValue, 0.0f);
        EXPECT_EQ(info.maxValue, 1.0f);
        // Every parameter, booleans included, keeps the plug-in's own default.
        EXPECT_EQ(info.defaultValue, float(plugin.GetParameterDefaultValue(i))) << i;
        EXPECT_EQ(info.unit, plugin.GetParameterType(i) == 4 ? UInt32(kAudioUnitParameterUnit_Boolean)
                                                             : UInt32(kAudioUnitParameterUnit_CustomUnit));
        const std::string id = plugin.GetParameterID(i).AsPlainCHARBuffer(true).Data();
        // The name field is a fixed array of 52 characters, so a longer ID is cut after 51 to
        // leave room for the closing zero.
        EXPECT_EQ(std::string(info.name), id.substr(0, sizeof info.name - 1));
        // The caller owns both strings of the filled info and releases them before the next pass
        // overwrites the pointers.
        CFRelease(info.cfNameString);
        CFRelease(info.unitName);
    }

    AudioUnitParameterValue value = 0;
    EXPECT_EQ(AudioUnitSetParameter(session->Unit(), UInt32(count), kAudioUnitScope_Global, 0, 0.5f, 0),
              kAudioUnitErr_InvalidParameter);
    EXPECT_EQ(AudioUnitGetParameter(session->Unit(), 0, kAudioUnitScope_Output, 0, &value),
              kAudioUnitErr_InvalidParameter);
    EXPECT_EQ(AudioUnitGetParameter(session->Unit(), 0, kAudioUnitScope_Global, 0, &value), noErr);
    // The host sees 32-bit values, so the plug-in's double is narrowed before the exact
    // comparison.
    EXPECT_EQ(value, float(plugin.GetParameter(0)));
}

// Sending every value ends the gestures still open, after the values, with
// the suspension counter held meanwhile and given back.
TEST_F(AUAdapter, SendingEverythingEndsTheOpenGestures)
{
    YTarovineStudiosAudioEffectPlugin& plugin = *Adapter().GetPlugin();
    const int32_t count = plugin.GetParameterCount();
    // A reference to the session's own record, so clearing it below forgets what the unit has sent
    // so far.
    std::vector<AudioUnitEvent>& events = session->Record().events;
    // Lists the parameter IDs of the events of one type in the order they were sent. It reads the
    // parameter member of the event's argument, so it suits parameter events only.
    const auto kinds = [&](AudioUnitEventType type)
    {
        std::vector<AudioUnitParameterID> ids;
        for (const AudioUnitEvent& event : events)
            if (event.mEventType == type)
                ids.push_back(event.mArgument.mParameter.mParameterID);
        return ids;
    };
    events.clear();
    // The second change of parameter 2 falls into the gesture already open, so three changes begin
    // just two gestures.
    Adapter().SendAutomation(2, 0.25);
    Adapter().SendAutomation(2, 0.5);
    Adapter().SendAutomation(5, 0.5);
    EXPECT_EQ(kinds(kAudioUnitEvent_BeginParameterChangeGesture), (std::vector<AudioUnitParameterID>{2, 5}));

    events.clear();
    Adapter().SendAllAutomation();
    // One value for each parameter plus the two gesture ends. The loop finds the values in the
    // first count places, which leaves the ends to follow them.
    ASSERT_EQ(events.size(), size_t(count) + 2);
    for (int32_t i = 0; i < count; ++i)
    {
        EXPECT_EQ(events[size_t(i)].mEventType, kAudioUnitEvent_ParameterValueChange);
        EXPECT_EQ(events[size_t(i)].mArgument.mParameter.mParameterID, AudioUnitParameterID(i));
    }
    EXPECT_EQ(kinds(kAudioUnitEvent_EndParameterChangeGesture), (std::vector<AudioUnitParameterID>{2, 5}));
    // Zero means that each hold on the suspension counter has been given back.
    EXPECT_EQ(plugin.GetAutomationSuspension(), 0);

    // Nothing is left to end a second of audio later.
    Prepare();
    events.clear();
    // 50 blocks of 1024 are 51200 samples, a little more than the 48000 that make a second at the
    // rate Prepare sets. A gesture still open would end within them.
    for (int block = 0; block < 50; ++block)
    {
        FillInput(1024);
        ASSERT_EQ(session->Render(1024), noErr);
    }
    EXPECT_TRUE(kinds(kAudioUnitEvent_EndParameterChangeGesture).empty());

    // A gesture a second of audio ended is over: the next change begins
    // another, which ends in its turn.
    for (int round = 1; round <= 2; ++round)
    {
        Adapter().SendAutomation(2, 0.25 * round);
        for (int block = 0; block < 50; ++block)
        {
            FillInput(1024);
            ASSERT_EQ(session->Render(1024), noErr);
        }
        // The record is not cleared between rounds, so round 1 expects {2} and round 2 expects {2,
        // 2}. The parentheses matter: they ask for round copies of the number 2, where braces
        // would list two numbers.
        const std::vector<AudioUnitParameterID> twos(size_t(round), 2);
        EXPECT_EQ(kinds(kAudioUnitEvent_BeginParameterChangeGesture), twos) << round;
        EXPECT_EQ(kinds(kAudioUnitEvent_EndParameterChangeGesture), twos) << round;
    }
}

TEST_F(AUAdapter, BypassInPlaceAndTail)
{
    const UInt32 on = 1;
    const UInt16 tooSmall = 1;
    // The value itself would do, but two bytes are too few for this 32-bit property, so the size
    // alone gets it refused.
    EXPECT_EQ(session->SetProperty(kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0, tooSmall),
              kAudioUnitErr_InvalidPropertyValue);
    EXPECT_EQ(session->SetProperty(kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0, on), noErr);
    UInt32 read = 0;
    EXPECT_EQ(session->GetProperty(kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0, read), noErr);
    EXPECT_EQ(read, 1u);
    // The property and the plug-in share one bypass state: what the host sets is seen in both.
    EXPECT_TRUE(Adapter().GetPlugin()->IsBypassed());
    EXPECT_EQ(session->SetProperty(kAudioUnitProperty_InPlaceProcessing, kAudioUnitScope_Global, 0, on), noErr);
    EXPECT_EQ(session->GetProperty(kAudioUnitProperty_InPlaceProcessing, kAudioUnitScope_Global, 0, read), noErr);
    EXPECT_EQ(read, 1u);

    // Bypassed and in place: the host's buffers pass untouched.
    Prepare();
    FillInput(32);
    EXPECT_EQ(session->Render(32), noErr);
    EXPECT_EQ(session->Output()[0],
              std::vector<float>(session->InputChannels(0)[0].begin(), session->InputChannels(0)[0].begin() + 32));

    // The plug-in counts its tail in samples and the Audio Unit in seconds, so the count is
    // divided by the host's rate: 24000 samples at 48000 Hz would be 0.5. A negative count has no
    // such length and becomes the fixed 1e10.
    const int32_t tail = Adapter().GetPlugin()->GetTailSamples();
    if (tail < 0)
    {
        EXPECT_EQ(Adapter().GetTailTime(), 1e10);
    }
    else
        EXPECT_DOUBLE_EQ(Adapter().GetTailTime(), tail / Adapter().GetPlugin()->GetHostSampleRate());
}

TEST_F(AUAdapter, NotesAndMIDIQueue)
{
    NoteInstanceID id = 0;
    MusicDeviceNoteParams params{};
    // The two arguments are pitch and velocity.
    params.argCount = 2;
    params.mPitch = 60.7f;
    params.mVelocity = 100.2f;
    EXPECT_EQ(MusicDeviceStartNote(session->Unit(), 0, 0, &id, 5, &params), noErr);
    // The note's ID is its pitch, cut to a whole number and not rounded: 60.7 gives 60. The
    // velocity of 100.2 becomes 100 in the same way.
    EXPECT_EQ(id, 60u);
    // 300 does not fit a MIDI data byte; it arrives as 44, which is 300 - 256.
    EXPECT_EQ(MusicDeviceStopNote(session->Unit(), 0, 300, 7), noErr);
    EXPECT_EQ(MusicDeviceMIDIEvent(session->Unit(), 0xB3, 7, 99, 9), noErr);
    const auto pending = Adapter().PendingMIDIInput();
    ASSERT_EQ(pending.size(), 3u);
    // The columns are sample offset, status and the three further bytes. A note stopped through
    // the API becomes a note-off with velocity 0, while the raw event 0xB3 keeps its status with
    // the channel in it.
    const uint8_t expected[3][5] = {{5, 0x90, 60, 100, 0}, {7, 0x80, 44, 0, 0}, {9, 0xB3, 7, 99, 0}};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(pending[i].first, expected[i][0]);
        EXPECT_EQ(pending[i].second.status, expected[i][1]);
        EXPECT_EQ(pending[i].second.data1, expected[i][2]);
        EXPECT_EQ(pending[i].second.data2, expected[i][3]);
        EXPECT_EQ(pending[i].second.extra, expected[i][4]);
    }
    // A render delivers them all.
    Prepare();
    FillInput(16);
    EXPECT_EQ(session->Render(16), noErr);
    EXPECT_TRUE(Adapter().PendingMIDIInput().empty());
}

TEST_F(AUAdapter, MIDIOutputReachesTheCallbackAsOnePacketList)
{
    ASSERT_EQ(session->RegisterMIDIOutput(), noErr);
    Prepare();
    FillInput(32);
    // Queued ahead of the render, with offsets of 1, 2 and 3 samples into the block.
    Adapter().GenerateMIDIEvent(1, {0x90, 60, 100, 0});
    Adapter().GenerateMIDIEvent(2, {0x80, 60, 0, 0});
    Adapter().GenerateMIDIEvent(3, {0xB0, 1, 2, 0});
    ASSERT_EQ(session->Render(32), noErr);
    // The three events of one block arrive in a single callback, not in three.
    ASSERT_EQ(session->MIDIOutput().size(), 1u);
    const auto& packets = session->MIDIOutput()[0].packets;
    ASSERT_EQ(packets.size(), 3u);
    // The packet's time stamp is the event's offset within the block, and its data are the four
    // stored bytes, the last one included.
    EXPECT_EQ(packets[1].timeStamp, 2u);
    EXPECT_EQ(packets[2].data, (std::vector<Byte>{0xB0, 1, 2, 0}));
    ASSERT_EQ(session->Render(32), noErr);
    // The count stays at one: the first render emptied the queue, and a block without events makes
    // no callback.
    EXPECT_EQ(session->MIDIOutput().size(), 1u);
}

TEST_F(AUAdapter, StateRoundTripsAndABadRestoreChangesNothing)
{
    CFPropertyListRef saved = nullptr;
    // The dictionary belongs to the caller from here on; it is kept for the restore at the end and
    // released after it.
    ASSERT_EQ(session->GetProperty(kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, saved), noErr);
    ASSERT_TRUE(saved);
    auto dictionary = static_cast<CFDictionaryRef>(saved);
    SInt32 version = 0;
    CFNumberGetValue(static_cast<CFNumberRef>(CFDictionaryGetValue(dictionary, CFSTR("version"))), kCFNumberSInt32Type,
                     &version);
    // 526848 is 0x80A00, the same number that Version() is expected to return.
    EXPECT_EQ(version, 526848);
    SInt32 subtype = 0;
    CFNumberGetValue(static_cast<CFNumberRef>(CFDictionaryGetValue(dictionary, CFSTR("subtype"))), kCFNumberSInt32Type,
                     &subtype);
    // The code is stored as a signed number, so it is cast back before it is compared with the
    // unsigned subtype.
    EXPECT_EQ(UInt32(subtype), kDescription.componentSubType);

    // Copies the bytes out of the dictionary. The data object is only borrowed from it, so a
    // pointer into it would not outlast the state's release.
    auto chunkOf = [](CFPropertyListRef state)
    {
        auto data = static_cast<CFDataRef>(CFDictionaryGetValue(static_cast<CFDictionaryRef>(state), CFSTR("data")));
        const UInt8* bytes = CFDataGetBytePtr(data);
        return std::vector<UInt8>(bytes, bytes + CFDataGetLength(data));
    };
    // Takes a fresh snapshot of the state and releases the dictionary once its bytes are copied.
    auto current = [this, &chunkOf]
    {
        CFPropertyListRef state = nullptr;
        EXPECT_EQ(session->GetProperty(kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, state), noErr);
        std::vector<UInt8> bytes = chunkOf(state);
        CFRelease(state);
        return bytes;
    };
    const std::vector<UInt8> original = chunkOf(saved);
    ASSERT_FALSE(original.empty());
    EXPECT_EQ(original[0], 0x78);
    // The state just before the two refused restores, which must leave it as it is.
    const std::vector<UInt8> changed = current();

    // Without "data", or with data that is no chunk: refused, nothing changes.
    CFMutableDictionaryRef broken =
        CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    // The dictionary carries a name from the start. If a refused restore had applied part of it,
    // "Other" would show up as the preset name below.
    CFDictionarySetValue(broken, CFSTR("name"), CFSTR("Other"));
    EXPECT_EQ(session->SetProperty(kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0,
                                   static_cast<CFPropertyListRef>(broken)),
              kAudioUnitErr_InvalidPropertyValue);
    const UInt8 junk[] = {1, 2, 3, 4};
    CFDataRef junkData = CFDataCreate(nullptr, junk, sizeof junk);
    CFDictionarySetValue(broken, CFSTR("data"), junkData);
    // The dictionary was created with the retaining callbacks and keeps its own reference, so this
    // one can go at once.
    CFRelease(junkData);
    EXPECT_EQ(session->SetProperty(kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0,
                                   static_cast<CFPropertyListRef>(broken)),
              kAudioUnitErr_InvalidPropertyValue);
    CFRelease(broken);
    EXPECT_EQ(current(), changed);
    // The check for valid data has to come before the name is taken over; the preset therefore
    // still has its earlier name.
    EXPECT_EQ(Adapter().GetPresetName().AsPlainCHARBuffer(true).Data(), std::string("Default"));

    EXPECT_EQ(session->SetProperty(kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, saved), noErr);
    // Restoring and saving again gives the same bytes, not merely equal settings.
    EXPECT_EQ(current(), original);
    CFRelease(saved);
}

// The same settings and input through the Audio Unit and through VST 3 give
// the same samples.
TEST_F(AUAdapter, RendersLikeVST3)
{
    constexpr UInt32 kFrames = 256;
    AdapterPtr vst3 = MakeAdapter();
    ASSERT_TRUE(vst3);

    const int32_t count = Adapter().GetPlugin()->GetParameterCount();
    ASSERT_GT(count, 1);
    // The stereo width and its neighbour away from their defaults.
    for (int32_t i = 0; i < std::min(count, 3); ++i)
    {
        // Type 4 parameters are the ones listed with a boolean unit above; they stay at their
        // defaults in both plug-ins.
        if (Adapter().GetPlugin()->GetParameterType(i) == 4)
            continue;
        // Picks a value clearly off the default, so that a setting ignored by one format would be
        // heard as a difference: a default of 0 becomes 0.8, a default of 1 becomes 0.2.
        const double value = Adapter().GetPlugin()->GetParameterDefaultValue(i) > 0.5 ? 0.2 : 0.8;
        Adapter().GetPlugin()->SetParameter(i, true, value);
        vst3->GetPlugin().SetParameter(i, true, value);
    }
    // Both prepare processing with the settings in place.
    ProcessSetup setup{kRealtime, kSample32, int32(kFrames), 48000.0};
    // The rate and block size match those of the session, as Prepare sets 48000 Hz and the blocks
    // below have kFrames samples.
    ASSERT_EQ(vst3->setupProcessing(setup), kResultOk);
    ASSERT_EQ(vst3->setActive(1), kResultOk);
    Prepare();
    for (int block = 0; block < 4; ++block)
    {
        FillInput(kFrames);
        vst3fakes::Block vblock{int32(kFrames)};
        vblock.left = session->InputChannels(0)[0];
        vblock.right = session->InputChannels(0)[1];
        // Assigning the vectors may move their storage, so the raw pointers the VST 3 side reads
        // through are taken again.
        vblock.inputs[0] = vblock.left.data();
        vblock.inputs[1] = vblock.right.data();
        ASSERT_EQ(vst3->process(vblock.data), kResultOk);
        ASSERT_EQ(session->Render(kFrames), noErr);
        // Compared without a tolerance, in each of the four blocks, so state carried from one
        // block to the next has to agree as well.
        EXPECT_EQ(session->Output()[0], vblock.outLeft) << block;
        EXPECT_EQ(session->Output()[1], vblock.outRight) << block;
    }
}
} // namespace

// The view property names the library holding the view factory and the
// factory's class; the host releases both.
TEST_F(AUAdapter, TheViewPropertyNamesTheLibraryAndTheViewClass)
{
    // Both variables start with the opposite of a plausible answer, so the checks pass only if the
    // call has written them.
    UInt32 size = 0;
    Boolean writable = true;
    ASSERT_EQ(AudioUnitGetPropertyInfo(session->Unit(), kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0, &size,
                                       &writable),
              noErr);
    // Two pointers of 8 bytes: the library's location and a single class name.
    EXPECT_EQ(size, 16u);
    EXPECT_FALSE(writable);
    AudioUnitCocoaViewInfo info{};
    ASSERT_EQ(session->GetProperty(kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0, info), noErr);
    ASSERT_TRUE(info.mCocoaAUViewBundleLocation && info.mCocoaAUViewClass[0]);
    char text[4096] = {};
    ASSERT_TRUE(CFStringGetCString(info.mCocoaAUViewClass[0], text, sizeof text, kCFStringEncodingUTF8));
    EXPECT_STREQ(text, "SolvimbraCocoaView");
    // The path string is a copy that belongs to the caller, so it is released below together with
    // the two objects from the property.
    CFStringRef path = CFURLCopyFileSystemPath(info.mCocoaAUViewBundleLocation, kCFURLPOSIXPathStyle);
    ASSERT_TRUE(CFStringGetCString(path, text, sizeof text, kCFStringEncodingUTF8));
    // The location must be the very library this code runs in, as the host loads the view class
    // from there.
    EXPECT_EQ(YString::FromUTF8Text(text), YModule::EnsureInstance()->GetPath());
    CFRelease(path);
    CFRelease(info.mCocoaAUViewBundleLocation);
    CFRelease(info.mCocoaAUViewClass[0]);
}
