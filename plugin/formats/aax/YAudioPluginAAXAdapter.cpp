/*
 * Presents one plug-in instance to an AAX host as its effect-parameters object. Host calls name a
 * parameter by a text ID, which Parse turns into the bypass or an index before the plug-in is
 * asked. Changes made in the plug-in go the other way through the Send methods, which suspend
 * automation so that UpdateParameterNormalizedValue does not write them back. Open gestures are
 * shared under gestureLock_ by SendAutomation, SendAllAutomation and FinishAutomation. State is
 * saved as one chunk beyond the kit's own, measured by GetChunkSize and delivered by GetChunk.
 */
#include "plugin/formats/aax/YAudioPluginAAXAdapter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "framework/core/YBuffer.h"
#include "framework/core/YException.h"
#include "framework/platform/LockGuard.h"
#include "plugin/formats/aax/YAAXGUI.h"
#include "plugin/formats/shared/YHostStateChunk.h"
#include "plugin/formats/shared/YPluginCreation.h"
#include "sdk/aax/AAX_CParameter.h"
#include "sdk/aax/AAX_CString.h"
#include "sdk/aax/AAX_DisplayDelegates.h"
#include "sdk/aax/AAX_TaperDelegates.h"

namespace
{
// The characters are copied out by count while the converted buffer still lives, so the result
// does not depend on a terminator.
std::string Plain(const YString& text)
{
    const YCHARBuffer plain = text.AsPlainCHARBuffer(false);
    return std::string(plain.Data(), size_t(plain.Count()));
}

// A null target is skipped, so the text queries below still report success when the host passes no
// string.
void SetText(AAX_IString* target, const std::string& text)
{
    if (target)
        target->Set(text.c_str());
}
} // namespace

// Add is matched by exactly one Remove: here if no adapter came into being, otherwise in the
// adapter's destructor. A constructor that throws never reaches that destructor, so the two cannot
// both run.
IACFUnknown* YAudioPluginAAXAdapter::Create()
{
    if (!YAdapterInstances::Add())
        return nullptr;
    YAudioPluginAAXAdapter* adapter =
        YGuarded("YAudioPluginAAXAdapter::Create", static_cast<YAudioPluginAAXAdapter*>(nullptr),
                 [] { return new YAudioPluginAAXAdapter(CreatePluginInstance()); });
    if (!adapter)
    {
        YAdapterInstances::Remove();
        return nullptr;
    }
    return static_cast<AAX_IEffectParameters*>(adapter);
}

YAudioPluginAAXAdapter::YAudioPluginAAXAdapter(std::unique_ptr<YTarovineStudiosAudioEffectPlugin> plugin)
    : plugin_(std::move(plugin))
{
    // The qualified call asks the kit for its own count. The override in this class would return
    // baseChunks_ + 1, built on the very value being set here.
    AAX_CEffectParameters::GetNumberOfChunks(&baseChunks_);
    plugin_->SetPluginFormatName("AAX");
    plugin_->SetHostName(YString::CopyText("ProTools"));
    plugin_->SetPluginAdapter(this);
    YGuardedVoid("YAudioPluginAAXAdapter::YAudioPluginAAXAdapter",
                 [this]
                 {
                     plugin_->SetSampleRate(44100.0);
                     plugin_->InitProcessing();
                     // Set last, so a ReportLatency call that arrives while InitProcessing runs
                     // here sends nothing to the host.
                     initialised_ = true;
                 });
}

YAudioPluginAAXAdapter::~YAudioPluginAAXAdapter()
{
    YGuardedVoid("YAudioPluginAAXAdapter::~YAudioPluginAAXAdapter",
                 [this]
                 {
                     // The view outlives this object in some teardown orders; clearing its pointer
                     // keeps its destructor from reaching into a deleted adapter.
                     if (editorView_)
                         editorView_->ForgetAdapter();
                     // Destroyed by hand rather than with the other members, so that the plug-in
                     // is gone before the instance count drops.
                     plugin_.reset();
                     YAdapterInstances::Remove();
                 });
}

