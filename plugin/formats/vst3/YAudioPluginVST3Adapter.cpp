/*
 * Shows one plug-in to a VST 3 host as a single object that is component, audio processor, MIDI
 * mapping and edit controller at once. Create counts and builds it, and initialize ties the
 * plug-in to the host and makes the buses and parameters, which the later calls rely on. The
 * set-up calls then hand over the host's block size, rate and activation, and state travels as one
 * chunk through a stream. The two speaker arrangements are the shared ground of the bus code:
 * setBusArrangements changes them and BuildAudioBuses turns them into buses.
 */
#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "framework/core/YException.h"
#include "framework/platform/LockGuard.h"
#include "plugin/formats/shared/YHostStateChunk.h"
#include "plugin/formats/shared/YPluginCreation.h"
#include "sdk/vst3/IHostApplication.h"
#include "sdk/vst3/Vst3Strings.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// The widest of several buses decides: mono and stereo together give 2, and no buses give 0.
int32 LargestChannelCount(const SpeakerArrangement* arrangements, int32 count) noexcept
{
    int32 largest = 0;
    for (int32 i = 0; i < count; ++i)
        largest = std::max(largest, SpeakerArr::getChannelCount(arrangements[i]));
    return largest;
}

// The state a host hands over, read 1024 bytes at a time; false when it is
// larger than any chunk the plug-in writes.
bool ReadWholeStream(IBStream& stream, std::vector<uint8_t>& bytes)
{
    // The buffer grows by one piece before each read and is cut back to what came. A state of 2500
    // bytes leaves it at 1024, 2048 and 2500, and the next read, bringing nothing, ends the loop.
    // The size is tested before each read, so a state is accepted only while it is within
    // kMaxSize.
    constexpr int32 kPiece = 1024;
    for (;;)
    {
        const size_t size = bytes.size();
        if (size > YHostStateChunk::kMaxSize)
            return false;
        bytes.resize(size + kPiece);
        int32 read = 0;
        stream.read(bytes.data() + size, kPiece, &read);
        // The stream's count is held to 0 to 1024, so a wrong one can't make the buffer claim
        // bytes beyond the piece just offered. The end is told by this count, not by the result of
        // read.
        read = std::min(read, kPiece);
        bytes.resize(size + size_t(std::max(read, 0)));
        if (read <= 0)
            return true;
    }
}
} // namespace

YAudioPluginVST3Adapter* YAudioPluginVST3Adapter::Create(YPluginInterfaceFunction interfaceFunction) noexcept
{
    // The instance is counted before the plug-in exists. If creation fails the count is given back
    // below; once an adapter exists, its destructor does that instead, so each Add has one Remove.
    if (!YAdapterInstances::Add())
        return nullptr;
    YAudioPluginVST3Adapter* adapter = YGuarded("VST3 Plugin main", static_cast<YAudioPluginVST3Adapter*>(nullptr),
                                                [interfaceFunction]
                                                {
                                                    auto plugin = CreatePluginInstance(interfaceFunction);
                                                    return new YAudioPluginVST3Adapter(std::move(plugin));
                                                });
    if (!adapter)
        YAdapterInstances::Remove();
    return adapter;
}

YAudioPluginVST3Adapter::YAudioPluginVST3Adapter(std::unique_ptr<YTarovineStudiosAudioEffectPlugin> plugin)
    : plugin_(std::move(plugin))
{
}

YAudioPluginVST3Adapter::~YAudioPluginVST3Adapter()
{
    YGuardedVoid("YAudioPluginVST3Adapter::~YAudioPluginVST3Adapter",
                 [this]
                 {
                     // The plug-in lets go of the adapter before it is destroyed, so its own
                     // teardown can't call back into an object that is half gone.
                     plugin_->SetPluginAdapter(nullptr);
                     plugin_.reset();
                 });
    // Last, and outside the guard: the plug-in must be gone before its instance stops counting,
    // and the count must drop even if the teardown failed.
    YAdapterInstances::Remove();
}

tresult YAudioPluginVST3Adapter::queryInterface(const TUID iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    *obj = nullptr;
    // One object has no peer to talk to.
    if (IConnectionPoint::iid.Matches(iid))
        return kNoInterface;
    // The interfaces added here are tried first, and the first match ends the search. Whatever
    // else is asked for, the controller's own interfaces included, is left to the base.
    if (QueryInterfaceAs<IComponent>(iid, this, obj) || QueryInterfaceAs<IAudioProcessor>(iid, this, obj) ||
        QueryInterfaceAs<IMidiMapping>(iid, this, obj))
        return kResultOk;
    return EditControllerEx1::queryInterface(iid, obj);
}

