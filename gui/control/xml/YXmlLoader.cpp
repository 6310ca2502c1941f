/*
 * Files creators in buckets by name hash and finds them again by binary search, filling the
 * registry at the first look-up. Inserting and searching must use the same hash and the same name
 * order, or a registered element would not be found.
 */
#include "gui/control/xml/YXmlLoader.h"

#include <algorithm>

#include "framework/core/YSortedList.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/xml/YXmlCreators.h"

namespace
{
int64_t CompareNames(const YControl::YXmlLoader::Creator* creator, const YString& name) noexcept
{
    return YString::Compare(creator->GetName(), name);
}
} // namespace

void InsertXmlCreator(YList<YControl::YXmlLoader::Creator>& bucket,
                      std::unique_ptr<YControl::YXmlLoader::Creator> creator)
{
    AddSorted(bucket, std::move(creator),
              [](const YControl::YXmlLoader::Creator* item, const YControl::YXmlLoader::Creator* added)
              { return CompareNames(item, added->GetName()); });
}

void YControl::YXmlLoader::AddRowSet(RowSet rows)
{
    // Register does not look for an existing name, so a set accepted twice would put all its rows
    // into the buckets twice.
    if (!rows || std::find(rowSets_.begin(), rowSets_.end(), rows) != rowSets_.end())
        return;
    rowSets_.push_back(rows);
    if (filled_)
        rows(*this);
}

void YControl::YXmlLoader::Register(std::unique_ptr<Creator> creator)
{
    // The bucket is chosen before the move, since the name can no longer be read through the
    // pointer afterwards.
    YList<Creator>& bucket = elementBuckets_[BucketOf(creator->GetName())];
    InsertXmlCreator(bucket, std::move(creator));
    // Counts rows, not distinct names; value types are counted apart.
    ++elementCount_;
}

void YControl::YXmlLoader::RegisterXmlCreators()
{
    // Set first: a look-up during the fill returns at once, and a fill that
    // stopped half-way is not repeated.
    if (filled_)
        return;
    filled_ = true;
    RegisterLayoutXmlCreators(*this);
    // By index: a set may add another while it runs.
    for (size_t i = 0; i < rowSets_.size(); ++i)
        rowSets_[i](*this);
    RegisterValueCreators(values_);
}

const YControl::YXmlLoader::Creator* YControl::YXmlLoader::FindXmlCreator(YXMLItem& element)
{
    return FindXmlCreator(element.GetName());
}

const YControl::YXmlLoader::Creator* YControl::YXmlLoader::FindXmlCreator(const YString& name)
{
    RegisterXmlCreators();
    const YList<Creator>& bucket = elementBuckets_[BucketOf(name)];
    // The bounds are inclusive: an empty bucket gives 0 to -1, an empty range. A negative index
    // means that the name is not there.
    const int32_t index = FindSorted(0, bucket.Count() - 1, bucket, name, CompareNames);
    return index >= 0 ? bucket[index] : nullptr;
}

std::unique_ptr<YValue> YControl::YXmlLoader::CreateValueFromXML(YXMLItem& element)
{
    RegisterXmlCreators();
    return values_.CreateValueFromXML(element);
}
