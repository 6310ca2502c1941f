/*
 * Fixes the memory layout and virtual call order that host and plug-in must agree on at the binary
 * level. The structs carry data across that boundary and the static assertions pin their sizes,
 * while the abstract classes stand for function tables reached through a pointer. An object is
 * asked for one of the 16-byte identifiers through queryInterface and answers with a pointer to
 * the matching class. Reordering, inserting or retyping a field or virtual method shifts
 * everything behind it, so calls would still compile but land in the wrong place.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The test host's own declarations of the VST 3 interface, written apart from
// the plug-in's layer so that a mistake there cannot hide itself here. Only
// what the host calls or implements is declared. Interfaces are C++ classes of
// pure virtual methods in published order (no virtual destructor).
namespace vst3host::wire
{
using Result = int32_t;
// Success is zero and kFalse is positive, so compare a result with kOk. Testing it as a boolean
// reverses the meaning, and a check for negative values misses kFalse, kInvalidArgument and
// kNotImplemented.
constexpr Result kOk = 0;
constexpr Result kFalse = 1;
constexpr Result kNoInterface = -1;
constexpr Result kInvalidArgument = 2;
constexpr Result kNotImplemented = 3;

using Iid = std::array<char, 16>;

// An identifier in its registry spelling "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX".
// Linux hosts take the bytes in the order of the text (no Windows GUID
// byte swapping).
constexpr Iid ParseIid(const char (&text)[37])
{
    // The parameter type admits only arrays of 37 characters: 32 digits, 4 hyphens and the
    // terminator. Starting from zero means a text with too few digits would leave its last bytes
    // zero.
    Iid id{};
    int out = 0;
    // Holds the first digit of a pair until the second arrives; -1 marks that no digit is waiting,
    // since 0 is a valid digit.
    int high = -1;
    for (int i = 0; i < 36; ++i)
    {
        const char c = text[i];
        int nibble = -1;
        if (c >= '0' && c <= '9')
            nibble = c - '0';
        else if (c >= 'A' && c <= 'F')
            nibble = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            nibble = c - 'a' + 10;
        // Hyphens end up here. Skipping them leaves a waiting digit untouched, so the grouping of
        // the text has no effect on the bytes.
        if (nibble < 0)
            continue;
        if (high < 0)
            high = nibble;
        else
        {
            // For the pair "C0", high is 12 and nibble is 0, giving 192, the byte 0xC0. Where char
            // is signed that reads back as -64, so compare identifiers bytewise and not by numeric
            // value. In a constant expression a seventeenth byte would be an out-of-range write
            // and stop compilation.
            id[out++] = static_cast<char>(high * 16 + nibble);
            high = -1;
        }
    }
    return id;
}

namespace iid
{
constexpr Iid kUnknown = ParseIid("00000000-0000-0000-C000-000000000046");
// The first four bytes here are 22 88 8D DB, as written; Windows GUID order would store DB 8D 88
// 22 and no Linux plug-in would recognise the interface.
constexpr Iid kPluginBase = ParseIid("22888DDB-156E-45AE-8358-B34808190625");
constexpr Iid kPluginFactory = ParseIid("7A4D811C-5211-4A1F-AED9-D2EE0B43BF9F");
constexpr Iid kPluginFactory2 = ParseIid("0007B650-F24B-4C0B-A464-EDB9F00B2ABB");
constexpr Iid kPluginFactory3 = ParseIid("4555A2AB-C123-4E57-9B12-291036878931");
constexpr Iid kBStream = ParseIid("C3BF6EA2-3099-4752-9B6B-F9901EE33E9B");
constexpr Iid kComponent = ParseIid("E831FF31-F2D5-4301-928E-BBEE25697802");
constexpr Iid kAudioProcessor = ParseIid("42043F99-B7DA-453C-A569-E79D9AAEC33D");
constexpr Iid kEditController = ParseIid("DCD7BBE3-7742-448D-A874-AACC979C759E");
constexpr Iid kConnectionPoint = ParseIid("70A4156F-6E6E-4026-9891-48BFAA60D8D1");
constexpr Iid kComponentHandler = ParseIid("93A0BEA3-0BD0-45DB-8E89-0B0CC1E46AC6");
constexpr Iid kHostApplication = ParseIid("58E595CC-DB2D-4969-8B6A-AF8C36A664E5");
constexpr Iid kParamValueQueue = ParseIid("01263A18-ED07-4F6F-98C9-D3564686F9BA");
constexpr Iid kParameterChanges = ParseIid("A4779663-0BB6-4A56-B443-84A8466FEB9D");
constexpr Iid kEventList = ParseIid("3A2C4214-3463-49FE-B2C4-F397B9695A44");
constexpr Iid kMidiMapping = ParseIid("DF0FF9F7-49B7-4669-B63A-B7327ADBF5E5");
constexpr Iid kPlugView = ParseIid("5BC32507-D060-49EA-A615-1B522B755B29");
constexpr Iid kPlugFrame = ParseIid("367FAF01-AFA9-4693-8D4D-A2A0ED0882A3");
constexpr Iid kPlugViewContentScaleSupport = ParseIid("65ED9690-8AC4-4525-8AAD-EF7A72EA703F");
constexpr Iid kRunLoop = ParseIid("18C35366-9776-4F1A-9C5B-83857A871389");
constexpr Iid kEventHandler = ParseIid("561E65C9-13A0-496F-813A-2C35654D7983");
constexpr Iid kTimerHandler = ParseIid("10BDD94F-4142-4774-821F-AD8FECA72CA9");
} // namespace iid

struct FactoryInfo
{
    // Text fields in these records are fixed arrays inside the struct, so the callee fills them in
    // place and nothing has to be freed.
    char vendor[64];
    char url[256];
    char email[128];
    int32_t flags;
};

struct ClassInfo
{
    char cid[16];
    int32_t cardinality;
    char category[32];
    char name[64];
};

struct ClassInfo2
{
    char cid[16];
    int32_t cardinality;
    char category[32];
    char name[64];
    uint32_t classFlags;
    char subCategories[128];
    char vendor[64];
    char version[64];
    char sdkVersion[64];
};

// The names, vendor and versions are UTF-16 here, but category and subCategories stay 8-bit, so
// the two kinds need different conversion.
struct ClassInfoW
{
    char cid[16];
    int32_t cardinality;
    char category[32];
    char16_t name[64];
    uint32_t classFlags;
    char subCategories[128];
    char16_t vendor[64];
    char16_t version[64];
    char16_t sdkVersion[64];
};

struct BusInfo
{
    int32_t mediaType; // 0 audio, 1 event
    int32_t direction; // 0 input, 1 output
    int32_t channelCount;
    char16_t name[128];
    int32_t busType; // 0 main, 1 aux
    uint32_t flags;  // 1: active by default
};

struct ParameterInfo
{
    uint32_t id;
    char16_t title[128];
    char16_t shortTitle[128];
    char16_t units[128];
    int32_t stepCount;
    double defaultNormalizedValue;
    int32_t unitId;
    int32_t flags;
};

struct ProcessSetup
{
    int32_t processMode;
    int32_t symbolicSampleSize;
    int32_t maxSamplesPerBlock;
    double sampleRate;
};

// channelBuffers32 points to an array of numChannels pointers, one per channel. In silenceFlags
// bit n stands for channel n, so 3 marks both channels of a stereo bus as silent.
struct AudioBusBuffers
{
    int32_t numChannels;
    uint64_t silenceFlags;
    float** channelBuffers32; // shares its place with the 64-bit pointer
};

// Several fields mean something only when their bit in state is set; a reader must test the bit
// before using the value.
struct ProcessContext
{
    uint32_t state;
    double sampleRate;
    int64_t projectTimeSamples;
    int64_t systemTime;
    int64_t continuousTimeSamples;
    double projectTimeMusic;
    double barPositionMusic;
    double cycleStartMusic;
    double cycleEndMusic;
    double tempo;
    int32_t timeSigNumerator;
    int32_t timeSigDenominator;
    uint8_t chordKeyNote;
    uint8_t chordRootNote;
    int16_t chordMask;
    int32_t smpteOffsetSubframes;
    uint32_t framesPerSecond;
    uint32_t frameRateFlags;
    int32_t samplesToNextClock;
};

namespace context
{
// These are bits to be combined: playing with a valid tempo and time signature is 2 + 1024 + 8192
// = 9218.
constexpr uint32_t kPlaying = 2;
constexpr uint32_t kProjectTimeMusicValid = 512;
constexpr uint32_t kTempoValid = 1024;
constexpr uint32_t kBarPositionValid = 2048;
constexpr uint32_t kTimeSigValid = 8192;
} // namespace context

struct NoteOn
{
    int16_t channel;
    int16_t pitch;
    float tuning;
    float velocity;
    int32_t length;
    int32_t noteId;
};

// The field order differs from NoteOn: velocity is at byte 4 here but at byte 8 there, and tuning
// comes last. One cannot be read through the other.
struct NoteOff
{
    int16_t channel;
    int16_t pitch;
    float velocity;
    int32_t noteId;
    float tuning;
};

// Holds a pointer and not the bytes, so copying an Event shares the block; its owner must keep it
// alive while any copy is in use.
struct DataBlock
{
    uint32_t size;
    uint32_t type;
    const uint8_t* bytes;
};

// The type field decides which union member may be read. A writer has to set both together.
struct Event
{
    int32_t busIndex;
    int32_t sampleOffset;
    double ppqPosition;
    uint16_t flags;
    uint16_t type; // 0 note on, 1 note off, 2 data
    union
    {
        NoteOn noteOn;
        NoteOff noteOff;
        DataBlock data;
    };
};

class Unknown;
class ParameterChanges;
class EventList;

// inputs and outputs are arrays of numInputs and numOutputs buses, each entry with its own channel
// count. The struct borrows everything it points to, so the caller keeps it all alive during
// process.
struct ProcessData
{
    int32_t processMode;
    int32_t symbolicSampleSize;
    int32_t numSamples;
    int32_t numInputs;
    int32_t numOutputs;
    AudioBusBuffers* inputs;
    AudioBusBuffers* outputs;
    ParameterChanges* inputParameterChanges;
    ParameterChanges* outputParameterChanges;
    EventList* inputEvents;
    EventList* outputEvents;
    ProcessContext* processContext;
};

// These records have no padding: FactoryInfo is 64 + 256 + 128 + 4 = 452, and ClassInfo2 is the
// 116 bytes of ClassInfo plus 4 + 128 + 3 * 64 = 440.
static_assert(sizeof(FactoryInfo) == 452 && sizeof(ClassInfo) == 116 && sizeof(ClassInfo2) == 440);
// Each char16_t takes two bytes, so BusInfo is 12 + 256 + 8 = 276. In ParameterInfo the double
// falls at byte 776, a multiple of 8, and needs no padding.
static_assert(sizeof(ClassInfoW) == 696 && sizeof(BusInfo) == 276 && sizeof(ParameterInfo) == 792);
// Here alignment adds gaps: ProcessData has five integers (20 bytes), 4 bytes of padding and seven
// 8-byte pointers, 80 in all. A build with 4-byte pointers fails here.
static_assert(sizeof(ProcessSetup) == 24 && sizeof(AudioBusBuffers) == 24 && sizeof(ProcessData) == 80);
static_assert(sizeof(ProcessContext) == 112 && offsetof(ProcessContext, tempo) == 72);
// The header fields end at byte 20, but the pointer in DataBlock aligns the union to 8, which
// moves it to 24. NoteOn's 20 bytes round up to 24, giving 48.
static_assert(sizeof(Event) == 48 && offsetof(Event, noteOn) == 24);

// The root of every interface here, so its three methods fill the first three table entries. The
// iid argument is 16 raw bytes without a terminator and must not be treated as a C string. A
// successful queryInterface hands over a reference that the caller has to release.
class Unknown
{
public:
    virtual Result queryInterface(const char* iid, void** obj) = 0;
    virtual uint32_t addRef() = 0;
    virtual uint32_t release() = 0;
};

class PluginBase : public Unknown
{
public:
    virtual Result initialize(Unknown* context) = 0;
    virtual Result terminate() = 0;
};

class PluginFactory : public Unknown
{
public:
    virtual Result getFactoryInfo(FactoryInfo* info) = 0;
    virtual int32_t countClasses() = 0;
    virtual Result getClassInfo(int32_t index, ClassInfo* info) = 0;
    virtual Result createInstance(const char* cid, const char* iid, void** obj) = 0;
};

// Extends the older table: three Unknown methods and four factory methods come first, so
// getClassInfo2 is the eighth entry. Call it only on a pointer obtained for this interface,
// because an older factory has no such entry.
class PluginFactory2 : public PluginFactory
{
public:
    virtual Result getClassInfo2(int32_t index, ClassInfo2* info) = 0;
};

class PluginFactory3 : public PluginFactory2
{
public:
    virtual Result getClassInfoUnicode(int32_t index, ClassInfoW* info) = 0;
    virtual Result setHostContext(Unknown* context) = 0;
};

// Reads and writes share one position, so a stream just written has to be moved back to the start
// before it is read.
class BStream : public Unknown
{
public:
    virtual Result read(void* buffer, int32_t numBytes, int32_t* numBytesRead) = 0;
    virtual Result write(void* buffer, int32_t numBytes, int32_t* numBytesWritten) = 0;
    virtual Result seek(int64_t pos, int32_t mode, int64_t* result) = 0;
    virtual Result tell(int64_t* pos) = 0;
};

class Component : public PluginBase
{
public:
    virtual Result getControllerClassId(char* classId) = 0;
    virtual Result setIoMode(int32_t mode) = 0;
    virtual int32_t getBusCount(int32_t type, int32_t dir) = 0;
    virtual Result getBusInfo(int32_t type, int32_t dir, int32_t index, BusInfo& bus) = 0;
    virtual Result getRoutingInfo(void* inInfo, void* outInfo) = 0;
    virtual Result activateBus(int32_t type, int32_t dir, int32_t index, uint8_t state) = 0;
    virtual Result setActive(uint8_t state) = 0;
    virtual Result setState(BStream* state) = 0;
    virtual Result getState(BStream* state) = 0;
};

// The usual order is setupProcessing, then setActive on the component, then setProcessing, then
// process; stopping runs the last two switches in reverse. Arrangements are speaker bit masks,
// with stereo as 3.
class AudioProcessor : public Unknown
{
public:
    virtual Result setBusArrangements(uint64_t* inputs, int32_t numIns, uint64_t* outputs, int32_t numOuts) = 0;
    virtual Result getBusArrangement(int32_t dir, int32_t index, uint64_t& arrangement) = 0;
    virtual Result canProcessSampleSize(int32_t symbolicSampleSize) = 0;
    virtual uint32_t getLatencySamples() = 0;
    virtual Result setupProcessing(ProcessSetup& setup) = 0;
    virtual Result setProcessing(uint8_t state) = 0;
    virtual Result process(ProcessData& data) = 0;
    virtual uint32_t getTailSamples() = 0;
};

// Implemented by the host and called by the controller. One user gesture is a beginEdit, its
// performEdit calls and an endEdit for the same id.
class ComponentHandler : public Unknown
{
public:
    virtual Result beginEdit(uint32_t id) = 0;
    virtual Result performEdit(uint32_t id, double valueNormalized) = 0;
    virtual Result endEdit(uint32_t id) = 0;
    virtual Result restartComponent(int32_t flags) = 0;
};

// setComponentState receives the component's saved bytes, while setState and getState deal with
// the controller's own. Parameter values pass as normalised numbers from 0 to 1.
// getParamStringByValue gets no buffer length, so the caller must provide 128 char16_t units.
class EditController : public PluginBase
{
public:
    virtual Result setComponentState(BStream* state) = 0;
    virtual Result setState(BStream* state) = 0;
    virtual Result getState(BStream* state) = 0;
    virtual int32_t getParameterCount() = 0;
    virtual Result getParameterInfo(int32_t index, ParameterInfo& info) = 0;
    virtual Result getParamStringByValue(uint32_t id, double valueNormalized, char16_t* string) = 0;
    virtual Result getParamValueByString(uint32_t id, char16_t* string, double& valueNormalized) = 0;
    virtual double normalizedParamToPlain(uint32_t id, double valueNormalized) = 0;
    virtual double plainParamToNormalized(uint32_t id, double plainValue) = 0;
    virtual double getParamNormalized(uint32_t id) = 0;
    virtual Result setParamNormalized(uint32_t id, double value) = 0;
    virtual Result setComponentHandler(ComponentHandler* handler) = 0;
    virtual Unknown* createView(const char* name) = 0;
};

// Left incomplete because just its pointer passes through notify.
class Message;

class ConnectionPoint : public Unknown
{
public:
    virtual Result connect(ConnectionPoint* other) = 0;
    virtual Result disconnect(ConnectionPoint* other) = 0;
    virtual Result notify(Message* message) = 0;
};

class HostApplication : public Unknown
{
public:
    virtual Result getName(char16_t* name) = 0;
    virtual Result createInstance(char* cid, char* iid, void** obj) = 0;
};

class ParamValueQueue : public Unknown
{
public:
    virtual uint32_t getParameterId() = 0;
    virtual int32_t getPointCount() = 0;
    virtual Result getPoint(int32_t index, int32_t& sampleOffset, double& value) = 0;
    virtual Result addPoint(int32_t sampleOffset, double value, int32_t& index) = 0;
};

// The returned queues are borrowed from the list without an added reference; the caller must not
// release them.
class ParameterChanges : public Unknown
{
public:
    virtual int32_t getParameterCount() = 0;
    virtual ParamValueQueue* getParameterData(int32_t index) = 0;
    virtual ParamValueQueue* addParameterData(const uint32_t& id, int32_t& index) = 0;
};

class EventList : public Unknown
{
public:
    virtual int32_t getEventCount() = 0;
    virtual Result getEvent(int32_t index, Event& e) = 0;
    virtual Result addEvent(Event& e) = 0;
};

// The editor: a view the controller creates, embedded by a Linux host into
// its X11 window (platform type "X11EmbedWindowID", parent = the Window id),
// the host's frame around it and the frame's run loop.
struct ViewRect
{
    // These are edges, not sizes: the width is right minus left and the height is bottom minus
    // top.
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

class PlugFrame;

// The frame is set before attached, so that the view can reach the host's run loop while it builds
// its window. A view that was attached needs removed before its last release.
class PlugView : public Unknown
{
public:
    virtual Result isPlatformTypeSupported(const char* type) = 0;
    virtual Result attached(void* parent, const char* type) = 0;
    virtual Result removed() = 0;
    virtual Result onWheel(float distance) = 0;
    virtual Result onKeyDown(char16_t key, int16_t keyCode, int16_t modifiers) = 0;
    virtual Result onKeyUp(char16_t key, int16_t keyCode, int16_t modifiers) = 0;
    virtual Result getSize(ViewRect* size) = 0;
    virtual Result onSize(ViewRect* newSize) = 0;
    virtual Result onFocus(uint8_t state) = 0;
    virtual Result setFrame(PlugFrame* frame) = 0;
    virtual Result canResize() = 0;
    virtual Result checkSizeConstraint(ViewRect* rect) = 0;
};

class PlugViewContentScaleSupport : public Unknown
{
public:
    virtual Result setContentScaleFactor(float factor) = 0;
};

class PlugFrame : public Unknown
{
public:
    virtual Result resizeView(PlugView* view, ViewRect* newSize) = 0;
};

class EventHandler : public Unknown
{
public:
    virtual void onFDIsSet(int fd) = 0;
};

class TimerHandler : public Unknown
{
public:
    virtual void onTimer() = 0;
};

// Unregistering takes just the handler, so a handler must be unregistered before it is destroyed
// or the loop would call a dead object.
class RunLoop : public Unknown
{
public:
    virtual Result registerEventHandler(EventHandler* handler, int fd) = 0;
    virtual Result unregisterEventHandler(EventHandler* handler) = 0;
    virtual Result registerTimer(TimerHandler* handler, uint64_t milliseconds) = 0;
    virtual Result unregisterTimer(TimerHandler* handler) = 0;
};

class MidiMapping : public Unknown
{
public:
    virtual Result getMidiControllerAssignment(int32_t busIndex, int16_t channel, int16_t controller, uint32_t& id) = 0;
};
} // namespace vst3host::wire
