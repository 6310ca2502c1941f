/*
 * Implements the choice of one item by index on top of a linked variable. SetDefault, Step and
 * SetNormalized write through AssignIndex, which does not clamp, and then call Validate to bring
 * the index into range. The range comes from the derived type's GetItemCount and is asked for anew
 * at each clamp.
 */
#include "framework/values/YValueIndexed.h"

#include <cmath>
#include <limits>

namespace
{
// An index computed in double, held to the int range (NaN gives 0).
int SaturateIndex(double index) noexcept
{
    if (std::isnan(index))
        return 0;
    // Converting a double outside the int range is undefined, so both ends are caught before the
    // cast.
    if (index <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (index >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(index);
}
} // namespace

void YValueIndexed::Bind()
{
    // GetItemCount is virtual, so this works only from the derived constructor's body; during the
    // base constructor the derived override is not yet in place.
    const int index = ClampIndex(variable_.Get());
    variable_.MarkChanged();
    if (index != variable_.Get())
        variable_.Put(index);
    defaultIndex_ = index;
}

int YValueIndexed::ClampIndex(int index) const noexcept
{
    const int count = GetItemCount();
    if (count <= 0 || index < 0)
        return 0;
    return index >= count ? count - 1 : index;
}

int YValueIndexed::IndexAt(double x) const noexcept
{
    // With 5 items, x = 0.375 gives 1.5 + 0.5 = 2, so a half goes to the higher item. Positions
    // outside 0..1 can yield indices out of range, which the callers clamp afterwards.
    return SaturateIndex(x * (GetItemCount() - 1) + 0.5);
}

bool YValueIndexed::AssignIndex(int index)
{
    // The mark is set even when the index stays the same; only the result tells whether it
    // differed.
    variable_.MarkChanged();
    if (index == variable_.Get())
        return false;
    variable_.Put(index);
    return true;
}

bool YValueIndexed::SetDefault()
{
    const bool changed = AssignIndex(defaultIndex_);
    Validate();
    return changed;
}

void YValueIndexed::LoadFromXML(YXMLItem& item)
{
    YValue::LoadFromXML(item);
    Validate();
}

const YCharFilter::Interface& YValueIndexed::GetCharFilter() const
{
    return YCharFilter::All();
}

YString YValueIndexed::FormatText() const
{
    // ClampIndex gives 0 for an empty list too, and ItemText has no item 0 then.
    if (GetItemCount() <= 0)
        return YString();
    return ItemText(ClampIndex(variable_.Get()));
}

YContent YValueIndexed::GetContentAt(double x) const
{
    return GetItemContent(IndexAt(x));
}

YContent YValueIndexed::GetItemContent(int index) const
{
    if (GetItemCount() <= 0)
        return YContent::FromText(YString());
    return YContent::FromText(ItemText(ClampIndex(index)));
}

void YValueIndexed::Validate()
{
    const int index = ClampIndex(variable_.Get());
    if (index != variable_.Get())
    {
        variable_.Put(index);
        variable_.MarkChanged();
    }
}

bool YValueIndexed::StepAccelerated(int n, int)
{
    return Step(n);
}

bool YValueIndexed::Step(int n)
{
    const int old = variable_.Get();
    // Adding in double keeps a large n from overflowing int before the result is saturated.
    AssignIndex(SaturateIndex(double(old) + double(n)));
    Validate();
    // Compared after Validate, so a step past the end reports false: with 3 items at index 2,
    // Step(1) writes 3 and Validate restores 2.
    return variable_.Get() != old;
}

double YValueIndexed::GetNormalized() const
{
    const int count = GetItemCount();
    // Fewer than two items would make the divisor zero or negative.
    return count < 2 ? 0.0 : double(variable_.Get()) / double(count - 1);
}

bool YValueIndexed::SetNormalized(double x)
{
    const bool changed = AssignIndex(IndexAt(x));
    Validate();
    return changed;
}

bool YValueIndexed::SetItemIndex(int index)
{
    return AssignIndex(index);
}