// Forwards the request only when both a view and an editor exist, and returns false in either
// case.
bool YAudioPluginAAXAdapter::ChangeEditorSize(const YPluginEditorSize& size)
{
    YGuardedVoid("YAudioPluginAAXAdapter::ChangeEditorSize",
                 [&]
                 {
                     if (editorView_ && plugin_->GetEditor())
                         editorView_->RequestViewSize(size);
                 });
    return false;
}

// Reverses the std::to_string IDs that EffectInit registers: "12" gives index 12 and "0" gives 0,
// while "007", "-1", "1a", an empty or a null ID give nothing. The bypass comes back with index
// -1, so callers must test the bypass flag before they use the index.
std::optional<YAudioPluginAAXAdapter::ParameterRef> YAudioPluginAAXAdapter::Parse(AAX_CParamID id) const noexcept
{
    if (!id || !*id)
        return std::nullopt;
    if (std::strcmp(id, kBypassID) == 0)
        return ParameterRef{true, -1};
    // Decimal digits only, no leading zero, below the parameter count.
    const size_t length = std::strlen(id);
    // Nine digits reach at most 999999999, which fits an int32_t, so the sum below cannot
    // overflow.
    if (length > 9 || (id[0] == '0' && length > 1))
        return std::nullopt;
    int32_t index = 0;
    for (size_t k = 0; k < length; ++k)
    {
        if (id[k] < '0' || id[k] > '9')
            return std::nullopt;
        index = index * 10 + (id[k] - '0');
    }
    if (index >= plugin_->GetParameterCount())
        return std::nullopt;
    return ParameterRef{false, index};
}

AAX_Result YAudioPluginAAXAdapter::EffectInit()
{
    return YGuarded(
        "YAudioPluginAAXAdapter::EffectInit", AAX_Result(AAX_ERROR_NULL_OBJECT),
        [this]
        {
            // Stays at 44100 when there is no controller to ask.
            AAX_CSampleRate rate = 44100.0f;
            if (Controller())
                Controller()->GetSampleRate(&rate);
            plugin_->SetSampleRate(double(rate));
            plugin_->InitProcessing();

            auto bypass = std::make_unique<AAX_CParameter<bool>>(kBypassID, AAX_CString("Master Bypass"), false,
                                                                 AAX_CBinaryTaperDelegate<bool>(),
                                                                 AAX_CBinaryDisplayDelegate<bool>("off", "on"), true);
            bypass->SetNumberOfSteps(2);
            bypass->SetType(AAX_eParameterType_Discrete);
            // Added ahead of the plug-in's parameters, so in the kit's list plug-in parameter i
            // stands at position i + 1. Lookups in this file go by ID and do not depend on that.
            mParameterManager.AddParameter(std::move(bypass));
            const int32_t count = plugin_->GetParameterCount();
            for (int32_t i = 0; i < count; ++i)
            {
                YString name = plugin_->GetParameterName(i);
                // Registered names hold at most 32 characters: of a name of 40, Delete(32, 8)
                // removes the tail.
                if (name.Length() > 32)
                    name.Delete(32, name.Length() - 32);
                const std::string id = std::to_string(i);
                // The linear taper from 0 to 1 makes the kit's real value equal its normalized
                // one, the same scale the plug-in's values use, so no conversion is needed between
                // the two.
                mParameterManager.AddParameter(std::make_unique<AAX_CParameter<float>>(
                    id.c_str(), AAX_CString(Plain(name)), float(plugin_->GetParameterDefaultValue(i)),
                    AAX_CLinearTaperDelegate<float>(0.0f, 1.0f), AAX_CNumberDisplayDelegate<float, 3, 0>(), true));
            }
            // Ties the bypass parameter to the data port that DescribeComponent declared under the
            // same field constant.
            mPacketDispatcher.RegisterPacket(kBypassID, kBypassPortField);
            PreparePlugin();
            return AAX_Result(AAX_SUCCESS);
        });
}

