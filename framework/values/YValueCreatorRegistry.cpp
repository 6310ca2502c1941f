/*
 * Keeps value creators in hashed buckets and builds values from them. Register and Find both
 * choose the bucket with BucketOf, and the halving in Find relies on InsertValueCreator having
 * kept that bucket in Compare order. Names that compare equal must therefore also hash to the same
 * bucket.
 */
#include "framework/values/YValueCreatorRegistry.h"

#include "framework/core/YSortedList.h"
#include "framework/platform/YXMLItem.h"

void InsertValueCreator(YList<YValueCreator>& bucket, std::unique_ptr<YValueCreator> creator)
{
    AddSorted(bucket, std::move(creator),
              [](const YValueCreator* item, const YValueCreator* added)
              { return YString::Compare(item->GetTypeName(), added->GetTypeName()); });
}

void YValueCreatorRegistry::Register(std::unique_ptr<YValueCreator> creator)
{
    // The name is read here because the move on the next line leaves creator empty.
    YList<YValueCreator>& bucket = buckets_[BucketOf(creator->GetTypeName())];
    InsertValueCreator(bucket, std::move(creator));
    ++count_;
}

const YValueCreator* YValueCreatorRegistry::Find(const YString& typeName) const noexcept
{
    const YList<YValueCreator>& bucket = buckets_[BucketOf(typeName)];
    int low = 0;
    int high = bucket.Count() - 1;
    while (low <= high)
    {
        const int middle = low + (high - low) / 2;
        const int64_t order = YString::Compare(bucket[middle]->GetTypeName(), typeName);
        if (order == 0)
            return bucket[middle];
        // A negative order means the middle name sorts before the wanted one, so the search
        // continues above it.
        if (order < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return nullptr;
}

std::unique_ptr<YValue> YValueCreatorRegistry::CreateValueFromXML(YXMLItem& element) const
{
    const YValueCreator* creator = Find(element.GetRequiredAttribute("type"));
    return creator ? creator->Create(element) : nullptr;
}