tresult YAudioPluginVST3Adapter::initialize(FUnknown* context)
{
    // The base tells a first call from a repeated one. A repeated call returns before anything
    // below, so the buses and parameters in use are not built a second time.
    const tresult result = EditControllerEx1::initialize(context);
    if (result == kResultFalse)
        return kResultOk; // initialised already
    if (result != kResultOk)
        return result;
    return YGuarded(
        "YAudioPluginVST3Adapter::initialize", kResultOk,
        [this, context]
        {
            IHostApplication* host = nullptr;
            if (context &&
                context->queryInterface(IHostApplication::iid, reinterpret_cast<void**>(&host)) == kResultOk && host)
            {
                // The length is sought within the array's 128 units, so a name that fills it
                // without a terminator is still bounded.
                String128 name{};
                if (host->getName(name) == kResultOk)
                    plugin_->SetHostName(YString::FromWide(name, Utf16Length(name, 128)));
                // queryInterface handed out a reference of its own; the name is copied by now, so
                // the host object is not kept.
                host->release();
            }
            plugin_->SetPluginFormatName("VST3");
            plugin_->SetPluginAdapter(this);
            plugin_->SetNotificationSink(this);
            activationRunning_.store(false);
            transport_ = {};
            inputArrangement_ = SpeakerArr::kStereo;
            outputArrangement_ = SpeakerArr::kStereo;
            plugin_->SetChannelCounts(2, 2);
            BuildAudioBuses();
            BuildEventBuses();
            BuildParameters();
            // Room for one gesture per parameter is made here, once the parameters are built; a
            // negative count is taken as none.
            gestures_.Reserve(size_t(std::max(plugin_->GetParameterCount(), 0)));
            // A starting rate, so that the plug-in is ready before setupProcessing brings the
            // host's own.
            plugin_->SetSampleRate(44100.0);
            plugin_->InitProcessing();
            return kResultOk;
        });
}

tresult YAudioPluginVST3Adapter::terminate()
{
    // The host's handler is dropped before the parameters and the base go, so no edit is sent to
    // it during the teardown. The plug-in itself lives on until the destructor.
    handler_.store(nullptr, std::memory_order_release);
    pluginParameters_.Clear();
    return EditControllerEx1::terminate();
}

// --- Buses -----------------------------------------------------------------------------

BusList* YAudioPluginVST3Adapter::ListOf(MediaType type, BusDirection dir) noexcept
{
    // Null for a media type or direction that is neither of the known two; the callers turn that
    // into no buses or kResultFalse.
    if (type == kAudio)
        return dir == kInput ? &audioInputs_ : dir == kOutput ? &audioOutputs_ : nullptr;
    if (type == kEvent)
        return dir == kInput ? &eventInputs_ : dir == kOutput ? &eventOutputs_ : nullptr;
    return nullptr;
}

void YAudioPluginVST3Adapter::BuildAudioBuses()
{
    // The lists are emptied and filled anew, so a Bus pointer taken earlier is dead after this
    // call. Every bus of a direction gets that direction's one arrangement. The side-chain is the
    // only bus that starts inactive, and an input count other than 1 or 2 gives no input bus.
    audioInputs_.clear();
    audioOutputs_.clear();
    const int32 inputBuses = plugin_->GetInputBusCount();
    const int32 outputBuses = plugin_->GetOutputBusCount();
    if (inputBuses == 1 || inputBuses == 2)
        audioInputs_.add(std::make_unique<AudioBus>(u"Stereo In", kMain, BusInfo::kDefaultActive, inputArrangement_));
    if (inputBuses == 2)
        audioInputs_.add(std::make_unique<AudioBus>(u"Sidechain", kAux, 0, inputArrangement_));
    if (outputBuses == 1)
        audioOutputs_.add(
            std::make_unique<AudioBus>(u"Stereo Out", kMain, BusInfo::kDefaultActive, outputArrangement_));
    else
        for (int32 b = 1; b <= outputBuses; ++b)
        {
            // Several outputs are numbered from 1: three give Stereo Out 1 to Stereo Out 3. The
            // name is plain ASCII, so widening it character by character gives correct UTF-16.
            const std::string name = "Stereo Out " + std::to_string(b);
            audioOutputs_.add(std::make_unique<AudioBus>(std::u16string(name.begin(), name.end()), kMain,
                                                         BusInfo::kDefaultActive, outputArrangement_));
        }
}

void YAudioPluginVST3Adapter::BuildEventBuses()
{
    // Both lists are cleared, but only the input may be filled: the host is shown no event output.
    eventInputs_.clear();
    eventOutputs_.clear();
    if (plugin_->AcceptsMIDIInput())
        eventInputs_.add(std::make_unique<EventBus>(u"Midi In", kMain, BusInfo::kDefaultActive, YVST3::kMIDIChannels));
}