// Formats that differ only in speaker layout share a count: 0x00080007, 0x00090007 and 0x000B0007
// all give 7. A format not listed gives 0, even if its low half names a count.
int32_t YAudioPluginAAXAdapter::StemChannels(int32_t stem) noexcept
{
    switch (uint32_t(stem))
    {
    case 0x00000001:
        return 1;
    case 0x00010002:
        return 2;
    case 0x00020003:
        return 3;
    case 0x00030004:
    case 0x00040004:
        return 4;
    case 0x00050005:
        return 5;
    case 0x00060006:
    case 0x00070006:
        return 6;
    case 0x00080007:
    case 0x00090007:
    case 0x000B0007:
        return 7;
    case 0x000A0008:
    case 0x000C0008:
        return 8;
    default:
        return 0;
    }
}

// Reads the layout the host chose and gives it to the plug-in. Without a controller both formats
// stay None and the counts are 0. InitProcessing runs again, after EffectInit's first call,
// because the channel counts are known only now, and the latency is read last so that it reflects
// this setup.
void YAudioPluginAAXAdapter::PreparePlugin()
{
    AAX_EStemFormat input = AAX_eStemFormat_None;
    AAX_EStemFormat output = AAX_eStemFormat_None;
    if (Controller())
    {
        Controller()->GetInputStemFormat(&input);
        Controller()->GetOutputStemFormat(&output);
    }
    inputChannels_ = StemChannels(input);
    outputChannels_ = StemChannels(output);
    plugin_->SetChannelCounts(inputChannels_, outputChannels_);
    plugin_->InitProcessing();
    if (Controller())
        Controller()->SetSignalLatency(plugin_->GetLatencySamples());
}

AAX_Result YAudioPluginAAXAdapter::GetParameterName(AAX_CParamID id, AAX_IString* name) const
{
    return YGuarded("YAudioPluginAAXAdapter::GetParameterName", AAX_Result(AAX_ERROR_NULL_OBJECT),
                    [&]
                    {
                        const auto ref = Parse(id);
                        if (!ref)
                            return AAX_Result(AAX_ERROR_INVALID_PARAMETER_ID);
                        // The text comes from the plug-in's GetParameterID, shortened to 32, not
                        // from the name that EffectInit gave the kit's parameter.
                        SetText(name, ref->bypass ? std::string("Master Bypass")
                                                  : Plain(plugin_->GetParameterID(ref->index).Abbreviate(32)));
                        return AAX_Result(AAX_SUCCESS);
                    });
}

AAX_Result YAudioPluginAAXAdapter::GetParameterNameOfLength(AAX_CParamID id, AAX_IString* name, int32_t length) const
{
    return YGuarded(
        "YAudioPluginAAXAdapter::GetParameterNameOfLength", AAX_Result(AAX_ERROR_NULL_OBJECT),
        [&]
        {
            const auto ref = Parse(id);
            if (!ref)
                return AAX_Result(AAX_ERROR_INVALID_PARAMETER_ID);
            // Picks the longest bypass name that fits: length 7 gives the six letters of "MstByp",
            // 12 gives "Mast Byp", and the full name needs its 13 characters.
            if (ref->bypass)
                SetText(name, length < 6 ? "MByp" : length < 8 ? "MstByp" : length < 13 ? "Mast Byp" : "Master Bypass");
            else
                SetText(name, Plain(plugin_->GetParameterID(ref->index).Abbreviate(std::max(length, 0))));
            return AAX_Result(AAX_SUCCESS);
        });
}

