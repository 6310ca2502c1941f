/*
 * Fills, copies and converts one parameter record. A record is reset by Init, then given its type
 * by one of the Setup functions, which write the descriptive texts, the type's part of the shared
 * value area and the current value. Rarely needed data sits in a separately allocated Extras that
 * appears on first edit. The conversions at the end translate a float value to and from text and a
 * normalized position, and OwnerValueText does the text part through the record's owner.
 */
#include "plugin/core/YPluginParameterInfo.h"

#include <cmath>

#include "framework/core/YStringFormatter.h"
#include "plugin/core/ParameterMath.h"

static_assert(sizeof(YPluginParameterInfo::FloatArea) >= sizeof(YPluginParameterInfo::IntArea) &&
                  sizeof(YPluginParameterInfo::FloatArea) >= sizeof(YPluginParameterInfo::EnumArea) &&
                  sizeof(YPluginParameterInfo::FloatArea) >= sizeof(YPluginParameterInfo::GroupArea),
              "clearing the float area clears the whole value area");

void YPluginParameterInfo::Init() noexcept
{
    // Release empties the texts but keeps the extras with their layouts; a full reset drops those
    // too, so GetExtras answers with defaults again.
    Release();
    extras_.reset();
    SetFlagsA(YParameterFlagsA::Initial);
    flagsB = YParameterFlagsB::Initial;
    flagsC = YParameterFlagsC::Initial;
    flagsD = YParameterFlagsD::Initial;
    type = YPluginParameterType::None;
    textCallback = nullptr;
    textOwner = nullptr;
    hostIndex = 0;
    SetLocked(0);
    asFloat = FloatArea{};
    SetFloatValue(0.0);
    SetFloatOverride(0.0);
    SetPreviousValue(0.0);
    SetIntValue(0);
    SetIntOverride(0);
    SetEnumIndex(0);
    SetBoolValue(0);
    curve = 0;
    control = nullptr;
    parameterObject = nullptr;
}

void YPluginParameterInfo::SetupFloat(const YString& shownName, const YString& identifier, const YString& helpText,
                                      const YString& valueFormat, YPluginParameterTextCallback callback, double minimum,
                                      double maximum, double defaultValue)
{
    type = YPluginParameterType::Float;
    name = shownName;
    id = identifier;
    help = helpText;
    format = valueFormat;
    textCallback = callback;
    asFloat = FloatArea{minimum, maximum, defaultValue};
    SetFloatValue(defaultValue);
    SetFloatOverride(0.0);
    // The previous value starts equal to the current one, so a fresh record shows no difference
    // between the two.
    SetPreviousValue(defaultValue);
}

void YPluginParameterInfo::SetupInt(const YString& shownName, const YString& identifier, const YString& helpText,
                                    int32_t minimum, int32_t maximum, int32_t defaultValue, const YString& valueFormat,
                                    YPluginParameterTextCallback callback)
{
    type = YPluginParameterType::Int;
    name = shownName;
    id = identifier;
    help = helpText;
    format = valueFormat;
    textCallback = callback;
    // The subtraction is done in 64 bits because the full int32_t range would overflow 32. The
    // limit is on the distance, not the count: 0 to 19 gives 19 and sets the mark, 0 to 20 gives
    // 20 and does not.
    const bool fewValues = int64_t(maximum) - int64_t(minimum) < 20;
    // The whole area is cleared first because the types share its bytes; otherwise remains of a
    // larger float area could survive behind the integer fields.
    asFloat = FloatArea{};
    asInt = IntArea{minimum, maximum, defaultValue, uint8_t(fewValues ? 1 : 0)};
    SetIntValue(defaultValue);
    SetIntOverride(0);
}

void YPluginParameterInfo::SetupBool(const YString& shownName, const YString& identifier, const YString& helpText,
                                     bool defaultValue, uint8_t style)
{
    type = YPluginParameterType::Bool;
    name = shownName;
    id = identifier;
    help = helpText;
    const uint8_t byte = defaultValue ? 1 : 0;
    asFloat = FloatArea{};
    asBool = BoolArea{byte, style};
    SetBoolValue(byte);
}

void YPluginParameterInfo::SetupGroupHeader(const YString& shownName, const YString& helpText, bool headerFlag,
                                            const YString& identifier, std::atomic<uint8_t>* enable)
{
    type = YPluginParameterType::GroupHeader;
    name = shownName;
    help = helpText;
    id = identifier;
    // Sets or clears the bit according to headerFlag, so setting up a record again also removes a
    // header state left from before.
    auto setFlag = [headerFlag](uint8_t& flags, uint8_t bit) { flags = headerFlag ? (flags | bit) : (flags & ~bit); };
    SetFlagA(YParameterFlagsA::HeaderState, headerFlag);
    setFlag(flagsB, YParameterFlagsB::HeaderState);
    setFlag(flagsC, YParameterFlagsC::HeaderState);
    asFloat = FloatArea{};
    asGroup.enable = enable;
    // The default is a snapshot of the switch at set-up time; later changes to the switch do not
    // move it. Without a switch it is 0.
    asGroup.enableDefault = enable ? enable->load(std::memory_order_relaxed) : 0;
    for (int32_t& value : asGroup.panelValues)
        value = kHeaderPanelValue;
    Extras& extras = EditExtras();
    extras.panelLayoutA[0] = 1;
    extras.panelLayoutA[1] = 2;
    extras.panelLayoutA[2] = 2;
    extras.groupPresetManager.reset();
}