int32 YAudioPluginVST3Adapter::getBusCount(MediaType type, BusDirection dir)
{
    const BusList* list = ListOf(type, dir);
    return list ? list->size() : 0;
}

tresult YAudioPluginVST3Adapter::getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus)
{
    const BusList* list = ListOf(type, dir);
    return list && list->getBusInfo(index, bus) ? kResultOk : kResultFalse;
}

tresult YAudioPluginVST3Adapter::activateBus(MediaType type, BusDirection dir, int32 index, TBool state)
{
    const BusList* list = ListOf(type, dir);
    Bus* bus = list ? list->at(index) : nullptr;
    if (!bus)
        return kResultFalse;
    bus->setActive(state != 0);
    return kResultOk;
}

tresult YAudioPluginVST3Adapter::getControllerClassId(TUID)
{
    // Component and controller are the same object, so there is no separate controller class to
    // name; the host finds the controller by asking this object for the interface.
    return kNotImplemented;
}

tresult YAudioPluginVST3Adapter::setIoMode(IoMode)
{
    return kNotImplemented;
}

tresult YAudioPluginVST3Adapter::getRoutingInfo(RoutingInfo&, RoutingInfo&)
{
    return kNotImplemented;
}

tresult YAudioPluginVST3Adapter::setProcessing(TBool state)
{
    // Processing stops (perhaps on the audio thread): every open gesture
    // ends, the host hearing it on its UI thread.
    if (!state)
        gestures_.EndAllIntoNotifications(*plugin_);
    return kNotImplemented;
}

tresult YAudioPluginVST3Adapter::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                    SpeakerArrangement* outputs, int32 numOuts)
{
    return YGuarded("YAudioPluginVST3Adapter::setBusArrangements", kResultFalse,
                    [&]
                    {
                        // A null array is accepted only with a count of 0, which means that side
                        // keeps its present arrangement.
                        if (numIns < 0 || numOuts < 0 || (numIns > 0 && !inputs) || (numOuts > 0 && !outputs))
                            return kResultFalse;
                        // Each side is judged by its widest bus. With 2 channels per bus, mono and
                        // stereo pass, while a 5.1 bus counts 6 and the whole request is refused
                        // before anything is changed.
                        const int32 perBus = plugin_->GetChannelsPerBus();
                        const int32 inputChannels = numIns > 0 ? LargestChannelCount(inputs, numIns)
                                                               : SpeakerArr::getChannelCount(inputArrangement_);
                        const int32 outputChannels = numOuts > 0 ? LargestChannelCount(outputs, numOuts)
                                                                 : SpeakerArr::getChannelCount(outputArrangement_);
                        // More channels than a bus has: refused, the buses stay as they are.
                        if (perBus < inputChannels || perBus < outputChannels)
                            return kResultFalse;
                        const SpeakerArrangement input = numIns > 0 ? inputs[0] : inputArrangement_;
                        const SpeakerArrangement output = numOuts > 0 ? outputs[0] : outputArrangement_;
                        // An unchanged pair returns early, which keeps the bus objects and
                        // whatever activateBus set on them.
                        if (input == inputArrangement_ && output == outputArrangement_)
                            return kResultOk;
                        inputArrangement_ = input;
                        outputArrangement_ = output;
                        BuildAudioBuses();
                        plugin_->SetChannelCounts(inputChannels, outputChannels);
                        return kResultOk;
                    });
}

tresult YAudioPluginVST3Adapter::getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr)
{
    const BusList* list = ListOf(kAudio, dir);
    // The cast holds because BuildAudioBuses puts nothing but AudioBus objects in the audio lists.
    const auto* bus = list ? static_cast<const AudioBus*>(list->at(index)) : nullptr;
    if (!bus)
        return kResultFalse;
    arr = bus->getArrangement();
    return kResultOk;
}

// --- Set-up ----------------------------------------------------------------------------

tresult YAudioPluginVST3Adapter::canProcessSampleSize(int32 symbolicSampleSize)
{
    // Only 32-bit samples are taken; setupProcessing asks here too, so the two answers can't
    // differ.
    return symbolicSampleSize == kSample32 ? kResultOk : kResultFalse;
}

uint32 YAudioPluginVST3Adapter::getLatencySamples()
{
    return YGuarded("YAudioPluginVST3Adapter::getLatencySamples", uint32(0),
                    [this]
                    {
                        // The plug-in's own figure is remembered as it came; only the answer to
                        // the host is raised to 0.
                        lastLatency_ = plugin_->GetLatencySamples();
                        return uint32(std::max(lastLatency_, 0));
                    });
}

