/*
 * Drives one VST 2 effect through its record of function pointers and answers the requests it
 * sends back. Load finds the entry function, ties the returned record to the host object and opens
 * the effect; later calls go through Dispatch or the record's own parameter and audio functions.
 * Requests from the plug-in reach HostCallback, which finds the host object and passes all but the
 * version query to Answer, where some are also recorded. Prepare must come before Process, since
 * it sizes the buffers and switches the effect on; Suspend switches it off again.
 */
#include "tests/hosts/Vst2Host.h"

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <utility>

namespace vst2host
{
namespace
{
// The host object of a plug-in whose record is not yet known (its entry
// function runs).
thread_local Vst2Plugin* tLoading = nullptr;

// Cuts the text to capacity - 1 bytes so that the terminator fits; capacity must be at least 1, as
// 0 would wrap around.
void CopyHostText(void* destination, const char* text, size_t capacity)
{
    auto* out = static_cast<char*>(destination);
    const size_t length = std::min(std::strlen(text), capacity - 1);
    std::memcpy(out, text, length);
    out[length] = 0;
}
} // namespace

// Each early return destroys the half-built object, whose destructor closes the library if it was
// opened and sends the effect nothing while effect_ is still null.
std::unique_ptr<Vst2Plugin> Vst2Plugin::Load(const std::string& path, std::string& error, int32_t hostVersion,
                                             const char* entry)
{
    std::unique_ptr<Vst2Plugin> plugin(new Vst2Plugin());
    plugin->hostVersion_ = hostVersion;
    // RTLD_NOW makes an unresolved symbol fail here, with a reason to report, and not later in the
    // middle of a call.
    plugin->library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!plugin->library_)
    {
        // dlerror clears its message when read, so one call is kept and tested.
        const char* reason = dlerror();
        error = "cannot load " + path + ": " + (reason ? reason : "unknown reason");
        return nullptr;
    }
    // The fallback to main applies only when the caller named no entry; a named one that is absent
    // is an error.
    auto main = reinterpret_cast<wire::MainFunction>(dlsym(plugin->library_, entry ? entry : "VSTPluginMain"));
    if (!main && !entry)
        main = reinterpret_cast<wire::MainFunction>(dlsym(plugin->library_, "main"));
    if (!main)
    {
        error = entry ? std::string("the module does not export ") + entry
                      : "the module exports neither VSTPluginMain nor main";
        return nullptr;
    }
    // The entry function may call back before its record exists, so tLoading tells HostCallback
    // which object is meant, for this call only.
    tLoading = plugin.get();
    wire::Effect* effect = main(HostCallback);
    tLoading = nullptr;
    if (!effect)
    {
        error = "the entry function gave no effect";
        return nullptr;
    }
    if (effect->magic != wire::kMagic)
    {
        error = "the effect record has no VstP magic";
        return nullptr;
    }
    // Both links are set before kOpen, so that requests made while the effect opens find this
    // object.
    plugin->effect_ = effect;
    effect->hostReserved1 = reinterpret_cast<intptr_t>(plugin.get());
    plugin->Dispatch(wire::op::kOpen);
    return plugin;
}

// The library goes last because the dispatcher that Suspend and kClose call lives in it.
Vst2Plugin::~Vst2Plugin()
{
    if (effect_)
    {
        Suspend();
        Dispatch(wire::op::kClose);
        effect_ = nullptr;
    }
    if (library_)
        dlclose(library_);
}

intptr_t Vst2Plugin::Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

// With neither a linked record nor a load under way there is no host object: the version is then
// 2400 and every other answer 0.
intptr_t Vst2Plugin::HostCallback(wire::Effect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                  float opt)
{
    Vst2Plugin* host =
        effect && effect->hostReserved1 ? reinterpret_cast<Vst2Plugin*>(effect->hostReserved1) : tLoading;
    if (opcode == wire::master::kVersion)
        return host ? host->hostVersion_ : 2400;
    return host ? host->Answer(opcode, index, value, ptr, opt) : 0;
}