const YPluginParameterInfo::Extras& YPluginParameterInfo::GetExtras() const noexcept
{
    // One shared empty Extras stands in for records that have none, so reading needs neither a
    // null check nor an allocation. A reference taken from here does not follow the record once
    // EditExtras creates its own.
    static const Extras none;
    return extras_ ? *extras_ : none;
}

YPluginParameterInfo::Extras& YPluginParameterInfo::EditExtras()
{
    if (!extras_)
        extras_ = std::make_unique<Extras>();
    return *extras_;
}

void YPluginParameterInfo::ClearTextValue() noexcept
{
    if (extras_)
        extras_->textValue.Release();
}

YString YPluginParameterInfo::GetEnumName(int32_t index) const
{
    if (index < 0 || index >= asEnum.count)
        return YString();
    // Static names take precedence over the list in the extras. The list has its own bounds check
    // because it may be shorter than the count: with a count of 4 and three listed names, index 3
    // gives an empty string.
    if (asEnum.staticNames)
        return YString(asEnum.staticNames[index]);
    const YStringList& names = GetExtras().enumNames;
    if (index >= names.Count())
        return YString();
    return names[index];
}

// Copies identity, text conversion and the current value, but not the range, flags, curve, help or
// host index; those stay as this record was set up. The copy ends up unlocked even when the source
// is locked.
void YPluginParameterInfo::CopyFrom(const YPluginParameterInfo& source)
{
    type = source.type;
    name = source.name;
    id = source.id;
    textCallback = source.textCallback;
    textOwner = source.textOwner; // the callback's owner travels with it
    format = source.format;
    SetLocked(0);
    switch (type)
    {
    case YPluginParameterType::Float:
        SetFloatValue(source.GetFloatValue());
        break;
    case YPluginParameterType::Int:
        SetIntValue(source.GetIntValue());
        break;
    case YPluginParameterType::Enumeration:
        SetEnumIndex(source.GetEnumIndex());
        break;
    case YPluginParameterType::Bool:
        SetBoolValue(source.GetBoolValue());
        break;
    case YPluginParameterType::Text:
        // Extras are created only if one side already has them. If only this record has them, the
        // source reads as the shared empty Extras, and the old text is overwritten with an empty
        // one.
        if (source.HasExtras() || HasExtras())
            EditExtras().textValue = source.GetExtras().textValue;
        break;
    case YPluginParameterType::GroupHeader:
        if (source.asGroup.enable)
            SetGroupEnable(source.GetGroupEnable());
        break;
    default:
        break;
    }
}

// Frees texts and extras content only; type, flags and numeric values keep their state, which is
// why Init resets them separately.
void YPluginParameterInfo::Release() noexcept
{
    format.Release();
    name.Release();
    id.Release();
    help.Release();
    // The layouts stay, as a record's other structure does.
    if (extras_)
    {
        extras_->textValue.Release();
        extras_->groupPresetManager.reset();
        extras_->enumNames.Clear(true);
        extras_->secondNamePart.Release();
        extras_->firstNamePart.Release();
    }
}

YString YPluginParameterInfo::GetFloatText()
{
    // The callback comes first, then the format, then plain text with 6 as the precision argument.
    // The empty third argument asks the callback for text, as opposed to handing it text to parse.
    if (textCallback)
    {
        YString result;
        return textCallback(result, *this, YString());
    }
    if (!format.IsEmpty())
        return YStringFormatter(format).ArgDouble(GetFloatValue()).GetText();
    return YString::FromDouble(GetFloatValue(), 6);
}

double YPluginParameterInfo::GetNormalizedValue() const noexcept
{
    const double range = asFloat.maximum - asFloat.minimum;
    // Written as a negated comparison so that a NaN range is caught along with one near zero,
    // before the division. Using the magnitude lets a reversed range through: from 10 down to 0,
    // the value 5 gives −5 / −10 = 0.5.
    if (!(std::fabs(range) >= kParameterEpsilon))
        return 0.0;
    return NormalizedFromFraction(ClampPosition((GetFloatValue() - asFloat.minimum) / range), curve);
}

void YPluginParameterInfo::SetNormalizedValue(double position) noexcept
{
    // Mirrors GetNormalizedValue: clamp, undo the curve, then scale. With a range of −20 to 20, a
    // fraction of 0.75 gives −20 + 40 × 0.75 = 10.
    const double fraction = FractionFromNormalized(ClampPosition(position), curve);
    const double value = asFloat.minimum + (asFloat.maximum - asFloat.minimum) * fraction;
    // An active override takes the write even when the record is locked, leaving the value itself
    // alone. Without an override, a locked record ignores the write silently.
    if (HasFlagA(YParameterFlagsA::OverrideActive))
        SetFloatOverride(value);
    else if (GetLocked() == 0)
        SetFloatValue(value);
}

// Works in two directions, chosen by text: empty asks for the current value as text, anything else
// is parsed and stored. The returned reference is the caller's own result, so it lives as long as
// that string does. Without an owner, plain number conversion takes over in both directions.
YString& OwnerValueText(YString& result, YPluginParameterInfo& record, const YString& text)
{
    if (text.IsEmpty())
    {
        result = record.textOwner ? record.textOwner->ValueToText(record, record.GetFloatValue())
                                  : YString::FromDouble(record.GetFloatValue(), 6);
        return result;
    }
    const double value = record.textOwner ? record.textOwner->TextToValue(record, text) : YString::ToDouble(text);
    // Infinity or NaN from the parser is dropped and the record keeps its old value; the answer is
    // an empty string either way, so the caller cannot tell from it whether the text was accepted.
    if (std::isfinite(value))
    {
        record.SetFloatValue(value);
        record.SetPreviousValue(value);
    }
    result = YString();
    return result;
}
