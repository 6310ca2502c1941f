// Finding a codec by its encoding name.
#include "framework/core/YCodePage.h"
#include "framework/core/YEncoding.h"
#include "framework/core/YMessage.h"
#include "framework/core/YSortedList.h"

namespace
{
struct CodecName
{
    YString name;
    // Not owned; it points to the codec that TableCodec::ForPage returned.
    const YEncoding::Codec* codec;
};

// 32 buckets of names sorted by the common comparison; bucket = hash & 31.
struct CodecNameMap
{
    static constexpr int kBucketCount = 32;
    YArray<CodecName> buckets[kBucketCount];
    int32_t count = 0;
    bool built = false;

    static YArray<CodecName>& BucketOf(CodecNameMap& map, const YString& name) noexcept
    {
        // Names that compare equal must also hash equal, or a lookup would search the wrong
        // bucket.
        return map.buckets[name.Hash() & (kBucketCount - 1)];
    }
    void Clear() noexcept
    {
        for (YArray<CodecName>& bucket : buckets)
            bucket.Clear(true);
        count = 0;
        built = false;
    }
};

CodecNameMap& NameMap()
{
    static CodecNameMap map;
    return map;
}

int64_t CompareNames(const CodecName& entry, const YString& name) noexcept
{
    return YString::Compare(entry.name, name);
}

void BuildNameMap(CodecNameMap& map)
{
    try
    {
        for (int page = 0; page < kCodePageCount; ++page)
        {
            const YEncoding::TableCodec& codec = YEncoding::TableCodec::ForPage(page);
            for (const char* name : codec.Page().Table().names)
            {
                // A null ends a list shorter than the array; a full array has none.
                if (!name)
                    break;
                const CodecName entry{YString(name), &codec};
                AddSorted(CodecNameMap::BucketOf(map, entry.name), entry,
                          [](const CodecName& item, const CodecName& added)
                          { return YString::Compare(item.name, added.name); });
                ++map.count;
            }
        }
        // Set only after the last page, so a lookup never takes the map as built while names are
        // still to come.
        map.built = true;
    }
    catch (...)
    {
        // Clearing also lets the next lookup start from empty buckets instead of adding the same
        // names twice.
        map.Clear(); // a half-built map would be taken for a whole one
        throw;
    }
}
} // namespace

const YEncoding::Codec& FindCodecByName(const YString& name)
{
    // The empty name and the UTF names are settled before the map is touched, so these lookups
    // never build it.
    if (name.IsEmpty())
        return YEncoding::ASCIICodec::Instance();
    if (name.Equals("utf8") || name.Equals("utf-8"))
        return YEncoding::UTF8Codec::Instance();
    if (name.Equals("utf16") || name.Equals("utf-16"))
        return YEncoding::UTF16Codec::Instance();

    CodecNameMap& map = NameMap();
    if (!map.built)
        BuildNameMap(map);
    const YArray<CodecName>& bucket = CodecNameMap::BucketOf(map, name);
    // The bucket must be searched in the order it was sorted in, hence YString::Compare on both
    // sides. An empty bucket gives the range 0 to -1.
    const int32_t index = FindSorted(0, bucket.Count() - 1, bucket, name, CompareNames);
    if (index < 0)
        YThrowMessageUntranslated(YExceptionCode::General, "No codec found for encoding {0}.", name);
    return *bucket[index].codec;
}

// Only the names and pointers go; codec references returned earlier do not depend on the map.
void ReleaseCodecNameMap() noexcept
{
    NameMap().Clear();
}
