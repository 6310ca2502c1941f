/*
 * Interface through which a host drives one effect instance; it holds no state and implements
 * nothing itself. Methods report success through AAX_Result and hand results back through pointer
 * arguments. Parameters are addressed by identifier, with an index used only to discover
 * identifiers, and their values cross this boundary as normalised doubles. Saved state travels as
 * chunks named by a type ID, and Initialize and Uninitialize bracket the working life of the
 * instance.
 */
#pragma once

#include "sdk/aax/AAX_IParameter.h"
#include "sdk/aax/ACF.h"

// The data model of an AAX effect instance as the host drives it: set-up,
// parameters, field data, chunks of saved state.
class AAX_IEffectParameters : public IACFUnknown
{
public:
    // IACFUnknown's own destructor is protected and not virtual, so this virtual one is what makes
    // a delete through this type reach the implementing class.
    virtual ~AAX_IEffectParameters() = default;

    // hostController answers QueryInterface for the controller, automation
    // delegate and transport of this instance.
    virtual AAX_Result Initialize(IACFUnknown* hostController) = 0;
    virtual AAX_Result Uninitialize() = 0;
    // The type decides how data is to be read, and size gives its length in bytes.
    virtual AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) = 0;

    virtual AAX_Result GetNumberOfParameters(int32_t* numParameters) const = 0;
    virtual AAX_Result GetMasterBypassParameter(AAX_IString* parameterID) const = 0;
    virtual AAX_Result GetParameterIsAutomatable(AAX_CParamID parameterID, AAX_CBoolean* automatable) const = 0;
    virtual AAX_Result GetParameterNumberOfSteps(AAX_CParamID parameterID, int32_t* numSteps) const = 0;
    virtual AAX_Result GetParameterName(AAX_CParamID parameterID, AAX_IString* name) const = 0;
    virtual AAX_Result GetParameterNameOfLength(AAX_CParamID parameterID, AAX_IString* name,
                                                int32_t nameLength) const = 0;
    virtual AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID parameterID, double* value) const = 0;
    virtual AAX_Result SetParameterDefaultNormalizedValue(AAX_CParamID parameterID, double value) = 0;
    virtual AAX_Result GetParameterType(AAX_CParamID parameterID, AAX_EParameterType* type) const = 0;
    virtual AAX_Result GetParameter(AAX_CParamID parameterID, AAX_IParameter** parameter) = 0;
    // Inverse of GetParameterIDFromIndex: looking up the identifier found at an index should give
    // that index back.
    virtual AAX_Result GetParameterIndex(AAX_CParamID parameterID, int32_t* index) const = 0;
    virtual AAX_Result GetParameterIDFromIndex(int32_t index, AAX_IString* parameterID) const = 0;
    // Works on the text alone: being const, it converts without setting the parameter, as does
    // GetParameterStringFromValue in the other direction.
    virtual AAX_Result GetParameterValueFromString(AAX_CParamID parameterID, double* value,
                                                   const AAX_IString& valueString) const = 0;
    virtual AAX_Result GetParameterStringFromValue(AAX_CParamID parameterID, double value, AAX_IString* valueString,
                                                   int32_t maxLength) const = 0;
    virtual AAX_Result GetParameterValueString(AAX_CParamID parameterID, AAX_IString* valueString,
                                               int32_t maxLength) const = 0;
    virtual AAX_Result GetParameterNormalizedValue(AAX_CParamID parameterID, double* value) const = 0;
    // The set calls are requests that may travel through the host's automation, whereas the update
    // calls below carry the value that is to take effect. Applying a value directly in a set call
    // would bypass that round trip.
    virtual AAX_Result SetParameterNormalizedValue(AAX_CParamID parameterID, double value) = 0;
    virtual AAX_Result SetParameterNormalizedRelative(AAX_CParamID parameterID, double delta) = 0;
    virtual AAX_Result TouchParameter(AAX_CParamID parameterID) = 0;
    virtual AAX_Result ReleaseParameter(AAX_CParamID parameterID) = 0;
    virtual AAX_Result UpdateParameterTouch(AAX_CParamID parameterID, AAX_CBoolean touchState) = 0;
    virtual AAX_Result UpdateParameterNormalizedValue(AAX_CParamID parameterID, double value,
                                                      AAX_EUpdateSource source) = 0;
    virtual AAX_Result UpdateParameterNormalizedRelative(AAX_CParamID parameterID, double delta) = 0;
    virtual AAX_Result GenerateCoefficients() = 0;

    // Initialises a private-data field before processing starts.
    virtual AAX_Result ResetFieldData(AAX_CFieldIndex fieldIndex, void* data, uint32_t dataSize) const = 0;

    // Saving walks these in order: the count, an ID for an index, the size for that ID, then
    // GetChunk into memory of that size.
    virtual AAX_Result GetNumberOfChunks(int32_t* numChunks) const = 0;
    virtual AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const = 0;
    virtual AAX_Result GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const = 0;
    virtual AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const = 0;
    virtual AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) = 0;
    virtual AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk, AAX_CBoolean* isEqual) const = 0;
    virtual AAX_Result GetNumberOfChanges(int32_t* numChanges) const = 0;

    virtual AAX_Result TimerWakeup() = 0;
};
