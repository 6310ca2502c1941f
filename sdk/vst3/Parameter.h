#pragma once

#include "sdk/vst3/IEditController.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The controller's parameter objects: their public description and their
// current normalised value, and the container that finds them by index and by
// identifier. Used from the host's main thread.
namespace Steinberg::Vst
{
class Parameter
{
public:
    explicit Parameter(const ParameterInfo& info);
    // title and units as UTF-16; the value starts at the default.
    Parameter(std::u16string_view title, ParamID id, std::u16string_view units = {}, ParamValue defaultNormalized = 0,
              int32 stepCount = 0, int32 flags = ParameterInfo::kCanAutomate, UnitID unitId = kRootUnitId,
              std::u16string_view shortTitle = {});
    virtual ~Parameter() = default;

    // The public description, filled on demand: an object keeps only what
    // it needs, since a plug-in may have thousands.
    ParameterInfo getInfo() const noexcept;
    ParamID getId() const noexcept { return id_; }
    int32 getStepCount() const noexcept { return stepCount_; }

    // Clamps to 0..1; true when the value changed.
    virtual bool setNormalized(ParamValue value) noexcept;
    virtual ParamValue getNormalized() const noexcept { return value_; }

    // "On"/"Off" for a switch (one step), else the normalised value with
    // getPrecision() decimals; never depends on the process locale.
    virtual void toString(ParamValue valueNormalized, String128 string) const;
    // Reads the texts toString writes; false when the text is not one.
    virtual bool fromString(const TChar* string, ParamValue& valueNormalized) const;
    // The plain value is the normalised one for this class.
    virtual ParamValue toPlain(ParamValue valueNormalized) const noexcept { return valueNormalized; }
    virtual ParamValue toNormalized(ParamValue plainValue) const noexcept { return plainValue; }

    int32 getPrecision() const noexcept { return precision_; }
    void setPrecision(int32 precision) noexcept { precision_ = precision; }

private:
    std::u16string title_, shortTitle_, units_; // at most 127 units each
    ParamValue defaultNormalized_ = 0;
    ParamValue value_ = 0;
    ParamID id_ = 0;
    int32 stepCount_ = 0;
    UnitID unitId_ = kRootUnitId;
    int32 flags_ = 0;
    int32 precision_ = 4;
};

class ParameterContainer
{
public:
    // Adds a parameter and returns it (owned by the container); null when its
    // identifier is already taken.
    Parameter* addParameter(std::unique_ptr<Parameter> parameter);
    Parameter* addParameter(const ParameterInfo& info);
    Parameter* addParameter(std::u16string_view title, std::u16string_view units, int32 stepCount,
                            ParamValue defaultNormalized, int32 flags, ParamID id, UnitID unitId = kRootUnitId,
                            std::u16string_view shortTitle = {});

    int32 getParameterCount() const noexcept { return static_cast<int32>(parameters_.size()); }
    Parameter* getParameterByIndex(int32 index) const noexcept;
    Parameter* getParameter(ParamID id) const noexcept;
    void removeAll() noexcept;
    // Room for this many parameters, so that adding them does not reallocate.
    void reserve(int32 count);

private:
    std::vector<std::unique_ptr<Parameter>> parameters_;
    std::unordered_map<ParamID, Parameter*> byId_;
};
} // namespace Steinberg::Vst
