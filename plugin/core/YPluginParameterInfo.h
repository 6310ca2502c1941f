#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "framework/core/YString.h"
#include "framework/core/YStringList.h"
#include "framework/values/YParameterTextCallbacks.h"
#include "plugin/core/YParameterMove.h"
#include "plugin/core/YPluginParameterFlags.h"
#include "plugin/core/YPluginPresetManager.h"

class YAutomationAdapter;
class YControl;
struct YPluginParameterInfo;

// Shows the record's value as text (empty input) or parses the input into the
// value and previous value (the result is then empty).
using YPluginParameterTextCallback = YString& (*)(YString& result, YPluginParameterInfo& parameter,
                                                  const YString& text);

// The object that turns a record's value into text and back when the record
// alone does not know how (a modulator's or a multiparameter's target values
// read as the first target's parameter). Reached through OwnerValueText.
// Main thread.
class YParameterTextOwner
{
public:
    virtual YString ValueToText(YPluginParameterInfo& record, double value) = 0;
    virtual double TextToValue(YPluginParameterInfo& record, const YString& text) = 0;

protected:
    ~YParameterTextOwner() = default;
};

// The description of one effect parameter together with its current value: the
// effect declares an array of these and reads its values from them while
// processing; the plug-in layer and the persistence routines write them.
//
// A plain record without virtual operations. Copying goes through CopyFrom,
// which copies the identity and the value, never the owned preset manager.
//
// Threads. The host's and the editor's threads write values while the audio
// thread reads them; every field is shared in exactly one of three ways:
// - Private atomics behind the accessors below: flag byte A (the plug-in
//   layer switches OverrideActive while blocks run), locked, the float value,
//   override value and previous value, the int value and override value, the
//   enumeration index, the bool value and the group's enable byte. Each is a
//   value of its own that no reader needs to see together with another, so
//   relaxed order suffices: a reader sees the old or the new value, never a
//   torn one, at no cost on x86-64.
// - Structure, written only while no block runs (the effect's constructor, or
//   under the set-up lock): the type, ranges, defaults, the enumeration's
//   names and count, texts, format, callback, curve, layouts, flag bytes B and
//   D, the enable pointer, the preset manager and the extras block (made
//   then, if ever).
// - The main thread's alone, never read while processing: flag byte C, the
//   text value, the control and the parameter object.
//
// Processing reads a value two ways, and both take the override value while
// OverrideActive is set: directly (GetEffectiveFloat, GetEffectiveInt) and
// ramped over a block (TakeFloatMove).
struct YPluginParameterInfo
{
    // The structure of the value area, by type; the values themselves are
    // the atomics below.
    struct FloatArea
    {
        double minimum;
        double maximum;
        double defaultValue;
    };

    struct IntArea
    {
        int32_t minimum;
        int32_t maximum;
        int32_t defaultValue;
        uint8_t fewValues; // maximum - minimum < 20
    };

    struct EnumArea
    {
        const char* const* staticNames; // null: the names are the owned enumNames
        int32_t count;
        int32_t defaultIndex;
        uint8_t storedByName;
    };

    struct BoolArea
    {
        uint8_t defaultValue;
        uint8_t style;
    };

    struct GroupArea
    {
        std::atomic<uint8_t>* enable; // the effect's enable byte of the group, or null
        uint8_t enableDefault;
        int32_t panelValues[3];
    };

    // The parts few records use (name parts, an enumeration's own names, a
    // group header's layouts and preset manager, a text record's value),
    // kept apart so that the many records without them stay small.
    struct Extras
    {
        YString secondNamePart;
        YString firstNamePart;
        YStringList enumNames;
        std::unique_ptr<YPluginPresetManager> groupPresetManager;
        int32_t panelLayoutA[3] = {0, 0, 0};
        int32_t panelLayoutB[3] = {1, 1, 1};
        YString textValue;
    };

    static constexpr int32_t kHeaderPanelValue = 100;

