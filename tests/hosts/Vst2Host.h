#pragma once

#include "tests/hosts/Vst2HostAbi.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A small VST 2.4 host for tests and tools: loads a module the way Linux hosts
// do (VSTPluginMain, else main), opens the effect, answers the usual host
// requests (version, transport, events, automation, I/O changes, window size,
// texts and can-do queries) and records what the plug-in tells it, processes
// blocks of float audio with MIDI, and keeps state as chunks. One thread; the
// plug-in's callbacks are answered on the thread that calls into it.
namespace vst2host
{
struct Automation
{
    int32_t index;
    float value;
};

// A parameter gesture as the host saw it: begin, perform (automate), end.
struct EditCall
{
    enum class Kind
    {
        Begin,
        Perform,
        End
    };
    Kind kind;
    int32_t index;
    float value;
};

struct PinDescription
{
    std::string label;
    int32_t flags;
    int32_t arrangementType;
};

class Vst2Plugin
{
public:
    // Loads the module, calls its entry (VSTPluginMain, else main; or the one
    // named) with our callback and opens the effect; hostVersion is what the
    // callback answers to the version query. Null with a reason in error on
    // failure.
    static std::unique_ptr<Vst2Plugin> Load(const std::string& path, std::string& error, int32_t hostVersion = 2400,
                                            const char* entry = nullptr);
    ~Vst2Plugin();

    wire::Effect& Effect() const noexcept { return *effect_; }
    intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0);

    std::string EffectName();
    std::string VendorName();
    std::string ProductName();
    int32_t VendorVersion();
    int32_t CanDo(const std::string& text);
    std::string ParameterName(int32_t index);
    std::string ParameterDisplay(int32_t index);
    std::string ParameterLabel(int32_t index);
    float GetParameter(int32_t index);
    void SetParameter(int32_t index, float value);
    std::optional<PinDescription> Pin(bool input, int32_t index);
    // effGetParameterProperties; none when the plug-in answers 0.
    std::optional<wire::ParameterProperties> ParameterProperties(int32_t index);
    // effGetTailSize: samples, 1 for none, 0 when the plug-in does not say.
    intptr_t TailSize();

    // Sample rate and block size, then switched on.
    void Prepare(float sampleRate, int32_t maxBlock);
    void Suspend();
    // Hands the MIDI events (effProcessEvents) over, then processes one block
    // replacing the outputs.
    void Process(const float* const* inputs, float* const* outputs, int32_t frames,
                 const std::vector<wire::MidiEvent>& midi = {});

    std::vector<uint8_t> GetChunk(bool preset = false);
    // The plug-in's answer to effSetChunk.
    intptr_t SetChunk(const std::vector<uint8_t>& bytes, bool preset = false);

    // The transport the callback gives for audioMasterGetTime; none when unset.
    void SetTimeInfo(const wire::TimeInfo& info) noexcept { time_ = info; }
    void ClearTimeInfo() noexcept { time_.reset(); }

    // The editor (on Linux in the host's X11 window): its size from
    // effEditGetRect (none when the plug-in gives none), effEditOpen with the
    // window, effEditIdle, effEditClose.
    std::optional<std::pair<int32_t, int32_t>> EditorSize();
    bool OpenEditor(unsigned long window);
    void IdleEditor();
    void CloseEditor();
    // What audioMasterSizeWindow answers (true when unset); it gets width and
    // height.
    void OnSizeWindow(std::function<bool(int32_t, int32_t)> answer) { sizeWindow_ = std::move(answer); }

    // What the plug-in told the host; Take* empties the record.
    std::vector<Automation> TakeAutomation() { return std::exchange(automation_, {}); }
    std::vector<wire::MidiEvent> TakeMidiOut() { return std::exchange(midiOut_, {}); }
    std::vector<int32_t> TakeTimeRequests() { return std::exchange(timeRequests_, {}); }
    int32_t IOChangedCount() const noexcept { return ioChanged_; }
    std::vector<EditCall> TakeEdits() { return std::exchange(edits_, {}); }
    std::vector<std::pair<int32_t, int32_t>> TakeSizeRequests() { return std::exchange(sizeRequests_, {}); }

private:
    Vst2Plugin() = default;
    static intptr_t HostCallback(wire::Effect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                 float opt);
    intptr_t Answer(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
    std::string Text(int32_t opcode, int32_t index = 0);

    void* library_ = nullptr;
    wire::Effect* effect_ = nullptr;
    int32_t hostVersion_ = 2400;
    float sampleRate_ = 44100.0f;
    int32_t blockSize_ = 1024;
    bool processing_ = false;
    std::optional<wire::TimeInfo> time_;
    std::vector<Automation> automation_;
    std::vector<wire::MidiEvent> midiOut_;
    std::vector<int32_t> timeRequests_;
    int32_t ioChanged_ = 0;
    std::vector<EditCall> edits_;
    std::vector<std::pair<int32_t, int32_t>> sizeRequests_;
    std::function<bool(int32_t, int32_t)> sizeWindow_;
    std::vector<float> silence_;
    std::vector<float*> inputPointers_;
    std::vector<float*> outputPointers_;
    std::vector<float> scratch_;
};
} // namespace vst2host
