/*
 * Describes how a host configures audio processing and then hands over the audio block by block.
 * Bus arrangements and a ProcessSetup come first; after that, process receives a ProcessData that
 * gathers the sample buffers, parameter changes, events and time information of one block. The
 * structures cross a binary boundary, so assertions pin their sizes and key offsets.
 */
#pragma once

#include "sdk/vst3/Events.h"
#include "sdk/vst3/ParameterChanges.h"
#include "sdk/vst3/ProcessContext.h"

#include <cstddef>

// The audio processor: set-up, bus arrangements and the process call.
namespace Steinberg::Vst
{
enum ProcessModes : int32
{
    kRealtime = 0,
    kPrefetch = 1,
    kOffline = 2
};

enum SymbolicSampleSizes : int32
{
    kSample32 = 0,
    kSample64 = 1
};

constexpr uint32 kNoTail = 0;
constexpr uint32 kInfiniteTail = kMaxInt32u;

struct ProcessSetup
{
    int32 processMode;
    int32 symbolicSampleSize;
    int32 maxSamplesPerBlock;
    SampleRate sampleRate;
};

// symbolicSampleSize in ProcessData decides which union pointer is valid: channelBuffers32 for
// kSample32, channelBuffers64 for kSample64. With 64 silence bits, only channels 0 to 63 can be
// flagged.
struct AudioBusBuffers
{
    int32 numChannels;
    uint64 silenceFlags; // bit n: channel n is silent
    union
    {
        Sample32** channelBuffers32;
        Sample64** channelBuffers64;
    };
};

struct ProcessData
{
    int32 processMode;
    int32 symbolicSampleSize;
    int32 numSamples;
    int32 numInputs;  // audio input buses
    int32 numOutputs; // audio output buses
    AudioBusBuffers* inputs;
    AudioBusBuffers* outputs;
    IParameterChanges* inputParameterChanges;
    IParameterChanges* outputParameterChanges;
    IEventList* inputEvents;
    IEventList* outputEvents;
    ProcessContext* processContext;
};

static_assert(sizeof(ProcessSetup) == 24 && offsetof(ProcessSetup, sampleRate) == 16);
static_assert(sizeof(AudioBusBuffers) == 24 && offsetof(AudioBusBuffers, channelBuffers32) == 16);
// Five int32 fields end at byte 20, so four bytes of padding put the first pointer at 24; the
// seven pointers then end at 80.
static_assert(offsetof(ProcessData, inputs) == 24 && offsetof(ProcessData, processContext) == 72);
static_assert(sizeof(ProcessData) == 80);

class IAudioProcessor : public FUnknown
{
public:
    virtual tresult setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                       int32 numOuts) = 0;
    virtual tresult getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) = 0;
    virtual tresult canProcessSampleSize(int32 symbolicSampleSize) = 0;
    virtual uint32 getLatencySamples() = 0;
    virtual tresult setupProcessing(ProcessSetup& setup) = 0;
    virtual tresult setProcessing(TBool state) = 0;
    virtual tresult process(ProcessData& data) = 0;
    virtual uint32 getTailSamples() = 0;

    static constexpr FUID iid = FUID::FromLongs(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);
};
} // namespace Steinberg::Vst
