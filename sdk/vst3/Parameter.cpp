/*
 * Keeps plug-in parameters with normalized values, converts such values to and from text, and
 * finds parameters by index or identifier. A container stores plain parameters itself and takes
 * ownership of others; both kinds enter one pointer list in order of addition and one table sorted
 * by identifier. Texts given to a container as views are packed into shared blocks that the
 * parameters merely point into. Adding goes from text storage through construction to listing, and
 * a failed listing undoes the construction.
 */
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

// A field without a zero is cut after 127 units, so text[127] is never read. The view points into
// the caller's array and is valid only as long as that.
std::u16string_view TextOf(const String128 text) noexcept
{
    size_t length = 0;
    while (length < kMaxTextLength && text[length] != 0)
        ++length;
    return {text, length};
}

// Callers must pass at most 127 units, since the terminator is written right behind them without a
// check.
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

// Starts with empty texts and copies afterwards; handing the views straight to the constructor
// below could keep pointers into the caller's memory if they happened to be adjacent.
Parameter::Parameter(std::u16string_view title, ParamID id, std::u16string_view units, ParamValue defaultNormalized,
                     int32 stepCount, int32 flags, UnitID unitId, std::u16string_view shortTitle)
    : Parameter(KeptTexts{}, id, defaultNormalized, stepCount, flags, unitId)
{
    CopyTexts({title, units, shortTitle});
}

// Keeps only a pointer when title, units and short title lie back to back, as
// ParameterTextStore::keep places them; that memory must then outlive the parameter. Otherwise the
// texts are copied. With lengths 4, 2 and 3, units must start at offset 4 and the short title at
// 6. Empty texts fit anywhere.
Parameter::Parameter(const KeptTexts& texts, ParamID id, ParamValue defaultNormalized, int32 stepCount, int32 flags,
                     UnitID unitId)
    : defaultNormalized_(defaultNormalized), id_(id), stepCount_(stepCount), unitId_(unitId), flags_(flags)
{
    const KeptTexts bounded{Bounded(texts.title), Bounded(texts.units), Bounded(texts.shortTitle)};
    const char16_t* start = !bounded.title.empty()   ? bounded.title.data()
                            : !bounded.units.empty() ? bounded.units.data()
                                                     : bounded.shortTitle.data();
    const auto placedAt = [start](std::u16string_view text, size_t offset)
    { return text.empty() || text.data() == start + offset; };
    if (placedAt(bounded.units, bounded.title.size()) &&
        placedAt(bounded.shortTitle, bounded.title.size() + bounded.units.size()))
    {
        texts_ = start;
        SetLengths(bounded);
    }
    else
        CopyTexts(bounded);
    setNormalized(defaultNormalized);
}

void Parameter::SetLengths(const KeptTexts& bounded) noexcept
{
    titleLength_ = uint8_t(bounded.title.size());
    unitsLength_ = uint8_t(bounded.units.size());
    shortTitleLength_ = uint8_t(bounded.shortTitle.size());
}

void Parameter::CopyTexts(const KeptTexts& texts)
{
    const KeptTexts bounded{Bounded(texts.title), Bounded(texts.units), Bounded(texts.shortTitle)};
    // One block for the three texts.
    ownTexts_ = std::make_unique<char16_t[]>(bounded.title.size() + bounded.units.size() + bounded.shortTitle.size());
    char16_t* next = ownTexts_.get();
    for (const std::u16string_view text : {bounded.title, bounded.units, bounded.shortTitle})
        next = std::copy(text.begin(), text.end(), next);
    texts_ = ownTexts_.get();
    SetLengths(bounded);
}

ParameterInfo Parameter::getInfo() const noexcept
{
    ParameterInfo info{};
    info.id = id_;
    CopyUtf16(Title(), info.title);
    CopyUtf16(ShortTitle(), info.shortTitle);
    CopyUtf16(Units(), info.units);
    info.stepCount = stepCount_;
    info.defaultNormalizedValue = defaultNormalized_;
    info.unitId = unitId_;
    info.flags = flags_;
    return info;
}

bool Parameter::setNormalized(ParamValue value) noexcept
{
    // std::clamp would let a NaN through, because its comparisons are false.
    if (std::isnan(value))
        return false;
    value = std::clamp(value, 0.0, 1.0);
    // Compared after clamping: 1.7 on a parameter already at 1.0 is no change.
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
    // One byte is held back for the terminator. A number too long for the other 63 makes to_chars
    // fail, which gives an empty text.
    char text[64];
    const auto result =
        std::to_chars(text, text + sizeof(text) - 1, valueNormalized, std::chars_format::fixed, precision_);
    *(result.ec == std::errc() ? result.ptr : text) = 0;
    Utf8ToUtf16(text, string, 128);
}

// Leaves valueNormalized untouched when it returns false. Text behind the number is ignored, so
// "0.5 x" gives 0.5, and "3" is clamped to 1.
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
    // from_chars takes a minus sign but no plus.
    if (*first == '+')
        ++first;
    const auto result = std::from_chars(first, text.data() + text.size(), value);
    if (result.ec != std::errc() || std::isnan(value))
        return false;
    valueNormalized = std::clamp(value, 0.0, 1.0);
    return true;
}

