#pragma once

#include "tests/hosts/Vst3HostAbi.h"
#include "tests/hosts/Vst3HostObjects.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A small VST 3 host for tests and tools: loads a bundle the way Linux hosts
// do, lists its factory, creates a plug-in (component and controller,
// connected when they are two objects), sets up stereo processing and drives
// blocks of float audio with parameter changes, events and transport, and
// saves and restores state. One thread.
namespace vst3host
{
struct FactoryDescription
{
    std::string vendor;
    std::string url;
    std::string email;
    int32_t flags = 0;
};

struct ClassDescription
{
    wire::Iid cid{};
    int32_t cardinality = 0;
    std::string category;
    std::string name; // from the Unicode record when the factory has one
    uint32_t classFlags = 0;
    std::string subCategories;
    std::string vendor;
    std::string version;
    std::string sdkVersion;
};

struct BusDescription
{
    int32_t mediaType = 0;
    int32_t direction = 0;
    int32_t channelCount = 0;
    std::string name;
    int32_t busType = 0;
    uint32_t flags = 0;
};

struct ParameterDescription
{
    uint32_t id = 0;
    std::string title;
    std::string shortTitle;
    std::string units;
    int32_t stepCount = 0;
    double defaultValue = 0;
    int32_t unitId = 0;
    int32_t flags = 0;
};

struct ParameterPoint
{
    uint32_t id;
    int32_t offset;
    double value;
};

std::string ToUtf8(const char16_t* text, size_t maxLength);
std::u16string ToUtf16(const std::string& text);

class Vst3Plugin;

class Vst3Module
{
public:
    // Loads <bundle>/Contents/x86_64-linux/<bundle name>.so and calls
    // ModuleEntry and GetPluginFactory; null with a reason in error on failure.
    static std::unique_ptr<Vst3Module> Load(const std::string& bundlePath, std::string& error);
    ~Vst3Module();

    const FactoryDescription& Factory() const noexcept { return factory_; }
    const std::vector<ClassDescription>& Classes() const noexcept { return classes_; }
    // The first class of the category, or null.
    const ClassDescription* FindClass(const std::string& category) const noexcept;

    // Creates and initialises the class with the host context (which must
    // outlive the plug-in); null with a reason in error on failure.
    std::unique_ptr<Vst3Plugin> Create(const ClassDescription& description, HostContext& host, std::string& error);

private:
    Vst3Module() = default;

    void* library_ = nullptr;
    wire::PluginFactory* factory3_ = nullptr;
    wire::PluginFactory* factoryObject_ = nullptr;
    FactoryDescription factory_;
    std::vector<ClassDescription> classes_;
};

class Vst3Plugin
{
public:
    ~Vst3Plugin();

    wire::Component* Component() const noexcept { return component_; }
    wire::AudioProcessor* Processor() const noexcept { return processor_; }
    wire::EditController* Controller() const noexcept { return controller_; }
    // True when one object is both component and controller.
    bool SingleObject() const noexcept { return singleObject_; }
    // True when component and controller are two objects that both accepted
    // the connection to the other.
    bool Connected() const noexcept { return connected_; }

    std::vector<BusDescription> Buses(int32_t mediaType, int32_t direction) const;
    std::vector<ParameterDescription> Parameters() const;

    // Stereo in, stereo out (or the plug-in's own arrangement when it refuses
    // stereo), all buses active, 32-bit samples, then active and processing.
    bool Prepare(double sampleRate, int32_t maxBlock, int32_t processMode = 0);
    // Stops processing and deactivates.
    void Unprepare();

    // One block of audio through the first input and output bus (the other
    // buses get silence); the caller's arrays hold the main buses' channels
    // (null: silence in, output to scratch).
    // Changes and events are given to the plug-in; events it adds to the
    // output list are returned in outputEvents.
    bool Process(const float* const* inputs, float* const* outputs, int32_t frames,
                 const std::vector<ParameterPoint>& changes = {}, const std::vector<wire::Event>& events = {},
                 const wire::ProcessContext* context = nullptr, std::vector<wire::Event>* outputEvents = nullptr);

    // Component state, read back from the plug-in; empty when it fails.
    std::optional<std::vector<uint8_t>> GetState();
    // Gives the bytes to the component, then to the controller as component
    // state; false when the component refuses them.
    bool SetState(const std::vector<uint8_t>& bytes);

    std::string ParameterText(uint32_t id, double value) const;
    std::optional<double> ParameterValue(uint32_t id, const std::string& text) const;
    std::optional<uint32_t> MidiControllerParameter(int32_t bus, int16_t channel, int16_t controller) const;
    // Whether createView("editor") gives a view (released at once).
    bool HasEditor() const;

private:
    friend class Vst3Module;
    Vst3Plugin() = default;

    wire::Component* component_ = nullptr;
    wire::AudioProcessor* processor_ = nullptr;
    wire::EditController* controller_ = nullptr;
    wire::ConnectionPoint* componentConnection_ = nullptr;
    wire::ConnectionPoint* controllerConnection_ = nullptr;
    bool singleObject_ = false;
    bool connected_ = false;
    bool prepared_ = false;

    int32_t processMode_ = 0;
    int32_t maxBlock_ = 0;
    std::vector<int32_t> inputChannels_; // per audio bus
    std::vector<int32_t> outputChannels_;
    std::vector<float> silence_;
    std::vector<float> scratch_;
    std::vector<float*> channelPointers_;
    std::vector<wire::AudioBusBuffers> inputBuffers_;
    std::vector<wire::AudioBusBuffers> outputBuffers_;
    ParameterChangeList inputChanges_;
    ParameterChangeList outputChanges_;
    EventQueue inputEvents_;
    EventQueue outputEvents_;
};
} // namespace vst3host
