// Crossing a second XML tree into an item at random.
#include "framework/core/YRandomState.h"
#include "framework/platform/YXMLItem.h"

namespace
{
uint32_t DrawBits() noexcept
{
    return g_RandomState32.Next() >> 16;
}
bool DrawCoin() noexcept
{
    return (DrawBits() & 1) != 0;
}
uint32_t DrawEighth() noexcept
{
    return DrawBits() & 7;
}
bool DrawThird() noexcept
{
    return (DrawBits() & 0xFFFF) % 3 == 0;
}

bool IsWithin(const YXMLItem* item, const YXMLItem* ancestor) noexcept
{
    for (; item; item = item->GetParent())
        if (item == ancestor)
            return true;
    return false;
}
} // namespace

void YXMLItem::RandomMix(YXMLItem* other, bool recursive)
{
    if (!other)
        return;
    if (IsWithin(other, this) || IsWithin(this, other))
    {
        // Consuming a tree that holds this item, or lies inside it, would
        // delete items still in use: mix from a copy instead.
        YXMLItem copy;
        copy.Assign(*other);
        RandomMix(&copy, recursive);
        return;
    }

    if (DrawCoin())
        text_ = other->text_;

    for (int32_t i = 0; i < subitems_.Count(); ++i)
    {
        YXMLItem* subitem = subitems_[i];
        const YString name = subitem->name_;
        const bool sameNext = i + 1 < subitems_.Count() && YString::Compare(subitems_[i + 1]->name_, name) == 0;
        YXMLItem* match = other->FindSubItem(name);
        if (!match)
            continue;
        switch (DrawEighth())
        {
        case 0:
            break;
        case 1:
            subitem->Assign(*match);
            break;
        case 2:
            if (sameNext)
            {
                if (DrawCoin())
                {
                    cachedSubItem_ = nullptr;
                    subitems_.RemoveAt(i);
                    --i;
                }
                else
                    AddSubItem(name)->Assign(*match);
                break;
            }
            [[fallthrough]];
        default:
            if (recursive)
                subitem->RandomMix(match, true);
            break;
        }
        other->cachedSubItem_ = nullptr;
        other->subitems_.RemoveAt(other->subitems_.IndexOf(match));
    }

    for (const YXMLItem* remaining : other->subitems_)
    {
        if (!DrawCoin())
            continue;
        YXMLItem* copy = AddSubItem(remaining->name_);
        copy->text_ = remaining->text_;
        CopyConstructAttributeList(copy->attributes_, remaining->attributes_);
    }

    for (const YAttribute* attribute : other->attributes_)
        if (DrawThird())
            SetAttribute(attribute->name, attribute->value);
}