Parameter::KeptTexts ParameterTextStore::keep(const Parameter::KeptTexts& texts)
{
    const std::u16string_view title = Bounded(texts.title);
    const std::u16string_view units = Bounded(texts.units);
    const std::u16string_view shortTitle = Bounded(texts.shortTitle);
    const size_t length = title.size() + units.size() + shortTitle.size();
    if (length == 0)
        return {};
    // The three texts must stay together, so a block with too little room is left as it is and a
    // new one begun. kBlockLength has to be at least 3 * 127 = 381, the longest request, as the
    // new block is not checked.
    if (kBlockLength - used_ < length)
    {
        blocks_.push_back(std::make_unique<char16_t[]>(kBlockLength));
        used_ = 0;
    }
    char16_t* next = blocks_.back().get() + used_;
    used_ += length;
    const auto place = [&next](std::u16string_view text)
    {
        const std::u16string_view placed(next, text.size());
        next = std::copy(text.begin(), text.end(), next);
        return placed;
    };
    Parameter::KeptTexts kept;
    kept.title = place(title);
    kept.units = place(units);
    kept.shortTitle = place(shortTitle);
    return kept;
}

void ParameterTextStore::clear() noexcept
{
    blocks_.clear();
    // Counts as a full block, so the next keep allocates before it uses blocks_.back().
    used_ = kBlockLength;
}

bool ParameterContainer::list(Parameter& parameter)
{
    const ParamID id = parameter.getId();
    // Identifiers mostly come in rising order: the new one goes at the end.
    auto place = byId_.end();
    if (!byId_.empty() && byId_.back().id >= id)
    {
        // The last identifier is not below id, so the search finds an entry and place can be
        // dereferenced. With 10, 20 and 30 listed, 25 lands before 30 and 20 is refused.
        place = std::lower_bound(byId_.begin(), byId_.end(), id,
                                 [](const IdEntry& entry, ParamID key) { return entry.id < key; });
        if (place->id == id)
            return false;
    }
    parameters_.push_back(&parameter);
    try
    {
        byId_.insert(place, {id, static_cast<uint32>(parameters_.size() - 1)});
    }
    catch (...)
    {
        parameters_.pop_back();
        throw;
    }
    return true;
}

Parameter* ParameterContainer::addParameter(std::unique_ptr<Parameter> parameter)
{
    if (!parameter)
        return nullptr;
    // Reserved before listing, so that the push_back below cannot throw and leave a listed pointer
    // to a destroyed parameter.
    own_.reserve(own_.size() + 1);
    if (!list(*parameter))
        return nullptr;
    own_.push_back(std::move(parameter));
    return own_.back().get();
}

Parameter* ParameterContainer::addParameter(const ParameterInfo& info)
{
    return addParameter(std::make_unique<Parameter>(info));
}

Parameter* ParameterContainer::addParameter(std::u16string_view title, std::u16string_view units, int32 stepCount,
                                            ParamValue defaultNormalized, int32 flags, ParamID id, UnitID unitId,
                                            std::u16string_view shortTitle)
{
    // Tested before keep, so a duplicate uses up no text storage.
    if (getParameter(id))
        return nullptr;
    return addParameter(texts_.keep({title, units, shortTitle}), id, defaultNormalized, stepCount, flags, unitId);
}

Parameter* ParameterContainer::addParameter(const Parameter::KeptTexts& texts, ParamID id, ParamValue defaultNormalized,
                                            int32 stepCount, int32 flags, UnitID unitId)
{
    if (getParameter(id))
        return nullptr;
    // The list stores this element's address, so plain_ must not move its elements as it grows.
    Parameter& parameter = plain_.emplace_back(texts, id, defaultNormalized, stepCount, flags, unitId);
    bool listed = false;
    try
    {
        listed = list(parameter);
    }
    catch (...)
    {
        plain_.pop_back();
        throw;
    }
    if (!listed)
    {
        plain_.pop_back();
        return nullptr;
    }
    return &parameter;
}

Parameter* ParameterContainer::getParameterByIndex(int32 index) const noexcept
{
    if (index < 0 || index >= getParameterCount())
        return nullptr;
    return parameters_[static_cast<size_t>(index)];
}

Parameter* ParameterContainer::getParameter(ParamID id) const noexcept
{
    const auto found = std::lower_bound(byId_.begin(), byId_.end(), id,
                                        [](const IdEntry& entry, ParamID key) { return entry.id < key; });
    return found != byId_.end() && found->id == id ? parameters_[found->index] : nullptr;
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
    // Pointers go before the parameters they refer to, and the texts last, because plain
    // parameters point into them. Pointers handed out earlier are invalid afterwards.
    byId_.clear();
    parameters_.clear();
    own_.clear();
    plain_.clear();
    texts_.clear();
}
} // namespace Steinberg::Vst
