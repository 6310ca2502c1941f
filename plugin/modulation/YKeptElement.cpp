/*
 * Carries one named child of a settings element from a load to later stores, holding its own copy
 * in between; without an item nothing changes.
 */
#include "plugin/modulation/YKeptElement.h"

#include "framework/platform/YStoreContext.h"

void YKeptElement::Exchange(const YStoreContext& context)
{
    if (!context.item)
        return;
    if (context.IsStoring())
    {
        if (element_)
            context.item->GetOrCreateSubItem(name_)->Assign(*element_);
        return;
    }
    const YXMLItem* child = context.item->FindSubItem(name_);
    if (!child)
    {
        // Drops the earlier copy, so the next store cannot write an element left over from other
        // settings.
        element_.reset();
        return;
    }
    // Copied first, so that a failure keeps what was kept before.
    auto copy = std::make_unique<YXMLItem>(name_);
    copy->Assign(*child);
    element_ = std::move(copy);
}
