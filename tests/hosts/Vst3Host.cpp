/*
 * Loads a VST 3 bundle, lists its classes and runs one of them as a host would. Vst3Module owns
 * the library and its factory; Create turns a class into a Vst3Plugin that holds the component,
 * its processor and, if present, the controller, linked and in step. Audio needs Prepare first,
 * which settles the channel counts and sizes the buffers that Process then points into. Teardown
 * mirrors setup: a plug-in must be destroyed before its module, because its code lives in the
 * library that the module unloads.
 */
#include "tests/hosts/Vst3Host.h"

#include <algorithm>
#include <bit>
#include <dlfcn.h>
#include <filesystem>
#include <utility>

namespace vst3host
{
namespace
{
// The caller owns the reference in the result and must release it. A null object gives null, so
// optional interfaces can be queried without a check first.
template <class T>
T* QueryAs(wire::Unknown* object, const wire::Iid& iid)
{
    void* answer = nullptr;
    if (!object || object->queryInterface(iid.data(), &answer) != wire::kOk)
        return nullptr;
    return static_cast<T*>(answer);
}

// Takes the pointer by reference and clears it, so releasing the same member twice does nothing
// the second time.
template <class T>
void Release(T*& object)
{
    if (object)
        object->release();
    object = nullptr;
}

// Stops at the first zero or at N, so a field filled to its last byte without a terminator is
// still read within bounds.
template <size_t N>
std::string FixedText(const char (&text)[N])
{
    size_t length = 0;
    while (length < N && text[length] != 0)
        ++length;
    return std::string(text, length);
}
} // namespace

// Reads up to the first zero or maxLength units, whichever comes first, so fixed fields need no
// terminator.
std::string ToUtf8(const char16_t* text, size_t maxLength)
{
    std::string out;
    for (size_t i = 0; i < maxLength && text[i] != 0; ++i)
    {
        uint32_t code = text[i];
        // Joins a surrogate pair and steps over its second half: D83D DE00 gives 0x10000 + 0xF400
        // + 0x200 = 0x1F600, written below as F0 9F 98 80. The test of i + 1 keeps a high half at
        // the end from reading past the field.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < maxLength && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00u);
        if (code < 0x80)
            out += static_cast<char>(code);
        else if (code < 0x800)
            out += {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
        else if (code < 0x10000)
            out += {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (code & 0x3F))};
        else
            out += {static_cast<char>(0xF0 | (code >> 18)), static_cast<char>(0x80 | ((code >> 12) & 0x3F)),
                    static_cast<char>(0x80 | ((code >> 6) & 0x3F)), static_cast<char>(0x80 | (code & 0x3F))};
    }
    return out;
}

// Expects well-formed UTF-8; the lead byte alone decides how many bytes belong to a character.
std::u16string ToUtf16(const std::string& text)
{
    std::u16string out;
    for (size_t i = 0; i < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        // Strips the length marker from the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two
        // or three following bytes.
        uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        // Stops at the end of the string if a sequence is cut short.
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += static_cast<size_t>(extra) + 1;
        if (code >= 0x10000)
        {
            // The reverse of the joining in ToUtf8: 0x1F600 less 0x10000 is 0xF600, whose upper
            // bits 0x3D give D83D and lower ten bits 0x200 give DE00.
            out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
        else
            out += static_cast<char16_t>(code);
    }
    return out;
}

// Gives null with a reason in error on failure. Until ModuleEntry has succeeded, failures close
// the library by hand; after that the destructor does it together with ModuleExit.
std::unique_ptr<Vst3Module> Vst3Module::Load(const std::string& bundlePath, std::string& error)
{
    std::filesystem::path bundle(bundlePath);
    // A path with a trailing slash has an empty file name, which would leave the stem below empty.
    if (!bundle.has_filename())
        bundle = bundle.parent_path();
    // Gain.vst3 leads to Gain.vst3/Contents/x86_64-linux/Gain.so.
    const std::filesystem::path library = bundle / "Contents" / "x86_64-linux" / (bundle.stem().string() + ".so");
    std::unique_ptr<Vst3Module> module(new Vst3Module());
    // RTLD_NOW makes missing symbols fail here and not in the middle of a test; RTLD_LOCAL keeps
    // the exported names, alike in all VST 3 modules, from mixing between libraries.
    module->library_ = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module->library_)
    {
        // Kept in a variable because reading dlerror clears it: a second call would give null.
        const char* reason = dlerror();
        error = "cannot load " + library.string() + ": " + (reason ? reason : "unknown reason");
        return nullptr;
    }
    auto* entry = reinterpret_cast<bool (*)(void*)>(dlsym(module->library_, "ModuleEntry"));
    auto* getFactory = reinterpret_cast<wire::PluginFactory* (*)()>(dlsym(module->library_, "GetPluginFactory"));
    if (!entry || !getFactory)
    {
        error = "the module does not export ModuleEntry and GetPluginFactory";
        // Nulling library_ as it is closed keeps the destructor from calling ModuleExit for an
        // entry that never took place, and from closing twice.
        dlclose(std::exchange(module->library_, nullptr));
        return nullptr;
    }
    if (!entry(module->library_))
    {
        error = "ModuleEntry refused";
        dlclose(std::exchange(module->library_, nullptr));
        return nullptr;
    }
    module->factoryObject_ = getFactory();
    if (!module->factoryObject_)
    {
        // The entry has succeeded by now, so library_ stays set and the destructor runs ModuleExit
        // before closing.
        error = "GetPluginFactory gave no factory";
        return nullptr;
    }

    wire::FactoryInfo info{};
    if (module->factoryObject_->getFactoryInfo(&info) == wire::kOk)
        module->factory_ = {FixedText(info.vendor), FixedText(info.url), FixedText(info.email), info.flags};
    // Newer factory interfaces are optional; a factory without them leaves these null and the
    // basic class data stands.
    auto* factory2 = QueryAs<wire::PluginFactory2>(module->factoryObject_, wire::iid::kPluginFactory2);
    auto* factory3 = QueryAs<wire::PluginFactory3>(module->factoryObject_, wire::iid::kPluginFactory3);
    const int32_t count = module->factoryObject_->countClasses();
    for (int32_t i = 0; i < count; ++i)
    {
        ClassDescription description;
        wire::ClassInfo basic{};
        // A class that cannot be read is left out, so positions in classes_ may differ from the
        // factory's indices.
        if (module->factoryObject_->getClassInfo(i, &basic) != wire::kOk)
            continue;
        // The id is 16 raw bytes that may include zeros, so it is copied whole and not as text.
        std::copy_n(basic.cid, 16, description.cid.begin());
        description.cardinality = basic.cardinality;
        description.category = FixedText(basic.category);
        description.name = FixedText(basic.name);
        wire::ClassInfo2 extended{};
        if (factory2 && factory2->getClassInfo2(i, &extended) == wire::kOk)
        {
            description.classFlags = extended.classFlags;
            description.subCategories = FixedText(extended.subCategories);
            description.vendor = FixedText(extended.vendor);
            description.version = FixedText(extended.version);
            description.sdkVersion = FixedText(extended.sdkVersion);
        }
        wire::ClassInfoW wide{};
        if (factory3 && factory3->getClassInfoUnicode(i, &wide) == wire::kOk)
        {
            // The wide texts replace the narrow ones read before, as they can hold characters the
            // narrow fields cannot.
            description.name = ToUtf8(wide.name, 64);
            description.vendor = ToUtf8(wide.vendor, 64);
            description.version = ToUtf8(wide.version, 64);
        }
        module->classes_.push_back(std::move(description));
    }
    if (factory2)
        factory2->release();
    // The module takes over this reference and drops it in the destructor, unlike factory2, which
    // is done with here.
    module->factory3_ = factory3;
    return module;
}

// Factories go first, then ModuleExit, then the library: releasing an object after dlclose would
// call code that is no longer mapped.
Vst3Module::~Vst3Module()
{
    if (factory3_)
        factory3_->release();
    if (factoryObject_)
        factoryObject_->release();
    if (library_)
    {
        if (auto* exit = reinterpret_cast<bool (*)()>(dlsym(library_, "ModuleExit")))
            exit();
        dlclose(library_);
    }
}

// The first match wins. The pointer leads into classes_, so it must not outlive the module.
const ClassDescription* Vst3Module::FindClass(const std::string& category) const noexcept
{
    for (const ClassDescription& description : classes_)
        if (description.category == category)
            return &description;
    return nullptr;
}

// Builds the plug-in step by step in a Vst3Plugin whose destructor undoes what was reached when a
// later step fails. The result keeps no hold on the module or the host, so both must outlive it.
std::unique_ptr<Vst3Plugin> Vst3Module::Create(const ClassDescription& description, HostContext& host,
                                               std::string& error)
{
    std::unique_ptr<Vst3Plugin> plugin(new Vst3Plugin());
    // The host object implements several interfaces; the cast fixes which one's Unknown part the
    // plug-in gets.
    wire::Unknown* context = static_cast<wire::HostApplication*>(&host);
    void* object = nullptr;
    if (factoryObject_->createInstance(description.cid.data(), wire::iid::kComponent.data(), &object) != wire::kOk ||
        !object)
    {
        error = "the factory did not create the component";
        return nullptr;
    }
    plugin->component_ = static_cast<wire::Component*>(object);
    if (plugin->component_->initialize(context) != wire::kOk)
    {
        error = "the component refused initialize";
        // Released and cleared here because the destructor would also call terminate, which
        // belongs to a successful initialize.
        plugin->component_->release();
        plugin->component_ = nullptr;
        return nullptr;
    }
    plugin->processor_ = QueryAs<wire::AudioProcessor>(plugin->component_, wire::iid::kAudioProcessor);
    if (!plugin->processor_)
    {
        error = "the component is no audio processor";
        return nullptr;
    }

    char controllerId[16] = {};
    // Some components report success with an id of zeros; that counts as having no separate
    // controller, and the component itself is asked for one below.
    const bool separate = plugin->component_->getControllerClassId(controllerId) == wire::kOk &&
                          std::any_of(controllerId, controllerId + 16, [](char c) { return c != 0; });
    if (separate)
    {
        object = nullptr;
        // If the controller cannot be created the plug-in is still returned, without one; the
        // methods that need a controller check for it.
        if (factoryObject_->createInstance(controllerId, wire::iid::kEditController.data(), &object) == wire::kOk &&
            object)
        {
            plugin->controller_ = static_cast<wire::EditController*>(object);
            if (plugin->controller_->initialize(context) != wire::kOk)
            {
                error = "the controller refused initialize";
                return nullptr;
            }
        }
    }
    else
    {
        plugin->controller_ = QueryAs<wire::EditController>(plugin->component_, wire::iid::kEditController);
        // Marks that both pointers lead to one object, so that it is neither linked to itself nor
        // terminated twice.
        plugin->singleObject_ = plugin->controller_ != nullptr;
    }
    if (plugin->controller_)
    {
        plugin->controller_->setComponentHandler(static_cast<wire::ComponentHandler*>(&host));
        if (!plugin->singleObject_)
        {
            plugin->componentConnection_ =
                QueryAs<wire::ConnectionPoint>(plugin->component_, wire::iid::kConnectionPoint);
            plugin->controllerConnection_ =
                QueryAs<wire::ConnectionPoint>(plugin->controller_, wire::iid::kConnectionPoint);
            if (plugin->componentConnection_ && plugin->controllerConnection_)
            {
                // Messages must pass both ways, so each side is given the other; the second
                // connect is skipped when the first fails.
                plugin->connected_ =
                    plugin->componentConnection_->connect(plugin->controllerConnection_) == wire::kOk &&
                    plugin->controllerConnection_->connect(plugin->componentConnection_) == wire::kOk;
            }
            MemoryStream state;
            if (plugin->component_->getState(&state) == wire::kOk)
            {
                // Writing left the position at the end; without this the controller would find
                // nothing to read.
                state.Rewind();
                // Brings the separate controller to the component's current values, so its
                // parameters do not start from its own defaults.
                plugin->controller_->setComponentState(&state);
            }
        }
    }
    return plugin;
}

// Undoes Create in reverse: processing stops, the two halves are parted, and the controller goes
// before the component.
Vst3Plugin::~Vst3Plugin()
{
    Unprepare();
    if (componentConnection_ && controllerConnection_)
    {
        componentConnection_->disconnect(controllerConnection_);
        controllerConnection_->disconnect(componentConnection_);
    }
    Release(componentConnection_);
    Release(controllerConnection_);
    if (controller_)
    {
        // Takes the host's handler back while the controller still lives, so it keeps no pointer
        // to a host that may go next.
        controller_->setComponentHandler(nullptr);
        // When one object plays both roles, the component's terminate further down is the single
        // call it gets.
        if (!singleObject_)
            controller_->terminate();
    }
    Release(controller_);
    Release(processor_);
    if (component_)
        component_->terminate();
    Release(component_);
}

// Media type 0 is audio and 1 events; direction 0 is input and 1 output. Buses that give no info
// are left out, so the position in the result may differ from the bus index.
std::vector<BusDescription> Vst3Plugin::Buses(int32_t mediaType, int32_t direction) const
{
    std::vector<BusDescription> buses;
    const int32_t count = component_->getBusCount(mediaType, direction);
    for (int32_t i = 0; i < count; ++i)
    {
        wire::BusInfo info{};
        if (component_->getBusInfo(mediaType, direction, i, info) != wire::kOk)
            continue;
        buses.push_back(
            {info.mediaType, info.direction, info.channelCount, ToUtf8(info.name, 128), info.busType, info.flags});
    }
    return buses;
}

// Empty without a controller, since the controller holds the parameter list.
std::vector<ParameterDescription> Vst3Plugin::Parameters() const
{
    std::vector<ParameterDescription> parameters;
    if (!controller_)
        return parameters;
    const int32_t count = controller_->getParameterCount();
    for (int32_t i = 0; i < count; ++i)
    {
        wire::ParameterInfo info{};
        if (controller_->getParameterInfo(i, info) != wire::kOk)
            continue;
        parameters.push_back({info.id, ToUtf8(info.title, 128), ToUtf8(info.shortTitle, 128), ToUtf8(info.units, 128),
                              info.stepCount, info.defaultNormalizedValue, info.unitId, info.flags});
    }
    return parameters;
}

// Brings the processor into the running state: arrangements, bus activation, setup, active,
// processing, in that order. A second call first stops the previous run, since setup must not
// change while active. False leaves the plug-in unprepared, and Process then refuses to run.
bool Vst3Plugin::Prepare(double sampleRate, int32_t maxBlock, int32_t processMode)
{
    Unprepare();
    // Two speaker bits, left and right.
    constexpr uint64_t kStereo = 3;
    const int32_t inputBuses = component_->getBusCount(0, 0);
    const int32_t outputBuses = component_->getBusCount(0, 1);
    std::vector<uint64_t> inputs(static_cast<size_t>(inputBuses), kStereo);
    std::vector<uint64_t> outputs(static_cast<size_t>(outputBuses), kStereo);
    // A wish, not a demand: the answer is ignored and the arrangements really in force are read
    // back below.
    processor_->setBusArrangements(inputs.data(), inputBuses, outputs.data(), outputBuses);
    inputChannels_.clear();
    outputChannels_.clear();
    for (int32_t direction = 0; direction < 2; ++direction)
        for (int32_t i = 0; i < (direction == 0 ? inputBuses : outputBuses); ++i)
        {
            uint64_t arrangement = 0;
            // Each speaker is one bit, so the number of set bits is the channel count: 3 gives two
            // channels, 1 gives one.
            if (processor_->getBusArrangement(direction, i, arrangement) != wire::kOk)
                return false;
            (direction == 0 ? inputChannels_ : outputChannels_).push_back(std::popcount(arrangement));
        }
    // Activates audio and event buses alike, side buses included.
    for (int32_t mediaType = 0; mediaType < 2; ++mediaType)
        for (int32_t direction = 0; direction < 2; ++direction)
            for (int32_t i = 0; i < component_->getBusCount(mediaType, direction); ++i)
                component_->activateBus(mediaType, direction, i, 1);

    // The 0 selects 32-bit samples, which matches the float buffers used by Process.
    wire::ProcessSetup setup{processMode, 0, maxBlock, sampleRate};
    if (processor_->canProcessSampleSize(0) != wire::kOk || processor_->setupProcessing(setup) != wire::kOk)
        return false;
    if (component_->setActive(1) != wire::kOk)
        return false;
    // The result is not checked, so a processor that does not implement this call can still be
    // prepared.
    processor_->setProcessing(1);

    processMode_ = processMode;
    maxBlock_ = maxBlock;
    int32_t inputCount = 0;
    int32_t outputCount = 0;
    for (int32_t count : inputChannels_)
        inputCount += count;
    for (int32_t count : outputChannels_)
        outputCount += count;
    const int32_t channels = inputCount + outputCount;
    // One block of zeros serves all input channels that have no source.
    silence_.assign(static_cast<size_t>(maxBlock), 0.0f);
    // One block per output channel: two stereo outputs at 512 frames take 4 * 512 = 2048 floats.
    // Bus 0 is counted too, because the caller may pass no outputs.
    scratch_.assign(static_cast<size_t>(outputCount) * static_cast<size_t>(maxBlock), 0.0f);
    // Sized here once, so the addresses Process takes into it stay valid and no allocation is
    // needed for it there.
    channelPointers_.assign(static_cast<size_t>(channels), nullptr);
    inputBuffers_.assign(inputChannels_.size(), wire::AudioBusBuffers{});
    outputBuffers_.assign(outputChannels_.size(), wire::AudioBusBuffers{});
    prepared_ = true;
    return true;
}

// Stops in the reverse order of starting. Does nothing when not prepared, so Prepare and the
// destructor can call it freely.
void Vst3Plugin::Unprepare()
{
    if (!prepared_)
        return;
    processor_->setProcessing(0);
    component_->setActive(0);
    prepared_ = false;
}

// Runs one block. inputs and outputs hold the channels of bus 0, as many as that bus has, each at
// least frames long; either may be null, for silence in or output that is dropped.
bool Vst3Plugin::Process(const float* const* inputs, float* const* outputs, int32_t frames,
                         const std::vector<ParameterPoint>& changes, const std::vector<wire::Event>& events,
                         const wire::ProcessContext* context, std::vector<wire::Event>* outputEvents)
{
    // Above maxBlock_ the silence and scratch blocks would be too short. Zero frames are allowed
    // and still deliver parameter changes and events.
    if (!prepared_ || frames < 0 || frames > maxBlock_)
        return false;
    // The queues are members and keep the last block's content until cleared here.
    inputChanges_.Clear();
    for (const ParameterPoint& point : changes)
        inputChanges_.Add(point.id, point.offset, point.value);
    outputChanges_.Clear();
    inputEvents_.Events() = events;
    outputEvents_.Events().clear();

    // Runs on through the input and output buses, so the channels of one bus lie side by side in
    // channelPointers_.
    size_t next = 0;
    for (size_t b = 0; b < inputBuffers_.size(); ++b)
    {
        inputBuffers_[b] = {inputChannels_[b], 0, &channelPointers_[next]};
        // Further buses, such as a side chain, hear silence. The cast is there because the
        // interface takes non-const pointers for inputs too.
        for (int32_t c = 0; c < inputChannels_[b]; ++c)
            channelPointers_[next++] = b == 0 && inputs ? const_cast<float*>(inputs[c]) : silence_.data();
    }
    // Counts output channels across the buses, those of bus 0 included: with two stereo buses and
    // 512 frames, the second bus starts at 2 * 512 = 1024.
    size_t scratch = 0;
    for (size_t b = 0; b < outputBuffers_.size(); ++b)
    {
        outputBuffers_[b] = {outputChannels_[b], 0, &channelPointers_[next]};
        for (int32_t c = 0; c < outputChannels_[b]; ++c, ++scratch)
            channelPointers_[next++] =
                b == 0 && outputs ? outputs[c] : scratch_.data() + scratch * static_cast<size_t>(maxBlock_);
    }

    wire::ProcessData data{};
    data.processMode = processMode_;
    data.symbolicSampleSize = 0;
    data.numSamples = frames;
    data.numInputs = static_cast<int32_t>(inputBuffers_.size());
    data.numOutputs = static_cast<int32_t>(outputBuffers_.size());
    // A plug-in without buses in this direction gets null, not a pointer to an empty array.
    data.inputs = inputBuffers_.empty() ? nullptr : inputBuffers_.data();
    data.outputs = outputBuffers_.empty() ? nullptr : outputBuffers_.data();
    data.inputParameterChanges = &inputChanges_;
    data.outputParameterChanges = &outputChanges_;
    data.inputEvents = &inputEvents_;
    data.outputEvents = &outputEvents_;
    // May be null, when the caller has no transport to offer.
    data.processContext = const_cast<wire::ProcessContext*>(context);
    const wire::Result result = processor_->process(data);
    // Copied whether or not process succeeded.
    if (outputEvents)
        *outputEvents = outputEvents_.Events();
    return result == wire::kOk;
}

// Covers the component's state; nothing of the controller's own is saved.
std::optional<std::vector<uint8_t>> Vst3Plugin::GetState()
{
    MemoryStream stream;
    if (component_->getState(&stream) != wire::kOk)
        return std::nullopt;
    return stream.Bytes();
}

// The component goes first. If it refuses, the controller is not told, so the two do not drift
// apart.
bool Vst3Plugin::SetState(const std::vector<uint8_t>& bytes)
{
    MemoryStream stream(bytes);
    if (component_->setState(&stream) != wire::kOk)
        return false;
    if (controller_)
    {
        // A fresh stream from the same bytes, as the component has already moved the first one's
        // position.
        MemoryStream again(bytes);
        controller_->setComponentState(&again);
    }
    return true;
}

// An empty text stands for no controller or a failed conversion.
std::string Vst3Plugin::ParameterText(uint32_t id, double value) const
{
    char16_t text[128] = {};
    if (!controller_ || controller_->getParamStringByValue(id, value, text) != wire::kOk)
        return {};
    return ToUtf8(text, 128);
}

std::optional<double> Vst3Plugin::ParameterValue(uint32_t id, const std::string& text) const
{
    char16_t buffer[128] = {};
    const std::u16string wide = ToUtf16(text);
    // Copies at most 127 units, so the zeroed last one remains as terminator; longer texts are
    // cut.
    std::copy_n(wide.data(), std::min<size_t>(wide.size(), 127), buffer);
    double value = 0;
    if (!controller_ || controller_->getParamValueByString(id, buffer, value) != wire::kOk)
        return std::nullopt;
    return value;
}

// Nothing comes back without a controller, without a MIDI mapping, or for a MIDI controller that
// has no parameter assigned.
std::optional<uint32_t> Vst3Plugin::MidiControllerParameter(int32_t bus, int16_t channel, int16_t controller) const
{
    auto* mapping = QueryAs<wire::MidiMapping>(controller_, wire::iid::kMidiMapping);
    if (!mapping)
        return std::nullopt;
    uint32_t id = 0;
    const wire::Result result = mapping->getMidiControllerAssignment(bus, channel, controller, id);
    // Released before the result is examined, so both ways out give the reference back.
    mapping->release();
    if (result != wire::kOk)
        return std::nullopt;
    return id;
}

// The way to find out is to create a view; it is released at once and not attached to a window.
bool Vst3Plugin::HasEditor() const
{
    wire::Unknown* view = controller_ ? controller_->createView("editor") : nullptr;
    if (!view)
        return false;
    view->release();
    return true;
}
} // namespace vst3host
