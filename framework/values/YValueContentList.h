#pragma once

#include "framework/core/YList.h"
#include "framework/values/YContent.h"
#include "framework/values/YValueList.h"

// A list value whose items also show as contents (icons, formatted text),
// content i belonging to item i; the stored form stays the item text. The
// contents are borrowed (null allowed) and shared when shown. An item without
// a content shows its text. One thread at a time.
template <class ListValue>
class YValueContentList : public ListValue
{
public:
    template <class Items>
    YValueContentList(const YValueLink<int>& link, Items&& items, int count, const YList<YContent>* contents)
        : ListValue(link, static_cast<Items&&>(items), count), contents_(contents)
    {
    }

    // The selected item's content; an empty text without contents. Positions
    // reach the item contents through GetItemContent.
    YContent GetContent() override
    {
        if (!HasContents())
            return YContent::FromText(YString());
        return ItemContent(this->variable_.Get());
    }
    YContent GetItemContent(int index) const override { return ItemContent(index); }

private:
    bool HasContents() const noexcept { return contents_ && !contents_->IsEmpty(); }

    YContent ItemContent(int index) const
    {
        const int item = this->ClampIndex(index);
        if (HasContents() && item < contents_->Count() && (*contents_)[item])
            return *(*contents_)[item];
        return ListValue::GetItemContent(item);
    }

    const YList<YContent>* contents_;
};