AAX_Result YAudioPluginAAXAdapter::GetParameterDefaultNormalizedValue(AAX_CParamID id, double* value) const
{
    return YGuarded("YAudioPluginAAXAdapter::GetParameterDefaultNormalizedValue", AAX_Result(AAX_ERROR_NULL_OBJECT),
                    [&]
                    {
                        const auto ref = Parse(id);
                        if (!ref)
                            return AAX_Result(AAX_ERROR_INVALID_PARAMETER_ID);
                        // The 0.0 for the bypass matches the false default that EffectInit
                        // registers.
                        if (value)
                            *value = ref->bypass ? 0.0 : plugin_->GetParameterDefaultValue(ref->index);
                        return AAX_Result(AAX_SUCCESS);
                    });
}

AAX_Result YAudioPluginAAXAdapter::GetParameterStringFromValue(AAX_CParamID id, double value, AAX_IString* text,
                                                               int32_t maxLength) const
{
    return YGuarded("YAudioPluginAAXAdapter::GetParameterStringFromValue", AAX_Result(AAX_ERROR_NULL_OBJECT),
                    [&]
                    {
                        const auto ref = Parse(id);
                        if (!ref)
                            return AAX_Result(AAX_ERROR_INVALID_PARAMETER_ID);
                        if (ref->bypass)
                        {
                            // "Bypassed" has eight characters, hence the test for more than 7.
                            SetText(text, value == 0.0 ? "Off" : maxLength > 7 ? "Bypassed" : "Byp");
                            return AAX_Result(AAX_SUCCESS);
                        }
                        YString shown = plugin_->GetParameterValueNameFrom01(ref->index, value);
                        // A negative length counts as 0 and leaves an empty text; otherwise only
                        // the part beyond the limit is deleted.
                        const int32_t keep = std::max(maxLength, 0);
                        if (shown.Length() > keep)
                            shown.Delete(keep, shown.Length() - keep);
                        SetText(text, Plain(shown));
                        return AAX_Result(AAX_SUCCESS);
                    });
}

AAX_Result YAudioPluginAAXAdapter::GetParameterNormalizedValue(AAX_CParamID id, double* value) const
{
    return YGuarded("YAudioPluginAAXAdapter::GetParameterNormalizedValue", AAX_Result(AAX_ERROR_NULL_OBJECT),
                    [&]
                    {
                        const auto ref = Parse(id);
                        if (!ref)
                            return AAX_Result(AAX_ERROR_INVALID_PARAMETER_ID);
                        // The bypass is read from the kit's parameter, which
                        // SetParameterNormalizedValue keeps in step; the others come straight from
                        // the plug-in, which holds the value that counts.
                        if (ref->bypass)
                            return AAX_CEffectParameters::GetParameterNormalizedValue(id, value);
                        if (value)
                            *value = plugin_->GetParameter(ref->index);
                        return AAX_Result(AAX_SUCCESS);
                    });
}

AAX_Result YAudioPluginAAXAdapter::SetParameterNormalizedValue(AAX_CParamID id, double value)
{
    return YGuarded("YAudioPluginAAXAdapter::SetParameterNormalizedValue", AAX_Result(AAX_ERROR_NULL_OBJECT),
                    [&]
                    {
                        const auto ref = Parse(id);
                        if (!ref)
                            return AAX_Result(AAX_ERROR_INVALID_PARAMETER_ID);
                        if (ref->bypass)
                        {
                            // The kit's parameter follows, so that its display shows the state.
                            if (AAX_IParameter* parameter = mParameterManager.GetParameterByID(id))
                                parameter->SetNormalizedValue(value >= 0.5 ? 1.0 : 0.0);
                            // The switch point is 0.5, the same as in
                            // UpdateParameterNormalizedValue: 0.5 bypasses, 0.49 does not.
                            plugin_->SetBypass(value >= 0.5);
                            return AAX_Result(AAX_SUCCESS);
                        }
                        // The clamped value goes to both the kit's parameter and the plug-in, so
                        // the two agree: an input of 1.3 stores 1.0 in each.
                        const double v = std::clamp(value, 0.0, 1.0);
                        if (AAX_IParameter* parameter = mParameterManager.GetParameterByID(id))
                            parameter->SetNormalizedValue(float(v));
                        plugin_->SetParameter(ref->index, false, v);
                        return AAX_Result(AAX_SUCCESS);
                    });
}

