#pragma once

#include <cmath>
#include <optional>

#include "framework/core/YTranslation.h"
#include "framework/core/YValueText.h"

// Two-way text callbacks of plug-in parameter descriptions. Called with an
// empty text a callback puts the display text of the current value into
// result; called with any other text it reads a plain leading number, and
// when it accepts the number stores the converted value into both the current
// and the previous value (unclamped) and empties result.
//
// Record is the parameter description; YParameterTextFields<Record> gives
// access to its four doubles:
//   static double& Minimum(Record&), Maximum, Value, PreviousValue.
// Whichever thread owns the record.
template <class Record>
struct YParameterTextFields;

namespace YParameterTextDetail
{
template <class Record, class Show, class Parse>
YString& ShowOrParse(YString& result, Record& parameter, const YString& text, Show show, Parse parse)
{
    using Fields = YParameterTextFields<Record>;
    if (text.IsEmpty())
    {
        result = show(Fields::Value(parameter), parameter);
        return result;
    }
    const std::optional<double> value = parse(YString::ToDouble(text));
    if (value)
    {
        Fields::Value(parameter) = *value;
        Fields::PreviousValue(parameter) = *value;
    }
    result = YString();
    return result;
}

inline std::optional<double> Percent(double number)
{
    return number * 0.01;
}
inline std::optional<double> Milliseconds(double number)
{
    return number * 0.001;
}
inline std::optional<double> Degrees(double number)
{
    return number / 360.0;
}
inline std::optional<double> Decibels(double number)
{
    return std::pow(10.0, number * 0.05);
}
inline std::optional<double> DecibelsSquared(double number)
{
    return std::sqrt(std::pow(10.0, number * 0.05));
}
inline std::optional<double> PositiveHertz(double number)
{
    return number > 0.0 ? std::optional<double>(number) : std::nullopt;
}
inline std::optional<double> LogOfPositiveHertz(double number)
{
    return number > 0.0 ? std::optional<double>(std::log10(number)) : std::nullopt;
}

inline YString FrequencyOfLog(double exponent)
{
    return FormatFrequencyWithSeparator(std::pow(10.0, exponent), YString(" "));
}

// Shows "Off" where the value sits on the bound, else the frequency of a log value.
inline YString FrequencyOfLogOrOff(double value, double bound)
{
    if (std::fabs(value - bound) < 0.000001)
        return YString("Off");
    return FrequencyOfLog(value);
}
} // namespace YParameterTextDetail

template <class Record>
YString& ParameterTextPercent(YString& result, Record& parameter, const YString& text)
{
    return YParameterTextDetail::ShowOrParse(
        result, parameter, text, [](double value, Record&) { return FormatPercent(value); },
        YParameterTextDetail::Percent);
}

template <class Record>
YString& ParameterTextMilliseconds(YString& result, Record& parameter, const YString& text)
{
    return YParameterTextDetail::ShowOrParse(
        result, parameter, text, [](double value, Record&) { return FormatMilliseconds(value); },
        YParameterTextDetail::Milliseconds);
}

template <class Record>
YString& ParameterTextDegrees(YString& result, Record& parameter, const YString& text)
{
    return YParameterTextDetail::ShowOrParse(
        result, parameter, text, [](double value, Record&) { return FormatDegreesWithPercent(value); },
        YParameterTextDetail::Degrees);
}

// The value is log10 of hertz.
template <class Record>
YString& ParameterTextFrequencyLog(YString& result, Record& parameter, const YString& text)
{
    return YParameterTextDetail::ShowOrParse(
        result, parameter, text, [](double value, Record&) { return YParameterTextDetail::FrequencyOfLog(value); },
        YParameterTextDetail::LogOfPositiveHertz);
}

template <class Record>
YString& ParameterTextFrequencyLogOffAtMin(YString& result, Record& parameter, const YString& text)
{
    return YParameterTextDetail::ShowOrParse(
        result, parameter, text,
        [](double value, Record& record)
        { return YParameterTextDetail::FrequencyOfLogOrOff(value, YParameterTextFields<Record>::Minimum(record)); },
        YParameterTextDetail::LogOfPositiveHertz);
}

template <class Record>
YString& ParameterTextFrequencyLogOffAtMax(YString& result, Record& parameter, const YString& text)
{
    return YParameterTextDetail::ShowOrParse(
        result, parameter, text,
        [](double value, Record& record)
        { return YParameterTextDetail::FrequencyOfLogOrOff(value, YParameterTextFields<Record>::Maximum(record)); },
        YParameterTextDetail::LogOfPositiveHertz);
}

// The value is hertz.
template <class Record>
YString& ParameterTextFrequency(YString& result, Record& parameter, const YString& text)
{
    return YParameterTextDetail::ShowOrParse(
        result, parameter, text,
        [](double value, Record&) { return FormatFrequencyWithSeparator(value, YString(" ")); },
        YParameterTextDetail::PositiveHertz);
}

// The value is the square root of a linear gain.
template <class Record>
YString& ParameterTextDecibelsSquared(YString& result, Record& parameter, const YString& text)
{
    return YParameterTextDetail::ShowOrParse(
        result, parameter, text, [](double value, Record&) { return FormatDecibels(value * value); },
        YParameterTextDetail::DecibelsSquared);
}

// The value is a linear gain.
template <class Record>
YString& ParameterTextDecibels(YString& result, Record& parameter, const YString& text)
{
    return YParameterTextDetail::ShowOrParse(
        result, parameter, text, [](double value, Record&) { return FormatDecibels(value); },
        YParameterTextDetail::Decibels);
}

template <class Record>
YString& ParameterTextPan(YString& result, Record& parameter, const YString& text)
{
    return YParameterTextDetail::ShowOrParse(
        result, parameter, text, [](double value, Record&) { return FormatPan(value); }, YParameterTextDetail::Percent);
}

// Shows "Mono" (translated) at -1.
template <class Record>
YString& ParameterTextPercentOrMono(YString& result, Record& parameter, const YString& text)
{
    return YParameterTextDetail::ShowOrParse(
        result, parameter, text,
        [](double value, Record&)
        {
            if (std::fabs(value + 1.0) < 1e-20)
                return YTranslate("Mono");
            return FormatPercent(value);
        },
        YParameterTextDetail::Percent);
}
