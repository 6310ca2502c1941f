/*
 * Base behaviour for an effect's GUI object, which counts its references and enters itself in the
 * live object counter. Initialize fetches the host's controller and parameters object and builds
 * the contents, SetViewContainer then attaches or detaches the view, and Uninitialize undoes both.
 * The remaining calls are defaults that mostly just report success.
 */
#include "sdk/aax/AAX_CEffectGUI.h"

#include "sdk/aax/AAXObjectCount.h"

AAX_CEffectGUI::AAX_CEffectGUI()
{
    AAXHost::LiveObjectCounter().fetch_add(1, std::memory_order_relaxed);
}

AAX_CEffectGUI::~AAX_CEffectGUI()
{
    AAXHost::LiveObjectCounter().fetch_sub(1, std::memory_order_relaxed);
    // Covers an object destroyed without Uninitialize, which otherwise has already released and
    // cleared this.
    if (mEffectParameters != nullptr)
        mEffectParameters->Release();
}

ACFRESULT AAX_CEffectGUI::QueryInterface(const acfIID& iid, void** out)
{
    if (out == nullptr)
        return ACF_E_POINTER;
    *out = nullptr;
    if (iid != IID_IACFUnknown && iid != IID_IAAXEffectGUIV1)
        return ACF_E_NOINTERFACE;
    *out = static_cast<AAX_IEffectGUI*>(this);
    AddRef();
    return ACF_OK;
}

acfUInt32 AAX_CEffectGUI::AddRef()
{
    return ++mReferences;
}

acfUInt32 AAX_CEffectGUI::Release()
{
    // The count is copied because the member cannot be read after the delete.
    const acfUInt32 left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

AAX_Result AAX_CEffectGUI::Initialize(IACFUnknown* hostController)
{
    if (hostController == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    void* found = nullptr;
    if (hostController->QueryInterface(IID_IAAXControllerV1, &found) == ACF_OK)
        mController = static_cast<AAX_IController*>(found);
    found = nullptr;
    // Parameters already held are kept, so a repeated Initialize does not take a second reference.
    // The controller is held uncounted.
    if (mEffectParameters == nullptr && hostController->QueryInterface(IID_IAAXEffectParametersV1, &found) == ACF_OK)
        mEffectParameters = static_cast<AAX_IEffectParameters*>(found);
    if (mController == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    CreateViewContents();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::Uninitialize()
{
    // Detaching comes first, so DeleteViewContainer still finds the parameters and controller in
    // place.
    if (mViewContainer != nullptr)
        SetViewContainer(nullptr);
    if (mEffectParameters != nullptr)
        mEffectParameters->Release();
    mEffectParameters = nullptr;
    mController = nullptr;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::NotificationReceived(AAX_CTypeID, const void*, uint32_t)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::SetViewContainer(AAX_IViewContainer* viewContainer)
{
    // The old view is torn down while mViewContainer still points to it. Passing the same
    // container again rebuilds it.
    if (mViewContainer != nullptr)
        DeleteViewContainer();
    mViewContainer = viewContainer;
    if (mViewContainer != nullptr)
    {
        CreateViewContainer();
        // Brings the new view up to date with the current parameter values.
        UpdateAllParameters();
    }
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::GetViewSize(AAX_Point* viewSize) const
{
    if (viewSize == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *viewSize = AAX_Point(100.0f, 100.0f);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::Draw(AAX_Rect*)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::TimerWakeup()
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::ParameterUpdated(AAX_CParamID)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::GetCustomLabel(AAX_EPlugInStrings, AAX_IString*) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectGUI::SetControlHighlightInfo(AAX_CParamID, AAX_CBoolean, AAX_EHighlightColor)
{
    return AAX_SUCCESS;
}

// Without a container the type is the null type, matching the null pointer from
// GetViewContainerPtr.
AAX_EViewContainer_Type AAX_CEffectGUI::GetViewContainerType() const
{
    return mViewContainer != nullptr ? AAX_EViewContainer_Type(mViewContainer->GetType())
                                     : AAX_eViewContainer_Type_NULL;
}

void* AAX_CEffectGUI::GetViewContainerPtr() const
{
    return mViewContainer != nullptr ? mViewContainer->GetPtr() : nullptr;
}