    // An instance holds hundreds of records, so the small fields share their
    // words (176 bytes in all): the private one-byte atomics come first,
    // beside the public bytes.
private:
    std::atomic<uint8_t> flagsA_{YParameterFlagsA::Initial};
    std::atomic<uint8_t> boolValue_{0};
    std::atomic<uint8_t> locked_{0}; // nonzero stored as 1

public:
    uint8_t flagsB = YParameterFlagsB::Initial;
    uint8_t flagsC = YParameterFlagsC::Initial;
    uint8_t flagsD = YParameterFlagsD::Initial;
    uint8_t type = YPluginParameterType::None; // a YPluginParameterType
    uint8_t curve = 0;                         // float: 0 linear, 1 square, 2 fourth power
    YString name;
    YString id; // the persistence key is "parameter" + id
    YString help;
    YPluginParameterTextCallback textCallback = nullptr;
    YParameterTextOwner* textOwner = nullptr; // asked by OwnerValueText; not owned
    YString format;
    // The structure of the value area, by type; the float area spans all of it.
    union
    {
        FloatArea asFloat;
        IntArea asInt;
        EnumArea asEnum;
        BoolArea asBool;
        GroupArea asGroup;
    };
    YControl* control = nullptr;                   // shows the record; not owned
    YAutomationAdapter* parameterObject = nullptr; // built by the plug-in layer; not owned
    int32_t hostIndex = 0;                         // beside the private int values: no padding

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
                          std::atomic<uint8_t>* enable);

    // The name of an enumeration value; empty for a count of 0 or an index
    // outside the names.
    YString GetEnumName(int32_t index) const;
    // Copies type, name, id, callback (with its text owner), format and the
    // value by type; unlocks.
    void CopyFrom(const YPluginParameterInfo& source);
    // Frees the texts, the name list and the group preset manager.
    void Release() noexcept;

    // The extras as they are: a record without them reads the defaults.
    const Extras& GetExtras() const noexcept;
    bool HasExtras() const noexcept { return extras_ != nullptr; }
    // The extras to write, made on first use (allocates).
    Extras& EditExtras();
    // Empties the text value; makes nothing.
    void ClearTextValue() noexcept;

    // Float records: the value as text (callback, else format, else six decimals).
    YString GetFloatText();
    // Float records: the value as a position 0..1 through the curve, and back.
    // The write goes to the override value while OverrideActive is set, else
    // to the value unless the record is locked.
    double GetNormalizedValue() const noexcept;
    void SetNormalizedValue(double position) noexcept;

    // The shared fields, read and written atomically (see Threads).
    uint8_t GetFlagsA() const noexcept { return flagsA_.load(std::memory_order_relaxed); }
    void SetFlagsA(uint8_t flags) noexcept { flagsA_.store(flags, std::memory_order_relaxed); }
    bool HasFlagA(uint8_t bits) const noexcept { return (GetFlagsA() & bits) != 0; }
    // Sets (on) or clears bits in one atomic step, so writers of different
    // bits never lose each other's changes.
    void SetFlagA(uint8_t bits, bool on) noexcept
    {
        if (on)
            flagsA_.fetch_or(bits, std::memory_order_relaxed);
        else
            flagsA_.fetch_and(uint8_t(~bits), std::memory_order_relaxed);
    }
    // Nonzero: normalised writes leave the value alone.
    int32_t GetLocked() const noexcept { return locked_.load(std::memory_order_relaxed); }
    void SetLocked(int32_t value) noexcept { locked_.store(value != 0 ? 1 : 0, std::memory_order_relaxed); }

    double GetFloatValue() const noexcept { return floatValue_.load(std::memory_order_relaxed); }
    void SetFloatValue(double value) noexcept { floatValue_.store(value, std::memory_order_relaxed); }
    double GetFloatOverride() const noexcept { return floatOverride_.load(std::memory_order_relaxed); }
    void SetFloatOverride(double value) noexcept { floatOverride_.store(value, std::memory_order_relaxed); }
    double GetPreviousValue() const noexcept { return previousValue_.load(std::memory_order_relaxed); }
    void SetPreviousValue(double value) noexcept { previousValue_.store(value, std::memory_order_relaxed); }

    int32_t GetIntValue() const noexcept { return intValue_.load(std::memory_order_relaxed); }
    void SetIntValue(int32_t value) noexcept { intValue_.store(value, std::memory_order_relaxed); }
    int32_t GetIntOverride() const noexcept { return intOverride_.load(std::memory_order_relaxed); }
    void SetIntOverride(int32_t value) noexcept { intOverride_.store(value, std::memory_order_relaxed); }

    int32_t GetEnumIndex() const noexcept { return enumIndex_.load(std::memory_order_relaxed); }
    void SetEnumIndex(int32_t index) noexcept { enumIndex_.store(index, std::memory_order_relaxed); }

    uint8_t GetBoolValue() const noexcept { return boolValue_.load(std::memory_order_relaxed); }
    void SetBoolValue(uint8_t value) noexcept { boolValue_.store(value, std::memory_order_relaxed); }

    // Group headers: the effect's enable byte; 0, and writes ignored, without one.
    uint8_t GetGroupEnable() const noexcept
    {
        return asGroup.enable ? asGroup.enable->load(std::memory_order_relaxed) : uint8_t(0);
    }
    void SetGroupEnable(uint8_t value) noexcept
    {
        if (asGroup.enable)
            asGroup.enable->store(value, std::memory_order_relaxed);
    }

    // Switches the override on with the override value starting at the
    // value (a ramp's start), or off. The override value is written before
    // the flag, so a reader that sees the flag sees the start.
    void BeginFloatOverride() noexcept
    {
        SetFloatOverride(GetFloatValue());
        SetFlagA(YParameterFlagsA::OverrideActive, true);
    }
    void BeginIntOverride() noexcept
    {
        SetIntOverride(GetIntValue());
        SetFlagA(YParameterFlagsA::OverrideActive, true);
    }
    void EndOverride() noexcept { SetFlagA(YParameterFlagsA::OverrideActive, false); }
    // Writes the value only while it still is expected (nobody else wrote it
    // since it was read); true when written.
    bool ReplaceFloatValue(double expected, double value) noexcept
    {
        return floatValue_.compare_exchange_strong(expected, value, std::memory_order_relaxed);
    }
    bool ReplaceIntValue(int32_t expected, int32_t value) noexcept
    {
        return intValue_.compare_exchange_strong(expected, value, std::memory_order_relaxed);
    }

    // The value processing uses directly: the override value while
    // OverrideActive is set, else the value. Neither is limited to the range.
    double GetEffectiveFloat() const noexcept
    {
        return HasFlagA(YParameterFlagsA::OverrideActive) ? GetFloatOverride() : GetFloatValue();
    }
    int32_t GetEffectiveInt() const noexcept
    {
        return HasFlagA(YParameterFlagsA::OverrideActive) ? GetIntOverride() : GetIntValue();
    }
    // The ramped reader: the move from the previous value to the effective
    // value over the coming block; the effective value becomes the next
    // block's start. Audio thread.
    YParameterMove TakeFloatMove() noexcept
    {
        const YParameterMove move{GetPreviousValue(), GetEffectiveFloat()};
        SetPreviousValue(move.value);
        return move;
    }
    // Starts the next block's ramp at the effective value, so no ramp runs.
    void SyncPreviousValue() noexcept { SetPreviousValue(GetEffectiveFloat()); }