intptr_t Vst2Plugin::Answer(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    switch (opcode)
    {
    case wire::master::kAutomate:
        // An automation goes into both records: automation_ has the values alone, edits_ keeps
        // their place between begin and end. Taking one leaves the other filled.
        automation_.push_back({index, opt});
        edits_.push_back({EditCall::Kind::Perform, index, opt});
        return 1;
    case wire::master::kBeginEdit:
        edits_.push_back({EditCall::Kind::Begin, index, 0.0f});
        return 1;
    case wire::master::kEndEdit:
        edits_.push_back({EditCall::Kind::End, index, 0.0f});
        return 1;
    case wire::master::kCurrentId:
        // effect_ is still null while the entry function runs, so the answer is 0 then.
        return effect_ ? effect_->uniqueID : 0;
    case wire::master::kIdle:
    case wire::master::kWantMidi:
    case wire::master::kUpdateDisplay:
        return 1;
    case wire::master::kGetTime:
        // The requested flags are recorded even when no transport is set. The pointer returned
        // leads into time_ itself, so a later SetTimeInfo changes what it shows.
        timeRequests_.push_back(static_cast<int32_t>(value));
        return time_ ? reinterpret_cast<intptr_t>(&*time_) : 0;
    case wire::master::kProcessEvents:
    {
        const auto* events = static_cast<const wire::Events<2>*>(ptr);
        // Null slots and events of a type other than 1 are skipped; the rest are copied, so the
        // record does not depend on the plug-in's storage after the call.
        for (int32_t i = 0; events && i < events->numEvents; ++i)
            if (events->events[i] && events->events[i]->type == 1)
            {
                wire::MidiEvent copy;
                std::memcpy(&copy, events->events[i], sizeof(copy));
                midiOut_.push_back(copy);
            }
        return 1;
    }
    case wire::master::kIOChanged:
        // Only counted: the channel pointer arrays keep their old length until the next Prepare
        // reads the effect's channel counts.
        ++ioChanged_;
        return 1;
    case wire::master::kSizeWindow:
        // Recorded before the handler runs, so a refused request shows up too.
        sizeRequests_.push_back({index, int32_t(value)});
        return sizeWindow_ ? (sizeWindow_(index, int32_t(value)) ? 1 : 0) : 1;
    case wire::master::kGetSampleRate:
        return static_cast<intptr_t>(sampleRate_);
    case wire::master::kGetBlockSize:
        return blockSize_;
    case wire::master::kGetInputLatency:
    case wire::master::kGetOutputLatency:
        return 0;
    case wire::master::kGetCurrentProcessLevel:
        // processing_ holds from the end of Prepare until Suspend, so 2 is also the answer between
        // blocks, not just inside Process.
        return processing_ ? 2 : 1;
    case wire::master::kGetAutomationState:
        return 1;
    case wire::master::kGetVendorString:
        if (ptr)
            CopyHostText(ptr, "Tarovine Test Hosts", 64);
        return ptr ? 1 : 0;
    case wire::master::kGetProductString:
        if (ptr)
            CopyHostText(ptr, "Tarovine Test Host", 64);
        return ptr ? 1 : 0;
    case wire::master::kGetVendorVersion:
        return 1;
    case wire::master::kGetLanguage:
        return 1;
    case wire::master::kCanDo:
    {
        static const char* const kYes[] = {"sendVstEvents",    "sendVstMidiEvent",    "sendVstTimeInfo",
                                           "receiveVstEvents", "receiveVstMidiEvent", "sizeWindow",
                                           "acceptIOChanges"};
        const char* text = static_cast<const char*>(ptr);
        for (const char* yes : kYes)
            if (text && std::strcmp(text, yes) == 0)
                return 1;
        return 0;
    }
    default:
        return 0;
    }
}

