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

// Types 1 and 2: a number in a range, ramped across blocks when its record
// says so. Rules names the kind's value rules and the record's value fields;
// the two kinds differ in nothing else.
template <class Base, class Rules>
class ParameterNumberT : public Base
{
public:
    void SetValue(int32_t v, bool quiet, double x) override
    {
        if (!this->IsValueIndex(v))
            return;
        Rules::Store(this->Record(), x);
        this->Notify(quiet);
    }
    double GetValue(int32_t v) override
    {
        return this->IsValueIndex(v) ? Rules::Normalize(this->Record(), Rules::Fields(this->Record()).value) : 0.0;
    }
    YString GetValueName(int32_t v) override { return this->IsValueIndex(v) ? Rules::Text(this->Record()) : YString(); }
    YString GetValueNameFrom01(int32_t v, double x) override
    {
        return this->IsValueIndex(v) ? Rules::TextAt(this->Record(), x) : YString();
    }
    double ParseValueName(int32_t v, const YString& text) override
    {
        return this->IsValueIndex(v) ? Rules::Parse(this->Record(), text) : 0.0;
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
            Rules::Fields(record).overrideValue = Rules::Fields(record).value;
            record.flagsA |= YParameterFlagsA::OverrideActive;
        }
        else
            record.flagsA &= uint8_t(~YParameterFlagsA::OverrideActive);
    }
    int32_t GetType(int32_t /*v*/) override { return Rules::kType; }
    double GetDefaultValue(int32_t v) override
    {
        return this->IsValueIndex(v) ? Rules::Normalize(this->Record(), Rules::Fields(this->Record()).defaultValue)
                                     : 0.5;
    }
};

// Type 1: a float with a curve.
struct FloatRecordRules
{
    static constexpr int32_t kType = YPluginParameterType::Float;
    static auto& Fields(YPluginParameterInfo& record) noexcept { return record.asFloat; }
    static void Store(YPluginParameterInfo& record, double x) noexcept { FloatKind::Store(record, x); }
    static double Normalize(const YPluginParameterInfo& record, double value) noexcept
    {
        return FloatKind::Normalize(record, value);
    }
    static YString Text(YPluginParameterInfo& record) { return record.GetFloatText(); }
    static YString TextAt(const YPluginParameterInfo& record, double x) { return FloatKind::TextAt(record, x); }
    static double Parse(const YPluginParameterInfo& record, const YString& text)
    {
        return FloatKind::Parse(record, text);
    }
};

// Type 2: an integer, ramped like a float.
struct IntRecordRules
{
    static constexpr int32_t kType = YPluginParameterType::Int;
    static auto& Fields(YPluginParameterInfo& record) noexcept { return record.asInt; }
    static void Store(YPluginParameterInfo& record, double x) noexcept { IntKind::Store(record, x); }
    static double Normalize(const YPluginParameterInfo& record, double value) noexcept
    {
        return IntKind::Normalize(record, value);
    }
    static YString Text(YPluginParameterInfo& record) { return IntKind::Text(record); }
    static YString TextAt(const YPluginParameterInfo& record, double x) { return IntKind::TextAt(record, x); }
    static double Parse(const YPluginParameterInfo& record, const YString& text)
    {
        return IntKind::Parse(record, text);
    }
};

template <class Base>
using ParameterFloatT = ParameterNumberT<Base, FloatRecordRules>;
template <class Base>
using ParameterIntT = ParameterNumberT<Base, IntRecordRules>;

// Type 3: one of the record's named values.
template <class Base>
class ParameterEnumT : public Base
{
public:
    void SetValue(int32_t v, bool quiet, double x) override
    {
        if (!this->IsValueIndex(v))
            return;
        this->Record().SetEnumIndex(EnumKind::IndexAt(this->Record(), x));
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
        this->Record().SetBoolValue(SwitchKind::IsOn(x) ? 1 : 0);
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
