// Crossing a second XML tree into an item at random.
#include <vector>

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

    // The pairs being mixed, outermost first, each with the index of its next
    // subitem and the match whose mix is under way: the recursion of the mix
    // without a call per level, drawing the same numbers in the same order.
    struct Mix
    {
        YXMLItem* item;
        YXMLItem* other;
        bool recursive;
        int32_t next;
        YXMLItem* mixing;
    };
    std::vector<Mix> mixes;
    const auto begin = [&mixes](YXMLItem* item, YXMLItem* from, bool deep)
    {
        if (DrawCoin())
            item->text_ = from->text_;
        mixes.push_back({item, from, deep, 0, nullptr});
    };
    begin(this, other, recursive);
    while (!mixes.empty())
    {
        Mix& mix = mixes.back();
        YXMLItem* const item = mix.item;
        YXMLItem* const from = mix.other;
        if (mix.mixing)
        {
            // The subitem's mix is done: its match leaves the other tree.
            YXMLItem* match = mix.mixing;
            mix.mixing = nullptr;
            from->cachedSubItem_ = nullptr;
            from->subitems_.RemoveAt(from->subitems_.IndexOf(match));
            continue;
        }
        if (mix.next < item->subitems_.Count())
        {
            int32_t i = mix.next;
            YXMLItem* subitem = item->subitems_[i];
            const YString name = subitem->name_;
            const bool sameNext =
                i + 1 < item->subitems_.Count() && YString::Compare(item->subitems_[i + 1]->name_, name) == 0;
            YXMLItem* match = from->FindSubItem(name);
            mix.next = i + 1;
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
                        item->cachedSubItem_ = nullptr;
                        item->subitems_.RemoveAt(i);
                        mix.next = i;
                    }
                    else
                        item->AddSubItem(name)->Assign(*match);
                    break;
                }
                [[fallthrough]];
            default:
                if (mix.recursive)
                {
                    // Trees apart stay apart below: the match is mixed in
                    // directly, one level further down.
                    mix.mixing = match;
                    begin(subitem, match, true);
                    continue;
                }
                break;
            }
            from->cachedSubItem_ = nullptr;
            from->subitems_.RemoveAt(from->subitems_.IndexOf(match));
            continue;
        }

        for (const YXMLItem* remaining : from->subitems_)
        {
            if (!DrawCoin())
                continue;
            YXMLItem* copy = item->AddSubItem(remaining->name_);
            copy->text_ = remaining->text_;
            CopyConstructAttributeList(copy->attributes_, remaining->attributes_);
        }
        for (const YAttribute* attribute : from->attributes_)
            if (DrawThird())
                item->SetAttribute(attribute->name, attribute->value);
        mixes.pop_back();
    }
}