uint32 YAudioPluginVST3Adapter::getTailSamples()
{
    return YGuarded("YAudioPluginVST3Adapter::getTailSamples", kInfiniteTail,
                    [this]
                    {
                        // A negative tail means an endless one. A failure is answered the same
                        // way, so the host doesn't cut a tail short for want of a number.
                        lastTail_ = plugin_->GetTailSamples();
                        return lastTail_ < 0 ? kInfiniteTail : uint32(lastTail_);
                    });
}

tresult YAudioPluginVST3Adapter::setupProcessing(ProcessSetup& setup)
{
    if (canProcessSampleSize(setup.symbolicSampleSize) != kResultOk)
        return kResultFalse;
    return YGuarded("YAudioPluginVST3Adapter::setupProcessing", kResultOk,
                    [this, &setup]
                    {
                        // The host's set-up is kept even when its rate is unusable. Then the
                        // plug-in stays at its former rate and block size, and the host still gets
                        // kResultOk.
                        setup_ = setup;
                        processMode_ = setup.processMode;
                        // The comparison already turns away NaN, and isfinite turns away infinity.
                        if (setup.sampleRate > 100.0 && std::isfinite(setup.sampleRate))
                        {
                            // Buffers are sized for the longest block before it comes.
                            if (setup.maxSamplesPerBlock > 0)
                                plugin_->SetMaximumBlockSize(setup.maxSamplesPerBlock);
                            // Rounded to a whole rate, 44099.6 becoming 44100. InitProcessing
                            // comes after both the block size and the rate, since it prepares the
                            // plug-in for them.
                            plugin_->SetSampleRate(std::floor(setup.sampleRate + 0.5));
                            plugin_->InitProcessing();
                        }
                        return kResultOk;
                    });
}

tresult YAudioPluginVST3Adapter::setActive(TBool state)
{
    // The flag is up while the plug-in prepares itself. The guard keeps a failure inside, so it
    // comes down again either way.
    activationRunning_.store(true);
    if (state)
        YGuardedVoid("YAudioPluginVST3Adapter::setActive", [this] { plugin_->InitProcessing(); });
    activationRunning_.store(false);
    // The running position starts again from 0 at every activation and deactivation.
    transport_.runningQuarterNotes = 0.0;
    if (!state)
    {
        // Pending notifications go out first, among them the gesture ends that setProcessing
        // queued; gestures still open are then ended directly.
        if (plugin_->HasNotifications())
            YGuardedVoid("YAudioPluginVST3Adapter::setActive", [this] { plugin_->DeliverNotifications(); });
        EndAllAutomationGestures();
    }
    return kResultOk;
}

// --- State -----------------------------------------------------------------------------

tresult YAudioPluginVST3Adapter::getState(IBStream* state)
{
    if (!state)
        return kInvalidArgument;
    return YGuarded("YAudioPluginVST3Adapter::getState", kResultFalse,
                    [this, state]
                    {
                        std::vector<uint8_t> chunk = YHostStateChunk::Produce(*plugin_, stateWriter_);
                        // The stream takes a signed 32-bit length, so a larger chunk is refused
                        // rather than cut by the cast.
                        if (chunk.size() > size_t(kMaxInt32))
                            return kResultFalse;
                        int32 written = 0;
                        const tresult result = state->write(chunk.data(), int32(chunk.size()), &written);
                        // A short write counts as a failure even if the stream reports success,
                        // since part of a chunk is no usable state.
                        return result == kResultOk && written == int32(chunk.size()) ? kResultOk : kResultFalse;
                    });
}

tresult YAudioPluginVST3Adapter::setState(IBStream* state)
{
    if (!state)
        return kInvalidArgument;
    return YGuarded("YAudioPluginVST3Adapter::setState", kResultFalse,
                    [this, state]
                    {
                        // The stream is read to its end before the plug-in is touched, so a state
                        // that is too large changes nothing.
                        std::vector<uint8_t> bytes;
                        if (!ReadWholeStream(*state, bytes))
                            return kResultFalse;
                        if (bytes.empty())
                            return kResultOk; // nothing saved, nothing changes
                        // A refused chunk returns here, before the host's held values are
                        // forgotten or the heard ones are refreshed.
                        if (!YHostStateChunk::Load(*plugin_, bytes.data(), bytes.size()))
                            return kResultFalse;
                        hostValues_.ForgetAll(); // the loaded values are the plug-in's
                        // The host that loaded them reads them (restart or view).
                        plugin_->ReadParameters(heard_.GetCount(),
                                                [this](int32_t first, const double* values, int32_t count)
                                                { heard_.Heard(first, values, count); });
                        return kResultOk;
                    });
}
