#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YString.h"
#include "framework/core/YStringList.h"
#include "framework/values/YParameterTextCallbacks.h"
#include "plugin/core/YPluginParameterFlags.h"
#include "plugin/core/YPluginPresetManager.h"

class YControl;
class YObject;
struct YPluginParameterInfo;

// Shows the record's value as text (empty input) or parses the input into the
// value and previous value (the result is then empty).
using YPluginParameterTextCallback = YString& (*)(YString& result, YPluginParameterInfo& parameter,
                                                  const YString& text);

// The description of one effect parameter together with its current value: the
// effect declares an array of these and reads its values from them while
// processing; the plug-in layer and the persistence routines write them.
//
// A plain record without virtual operations. Copying goes through CopyFrom,
// which copies the identity and the value, never the owned preset manager.
// The owner serialises access (the effect's lock guards structural changes).
struct YPluginParameterInfo
{
    struct FloatArea
    {
        double minimum;
        double maximum;
        double defaultValue;
        double value;
        double overrideValue; // read and written instead of value while OverrideActive is set
        double previousValue; // where the next block's ramp starts
    };

    struct IntArea
    {
        int32_t minimum;
        int32_t maximum;
        int32_t defaultValue;
        int32_t value;
        int32_t overrideValue;
        uint8_t fewValues; // maximum - minimum < 20
    };

    struct EnumArea
    {
        const char* const* staticNames; // null: the names are the owned enumNames
        int32_t count;
        int32_t defaultIndex;
        int32_t valueIndex;
        uint8_t storedByName;
    };

    struct BoolArea
    {
        uint8_t defaultValue;
        uint8_t value;
        uint8_t style;
        uint8_t reserved;
    };

    struct GroupArea
    {
        uint8_t* enable; // the effect's enable byte of the group, or null
        uint8_t enableDefault;
        uint8_t reserved[2];
        int32_t panelValues[3];
    };

    static constexpr int32_t kHeaderPanelValue = 100;

    uint8_t flagsA = YParameterFlagsA::Initial;
    uint8_t flagsB = YParameterFlagsB::Initial;
    uint8_t flagsC = YParameterFlagsC::Initial;
    uint8_t flagsD = YParameterFlagsD::Initial;
    int32_t type = YPluginParameterType::None;
    YString name;
    YString id; // the persistence key is "parameter" + id
    YString help;
    YString secondNamePart;
    YString firstNamePart;
    YStringList enumNames;
    YPluginParameterTextCallback textCallback = nullptr;
    YString format;
    int32_t hostIndex = 0;
    int32_t locked = 0; // nonzero: normalised writes leave the value alone
    // The value area, by type; the float area spans all of it.
    union
    {
        FloatArea asFloat;
        IntArea asInt;
        EnumArea asEnum;
        BoolArea asBool;
        GroupArea asGroup;
    };
    int32_t curve = 0; // float: 0 linear, 1 square, 2 fourth power
    std::unique_ptr<YPluginPresetManager> groupPresetManager;
    int32_t panelLayoutA[3] = {0, 0, 0};
    int32_t panelLayoutB[3] = {1, 1, 1};
    YString textValue;
    YControl* control = nullptr;        // shows the record; not owned
    YObject* parameterObject = nullptr; // built by the plug-in layer; not owned

    YPluginParameterInfo() noexcept { Init(); }
    YPluginParameterInfo(const YPluginParameterInfo&) = delete;
    YPluginParameterInfo& operator=(const YPluginParameterInfo&) = delete;

    // Back to the empty record: construction flags, type 0, empty texts, zero
    // values, no callback and no preset manager.
    void Init() noexcept;
    void SetupFloat(const YString& shownName, const YString& identifier, const YString& helpText,
                    const YString& valueFormat, YPluginParameterTextCallback callback, double minimum, double maximum,
                    double defaultValue);
    void SetupInt(const YString& shownName, const YString& identifier, const YString& helpText, int32_t minimum,
                  int32_t maximum, int32_t defaultValue, const YString& valueFormat,
                  YPluginParameterTextCallback callback);
    void SetupBool(const YString& shownName, const YString& identifier, const YString& helpText, bool defaultValue,
                   uint8_t style);
    // A group header whose state lives in the effect's enable byte (may be null).
    void SetupGroupHeader(const YString& shownName, const YString& helpText, bool headerFlag, const YString& identifier,
                          uint8_t* enable);

    // The name of an enumeration value; empty for a count of 0 or an index
    // outside the names.
    YString GetEnumName(int32_t index) const;
    // Copies type, name, id, callback, format and the value by type; unlocks.
    void CopyFrom(const YPluginParameterInfo& source);
    // Frees the texts, the name list and the group preset manager.
    void Release() noexcept;

    // Float records: the value as text (callback, else format, else six decimals).
    YString GetFloatText();
    // Float records: the value as a position 0..1 through the curve, and back.
    double GetNormalizedValue() const noexcept;
    void SetNormalizedValue(double position) noexcept;
};

// Lets the value types' text callbacks (ParameterTextPercent<YPluginParameterInfo>
// and its siblings) reach the record's float fields.
template <>
struct YParameterTextFields<YPluginParameterInfo>
{
    static double& Minimum(YPluginParameterInfo& parameter) noexcept { return parameter.asFloat.minimum; }
    static double& Maximum(YPluginParameterInfo& parameter) noexcept { return parameter.asFloat.maximum; }
    static double& Value(YPluginParameterInfo& parameter) noexcept { return parameter.asFloat.value; }
    static double& PreviousValue(YPluginParameterInfo& parameter) noexcept { return parameter.asFloat.previousValue; }
};
