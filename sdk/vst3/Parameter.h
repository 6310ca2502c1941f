#pragma once

#include "sdk/vst3/IEditController.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The controller's parameter objects: their public description and their
// current normalised value, and the container that finds them by index and by
// identifier. Used from the host's main thread.
namespace Steinberg::Vst
{
class Parameter
{
public:
    // Texts that outlive the parameter (a container's text store): the
    // parameter refers to them instead of copying them. Laid one after
    // another (title, units, short title), as the store keeps them, they
    // take one pointer; texts apart are copied.
    struct KeptTexts
    {
        std::u16string_view title;
        std::u16string_view units;
        std::u16string_view shortTitle;
    };

    explicit Parameter(const ParameterInfo& info);
    // title and units as UTF-16; the value starts at the default.
    Parameter(std::u16string_view title, ParamID id, std::u16string_view units = {}, ParamValue defaultNormalized = 0,
              int32 stepCount = 0, int32 flags = ParameterInfo::kCanAutomate, UnitID unitId = kRootUnitId,
              std::u16string_view shortTitle = {});
    // The same over kept texts (at most 127 units each).
    Parameter(const KeptTexts& texts, ParamID id, ParamValue defaultNormalized, int32 stepCount, int32 flags,
              UnitID unitId);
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
    // The lengths of texts already cut at 127 units.
    void SetLengths(const KeptTexts& bounded) noexcept;
    // Copies the texts (cut at 127 units) into ownTexts_.
    void CopyTexts(const KeptTexts& texts);
    std::u16string_view Title() const noexcept { return {texts_, titleLength_}; }
    std::u16string_view Units() const noexcept { return {texts_ + titleLength_, unitsLength_}; }
    std::u16string_view ShortTitle() const noexcept
    {
        return {texts_ + titleLength_ + unitsLength_, shortTitleLength_};
    }

    std::unique_ptr<char16_t[]> ownTexts_; // the texts when they could not be kept; null over kept ones
    const char16_t* texts_ = nullptr;      // title, units and short title, one after another
    ParamValue defaultNormalized_ = 0;
    ParamValue value_ = 0;
    ParamID id_ = 0;
    int32 stepCount_ = 0;
    UnitID unitId_ = kRootUnitId;
    int32 flags_ = 0;
    int32 precision_ = 4;
    // Each at most 127 units.
    uint8_t titleLength_ = 0;
    uint8_t unitsLength_ = 0;
    uint8_t shortTitleLength_ = 0;
};

// Keeps parameter texts one after another in large blocks that never move,
// so a parameter refers to its texts without a string of its own.
class ParameterTextStore
{
public:
    // Copies of the three texts (each cut at 127 units), one after another,
    // that live until clear.
    Parameter::KeptTexts keep(const Parameter::KeptTexts& texts);
    void clear() noexcept;

private:
    static constexpr size_t kBlockLength = 2048;

    std::vector<std::unique_ptr<char16_t[]>> blocks_;
    size_t used_ = kBlockLength; // in the last block
};

class ParameterContainer
{
public:
    // Adds a parameter and returns it (owned by the container); null when its
    // identifier is already taken.
    Parameter* addParameter(std::unique_ptr<Parameter> parameter);
    Parameter* addParameter(const ParameterInfo& info);
    // The texts go into the container's text store.
    Parameter* addParameter(std::u16string_view title, std::u16string_view units, int32 stepCount,
                            ParamValue defaultNormalized, int32 flags, ParamID id, UnitID unitId = kRootUnitId,
                            std::u16string_view shortTitle = {});
    // A plain parameter over texts that outlive the container's parameters:
    // made in the container's own blocks, without a heap block of its own.
    Parameter* addParameter(const Parameter::KeptTexts& texts, ParamID id, ParamValue defaultNormalized,
                            int32 stepCount, int32 flags, UnitID unitId = kRootUnitId);

    int32 getParameterCount() const noexcept { return static_cast<int32>(parameters_.size()); }
    Parameter* getParameterByIndex(int32 index) const noexcept;
    Parameter* getParameter(ParamID id) const noexcept;
    void removeAll() noexcept;
    // Room for this many parameters, so that adding them does not reallocate.
    void reserve(int32 count);

private:
    struct IdEntry
    {
        ParamID id;
        uint32 index; // in parameters_
    };

    // Lists a parameter the container already owns; false (nothing listed)
    // when its identifier is taken.
    bool list(Parameter& parameter);

    ParameterTextStore texts_;                    // outlives the parameters, which refer to it
    std::deque<Parameter> plain_;                 // the plain parameters the container made
    std::vector<std::unique_ptr<Parameter>> own_; // the parameters handed to it
    std::vector<Parameter*> parameters_;          // in the order added
    std::vector<IdEntry> byId_;                   // sorted by identifier
};
} // namespace Steinberg::Vst
