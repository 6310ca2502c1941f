#pragma once

#include "sdk/aax/AAX_HostInterfaces.h"
#include "sdk/aax/AAX_IEffectParameters.h"

#include <atomic>

// The GUI object of an effect instance as the host drives it.
class AAX_IEffectGUI : public IACFUnknown
{
public:
    virtual ~AAX_IEffectGUI() = default;
    // hostController answers QueryInterface for the controller and the
    // instance's effect-parameters object.
    virtual AAX_Result Initialize(IACFUnknown* hostController) = 0;
    virtual AAX_Result Uninitialize() = 0;
    virtual AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) = 0;
    // The host's native view (null detaches).
    virtual AAX_Result SetViewContainer(AAX_IViewContainer* viewContainer) = 0;
    virtual AAX_Result GetViewSize(AAX_Point* viewSize) const = 0;
    virtual AAX_Result Draw(AAX_Rect* drawRect) = 0;
    virtual AAX_Result TimerWakeup() = 0;
    virtual AAX_Result ParameterUpdated(AAX_CParamID parameterID) = 0;
    virtual AAX_Result GetCustomLabel(AAX_EPlugInStrings selector, AAX_IString* label) const = 0;
    virtual AAX_Result SetControlHighlightInfo(AAX_CParamID parameterID, AAX_CBoolean isHighlighted,
                                               AAX_EHighlightColor color) = 0;
};

// The kit's GUI base: it keeps the controller, the effect-parameters object
// and the view container, and has the derived GUI create its contents on
// Initialize and attach to or detach from each view container the host gives.
//
// Lifetime: created with one reference; the last Release deletes it.
class AAX_CEffectGUI : public AAX_IEffectGUI
{
public:
    AAX_CEffectGUI();
    ~AAX_CEffectGUI() override;
    AAX_CEffectGUI(const AAX_CEffectGUI&) = delete;
    AAX_CEffectGUI& operator=(const AAX_CEffectGUI&) = delete;

    ACFRESULT QueryInterface(const acfIID& iid, void** out) override;
    acfUInt32 AddRef() override;
    acfUInt32 Release() override;

    // Obtains the interfaces, then CreateViewContents.
    AAX_Result Initialize(IACFUnknown* hostController) override;
    AAX_Result Uninitialize() override;
    AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) override;
    // Detaches from the old container (DeleteViewContainer), then attaches to
    // the new one (CreateViewContainer).
    AAX_Result SetViewContainer(AAX_IViewContainer* viewContainer) override;
    AAX_Result GetViewSize(AAX_Point* viewSize) const override;
    AAX_Result Draw(AAX_Rect* drawRect) override;
    AAX_Result TimerWakeup() override;
    AAX_Result ParameterUpdated(AAX_CParamID parameterID) override;
    AAX_Result GetCustomLabel(AAX_EPlugInStrings selector, AAX_IString* label) const override;
    AAX_Result SetControlHighlightInfo(AAX_CParamID parameterID, AAX_CBoolean isHighlighted,
                                       AAX_EHighlightColor color) override;

protected:
    virtual void CreateViewContents() = 0;
    virtual void CreateViewContainer() = 0;
    virtual void DeleteViewContainer() = 0;
    virtual void UpdateAllParameters() {}

    AAX_IController* GetController() const noexcept { return mController; }
    AAX_IEffectParameters* GetEffectParameters() const noexcept { return mEffectParameters; }
    AAX_IViewContainer* GetViewContainer() const noexcept { return mViewContainer; }
    AAX_EViewContainer_Type GetViewContainerType() const;
    void* GetViewContainerPtr() const;

private:
    std::atomic<acfUInt32> mReferences{1};
    AAX_IController* mController = nullptr;
    AAX_IEffectParameters* mEffectParameters = nullptr; // one reference held
    AAX_IViewContainer* mViewContainer = nullptr;
};
