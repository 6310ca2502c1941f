#pragma once

#include <cstdint>

#include "plugin/adapter/ParameterBase.h"
#include "plugin/adapter/ParameterBaseCustom.h"
#include "plugin/adapter/ParameterKindRules.h"
#include "plugin/adapter/YParameterPanel.h"
#include "plugin/core/YPluginParameterFlags.h"
#include "plugin/core/YPluginParameterInfo.h"

// The plain parameter kinds, one per record type, each over either base:
// ParameterBase (the effect's records) or ParameterBaseCustom (the adapter's
// own). Both instances of a kind read, write, name and parse alike; they
// differ only in how a change is announced (the base's Notify). Every kind
// has one value (index 0); other value indices read as neutral and change
// nothing.

// Type 1: a float with a curve, ramped across blocks when its record says so.
template <class Base>
class ParameterFloatT : public Base
{
public:
    void SetValue(int32_t v, bool quiet, double x) override
    {
        if (!this->IsValueIndex(v))
            return;
        FloatKind::Store(this->Record(), x);
        this->Notify(quiet);
    }
    double GetValue(int32_t v) override
    {
        return this->IsValueIndex(v) ? FloatKind::Normalize(this->Record(), this->Record().asFloat.value) : 0.0;
    }
    YString GetValueName(int32_t v) override
    {
        return this->IsValueIndex(v) ? this->Record().GetFloatText() : YString();
    }
    YString GetValueNameFrom01(int32_t v, double x) override
    {
        return this->IsValueIndex(v) ? FloatKind::TextAt(this->Record(), x) : YString();
    }
    double ParseValueName(int32_t v, const YString& text) override
    {
        return this->IsValueIndex(v) ? FloatKind::Parse(this->Record(), text) : 0.0;
    }
    bool IsInterpolated(int32_t v) override
    {
        return this->IsValueIndex(v) && (this->Record().flagsA & YParameterFlagsA::Interpolated) != 0;
    }
    // On: the ramp starts at the value and writes go to the override value.
    void SetInterpolating(int32_t v, bool on) override
    {
        if (!this->IsValueIndex(v))
            return;
        YPluginParameterInfo& record = this->Record();
        if (on)
        {
            record.asFloat.overrideValue = record.asFloat.value;
            record.flagsA |= YParameterFlagsA::OverrideActive;
        }
        else
            record.flagsA &= uint8_t(~YParameterFlagsA::OverrideActive);
    }
    int32_t GetType(int32_t /*v*/) override { return YPluginParameterType::Float; }
    double GetDefaultValue(int32_t v) override
    {
        return this->IsValueIndex(v) ? FloatKind::Normalize(this->Record(), this->Record().asFloat.defaultValue) : 0.5;
    }
};

// Type 2: an integer, ramped like a float when its record says so.
template <class Base>
class ParameterIntT : public Base
{
public:
    void SetValue(int32_t v, bool quiet, double x) override
    {
        if (!this->IsValueIndex(v))
            return;
        IntKind::Store(this->Record(), x);
        this->Notify(quiet);
    }
    double GetValue(int32_t v) override
    {
        return this->IsValueIndex(v) ? IntKind::Normalize(this->Record(), this->Record().asInt.value) : 0.0;
    }
    YString GetValueName(int32_t v) override
    {
        return this->IsValueIndex(v) ? IntKind::Text(this->Record()) : YString();
    }
    YString GetValueNameFrom01(int32_t v, double x) override
    {
        return this->IsValueIndex(v) ? IntKind::TextAt(this->Record(), x) : YString();
    }
    double ParseValueName(int32_t v, const YString& text) override
    {
        return this->IsValueIndex(v) ? IntKind::Parse(this->Record(), text) : 0.0;
    }
    bool IsInterpolated(int32_t v) override
    {
        return this->IsValueIndex(v) && (this->Record().flagsA & YParameterFlagsA::Interpolated) != 0;
    }
    void SetInterpolating(int32_t v, bool on) override
    {
        if (!this->IsValueIndex(v))
            return;
        YPluginParameterInfo& record = this->Record();
        if (on)
        {
            record.asInt.overrideValue = record.asInt.value;
            record.flagsA |= YParameterFlagsA::OverrideActive;
        }
        else
            record.flagsA &= uint8_t(~YParameterFlagsA::OverrideActive);
    }
    int32_t GetType(int32_t /*v*/) override { return YPluginParameterType::Int; }
    double GetDefaultValue(int32_t v) override
    {
        return this->IsValueIndex(v) ? IntKind::Normalize(this->Record(), this->Record().asInt.defaultValue) : 0.5;
    }
};