private:
    std::atomic<int32_t> intValue_{0};
    std::atomic<int32_t> intOverride_{0};
    std::atomic<int32_t> enumIndex_{0};
    std::unique_ptr<Extras> extras_;
    std::atomic<double> floatValue_{0.0};
    std::atomic<double> floatOverride_{0.0}; // read and written instead of the value while OverrideActive is set
    std::atomic<double> previousValue_{0.0}; // where the next block's ramp starts
};
static_assert(sizeof(YPluginParameterInfo) <= 176, "the small fields share their words");

// A double behind an accessor pair, read and assigned like a reference to it:
// for generic code that expects a double& (the value text callbacks).
template <double (YPluginParameterInfo::*Get)() const noexcept, void (YPluginParameterInfo::*Set)(double) noexcept>
class YParameterDoubleRef
{
public:
    explicit YParameterDoubleRef(YPluginParameterInfo& record) noexcept : record_(record) {}
    operator double() const noexcept { return (record_.*Get)(); }
    const YParameterDoubleRef& operator=(double value) const noexcept
    {
        (record_.*Set)(value);
        return *this;
    }

private:
    YPluginParameterInfo& record_;
};

// The text callback that hands both directions to the record's text owner:
// an empty text shows the current value, any other text becomes the value and
// the previous value. Without an owner the value shows as a plain number.
YString& OwnerValueText(YString& result, YPluginParameterInfo& record, const YString& text);

// Lets the value types' text callbacks (ParameterTextPercent<YPluginParameterInfo>
// and its siblings) reach the record's float fields; the shared ones through
// their atomics, as a typed text may arrive while blocks run.
template <>
struct YParameterTextFields<YPluginParameterInfo>
{
    using ValueRef = YParameterDoubleRef<&YPluginParameterInfo::GetFloatValue, &YPluginParameterInfo::SetFloatValue>;
    using PreviousRef =
        YParameterDoubleRef<&YPluginParameterInfo::GetPreviousValue, &YPluginParameterInfo::SetPreviousValue>;
    static double& Minimum(YPluginParameterInfo& parameter) noexcept { return parameter.asFloat.minimum; }
    static double& Maximum(YPluginParameterInfo& parameter) noexcept { return parameter.asFloat.maximum; }
    static ValueRef Value(YPluginParameterInfo& parameter) noexcept { return ValueRef(parameter); }
    static PreviousRef PreviousValue(YPluginParameterInfo& parameter) noexcept { return PreviousRef(parameter); }
};
