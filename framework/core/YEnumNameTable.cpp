/*
 * Finds the index of a name through a hash table held in flat arrays: slot_ gives the name in a
 * slot, next_ the following slot of its chain, and the name count marks the end. The constructor
 * copies the texts, picks how many leading characters to hash, then places the names. Lookups only
 * read these arrays.
 */
#include "framework/core/YEnumNameTable.h"

#include <algorithm>
#include <limits>

#include "framework/core/YMessage.h"

// The pointer array itself is kept for GetName, so it and its strings must outlive the table.
YEnumNameTable::YEnumNameTable(const char* const* names, int32_t count) : names_(names)
{
    if (names == nullptr || count < 0)
        count = 0;
    texts_.reserve(std::size_t(count));
    for (int32_t i = 0; i < count; ++i)
        texts_.emplace_back(names[i]);
    // Must precede PlaceNames, since BucketOf hashes with this length.
    prefixLength_ = ChoosePrefixLength();
    PlaceNames();
}

const char* YEnumNameTable::GetName(int32_t index) const noexcept
{
    return (index >= 0 && index < GetCount()) ? names_[index] : nullptr;
}

uint32_t YEnumNameTable::HashName(const YString& text, int32_t prefixLength) noexcept
{
    const int32_t n = std::min(text.Length(), prefixLength);
    uint32_t hash = 1;
    for (int32_t i = 0; i < n; ++i)
    {
        // Folding A to Z puts "Ab" and "ab" in one bucket. Both give 1 ^ 97 * 5 ^ 98 * 6 = 936 for
        // a prefix of 2.
        YChar c = text.CharAt(i);
        if (c >= u'A' && c <= u'Z')
            c = YChar(c + 0x20);
        const int64_t low = int8_t(uint8_t(c & 0xFF));
        hash ^= uint32_t(low * (int64_t(i) + 5));
    }
    return hash;
}

int32_t YEnumNameTable::BucketOf(const YString& text) const noexcept
{
    return int32_t(HashName(text, prefixLength_) % uint32_t(GetCount()));
}

int32_t YEnumNameTable::ChoosePrefixLength() const
{
    int32_t longest = 0;
    for (const YString& text : texts_)
        longest = std::max(longest, text.Length());
    // Also covers the empty table, which would otherwise divide by a count of 0 below.
    if (longest <= 0)
        return 1;

    const int32_t count = GetCount();
    std::vector<int32_t> namesPerBucket(std::size_t(count), 0);
    // A candidate is judged by length + sharing names * longest chain, but
    // remembered with only a quarter of its length.
    int64_t best = std::numeric_limits<int32_t>::max();
    int32_t bestLength = 1;
    for (int32_t length = 1;; ++length)
    {
        std::fill(namesPerBucket.begin(), namesPerBucket.end(), 0);
        for (const YString& text : texts_)
            ++namesPerBucket[HashName(text, length) % uint32_t(count)];
        int64_t sharing = 0;
        int64_t longestChain = 0;
        for (const int32_t names : namesPerBucket)
        {
            if (names > 0)
                sharing += names - 1;
            longestChain = std::max<int64_t>(longestChain, names);
        }
        if (length + sharing * longestChain < best)
        {
            // Chains of at most two names are good enough to stop the search.
            if (longestChain < 3)
                return length;
            // Length 4 with sharing 2 and longest chain 3 costs 10 but is remembered as 7. Length
            // 5 with one shared pair then costs 5 + 1 * 2 = 7 and is not taken.
            best = length / 4 + sharing * longestChain;
            bestLength = length;
        }
        // Longer prefixes cannot change a hash, because HashName stops at the end of the text.
        if (length >= longest)
            return bestLength;
    }
}

void YEnumNameTable::PlaceNames()
{
    const int32_t count = GetCount();
    slot_.assign(std::size_t(count), 0);
    next_.assign(std::size_t(count), count);
    std::vector<bool> slotUsed(std::size_t(count), false);
    std::vector<bool> namePlaced(std::size_t(count), false);

    // Each bucket's first name takes the slot numbered like the bucket.
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t bucket = BucketOf(texts_[i]);
        if (!slotUsed[bucket])
        {
            slot_[bucket] = i;
            slotUsed[bucket] = true;
            namePlaced[i] = true;
        }
    }
    // The others take free slots in order, linked right after their bucket's head;
    // free slots belong to empty buckets, so chains never merge.
    int32_t cursor = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        if (namePlaced[i])
            continue;
        // Stays in range because there are as many slots as names, so an unplaced name implies a
        // free slot.
        while (slotUsed[cursor])
            ++cursor;
        const int32_t bucket = BucketOf(texts_[i]);
        slot_[cursor] = i;
        slotUsed[cursor] = true;
        // For three names in buckets 1, 1 and 0, the second name lands in slot 2 and the chain
        // runs 1, 2, end. A further name would be linked before those added earlier.
        next_[cursor] = next_[bucket];
        next_[bucket] = cursor;
        ++cursor;
    }
}

int32_t YEnumNameTable::GetLongestChain() const noexcept
{
    const int32_t count = GetCount();
    int32_t longest = 0;
    for (int32_t head = 0; head < count; ++head)
    {
        // Every slot holds a name, but one whose name hashes elsewhere is a later link of another
        // chain, not a head.
        if (BucketOf(texts_[slot_[head]]) != head)
            continue;
        int32_t length = 0;
        for (int32_t s = head; s != count && length < count; s = next_[s])
            ++length;
        longest = std::max(longest, length);
    }
    return longest;
}

int32_t YEnumNameTable::Find(const YString& text) const noexcept
{
    const int32_t count = GetCount();
    // Keeps BucketOf from dividing by zero; an empty text is never found, even if the table has an
    // empty name.
    if (text.IsEmpty() || count == 0)
        return kNotFound;
    // If the text's bucket is empty, its slot may lie within another bucket's chain. The walk then
    // meets only foreign names, and the comparison rejects them.
    for (int32_t s = BucketOf(text); s != count; s = next_[s])
    {
        const YString& name = texts_[slot_[s]];
        if (name.Length() == text.Length() && YString::Compare(text, name) == 0)
            return slot_[s];
    }
    return kNotFound;
}

int32_t YEnumNameTable::Parse(const YString& text, int32_t fallback) const noexcept
{
    const int32_t index = Find(text);
    return index == kNotFound ? fallback : index;
}

int32_t YEnumNameTable::ParseOrThrow(const YString& text, int32_t emptyDefault, const char* enumerationName) const
{
    // Empty text is a valid input here and does not throw; Parse gives its fallback for it
    // instead.
    if (text.IsEmpty())
        return emptyDefault;
    const int32_t index = Find(text);
    if (index == kNotFound)
        YThrowMessageUntranslated(YExceptionCode::General, "Invalid {0} identifier to parse ({1}).", enumerationName,
                                  text);
    return index;
}