AAX_Result YAudioPluginAAXAdapter::SetParameterNormalizedRelative(AAX_CParamID id, double delta)
{
    return YGuarded("YAudioPluginAAXAdapter::SetParameterNormalizedRelative", AAX_Result(AAX_ERROR_NULL_OBJECT),
                    [&]
                    {
                        const auto ref = Parse(id);
                        if (!ref)
                            return AAX_Result(AAX_ERROR_INVALID_PARAMETER_ID);
                        // A relative step means nothing for a switch, so it is accepted and
                        // ignored.
                        if (ref->bypass)
                            return AAX_Result(AAX_SUCCESS);
                        // Starts from the plug-in's current value and stops at the ends: 0.9 with
                        // a delta of 0.25 gives 1.0, not 1.15.
                        const double w = std::clamp(plugin_->GetParameter(ref->index) + delta, 0.0, 1.0);
                        plugin_->SetParameter(ref->index, false, w);
                        if (AAX_IParameter* parameter = mParameterManager.GetParameterByID(id))
                            parameter->SetNormalizedValue(float(w));
                        return AAX_Result(AAX_SUCCESS);
                    });
}

AAX_Result YAudioPluginAAXAdapter::UpdateParameterNormalizedValue(AAX_CParamID id, double value,
                                                                  AAX_EUpdateSource source)
{
    const AAX_Result result = AAX_CEffectParameters::UpdateParameterNormalizedValue(id, value, source);
    // While one of the Send methods has automation suspended, the value came from the plug-in
    // itself, so writing it back would be an echo. The kit has already been updated above; only
    // the plug-in is left out.
    if (plugin_->GetAutomationSuspension() > 0)
        return AAX_SUCCESS;
    YGuardedVoid("YAudioPluginAAXAdapter::UpdateParameterNormalizedValue",
                 [&]
                 {
                     const auto ref = Parse(id);
                     if (!ref)
                         return;
                     if (ref->bypass)
                         plugin_->SetBypass(value >= 0.5);
                     else
                         plugin_->SetParameterIfChanged(ref->index, false, std::clamp(value, 0.0, 1.0));
                 });
    return result;
}

AAX_Result YAudioPluginAAXAdapter::ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) const
{
    if (field == kPrivateField && data)
    {
        // The whole field is cleared first, so bytes beyond the pointer are zero, and a field too
        // small for a pointer holds only zeros.
        std::memset(data, 0, size);
        if (size >= sizeof(void*))
        {
            const YAudioPluginAAXAdapter* self = this;
            // Copies the pointer itself, not the object: this is how the processing context learns
            // which adapter it belongs to. Other fields are left as they are.
            std::memcpy(data, &self, sizeof self);
        }
    }
    return AAX_SUCCESS;
}

AAX_Result YAudioPluginAAXAdapter::GetNumberOfChunks(int32_t* count) const
{
    // The kit's chunks keep indices 0 to baseChunks_ - 1 and this class adds one at the end: with
    // one kit chunk the count is 2, and index 1 is kChunkID in GetChunkIDFromIndex.
    if (count)
        *count = baseChunks_ + 1;
    return AAX_SUCCESS;
}

AAX_Result YAudioPluginAAXAdapter::GetChunkIDFromIndex(int32_t index, AAX_CTypeID* id) const
{
    if (index == baseChunks_)
    {
        if (id)
            *id = kChunkID;
        return AAX_SUCCESS;
    }
    return AAX_CEffectParameters::GetChunkIDFromIndex(index, id);
}