std::string Vst2Plugin::Text(int32_t opcode, int32_t index)
{
    // Larger than any limit of the interface, so a plug-in that writes too
    // much shows up as a long text (and under AddressSanitizer) rather than
    // as a crash.
    char text[256] = {};
    // The return value is ignored; a plug-in that writes nothing leaves the zeroed buffer and so
    // gives an empty string.
    Dispatch(opcode, index, 0, text);
    text[sizeof(text) - 1] = 0;
    return text;
}

std::string Vst2Plugin::EffectName()
{
    return Text(wire::op::kGetEffectName);
}

std::string Vst2Plugin::VendorName()
{
    return Text(wire::op::kGetVendorString);
}

std::string Vst2Plugin::ProductName()
{
    return Text(wire::op::kGetProductString);
}

int32_t Vst2Plugin::VendorVersion()
{
    return static_cast<int32_t>(Dispatch(wire::op::kGetVendorVersion));
}

int32_t Vst2Plugin::CanDo(const std::string& text)
{
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back(0);
    return static_cast<int32_t>(Dispatch(wire::op::kCanDo, 0, 0, buffer.data()));
}

std::string Vst2Plugin::ParameterName(int32_t index)
{
    return Text(wire::op::kGetParamName, index);
}

std::optional<wire::ParameterProperties> Vst2Plugin::ParameterProperties(int32_t index)
{
    wire::ParameterProperties properties{};
    if (Dispatch(wire::op::kGetParameterProperties, index, 0, &properties) == 0)
        return std::nullopt;
    return properties;
}

intptr_t Vst2Plugin::TailSize()
{
    return Dispatch(wire::op::kGetTailSize);
}

std::string Vst2Plugin::ParameterDisplay(int32_t index)
{
    return Text(wire::op::kGetParamDisplay, index);
}

std::string Vst2Plugin::ParameterLabel(int32_t index)
{
    return Text(wire::op::kGetParamLabel, index);
}

float Vst2Plugin::GetParameter(int32_t index)
{
    return effect_->getParameter(effect_, index);
}

// Passes the value on unclamped and records nothing itself; an entry in edits_ appears only if the
// plug-in calls back with kAutomate.
void Vst2Plugin::SetParameter(int32_t index, float value)
{
    effect_->setParameter(effect_, index, value);
}

std::optional<PinDescription> Vst2Plugin::Pin(bool input, int32_t index)
{
    wire::PinProperties properties{};
    if (Dispatch(input ? wire::op::kGetInputProperties : wire::op::kGetOutputProperties, index, 0, &properties) == 0)
        return std::nullopt;
    properties.label[sizeof(properties.label) - 1] = 0;
    return PinDescription{properties.label, properties.flags, properties.arrangementType};
}

// Suspends first, so rate and block size change only while the effect is off. Both fields are set
// before the dispatches, so a plug-in that asks during them gets the new values.
void Vst2Plugin::Prepare(float sampleRate, int32_t maxBlock)
{
    Suspend();
    sampleRate_ = sampleRate;
    blockSize_ = maxBlock;
    Dispatch(wire::op::kSetSampleRate, 0, 0, nullptr, sampleRate);
    Dispatch(wire::op::kSetBlockSize, 0, maxBlock);
    silence_.assign(static_cast<size_t>(maxBlock), 0.0f);
    // Must follow the assign above, which may move the storage of silence_.
    inputPointers_.assign(static_cast<size_t>(effect_->numInputs), silence_.data());
    // One block for each output channel: 4 outputs at 512 frames take 2048 floats.
    scratch_.assign(static_cast<size_t>(std::max(effect_->numOutputs, 0)) * static_cast<size_t>(maxBlock), 0.0f);
    outputPointers_.assign(static_cast<size_t>(effect_->numOutputs), nullptr);
    Dispatch(wire::op::kMainsChanged, 0, 1);
    Dispatch(wire::op::kStartProcess);
    processing_ = true;
}

