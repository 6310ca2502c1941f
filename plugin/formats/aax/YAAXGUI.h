#pragma once

#include "plugin/core/YPluginEditorSize.h"
#include "sdk/aax/AAX_CEffectGUI.h"

class YAudioPluginAAXAdapter;

// The AAX editor object of one instance: it finds the instance's adapter
// through the kit's effect-parameters object, lets the plug-in create its
// editor, embeds it into the host's view container (the native view of type
// 1; on Linux the container's pointer carries the host's X11 Window id) and
// takes it out again when the host removes the container.
//
// Threads: the host's GUI thread only. Lifetime: reference counted by the
// kit base; the adapter and this object point at each other without
// owning, and each clears the other's pointer as it goes.
class YAAXGUI final : public AAX_CEffectGUI
{
public:
    // The creation routine the effect description registers; null when it
    // could not be made.
    static IACFUnknown* Create();

    // Without contents -20004 and the point untouched; otherwise the
    // editor's size (horizontal = width, vertical = height).
    AAX_Result GetViewSize(AAX_Point* viewSize) const override;
    AAX_Result ParameterUpdated(AAX_CParamID) override { return AAX_SUCCESS; }
    AAX_Result SetControlHighlightInfo(AAX_CParamID, AAX_CBoolean, AAX_EHighlightColor) override { return AAX_SUCCESS; }

    // The adapter's size request: the container is asked to take the size.
    void RequestViewSize(const YPluginEditorSize& size);
    // The adapter goes first.
    void ForgetAdapter() noexcept { adapter_ = nullptr; }

protected:
    void CreateViewContents() override;
    void CreateViewContainer() override;
    void DeleteViewContainer() override;

private:
    YAAXGUI() = default;
    ~YAAXGUI() override;

    YAudioPluginAAXAdapter* adapter_ = nullptr; // not owned
};