AAX_Result YAudioPluginAAXAdapter::GetChunkSize(AAX_CTypeID id, uint32_t* size) const
{
    if (id != kChunkID)
        return AAX_CEffectParameters::GetChunkSize(id, size);
    return YGuarded("YAudioPluginAAXAdapter::GetChunkSize", AAX_Result(AAX_ERROR_NULL_OBJECT),
                    [&]
                    {
                        // Emptied first, so that if Produce throws, GetChunk finds no bytes from
                        // an earlier query.
                        chunkCache_.clear();
                        // Kept for the GetChunk call that follows: state produced anew there could
                        // have grown past the size reported here.
                        chunkCache_ = YHostStateChunk::Produce(*plugin_);
                        if (size)
                            *size = uint32_t(chunkCache_.size());
                        return AAX_Result(AAX_SUCCESS);
                    });
}

AAX_Result YAudioPluginAAXAdapter::GetChunk(AAX_CTypeID id, AAX_SPlugInChunk* chunk) const
{
    if (id != kChunkID)
        return AAX_CEffectParameters::GetChunk(id, chunk);
    return YGuarded("YAudioPluginAAXAdapter::GetChunk", AAX_Result(AAX_ERROR_NULL_OBJECT),
                    [&]
                    {
                        if (!chunk)
                            return AAX_Result(AAX_ERROR_NULL_OBJECT);
                        // No size query came before, or its bytes have already been handed out, so
                        // the state is produced now.
                        if (chunkCache_.empty())
                            chunkCache_ = YHostStateChunk::Produce(*plugin_);
                        const std::vector<uint8_t> bytes = std::move(chunkCache_);
                        // A moved-from vector has no promised content; clearing it makes the
                        // empty() test above reliable. The cached bytes therefore serve one call,
                        // even one that then fails for lack of room.
                        chunkCache_.clear();
                        // The host's record holds what its size query measured: never more.
                        if (chunk->fSize < 0 || size_t(chunk->fSize) < bytes.size())
                            return AAX_Result(AAX_ERROR_NULL_OBJECT);
                        // On entry fSize is the room the host offers, on return the bytes written:
                        // with room for 120 and 100 bytes of state it becomes 100.
                        chunk->fSize = int32_t(bytes.size());
                        std::memcpy(chunk->fData, bytes.data(), bytes.size());
                        return AAX_Result(AAX_SUCCESS);
                    });
}

AAX_Result YAudioPluginAAXAdapter::SetChunk(AAX_CTypeID id, const AAX_SPlugInChunk* chunk)
{
    if (id != kChunkID)
        return AAX_CEffectParameters::SetChunk(id, chunk);
    return YGuarded(
        "YAudioPluginAAXAdapter::SetChunk", AAX_Result(AAX_ERROR_INCORRECT_CHUNK_SIZE),
        [&]
        {
            // The sign is tested before the cast, since a negative size would turn into a huge
            // size_t, and Load runs only once both checks have passed.
            if (!chunk || chunk->fSize <= 0 ||
                !YHostStateChunk::Load(*plugin_, reinterpret_cast<const uint8_t*>(chunk->fData), size_t(chunk->fSize)))
                return AAX_Result(AAX_ERROR_INCORRECT_CHUNK_SIZE);
            return AAX_Result(AAX_SUCCESS);
        });
}

void YAudioPluginAAXAdapter::ResumeAutomation() noexcept
{
    plugin_->ResumeAutomation();
}

