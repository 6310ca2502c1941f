#pragma once

#include "sdk/aax/AAX_CPacketDispatcher.h"
#include "sdk/aax/AAX_CParameterManager.h"
#include "sdk/aax/AAX_HostInterfaces.h"
#include "sdk/aax/AAX_IEffectParameters.h"

#include <atomic>

// The kit's effect-parameters base: it keeps the parameter manager and the
// packet dispatcher, reaches the host through the controller, transport and
// automation delegate that Initialize obtains, answers the parameter calls
// from its parameter objects and keeps one chunk of its own: the normalised
// values of all parameters (kControlsChunkID). A derived effect creates its
// parameters in EffectInit.
//
// Lifetime: created with one reference; the last Release deletes it.
// Threads: the host calls from its main thread; the process callback only
// reads the effect's own data.
class AAX_CEffectParameters : public AAX_IEffectParameters
{
public:
    // This layer's identifier of the parameter-values chunk.
    static constexpr AAX_CTypeID kControlsChunkID = AAX_FourCC("AXcv");

    AAX_CEffectParameters();
    ~AAX_CEffectParameters() override;
    AAX_CEffectParameters(const AAX_CEffectParameters&) = delete;
    AAX_CEffectParameters& operator=(const AAX_CEffectParameters&) = delete;

    ACFRESULT QueryInterface(const acfIID& iid, void** out) override;
    acfUInt32 AddRef() override;
    acfUInt32 Release() override;

    AAX_Result Initialize(IACFUnknown* hostController) override;
    AAX_Result Uninitialize() override;
    AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) override;

    AAX_Result GetNumberOfParameters(int32_t* numParameters) const override;
    AAX_Result GetMasterBypassParameter(AAX_IString* parameterID) const override;
    AAX_Result GetParameterIsAutomatable(AAX_CParamID parameterID, AAX_CBoolean* automatable) const override;
    AAX_Result GetParameterNumberOfSteps(AAX_CParamID parameterID, int32_t* numSteps) const override;
    AAX_Result GetParameterName(AAX_CParamID parameterID, AAX_IString* name) const override;
    AAX_Result GetParameterNameOfLength(AAX_CParamID parameterID, AAX_IString* name, int32_t nameLength) const override;
    AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID parameterID, double* value) const override;
    AAX_Result SetParameterDefaultNormalizedValue(AAX_CParamID parameterID, double value) override;
    AAX_Result GetParameterType(AAX_CParamID parameterID, AAX_EParameterType* type) const override;
    AAX_Result GetParameter(AAX_CParamID parameterID, AAX_IParameter** parameter) override;
    AAX_Result GetParameterIndex(AAX_CParamID parameterID, int32_t* index) const override;
    AAX_Result GetParameterIDFromIndex(int32_t index, AAX_IString* parameterID) const override;
    AAX_Result GetParameterValueFromString(AAX_CParamID parameterID, double* value,
                                           const AAX_IString& valueString) const override;
    AAX_Result GetParameterStringFromValue(AAX_CParamID parameterID, double value, AAX_IString* valueString,
                                           int32_t maxLength) const override;
    AAX_Result GetParameterValueString(AAX_CParamID parameterID, AAX_IString* valueString,
                                       int32_t maxLength) const override;
    AAX_Result GetParameterNormalizedValue(AAX_CParamID parameterID, double* value) const override;
    AAX_Result SetParameterNormalizedValue(AAX_CParamID parameterID, double value) override;
    AAX_Result SetParameterNormalizedRelative(AAX_CParamID parameterID, double delta) override;
    AAX_Result TouchParameter(AAX_CParamID parameterID) override;
    AAX_Result ReleaseParameter(AAX_CParamID parameterID) override;
    AAX_Result UpdateParameterTouch(AAX_CParamID parameterID, AAX_CBoolean touchState) override;
    AAX_Result UpdateParameterNormalizedValue(AAX_CParamID parameterID, double value,
                                              AAX_EUpdateSource source) override;
    AAX_Result UpdateParameterNormalizedRelative(AAX_CParamID parameterID, double delta) override;
    AAX_Result GenerateCoefficients() override;

    AAX_Result ResetFieldData(AAX_CFieldIndex fieldIndex, void* data, uint32_t dataSize) const override;

    AAX_Result GetNumberOfChunks(int32_t* numChunks) const override;
    AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const override;
    AAX_Result GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const override;
    AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const override;
    AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) override;
    AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk, AAX_CBoolean* isEqual) const override;
    AAX_Result GetNumberOfChanges(int32_t* numChanges) const override;

    AAX_Result TimerWakeup() override;

protected:
    // Called by Initialize once the host's interfaces are known.
    virtual AAX_Result EffectInit() { return AAX_SUCCESS; }

    AAX_IController* Controller() const noexcept { return mController; }
    AAX_ITransport* Transport() const noexcept { return mTransport; }
    AAX_IAutomationDelegate* AutomationDelegate() const noexcept { return mAutomationDelegate; }

    AAX_CParameterManager mParameterManager;
    AAX_CPacketDispatcher mPacketDispatcher;
    int32_t mNumPlugInChanges = 0;

private:
    std::vector<char> ControlsChunkData() const;

    std::atomic<acfUInt32> mReferences{1};
    AAX_IController* mController = nullptr;
    AAX_ITransport* mTransport = nullptr;
    AAX_IAutomationDelegate* mAutomationDelegate = nullptr;
};
