/*
 * Answers the host's calls about an effect's parameters and stored state by looking the parameter
 * up in the parameter manager and passing the request to it. Initialize must come first, because
 * it obtains the host interfaces, wires the manager and packet dispatcher to them and then lets
 * the derived effect create its parameters. Value changes meet in UpdateParameterNormalizedValue,
 * which stores the value, marks the packets tied to it dirty and counts the change;
 * GenerateCoefficients later fills and posts those packets. Saving and comparing state both
 * serialise the current values through ControlsChunkData, and SetChunk reads that layout back
 * through the same update path.
 */
#include "sdk/aax/AAX_CEffectParameters.h"

#include "sdk/aax/AAXObjectCount.h"

#include <algorithm>
#include <cstring>

namespace
{
// Asks an object for one interface and gives null when the object is null or refuses. The pointer
// comes back as void*, so Interface must be the type that iid names; the compiler cannot check
// that pairing.
template <typename Interface>
Interface* Query(IACFUnknown* unknown, const acfIID& iid)
{
    void* found = nullptr;
    if (unknown == nullptr || unknown->QueryInterface(iid, &found) != ACF_OK)
        return nullptr;
    return static_cast<Interface*>(found);
}
} // namespace

AAX_CEffectParameters::AAX_CEffectParameters()
{
    // The count spans objects of the whole module and the destructor takes this one off again.
    // Relaxed order is enough because the counter guards no other data.
    AAXHost::LiveObjectCounter().fetch_add(1, std::memory_order_relaxed);
}
AAX_CEffectParameters::~AAX_CEffectParameters()
{
    AAXHost::LiveObjectCounter().fetch_sub(1, std::memory_order_relaxed);
}

// Both accepted identifiers yield the same AAX_IEffectParameters pointer. A successful call adds a
// reference that the caller has to release; a refused one leaves *out null.
ACFRESULT AAX_CEffectParameters::QueryInterface(const acfIID& iid, void** out)
{
    if (out == nullptr)
        return ACF_E_POINTER;
    *out = nullptr;
    if (iid != IID_IACFUnknown && iid != IID_IAAXEffectParametersV1)
        return ACF_E_NOINTERFACE;
    *out = static_cast<AAX_IEffectParameters*>(this);
    AddRef();
    return ACF_OK;
}

acfUInt32 AAX_CEffectParameters::AddRef()
{
    return ++mReferences;
}