// Passes a change made in the plug-in to the host as part of a touch gesture. The first value
// touches the parameter and later ones only prolong the gesture; FinishAutomation releases it
// after about a second without a new value.
void YAudioPluginAAXAdapter::SendAutomation(int32_t index, double value)
{
    YGuardedVoid("YAudioPluginAAXAdapter::SendAutomation",
                 [&]
                 {
                     if (index < 0 || index >= plugin_->GetParameterCount())
                         return;
                     plugin_->SuspendAutomation();
                     const std::string id = std::to_string(index);
                     {
                         LockGuard guard(gestureLock_);
                         // One second in frames, 48000 at 48 kHz. The clamp keeps the countdown at
                         // 1 or more and the conversion within int32_t whatever rate the plug-in
                         // reports.
                         const auto second = int32_t(std::clamp(plugin_->GetHostSampleRate(), 1.0, 1e7));
                         auto open = std::find_if(gestures_.begin(), gestures_.end(),
                                                  [index](const Gesture& gesture) { return gesture.index == index; });
                         if (open != gestures_.end())
                             open->framesLeft = second;
                         else
                         {
                             gestures_.push_back({index, second});
                             AAX_CEffectParameters::TouchParameter(id.c_str());
                         }
                     }
                     // Calls the kit's version on purpose: the override in this class would also
                     // set the plug-in, where the value comes from. The lock is released by now,
                     // so it is not held during this call.
                     AAX_CEffectParameters::SetParameterNormalizedValue(id.c_str(), value);
                     ResumeAutomation();
                 });
}

// Sends the current value of each parameter, then releases the gestures still open. Clearing the
// list under the same lock keeps FinishAutomation from releasing them a second time. Suspend and
// resume stand outside the guarded body, so leaving it early does not skip the resume.
void YAudioPluginAAXAdapter::SendAllAutomation()
{
    plugin_->SuspendAutomation();
    YGuardedVoid("YAudioPluginAAXAdapter::SendAllAutomation",
                 [this]
                 {
                     const int32_t count = plugin_->GetParameterCount();
                     for (int32_t i = 0; i < count; ++i)
                         AAX_CEffectParameters::SetParameterNormalizedValue(std::to_string(i).c_str(),
                                                                            plugin_->GetParameter(i));
                     LockGuard guard(gestureLock_);
                     for (const Gesture& gesture : gestures_)
                         AAX_CEffectParameters::ReleaseParameter(std::to_string(gesture.index).c_str());
                     gestures_.clear();
                 });
    ResumeAutomation();
}

void YAudioPluginAAXAdapter::SendBypassAutomation()
{
    plugin_->SuspendAutomation();
    // Sent as a single value without a touch, so it leaves no entry in gestures_.
    YGuardedVoid("YAudioPluginAAXAdapter::SendBypassAutomation", [this]
                 { AAX_CEffectParameters::SetParameterNormalizedValue(kBypassID, plugin_->IsBypassed() ? 1.0 : 0.0); });
    ResumeAutomation();
}

void YAudioPluginAAXAdapter::GenerateMIDIEvent(int32_t offset, const YMIDIMessage& message)
{
    // A negative offset becomes 0; cast directly, -1 would turn into 4294967295 and put the event
    // far beyond the block.
    midiOutput_.Push(
        {uint32_t(std::max(offset, 0)), 4, {message.status, message.data1, message.data2, message.extra}, false});
}

void YAudioPluginAAXAdapter::ReportLatency()
{
    // Before the constructor has finished its setup, or without a controller, the report is
    // dropped; PreparePlugin sends the latency itself later on.
    if (initialised_ && Controller())
        Controller()->SetSignalLatency(plugin_->GetLatencySamples());
}

// Counts down the open gestures by the frames that have passed and releases those that run out. At
// 48 kHz with blocks of 512, a gesture has 384 frames left after 93 calls and is released on the
// 94th, unless SendAutomation renews it.
void YAudioPluginAAXAdapter::FinishAutomation(int32_t frames)
{
    LockGuard guard(gestureLock_);
    for (size_t i = 0; i < gestures_.size();)
    {
        Gesture& gesture = gestures_[i];
        gesture.framesLeft -= frames;
        // The position moves on only here: after an erase the next gesture has slid into slot i
        // and must still be counted down.
        if (gesture.framesLeft > 0)
        {
            ++i;
            continue;
        }
        // Taken before the erase, which leaves the gesture reference pointing at another entry or
        // past the end.
        const std::string id = std::to_string(gesture.index);
        gestures_.erase(gestures_.begin() + std::ptrdiff_t(i));
        AAX_CEffectParameters::ReleaseParameter(id.c_str());
    }
}
