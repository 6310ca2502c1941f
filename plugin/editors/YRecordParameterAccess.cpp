#include "plugin/editors/YRecordParameterAccess.h"

#include <algorithm>
#include <cmath>

#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YAutomationAdapter.h"
#include "plugin/core/YPluginParameterFlags.h"
#include "plugin/core/YPluginParameterInfo.h"
#include "plugin/editors/YPluginParameterAccess.h"

namespace
{
// The steps between a record's ends (0: continuous).
int32_t RecordSteps(const YPluginParameterInfo& record) noexcept
{
    switch (record.type)
    {
    case YPluginParameterType::Int:
        return std::max(record.asInt.maximum - record.asInt.minimum, 0);
    case YPluginParameterType::Enumeration:
        return std::max(record.asEnum.count - 1, 0);
    case YPluginParameterType::Bool:
        return 1;
    default:
        return 0;
    }
}

class RecordAccess final : public YParameterAccess
{
public:
    explicit RecordAccess(YPluginParameterInfo& record) noexcept : record_(record) {}

    double Read() override { return ReadRecordPosition(record_); }
    void Write(double position) override { WriteRecordPosition(record_, position); }
    YString Describe(double position) override
    {
        switch (record_.type)
        {
        case YPluginParameterType::Int:
            return YString::FromInteger(record_.asInt.minimum + int32_t(std::lround(position * RecordSteps(record_))));
        case YPluginParameterType::Enumeration:
            return record_.GetEnumName(int32_t(std::lround(position * RecordSteps(record_))));
        case YPluginParameterType::Bool:
            return YString(position >= 0.5 ? "On" : "Off");
        default:
            break;
        }
        // The record's own text knows its value only.
        if (std::fabs(position - record_.GetNormalizedValue()) < 1e-9)
            return record_.GetFloatText();
        const double minimum = record_.asFloat.minimum;
        return YString::FromDouble(minimum + position * (record_.asFloat.maximum - minimum), 2);
    }
    double Parse(const YString& text) override
    {
        const double value = YString::ToDouble(text);
        if (std::isnan(value))
            return value;
        const int32_t steps = RecordSteps(record_);
        if (record_.type == YPluginParameterType::Int)
            return steps > 0 ? std::clamp((value - record_.asInt.minimum) / steps, 0.0, 1.0) : 0.0;
        if (steps > 0)
            return std::clamp(value / steps, 0.0, 1.0);
        const double span = record_.asFloat.maximum - record_.asFloat.minimum;
        return span > 0.0 ? std::clamp((value - record_.asFloat.minimum) / span, 0.0, 1.0) : 0.0;
    }
    int32_t GetStepCount() override { return RecordSteps(record_); }
    double GetDefault() override
    {
        const int32_t steps = RecordSteps(record_);
        switch (record_.type)
        {
        case YPluginParameterType::Int:
            return steps > 0 ? double(record_.asInt.defaultValue - record_.asInt.minimum) / steps : 0.0;
        case YPluginParameterType::Enumeration:
            return steps > 0 ? double(record_.asEnum.defaultIndex) / steps : 0.0;
        case YPluginParameterType::Bool:
            return record_.asBool.defaultValue ? 1.0 : 0.0;
        default:
            break;
        }
        const double span = record_.asFloat.maximum - record_.asFloat.minimum;
        return span > 0.0 ? (record_.asFloat.defaultValue - record_.asFloat.minimum) / span : 0.0;
    }

private:
    YPluginParameterInfo& record_;
};
} // namespace

double ReadRecordPosition(const YPluginParameterInfo& record) noexcept
{
    const int32_t steps = RecordSteps(record);
    switch (record.type)
    {
    case YPluginParameterType::Int:
        return steps > 0 ? std::clamp(double(record.GetEffectiveInt() - record.asInt.minimum) / steps, 0.0, 1.0) : 0.0;
    case YPluginParameterType::Enumeration:
        return steps > 0 ? std::clamp(double(record.GetEnumIndex()) / steps, 0.0, 1.0) : 0.0;
    case YPluginParameterType::Bool:
        return record.GetBoolValue() ? 1.0 : 0.0;
    default:
        return record.GetNormalizedValue();
    }
}

void WriteRecordPosition(YPluginParameterInfo& record, double position) noexcept
{
    position = std::clamp(position, 0.0, 1.0);
    const int32_t step = int32_t(std::lround(position * RecordSteps(record)));
    switch (record.type)
    {
    case YPluginParameterType::Int:
        record.SetIntValue(record.asInt.minimum + step);
        break;
    case YPluginParameterType::Enumeration:
        record.SetEnumIndex(step);
        break;
    case YPluginParameterType::Bool:
        record.SetBoolValue(step != 0 ? 1 : 0);
        break;
    default:
        record.SetNormalizedValue(position);
        break;
    }
}

std::unique_ptr<YParameterAccess> MakeRecordAccess(YAudioPlugin* plugin, YPluginParameterInfo& record)
{
    if (plugin)
        if (YAutomationAdapter* object = record.parameterObject)
            if (object->GetPlugin() == plugin && object->GetValueCount() == 1)
                return std::make_unique<YPluginParameterAccess>(*plugin, object->GetFirstIndex());
    return std::make_unique<RecordAccess>(record);
}

void SendRecordAutomation(YAudioPlugin& plugin, YPluginParameterInfo& record)
{
    if (YAutomationAdapter* object = record.parameterObject)
        if (object->GetPlugin() == &plugin)
            object->SendAllAutomation();
}
