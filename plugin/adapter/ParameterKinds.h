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
// says so. Rules names the kind's value rules and the record's value
// accessors; the two kinds differ in nothing else. A ramp runs in the
// record's override value: writes from outside always go to the value, and
// the ramp's end lands on the target only when no write came in meanwhile.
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
        return this->IsValueIndex(v) ? Rules::Normalize(this->Record(), Rules::Value(this->Record())) : 0.0;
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
        return this->IsValueIndex(v) && this->Record().HasFlagA(YParameterFlagsA::Interpolated);
    }
    // On: the ramp starts at the value and the effect reads the override
    // value; off: the effect reads the value again. Audio thread.
    void SetInterpolating(int32_t v, bool on) override
    {
        if (!this->IsValueIndex(v))
            return;
        YPluginParameterInfo& record = this->Record();
        if (on)
        {
            rampBase_ = Rules::Value(record);
            Rules::BeginOverride(record);
        }
        else
            record.EndOverride();
    }
    void SetRampValue(int32_t v, double x) override
    {
        if (this->IsValueIndex(v))
            Rules::StoreOverride(this->Record(), x);
    }
    // The value lands quietly; the editor still shows where it landed.
    void FinishRamp(int32_t v, double x) override
    {
        if (!this->IsValueIndex(v))
            return;
        Rules::Replace(this->Record(), rampBase_, x);
        this->MarkForDisplay();
    }
    int32_t GetType(int32_t /*v*/) override { return Rules::kType; }
    YRecordReading GetRecordReading() const noexcept override { return Rules::kReading; }
    int32_t GetStepCount(int32_t v) override { return this->IsValueIndex(v) ? Rules::StepCount(this->Record()) : 0; }
    double GetDefaultValue(int32_t v) override
    {
        return this->IsValueIndex(v) ? Rules::Normalize(this->Record(), Rules::Default(this->Record())) : 0.5;
    }

private:
    typename Rules::ValueType rampBase_{}; // the value when the ramp began; audio thread
};

// Type 1: a float with a curve.
struct FloatRecordRules
{
    using ValueType = double;
    static constexpr int32_t kType = YPluginParameterType::Float;
    // FloatKind::Normalize reads the value, minimum, maximum and curve.
    static constexpr YRecordReading kReading = YRecordReading::FloatFields;
    static int32_t StepCount(const YPluginParameterInfo& /*record*/) noexcept { return 0; }
    static double Value(const YPluginParameterInfo& record) noexcept { return record.GetFloatValue(); }
    static double Default(const YPluginParameterInfo& record) noexcept { return record.asFloat.defaultValue; }
    static void Store(YPluginParameterInfo& record, double x) noexcept { FloatKind::Store(record, x); }
    static void BeginOverride(YPluginParameterInfo& record) noexcept { record.BeginFloatOverride(); }
    static void StoreOverride(YPluginParameterInfo& record, double x) noexcept
    {
        record.SetFloatOverride(FloatKind::ValueAt(record, x));
    }
    static void Replace(YPluginParameterInfo& record, double expected, double x) noexcept
    {
        if (record.GetLocked() == 0)
            record.ReplaceFloatValue(expected, FloatKind::ValueAt(record, x));
    }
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
    using ValueType = int32_t;
    static constexpr int32_t kType = YPluginParameterType::Int;
    static constexpr YRecordReading kReading = YRecordReading::Other;
    static int32_t StepCount(const YPluginParameterInfo& record) noexcept { return IntKind::StepCount(record); }
    static int32_t Value(const YPluginParameterInfo& record) noexcept { return record.GetIntValue(); }
    static int32_t Default(const YPluginParameterInfo& record) noexcept { return record.asInt.defaultValue; }
    static void Store(YPluginParameterInfo& record, double x) noexcept { IntKind::Store(record, x); }
    static void BeginOverride(YPluginParameterInfo& record) noexcept { record.BeginIntOverride(); }
    static void StoreOverride(YPluginParameterInfo& record, double x) noexcept
    {
        record.SetIntOverride(IntKind::ValueAt(record, x));
    }
    static void Replace(YPluginParameterInfo& record, int32_t expected, double x) noexcept
    {
        record.ReplaceIntValue(expected, IntKind::ValueAt(record, x));
    }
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
        return this->IsValueIndex(v) ? EnumKind::Normalize(this->Record(), this->Record().GetEnumIndex()) : 0.0;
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
    int32_t GetStepCount(int32_t v) override { return this->IsValueIndex(v) ? EnumKind::StepCount(this->Record()) : 0; }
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
    double GetValue(int32_t v) override { return this->IsValueIndex(v) && this->Record().GetBoolValue() ? 1.0 : 0.0; }
    YRecordReading GetRecordReading() const noexcept override { return YRecordReading::Flag; }
    YString GetValueName(int32_t v) override
    {
        return this->IsValueIndex(v) ? SwitchKind::Text(this->Record().GetBoolValue() != 0) : YString();
    }
    YString GetValueNameFrom01(int32_t v, double x) override
    {
        return this->IsValueIndex(v) ? SwitchKind::Text(SwitchKind::IsOn(x)) : YString();
    }
    int32_t GetType(int32_t /*v*/) override { return YPluginParameterType::Bool; }
    double GetDefaultValue(int32_t v) override
    {
        return this->IsValueIndex(v) ? SwitchKind::Value(this->Record().asBool.defaultValue != 0) : 0.5;
    }
    int32_t GetStepCount(int32_t v) override { return this->IsValueIndex(v) ? 1 : 0; }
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
        this->Record().SetGroupEnable(SwitchKind::IsOn(x) ? 1 : 0);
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
    // The state the effect gave its enable byte.
    double GetDefaultValue(int32_t v) override
    {
        return this->IsValueIndex(v) ? SwitchKind::Value(this->Record().asGroup.enableDefault != 0) : 0.5;
    }
    int32_t GetStepCount(int32_t v) override { return this->IsValueIndex(v) ? 1 : 0; }
    // The whole panel: the group's members appear or go.
    void UpdateEditor() override
    {
        if (YParameterPanel* panel = this->Panel())
            panel->Update();
    }

private:
    bool IsEnabled() const noexcept { return this->Record().GetGroupEnable() != 0; }
};
