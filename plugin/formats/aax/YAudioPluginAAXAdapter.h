#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/core/YBoundedQueue.h"
#include "framework/platform/YLock.h"
#include "plugin/adapter/YTarovineStudiosAudioEffectPlugin.h"
#include "plugin/core/YAudioPluginAdapter.h"
#include "plugin/formats/shared/YHostTransport.h"
#include "sdk/aax/AAX_CEffectParameters.h"
#include "sdk/aax/AAX_ICollection.h"

class YAAXGUI;

// The effect-parameters object of one AAX instance around the one plug-in it
// owns. Plug-in parameter i has the id "i" (decimal, no leading zeros); the
// master bypass is "MasterBypassID"; the settings travel as the chunk 'Tarv'
// after the kit's own chunks.
//
// Threads: the process callback runs on the host's audio thread, the rest on
// its other threads. The MIDI output queue and the gesture list each have
// their own lock, held only for list work and the host calls named with them.
class YAudioPluginAAXAdapter final : public AAX_CEffectParameters, public YAudioPluginAdapter
{
public:
    static constexpr AAX_CTypeID kChunkID = AAX_FourCC("Tarv");
    static constexpr const char* kBypassID = "MasterBypassID";

    // The creation routine the description registers: the adapter, or null
    // (nothing counted) when it could not be made.
    static IACFUnknown* Create();
    // The native process callback: every instance of the call in turn.
    static void ProcessCallback(void* const instancesBegin[], const void* instancesEnd);

    ~YAudioPluginAAXAdapter() override;
    YTarovineStudiosAudioEffectPlugin& GetPlugin() noexcept { return *plugin_; }

    // AAX_IEffectParameters
    AAX_Result GetParameterName(AAX_CParamID id, AAX_IString* name) const override;
    AAX_Result GetParameterNameOfLength(AAX_CParamID id, AAX_IString* name, int32_t length) const override;
    AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID id, double* value) const override;
    AAX_Result GetParameterStringFromValue(AAX_CParamID id, double value, AAX_IString* text,
                                           int32_t maxLength) const override;
    AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* value) const override;
    AAX_Result SetParameterNormalizedValue(AAX_CParamID id, double value) override;
    AAX_Result SetParameterNormalizedRelative(AAX_CParamID id, double delta) override;
    AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double value, AAX_EUpdateSource source) override;
    AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) const override;
    AAX_Result GetNumberOfChunks(int32_t* count) const override;
    AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* id) const override;
    AAX_Result GetChunkSize(AAX_CTypeID id, uint32_t* size) const override;
    AAX_Result GetChunk(AAX_CTypeID id, AAX_SPlugInChunk* chunk) const override;
    AAX_Result SetChunk(AAX_CTypeID id, const AAX_SPlugInChunk* chunk) override;

    // YAudioPluginAdapter
    void SendAutomation(int32_t index, double value) override;
    void SendAllAutomation() override;
    void SendBypassAutomation() override;
    void GenerateMIDIEvent(int32_t offset, const YMIDIMessage& message) override;
    void ReportLatency() override;
    // Asks the editor's view container for the size; always false, so the
    // editor keeps its size until the host resizes the view.
    bool ChangeEditorSize(const YPluginEditorSize& size) override;

    // Main thread: the editor object of this instance (YAAXGUI), or null.
    void SetEditorView(YAAXGUI* view) noexcept { editorView_ = view; }

    // The channel count of a host stem format; 0 for one it does not know.
    static int32_t StemChannels(int32_t stem) noexcept;
    // The context fields the description declares.
    enum Field : AAX_CFieldIndex
    {
        kInputField = 0,
        kSideChainField = 1,
        kOutputField = 2,
        kFramesField = 3,
        kBypassPortField = 4,
        kMIDIInputField = 5,
        kMIDIOutputField = 6,
        kPrivateField = 7
    };

protected:
    AAX_Result EffectInit() override;

private:
    struct Gesture
    {
        int32_t index;
        int32_t framesLeft;
    };
    // A parsed parameter id: the bypass, a plug-in parameter, or nothing.
    struct ParameterRef
    {
        bool bypass = false;
        int32_t index = -1;
    };

    explicit YAudioPluginAAXAdapter(std::unique_ptr<YTarovineStudiosAudioEffectPlugin> plugin);
    std::optional<ParameterRef> Parse(AAX_CParamID id) const noexcept;
    void PreparePlugin();
    void Process(void* const* context);
    void ReadPlayback(int32_t frames);
    void FinishAutomation(int32_t frames);
    void ResumeAutomation() noexcept;

    std::unique_ptr<YTarovineStudiosAudioEffectPlugin> plugin_;
    int32_t baseChunks_ = 0;
    mutable std::vector<uint8_t> chunkCache_;
    int32_t inputChannels_ = 0;
    int32_t outputChannels_ = 0;
    YHostTransport::Memory transport_;
    bool wasPlaying_ = false;
    // Generated MIDI: bounded, never waiting, allocated once (any thread
    // fills, the audio thread empties); a block's surplus is dropped.
    YBoundedQueue<AAX_CMidiPacket, 1024> midiOutput_;
    YLock gestureLock_;
    std::vector<Gesture> gestures_; // guarded by gestureLock_
    bool initialised_ = false;
    YAAXGUI* editorView_ = nullptr; // not owned; it clears this as it goes
};

// Describes the one effect of the library to the host.
AAX_Result GetEffectDescriptions(AAX_ICollection* collection);
// The effect's names, creation routine and component for a plug-in of this layout.
void DescribeAAXEffect(AAX_IEffectDescriptor& effect, YAudioPlugin& plugin);
