#pragma once

#include <cstdint>

#include "framework/core/YString.h"
#include "plugin/core/YPluginParameterFlags.h"

// The parameter interface of the plug-in core, added to a base class: the
// host's flat list of normalised (0..1) values, addressed by a global
// parameter index. "quiet" changes a value without notifying the effect or
// queueing an editor refresh. The defaults describe a plug-in without
// parameters; the plug-in core overrides them (see YAudioPlugin for threads).
template <class Base>
class YAudioPluginAutomation : public Base
{
public:
    using Base::Base;

    virtual int32_t GetParameterCount() { return 0; }
    virtual void UpdateEffect() {}
    virtual void SetParameter(int32_t /*index*/, bool /*quiet*/, double /*value*/) {}
    virtual void SetParameterIfChanged(int32_t /*index*/, bool /*quiet*/, double /*value*/) {}
    virtual double GetParameter(int32_t /*index*/) { return 0.0; }
    virtual YString GetParameterName(int32_t /*index*/) { return YString(); }
    virtual YString GetParameterID(int32_t /*index*/) { return YString(); }
    virtual YString GetParameterFullName(int32_t /*index*/) { return YString(); }
    virtual YString GetParameterValueName(int32_t /*index*/) { return YString(); }
    virtual YString GetParameterValueNameFrom01(int32_t /*index*/, double /*value*/) { return YString(); }
    virtual double ParseParameterValueName(int32_t /*index*/, const YString& text) { return YString::ToDouble(text); }
    virtual YString GetParameterUnitsName(int32_t /*index*/) { return YString(); }
    virtual bool IsParameterInterpolated(int32_t /*index*/) { return false; }
    virtual void SetParameterInterpolating(int32_t /*index*/, bool /*on*/) {}
    virtual int32_t GetParameterType(int32_t /*index*/) { return YPluginParameterType::Float; }
    virtual double GetParameterDefaultValue(int32_t /*index*/) { return 0.5; }
};
