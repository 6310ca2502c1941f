/*
 * Holds the settings of driven parameters, moves them to and from the settings document, and keeps
 * the target list consistent with the plug-in. StoreTargetAssignment reads the stored name and
 * looks up its index; Validate later resolves each target by identifier and drops those that fail.
 * The list starts with one target and its methods do not empty it, which First and KeepFirst rely
 * on.
 */
#include "plugin/adapter/YParameterTarget.h"

#include <algorithm>

#include "framework/core/YException.h"
#include "framework/dsp/YSettingsAttributes.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/core/YAudioPlugin.h"

namespace
{
// A normalised value from outside: within 0..1, NaN as 0.
double Clamp01(double value) noexcept
{
    return value >= 0.0 ? std::min(value, 1.0) : 0.0;
}
} // namespace

YParameterTarget::YParameterTarget() : shapeComputer(std::make_unique<YEnvelopeComputer>())
{
    banks.fill(0.5f);
}

void YParameterTarget::CopyFrom(const YParameterTarget& other)
{
    // The copy goes field by field because the computer is uniquely owned; its contents are copied
    // into the existing object. A new setting must be added here too, or merging and validating
    // targets would lose it.
    if (this == &other)
        return;
    parameterIndex = other.parameterIndex;
    parameterName = other.parameterName;
    enabled = other.enabled;
    value = other.value;
    maxValue = other.maxValue;
    range = other.range;
    rangeMode = other.rangeMode;
    invert = other.invert;
    useFirstRange = other.useFirstRange;
    useShape = other.useShape;
    shape = other.shape;
    shapeComputer->CopyFrom(*other.shapeComputer);
    banks = other.banks;
    interpolate = other.interpolate;
}

void YParameterTarget::RebuildShape()
{
    // The new computer is complete before the old one goes, so a failed construction leaves the
    // target usable.
    auto computer = std::make_unique<YEnvelopeComputer>(shape);
    shapeComputer = std::move(computer);
}

YParameterTargetList::YParameterTargetList()
{
    // A new container drives nothing until a target is assigned.
    targets_.push_back(std::make_unique<YParameterTarget>());
    targets_.front()->enabled = false;
}

YParameterTarget& YParameterTargetList::Add()
{
    // Unlike the list's initial target, an added one starts enabled. The reference survives later
    // growth, since the list moves only pointers.
    targets_.push_back(std::make_unique<YParameterTarget>());
    return *targets_.back();
}

void YParameterTargetList::RemoveAt(int32_t index)
{
    if (index < 0 || index >= GetCount())
        YThrowTranslated("Index out of range.");
    if (GetCount() == 1)
        return; // the first target stays
    targets_.erase(targets_.begin() + index);
}

void YParameterTargetList::KeepFirst()
{
    // Shrinks only because the list is not empty; otherwise this would add a null pointer.
    targets_.resize(1);
}

void YParameterTargetList::Validate(YAudioPlugin& plugin)
{
    size_t i = 0;
    while (i < targets_.size())
    {
        if (ResolveTargetParameter(*targets_[i], plugin))
        {
            ++i;
            continue;
        }
        // The index stays put after a removal, since the next target has moved into this place.
        if (i > 0)
            targets_.erase(targets_.begin() + std::ptrdiff_t(i));
        else if (targets_.size() == 1)
        {
            targets_[0]->enabled = false;
            ++i;
        }
        else
        {
            // The first object remains and takes the second one's settings; the loop then resolves
            // it again under its new name.
            targets_[0]->CopyFrom(*targets_[1]);
            targets_.erase(targets_.begin() + 1);
        }
    }
}

bool ResolveTargetParameter(YParameterTarget& target, YAudioPlugin& plugin)
{
    const int32_t index = plugin.FindParameterByID(target.parameterName);
    // A parameter that exists but is not allowed as a random target counts as missing.
    if (index >= 0 && plugin.IsRandomTargetAllowed(index))
    {
        target.parameterIndex = index;
        return true;
    }
    target.parameterIndex = 0;
    target.parameterName = plugin.GetParameterID(0);
    return false;
}

void StoreTargetAssignment(YParameterTarget& target, const YStoreContext& context, YAudioPlugin& plugin)
{
    YXMLItem& item = *context.item;
    ExchangeFlag(context, "ParameterEnabled", target.enabled, true, YWriteRule::UnlessDefault,
                 YMissingRule::GivesDefault);
    if (context.IsStoring())
        item.SetAttribute("ParameterName", target.parameterName);
    else
    {
        target.parameterName = item.GetAttributeWithDefault("ParameterName", YString());
        target.parameterIndex = plugin.FindParameterByName(target.parameterName);
    }
    ExchangeDouble(context, "Value", target.value, 0.5, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    ExchangeDouble(context, "MaxValue", target.maxValue, 1.0, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    ExchangeDouble(context, "Range", target.range, 1.0, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    if (context.IsLoading())
    {
        target.value = Clamp01(target.value);
        target.maxValue = Clamp01(target.maxValue);
        target.range = Clamp01(target.range);
    }
    ExchangeInteger(context, "FullRange", target.rangeMode, 0, YWriteRule::Always, YMissingRule::GivesDefault);
    ExchangeFlag(context, "Invert", target.invert, false, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    ExchangeFlag(context, "UseFirstRange", target.useFirstRange, false, YWriteRule::UnlessDefault,
                 YMissingRule::GivesDefault);
    // Stops before GetOrCreateSubItem could add an element to a document being read; the shape
    // settings then stay as they are.
    if (context.IsLoading() && !item.FindSubItem("Shape"))
        return;
    ExchangeFlag(context, "ShapeEnabled", target.useShape, false, YWriteRule::UnlessDefault,
                 YMissingRule::GivesDefault);
    target.shape.Store(YStoreContext{context.store, item.GetOrCreateSubItem("Shape")});
    // Values are read through the computer, so without this the loaded shape would have no effect.
    if (context.IsLoading())
        target.RebuildShape();
}
