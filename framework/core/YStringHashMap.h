#pragma once

#include <cstdint>

#include "framework/core/YList.h"
#include "framework/core/YSortedList.h"
#include "framework/core/YString.h"

// A map from texts to values, with 32 buckets chosen by the case-insensitive
// hash of the text. Each bucket is kept in the order of the framework's
// comparison (case and accents ignored), so a look-up is a binary search in
// one bucket. Several entries may share a text. Value is plain data or a
// borrowed pointer. One thread at a time.
template <class Value>
class YStringHashMapT
{
public:
    static constexpr int32_t kBucketCount = 32;

    struct Entry
    {
        YString text;
        Value value{};
    };

    YStringHashMapT() = default;
    YStringHashMapT(const YStringHashMapT&) = delete;
    YStringHashMapT& operator=(const YStringHashMapT&) = delete;

    // Inserts before the first entry of the bucket whose text does not
    // compare lower.
    void Add(const YString& text, const Value& value)
    {
        AddSorted(buckets_[BucketOf(text)], Entry{text, value}, CompareEntries);
        ++count_;
    }

    // The value stored for the text, or null.
    const Value* Find(const YString& text) const noexcept
    {
        const YArray<Entry>& bucket = buckets_[BucketOf(text)];
        const int32_t index = FindSorted(0, bucket.Count() - 1, bucket, text, CompareEntryToText);
        return index >= 0 ? &bucket[index].value : nullptr;
    }

    // Empties every bucket; release also frees their storage.
    void Clear(bool release = false) noexcept
    {
        for (YArray<Entry>& bucket : buckets_)
            bucket.Clear(release);
        count_ = 0;
    }

    int32_t Count() const noexcept { return count_; }

    static int32_t BucketOf(const YString& text) noexcept { return int32_t(text.Hash() & (kBucketCount - 1)); }

private:
    static int64_t CompareEntries(const Entry& a, const Entry& b) noexcept { return YString::Compare(a.text, b.text); }
    static int64_t CompareEntryToText(const Entry& a, const YString& text) noexcept
    {
        return YString::Compare(a.text, text);
    }

    YArray<Entry> buckets_[kBucketCount];
    int32_t count_ = 0;
};

// The common form: a text to an integer (an index, a count).
using YStringHashMap = YStringHashMapT<int32_t>;