// Does nothing unless Prepare has run, so Prepare and the destructor can call it at any time. It
// undoes Prepare's last two dispatches in reverse order.
void Vst2Plugin::Suspend()
{
    if (!processing_)
        return;
    Dispatch(wire::op::kStopProcess);
    Dispatch(wire::op::kMainsChanged, 0, 0);
    processing_ = false;
}

void Vst2Plugin::Process(const float* const* inputs, float* const* outputs, int32_t frames,
                         const std::vector<wire::MidiEvent>& midi)
{
    // A block longer than the prepared size would overrun silence_ and scratch_; such a call
    // returns with the outputs untouched.
    if (!processing_ || frames < 0 || frames > blockSize_)
        return;
    if (!midi.empty())
    {
        std::vector<wire::MidiEvent> copies(midi);
        // The list ends in a pointer array declared with two slots, so its size is worked out from
        // the real count: three events need the header plus three pointers.
        std::vector<char> block(offsetof(wire::Events<2>, events) + copies.size() * sizeof(wire::EventHeader*));
        auto* events = reinterpret_cast<wire::Events<2>*>(block.data());
        events->numEvents = static_cast<int32_t>(copies.size());
        events->reserved = 0;
        for (size_t i = 0; i < copies.size(); ++i)
            events->events[i] = reinterpret_cast<wire::EventHeader*>(&copies[i]);
        Dispatch(wire::op::kProcessEvents, 0, 0, events);
    }
    // The caller's arrays hold the first two channels; others get silence in
    // and scratch out.
    for (size_t c = 0; c < inputPointers_.size(); ++c)
        inputPointers_[c] = c < 2 && inputs ? const_cast<float*>(inputs[c]) : silence_.data();
    // The step between channels is the prepared block size, not frames: at 512, channel 2 starts
    // at 1024 and channel 3 at 1536.
    for (size_t c = 0; c < outputPointers_.size(); ++c)
        outputPointers_[c] = c < 2 ? outputs[c] : scratch_.data() + c * static_cast<size_t>(blockSize_);
    effect_->processReplacing(effect_, inputPointers_.data(), outputPointers_.data(), frames);
}

// The plug-in supplies the pointer to its own data, so the bytes are copied out at once. An empty
// result stands for no data as well as for a failed call.
std::vector<uint8_t> Vst2Plugin::GetChunk(bool preset)
{
    void* data = nullptr;
    const intptr_t size = Dispatch(wire::op::kGetChunk, preset ? 1 : 0, 0, &data);
    if (size <= 0 || !data)
        return {};
    const auto* bytes = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(bytes, bytes + size);
}

intptr_t Vst2Plugin::SetChunk(const std::vector<uint8_t>& bytes, bool preset)
{
    // The dispatcher takes a writable pointer, so the plug-in gets a copy and the caller's bytes
    // stay as they were.
    std::vector<uint8_t> copy(bytes);
    return Dispatch(wire::op::kSetChunk, preset ? 1 : 0, static_cast<intptr_t>(copy.size()), copy.data());
}

std::optional<std::pair<int32_t, int32_t>> Vst2Plugin::EditorSize()
{
    wire::EditorRect* rect = nullptr;
    // The plug-in sets rect to its own rectangle; an answer of 0 or a null rectangle both count as
    // no size. Edges 10 and 810 give a width of 800.
    if (Dispatch(wire::op::kEditGetRect, 0, 0, &rect) == 0 || !rect)
        return std::nullopt;
    return std::make_pair(int32_t(rect->right - rect->left), int32_t(rect->bottom - rect->top));
}

bool Vst2Plugin::OpenEditor(unsigned long window)
{
    // The window's number itself travels in the pointer argument; it is not the address of a
    // variable.
    return Dispatch(wire::op::kEditOpen, 0, 0, reinterpret_cast<void*>(window)) != 0;
}

void Vst2Plugin::IdleEditor()
{
    Dispatch(wire::op::kEditIdle);
}

void Vst2Plugin::CloseEditor()
{
    Dispatch(wire::op::kEditClose);
}
} // namespace vst2host
