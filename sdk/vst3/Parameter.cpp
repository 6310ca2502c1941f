#include "sdk/vst3/Parameter.h"

#include "sdk/vst3/Vst3Strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace Steinberg::Vst
{
namespace
{
constexpr size_t kMaxTextLength = 127;

std::u16string_view Bounded(std::u16string_view text) noexcept
{
    return text.substr(0, kMaxTextLength);
}

std::u16string_view TextOf(const String128 text) noexcept
{
    size_t length = 0;
    while (length < kMaxTextLength && text[length] != 0)
        ++length;
    return {text, length};
}

void CopyUtf16(std::u16string_view text, String128 destination) noexcept
{
    std::copy(text.begin(), text.end(), destination);
    destination[text.size()] = 0;
}
} // namespace

Parameter::Parameter(const ParameterInfo& info)
    : Parameter(TextOf(info.title), info.id, TextOf(info.units), info.defaultNormalizedValue, info.stepCount,
                info.flags, info.unitId, TextOf(info.shortTitle))
{
}

Parameter::Parameter(std::u16string_view title, ParamID id, std::u16string_view units, ParamValue defaultNormalized,
                     int32 stepCount, int32 flags, UnitID unitId, std::u16string_view shortTitle)
    : Parameter(KeptTexts{}, id, defaultNormalized, stepCount, flags, unitId)
{
    // One block for the three texts.
    title = Bounded(title);
    units = Bounded(units);
    shortTitle = Bounded(shortTitle);
    ownTexts_ = std::make_unique<char16_t[]>(title.size() + units.size() + shortTitle.size() + 1);
    char16_t* next = ownTexts_.get();
    auto place = [&next](std::u16string_view text)
    {
        const std::u16string_view placed(next, text.size());
        next = std::copy(text.begin(), text.end(), next);
        return placed;
    };
    texts_.title = place(title);
    texts_.units = place(units);
    texts_.shortTitle = place(shortTitle);
}

Parameter::Parameter(const KeptTexts& texts, ParamID id, ParamValue defaultNormalized, int32 stepCount, int32 flags,
                     UnitID unitId)
    : texts_{Bounded(texts.title), Bounded(texts.units), Bounded(texts.shortTitle)},
      defaultNormalized_(defaultNormalized), id_(id), stepCount_(stepCount), unitId_(unitId), flags_(flags)
{
    setNormalized(defaultNormalized);
}

ParameterInfo Parameter::getInfo() const noexcept
{
    ParameterInfo info{};
    info.id = id_;
    CopyUtf16(texts_.title, info.title);
    CopyUtf16(texts_.shortTitle, info.shortTitle);
    CopyUtf16(texts_.units, info.units);
    info.stepCount = stepCount_;
    info.defaultNormalizedValue = defaultNormalized_;
    info.unitId = unitId_;
    info.flags = flags_;
    return info;
}

bool Parameter::setNormalized(ParamValue value) noexcept
{
    if (std::isnan(value))
        return false;
    value = std::clamp(value, 0.0, 1.0);
    if (value == value_)
        return false;
    value_ = value;
    return true;
}

void Parameter::toString(ParamValue valueNormalized, String128 string) const
{
    if (stepCount_ == 1)
    {
        Utf8ToUtf16(valueNormalized > 0.5 ? "On" : "Off", string, 128);
        return;
    }
    char text[64];
    const auto result =
        std::to_chars(text, text + sizeof(text) - 1, valueNormalized, std::chars_format::fixed, precision_);
    *(result.ec == std::errc() ? result.ptr : text) = 0;
    Utf8ToUtf16(text, string, 128);
}

bool Parameter::fromString(const TChar* string, ParamValue& valueNormalized) const
{
    const std::string text = Utf16ToUtf8(string, 128);
    if (stepCount_ == 1 && (text == "On" || text == "Off"))
    {
        valueNormalized = text == "On" ? 1.0 : 0.0;
        return true;
    }
    const size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos)
        return false;
    double value = 0;
    const char* first = text.data() + begin;
    if (*first == '+')
        ++first;
    const auto result = std::from_chars(first, text.data() + text.size(), value);
    if (result.ec != std::errc() || std::isnan(value))
        return false;
    valueNormalized = std::clamp(value, 0.0, 1.0);
    return true;
}

std::u16string_view ParameterTextStore::keep(std::u16string_view text)
{
    text = Bounded(text);
    if (text.empty())
        return {};
    if (kBlockLength - used_ < text.size())
    {
        blocks_.push_back(std::make_unique<char16_t[]>(kBlockLength));
        used_ = 0;
    }
    char16_t* place = blocks_.back().get() + used_;
    std::copy(text.begin(), text.end(), place);
    used_ += text.size();
    return {place, text.size()};
}

void ParameterTextStore::clear() noexcept
{
    blocks_.clear();
    used_ = kBlockLength;
}

Parameter* ParameterContainer::addParameter(std::unique_ptr<Parameter> parameter)
{
    if (!parameter)
        return nullptr;
    const ParamID id = parameter->getId();
    // Identifiers mostly come in rising order: the new one goes at the end.
    auto place = byId_.end();
    if (!byId_.empty() && byId_.back().first >= id)
    {
        place = std::lower_bound(byId_.begin(), byId_.end(), id,
                                 [](const std::pair<ParamID, Parameter*>& entry, ParamID key)
                                 { return entry.first < key; });
        if (place->first == id)
            return nullptr;
    }
    Parameter* added = parameter.get();
    parameters_.push_back(std::move(parameter));
    try
    {
        byId_.insert(place, {id, added});
    }
    catch (...)
    {
        parameters_.pop_back();
        throw;
    }
    return added;
}

Parameter* ParameterContainer::addParameter(const ParameterInfo& info)
{
    return addParameter(std::make_unique<Parameter>(info));
}

Parameter* ParameterContainer::addParameter(std::u16string_view title, std::u16string_view units, int32 stepCount,
                                            ParamValue defaultNormalized, int32 flags, ParamID id, UnitID unitId,
                                            std::u16string_view shortTitle)
{
    if (getParameter(id))
        return nullptr;
    const Parameter::KeptTexts texts{texts_.keep(title), texts_.keep(units), texts_.keep(shortTitle)};
    return addParameter(std::make_unique<Parameter>(texts, id, defaultNormalized, stepCount, flags, unitId));
}

Parameter* ParameterContainer::getParameterByIndex(int32 index) const noexcept
{
    if (index < 0 || index >= getParameterCount())
        return nullptr;
    return parameters_[static_cast<size_t>(index)].get();
}

Parameter* ParameterContainer::getParameter(ParamID id) const noexcept
{
    const auto found =
        std::lower_bound(byId_.begin(), byId_.end(), id,
                         [](const std::pair<ParamID, Parameter*>& entry, ParamID key) { return entry.first < key; });
    return found != byId_.end() && found->first == id ? found->second : nullptr;
}

void ParameterContainer::reserve(int32 count)
{
    if (count <= 0)
        return;
    parameters_.reserve(static_cast<size_t>(count));
    byId_.reserve(static_cast<size_t>(count));
}

void ParameterContainer::removeAll() noexcept
{
    byId_.clear();
    parameters_.clear();
    texts_.clear();
}
} // namespace Steinberg::Vst
