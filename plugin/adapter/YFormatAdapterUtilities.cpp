/*
 * Stores a byte block as an element's text or loads it back, the context's direction deciding
 * which.
 */
#include "plugin/adapter/YFormatAdapterUtilities.h"

#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"

int32_t StoreBinaryData(const YStoreContext& context, void* block, int32_t length, bool compressed)
{
    if (context.IsStoring())
    {
        if (length <= 0)
        {
            context.item->SetText(YString());
            return 0;
        }
        context.item->SetBinaryData(block, length, compressed);
        return length;
    }
    // With empty text this returns before the block is touched, so the caller's contents stay as
    // they were.
    if (context.item->GetText().IsEmpty() || length <= 0)
        return 0;
    return context.item->GetBinaryData(block, length, compressed, YXMLItem::kBinaryLenient);
}