// Type 3: one of the record's named values.
template <class Base>
class ParameterEnumT : public Base
{
public:
    void SetValue(int32_t v, bool quiet, double x) override
    {
        if (!this->IsValueIndex(v))
            return;
        this->Record().asEnum.valueIndex = EnumKind::IndexAt(this->Record(), x);
        this->Notify(quiet);
    }
    double GetValue(int32_t v) override
    {
        return this->IsValueIndex(v) ? EnumKind::Normalize(this->Record(), this->Record().asEnum.valueIndex) : 0.0;
    }
    YString GetValueName(int32_t v) override
    {
        return this->IsValueIndex(v) ? EnumKind::Text(this->Record()) : YString();
    }
    YString GetValueNameFrom01(int32_t v, double x) override
    {
        return this->IsValueIndex(v) ? EnumKind::TextAt(this->Record(), x) : YString();
    }
    double ParseValueName(int32_t v, const YString& text) override
    {
        return this->IsValueIndex(v) ? EnumKind::Parse(this->Record(), text) : 0.0;
    }
    int32_t GetType(int32_t /*v*/) override { return YPluginParameterType::Enumeration; }
    double GetDefaultValue(int32_t v) override
    {
        return this->IsValueIndex(v) ? EnumKind::Normalize(this->Record(), this->Record().asEnum.defaultIndex) : 0.5;
    }
};

// Type 4: on or off.
template <class Base>
class ParameterBoolT : public Base
{
public:
    void SetValue(int32_t v, bool quiet, double x) override
    {
        if (!this->IsValueIndex(v))
            return;
        this->Record().asBool.value = SwitchKind::IsOn(x) ? 1 : 0;
        this->Notify(quiet);
    }
    double GetValue(int32_t v) override { return this->IsValueIndex(v) && this->Record().asBool.value ? 1.0 : 0.0; }
    YString GetValueName(int32_t v) override
    {
        return this->IsValueIndex(v) ? SwitchKind::Text(this->Record().asBool.value != 0) : YString();
    }
    YString GetValueNameFrom01(int32_t v, double x) override
    {
        return this->IsValueIndex(v) ? SwitchKind::Text(SwitchKind::IsOn(x)) : YString();
    }
    int32_t GetType(int32_t /*v*/) override { return YPluginParameterType::Bool; }
};

// Type 7 with an enable byte: switches a group of the effect's parameters on
// and off. The record's byte pointer is the group switch.
template <class Base>
class ParameterGroupT : public Base
{
public:
    void SetValue(int32_t v, bool quiet, double x) override
    {
        if (!this->IsValueIndex(v))
            return;
        if (uint8_t* enable = this->Record().asGroup.enable)
            *enable = SwitchKind::IsOn(x) ? 1 : 0;
        this->Notify(quiet);
    }
    double GetValue(int32_t v) override { return this->IsValueIndex(v) && IsEnabled() ? 1.0 : 0.0; }
    YString GetValueName(int32_t v) override
    {
        return this->IsValueIndex(v) ? SwitchKind::Text(IsEnabled()) : YString();
    }
    YString GetValueNameFrom01(int32_t v, double x) override
    {
        return this->IsValueIndex(v) ? SwitchKind::Text(SwitchKind::IsOn(x)) : YString();
    }
    int32_t GetType(int32_t /*v*/) override { return YPluginParameterType::Bool; }
    // The whole panel: the group's members appear or go.
    void UpdateEditor() override
    {
        if (YParameterPanel* panel = this->Panel())
            panel->Update();
    }

private:
    bool IsEnabled() const noexcept
    {
        const uint8_t* enable = this->Record().asGroup.enable;
        return enable && *enable != 0;
    }
};
