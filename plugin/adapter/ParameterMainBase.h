#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/YString.h"
#include "plugin/core/YAutomationAdapter.h"

struct YPluginParameterInfo;
class YStoredValueSource;

// What a plain object's value is a function of in its record, so that a
// check can tell the value did not move without reading it.
enum class YRecordReading : uint8_t
{
    Other,       // not known here: the value itself is compared
    FloatFields, // the float value, minimum, maximum and curve
    Flag         // the on/off byte
};

// Root of the plain parameter objects: one parameter record, one value. It
// names the value after the record, read from the record itself (whose name
// and name parts are set before the object is made and stay), and places it
// under the group path of the headers in front of it. Names are set on the
// main thread before the object is numbered and read on any thread
// afterwards. The record is not owned.
class ParameterMainBase : public YAutomationAdapter
{
public:
    // The record's name.
    YString GetName(int32_t v) override;
    // The path text, the label path and the group path joined with " - ".
    YString GetFullName(int32_t v) override;
    void AddFullNameParts(int32_t v, YNameParts& parts) override;

    // The path of the headers in front of the record; empty here: only the
    // effect's records stand under headers.
    virtual const YString& GetGroupPath() const noexcept;
    virtual YRecordReading GetRecordReading() const noexcept { return YRecordReading::Other; }

protected:
    ParameterMainBase() = default;

    // Binds the object to the record, which names it (its name, then its two
    // name parts as the label path), and takes its host index as the order
    // key; the plug-in becomes the owner.
    void NameAfter(YPluginParameterInfo& record, YAudioPlugin& plugin);
    YPluginParameterInfo* NamedRecord() const noexcept { return record_; }

private:
    YPluginParameterInfo* record_ = nullptr;
};

// Root of the special parameter objects: the fields of one compound object
// (an ADSR, a signal generator, an envelope) as consecutive values. Their
// names come from the kinds; the full name is the path text alone. The
// defaults are the values the object had when the kind was made: the object
// as its owner created it.
class ParameterSpecialMainBase : public YAutomationAdapter
{
public:
    const YString& GetObjectName() const noexcept { return name_; }
    void SetObjectName(const YString& name) { name_ = name; }

    // Any thread once made; 0.5 for an index outside the values.
    double GetDefaultValue(int32_t v) override;
    // The kinds whose every value is a fixed function of one stored setting.
    virtual YStoredValueSource* GetStoredValueSource() noexcept { return nullptr; }

protected:
    ParameterSpecialMainBase() = default;

    // Main thread, at the end of a kind's construction: keeps every value
    // the object has now as its default.
    void RememberDefaults();

private:
    YString name_;
    std::vector<double> defaults_;
};