acfUInt32 AAX_CEffectParameters::Release()
{
    // The new count is kept in a local because the object may be gone after the delete, so no
    // member can be read for the return value.
    const acfUInt32 left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

// Only the controller is required; the automation delegate and the transport may end up null, so
// code using them has to allow for that. The result of EffectInit becomes the result of the whole
// call.
AAX_Result AAX_CEffectParameters::Initialize(IACFUnknown* hostController)
{
    mController = Query<AAX_IController>(hostController, IID_IAAXControllerV1);
    if (mController == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    mAutomationDelegate = Query<AAX_IAutomationDelegate>(hostController, IID_IAAXAutomationDelegateV1);
    mTransport = Query<AAX_ITransport>(hostController, IID_IAAXTransportV1);
    // The manager and the dispatcher are wired before EffectInit, since that is where a derived
    // effect creates its parameters and can register packets.
    mParameterManager.Initialize(mAutomationDelegate);
    mPacketDispatcher.Initialize(mController, this);
    return EffectInit();
}

// Takes the parameters away while the delegate is still set, then cuts the dispatcher off, so a
// later Dispatch has no controller to post to. The object itself lives on until its last Release.
AAX_Result AAX_CEffectParameters::Uninitialize()
{
    mParameterManager.RemoveAllParameters();
    mPacketDispatcher.Initialize(nullptr, nullptr);
    mController = nullptr;
    mTransport = nullptr;
    mAutomationDelegate = nullptr;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::NotificationReceived(AAX_CTypeID, const void*, uint32_t)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfParameters(int32_t* numParameters) const
{
    if (numParameters == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *numParameters = mParameterManager.NumParameters();
    return AAX_SUCCESS;
}

// Reports the fixed default identifier without looking whether a parameter of that name was
// created.
AAX_Result AAX_CEffectParameters::GetMasterBypassParameter(AAX_IString* parameterID) const
{
    if (parameterID == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    parameterID->Set(cDefaultMasterBypassID);
    return AAX_SUCCESS;
}

// Like most of the getters below, this looks up the identifier before it checks the output
// pointer, so an unknown identifier is reported even if the pointer is null as well. On an error
// the output is left untouched.
AAX_Result AAX_CEffectParameters::GetParameterIsAutomatable(AAX_CParamID parameterID, AAX_CBoolean* automatable) const
{
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(parameterID);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    if (automatable == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *automatable = parameter->Automatable();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNumberOfSteps(AAX_CParamID parameterID, int32_t* numSteps) const
{
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(parameterID);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    if (numSteps == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *numSteps = int32_t(parameter->GetNumberOfSteps());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterName(AAX_CParamID parameterID, AAX_IString* name) const
{
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(parameterID);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    if (name == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    name->Set(parameter->Name().Get());
    return AAX_SUCCESS;
}

// The parameter picks the shortened form for nameLength; this method only copies the result into
// the host's string.
AAX_Result AAX_CEffectParameters::GetParameterNameOfLength(AAX_CParamID parameterID, AAX_IString* name,
                                                           int32_t nameLength) const
{
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(parameterID);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    if (name == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    name->Set(parameter->ShortenedName(nameLength).Get());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterDefaultNormalizedValue(AAX_CParamID parameterID, double* value) const
{
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(parameterID);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    if (value == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *value = parameter->GetNormalizedDefaultValue();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetParameterDefaultNormalizedValue(AAX_CParamID parameterID, double value)
{
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(parameterID);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    parameter->SetNormalizedDefaultValue(value);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterType(AAX_CParamID parameterID, AAX_EParameterType* type) const
{
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(parameterID);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    if (type == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *type = parameter->GetType();
    return AAX_SUCCESS;
}

// For an unknown identifier *parameter is set to null as well as the error being returned. The
// dispatcher's single-value handler fetches its parameter through this call.
AAX_Result AAX_CEffectParameters::GetParameter(AAX_CParamID parameterID, AAX_IParameter** parameter)
{
    if (parameter == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *parameter = mParameterManager.GetParameterByID(parameterID);
    return *parameter != nullptr ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
}

// An unknown identifier still writes the manager's negative index to *index, so callers should go
// by the result code.
AAX_Result AAX_CEffectParameters::GetParameterIndex(AAX_CParamID parameterID, int32_t* index) const
{
    if (index == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *index = mParameterManager.GetParameterIndex(parameterID);
    return *index >= 0 ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
}

// The range check is left to the manager: an index for which it has no parameter comes back as
// null and is reported as an index error, not an identifier error.
AAX_Result AAX_CEffectParameters::GetParameterIDFromIndex(int32_t index, AAX_IString* parameterID) const
{
    const AAX_IParameter* parameter = mParameterManager.GetParameter(index);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_INDEX;
    if (parameterID == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    parameterID->Set(parameter->Identifier());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterValueFromString(AAX_CParamID parameterID, double* value,
                                                              const AAX_IString& valueString) const
{
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(parameterID);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    return parameter->GetNormalizedValueFromString(AAX_CString(valueString), value)
               ? AAX_SUCCESS
               : AAX_ERROR_INVALID_STRING_CONVERSION;
}

AAX_Result AAX_CEffectParameters::GetParameterStringFromValue(AAX_CParamID parameterID, double value,
                                                              AAX_IString* valueString, int32_t maxLength) const
{
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(parameterID);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    if (valueString == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    // The text is built in a local string first, so a failed conversion leaves the host's string
    // as it was.
    AAX_CString text;
    if (!parameter->GetStringFromNormalizedValue(value, maxLength, text))
        return AAX_ERROR_INVALID_STRING_CONVERSION;
    valueString->Set(text.Get());
    return AAX_SUCCESS;
}

// Formats the parameter's current value, whereas GetParameterStringFromValue formats a value the
// caller supplies without changing the parameter.
AAX_Result AAX_CEffectParameters::GetParameterValueString(AAX_CParamID parameterID, AAX_IString* valueString,
                                                          int32_t maxLength) const
{
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(parameterID);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    if (valueString == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    AAX_CString text;
    if (!parameter->GetValueString(maxLength, &text))
        return AAX_ERROR_INVALID_STRING_CONVERSION;
    valueString->Set(text.Get());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue(AAX_CParamID parameterID, double* value) const
{
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(parameterID);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    if (value == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *value = parameter->GetNormalizedValue();
    return AAX_SUCCESS;
}

// Hands the value to the parameter object and does no more here: marking packets dirty and
// counting the change belong to UpdateParameterNormalizedValue.
AAX_Result AAX_CEffectParameters::SetParameterNormalizedValue(AAX_CParamID parameterID, double value)
{
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(parameterID);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    parameter->SetNormalizedValue(value);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedRelative(AAX_CParamID parameterID, double delta)
{
    double value = 0.0;
    if (const AAX_Result result = GetParameterNormalizedValue(parameterID, &value); result != AAX_SUCCESS)
        return result;
    return UpdateParameterNormalizedValue(parameterID, std::clamp(value + delta, 0.0, 1.0),
                                          AAX_eUpdateSource_Unspecified);
}

AAX_Result AAX_CEffectParameters::TouchParameter(AAX_CParamID parameterID)
{
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(parameterID);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    parameter->Touch();
    return AAX_SUCCESS;
}

// Ends the touch begun by TouchParameter. The Release called here is the parameter's own and has
// nothing to do with this object's reference count.
AAX_Result AAX_CEffectParameters::ReleaseParameter(AAX_CParamID parameterID)
{
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(parameterID);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    parameter->Release();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::UpdateParameterTouch(AAX_CParamID, AAX_CBoolean)
{
    return AAX_SUCCESS;
}

// The common end of relative changes and chunk loading. The source is ignored, so a value is
// treated alike wherever it comes from.
AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedValue(AAX_CParamID parameterID, double value,
                                                                 AAX_EUpdateSource)
{
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(parameterID);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    parameter->UpdateNormalizedValue(value);
    // Marking comes after the value is stored, because the handlers read the parameter when
    // Dispatch runs. Nothing is posted here, and a parameter without a registered packet is simply
    // not matched.
    mPacketDispatcher.SetDirty(parameterID);
    // Counts calls, not differences: storing the value the parameter already had raises it too.
    ++mNumPlugInChanges;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedRelative(AAX_CParamID parameterID, double delta)
{
    double value = 0.0;
    if (const AAX_Result result = GetParameterNormalizedValue(parameterID, &value); result != AAX_SUCCESS)
        return result;
    return UpdateParameterNormalizedValue(parameterID, std::clamp(value + delta, 0.0, 1.0),
                                          AAX_eUpdateSource_Unspecified);
}

// Fills and posts the packets marked dirty since the last dispatch. A handler's failure is passed
// on to the host as the result.
AAX_Result AAX_CEffectParameters::GenerateCoefficients()
{
    return mPacketDispatcher.Dispatch();
}

// Clears the field's private data to zero bytes whichever field it is. A null pointer is accepted
// and counts as success.
AAX_Result AAX_CEffectParameters::ResetFieldData(AAX_CFieldIndex, void* data, uint32_t dataSize) const
{
    if (data != nullptr)
        std::memset(data, 0, dataSize);
    return AAX_SUCCESS;
}

// The controls chunk: for each parameter, a 32-bit identifier length, the
// identifier's bytes and the normalised value as a double.
std::vector<char> AAX_CEffectParameters::ControlsChunkData() const
{
    // Entries follow the manager's index order and have no terminator or padding. A parameter
    // called "gain" takes 4 + 4 + 8 = 16 bytes: the length at 0, the text at 4 and the value at 8.
    // Numbers are in the machine's own byte order.
    std::vector<char> data;
    for (int32_t i = 0; i < mParameterManager.NumParameters(); ++i)
    {
        const AAX_IParameter* parameter = mParameterManager.GetParameter(i);
        const auto length = uint32_t(std::strlen(parameter->Identifier()));
        const double value = parameter->GetNormalizedValue();
        const size_t at = data.size();
        data.resize(at + sizeof length + length + sizeof value);
        // The fields are copied with memcpy because an identifier of any length precedes them, so
        // they may lie at unaligned addresses.
        std::memcpy(data.data() + at, &length, sizeof length);
        std::memcpy(data.data() + at + sizeof length, parameter->Identifier(), length);
        std::memcpy(data.data() + at + sizeof length + length, &value, sizeof value);
    }
    return data;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChunks(int32_t* numChunks) const
{
    if (numChunks == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *numChunks = 1;
    return AAX_SUCCESS;
}

// Index 0 is the one valid index; any other writes 0 to *chunkID and returns an error.
AAX_Result AAX_CEffectParameters::GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const
{
    if (chunkID == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *chunkID = index == 0 ? kControlsChunkID : 0;
    return index == 0 ? AAX_SUCCESS : AAX_ERROR_INVALID_CHUNK_INDEX;
}

// Builds the whole chunk just to measure it. Each parameter adds 12 bytes plus its identifier's
// length, so the size depends on which parameters exist and not on their values.
AAX_Result AAX_CEffectParameters::GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const
{
    if (size == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    if (chunkID != kControlsChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    *size = uint32_t(ControlsChunkData().size());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const
{
    if (chunk == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    if (chunkID != kControlsChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    const std::vector<char> data = ControlsChunkData();
    chunk->fSize = int32_t(data.size());
    chunk->fChunkID = chunkID;
    // The caller must have allocated room for as many bytes as GetChunkSize reports, as the copy
    // has no capacity to check against.
    std::memcpy(chunk->fData, data.data(), data.size());
    return AAX_SUCCESS;
}

// Loads values in two passes, first parsing the chunk and then applying it. An empty chunk
// succeeds and changes nothing, and parameters the chunk does not mention keep their values.
AAX_Result AAX_CEffectParameters::SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk)
{
    if (chunk == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    if (chunkID != kControlsChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    // The loop below stops only when at equals end, so a negative size, which would put end before
    // the start, has to be turned away here.
    if (chunk->fSize < 0)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    // Read everything first: a damaged chunk changes nothing.
    std::vector<std::pair<std::string, double>> values;
    const char* at = chunk->fData;
    const char* end = at + chunk->fSize;
    while (at != end)
    {
        uint32_t length = 0;
        double value = 0.0;
        if (size_t(end - at) < sizeof length)
            return AAX_ERROR_MALFORMED_CHUNK;
        std::memcpy(&length, at, sizeof length);
        at += sizeof length;
        // The identifier and the value are checked together before either is read. For "gain", 12
        // bytes must remain after the length; with 11 the chunk is rejected.
        if (size_t(end - at) < size_t(length) + sizeof value)
            return AAX_ERROR_MALFORMED_CHUNK;
        std::string id(at, length);
        std::memcpy(&value, at + length, sizeof value);
        at += length + sizeof value;
        values.emplace_back(std::move(id), value);
    }
    // Identifiers this effect does not have are skipped without an error. Entries are applied in
    // chunk order, so the last one wins if an identifier occurs twice.
    for (const auto& [id, value] : values)
        if (mParameterManager.GetParameterByID(id.c_str()) != nullptr)
            UpdateParameterNormalizedValue(id.c_str(), value, AAX_eUpdateSource_Chunk);
    return AAX_SUCCESS;
}

// Compares bytes, not parameters: the same values stored in another order count as different. The
// sizes are compared first, so memcmp runs only over equal lengths. The identifier checked is the
// one inside the chunk.
AAX_Result AAX_CEffectParameters::CompareActiveChunk(const AAX_SPlugInChunk* chunk, AAX_CBoolean* isEqual) const
{
    if (chunk == nullptr || isEqual == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    if (chunk->fChunkID != kControlsChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    const std::vector<char> data = ControlsChunkData();
    *isEqual = chunk->fSize == int32_t(data.size()) && std::memcmp(chunk->fData, data.data(), data.size()) == 0;
    return AAX_SUCCESS;
}

// The count includes one change for each known parameter that SetChunk applies, so loading a chunk
// moves it as well.
AAX_Result AAX_CEffectParameters::GetNumberOfChanges(int32_t* numChanges) const
{
    if (numChanges == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *numChanges = mNumPlugInChanges;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::TimerWakeup()
{
    return AAX_SUCCESS;
}
