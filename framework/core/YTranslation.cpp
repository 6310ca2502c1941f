/*
 * Files translations in buckets of sorted entries and holds the one dictionary that YTranslate
 * consults for the whole process. Add and TranslateText both choose the bucket with BucketOf and
 * look through it with Search, so a text is found exactly where it was filed. A text without an
 * entry, or any text while no dictionary is installed, comes back as it was passed.
 */
#include "framework/core/YTranslation.h"

#include "framework/core/YMemory.h"

namespace
{
// Constant-initialised, so a translation asked for during another file's static initialisation
// already finds a valid null pointer.
constinit std::unique_ptr<YTranslationDictionary> installedDictionary;

int64_t CompareEntry(const YTranslationEntry& entry, const YString& text, const YString& context)
{
    const int64_t byText = YString::Compare(entry.text, text);
    return byText != 0 ? byText : YString::Compare(entry.context, context);
}

// Halving search: the position of an equal entry, or -(insertion point) - 1.
int Search(const YTranslationBucket& bucket, const YString& text, const YString& context)
{
    int low = 0, high = bucket.Count() - 1;
    while (low <= high)
    {
        const int middle = (low + high) / 2;
        const int64_t order = CompareEntry(*bucket[middle], text, context);
        if (order == 0)
            return middle;
        if (order > 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    // The extra minus one keeps "insert at 0" apart from "found at 0": an empty bucket gives -1,
    // which Add turns back into position 0.
    return -low - 1;
}
} // namespace

int YTranslationDictionary::BucketOf(const YString& text, const YString& context) noexcept
{
    // The mask keeps the result in 0..255, in step with kBucketCount. Swapping text and context
    // gives the same bucket; CompareEntry tells such entries apart.
    return int((text.Hash() ^ context.Hash()) & 0xFF);
}

void YTranslationDictionary::Add(const YString& text, const YString& context, const YString& translation)
{
    YTranslationBucket& bucket = buckets[BucketOf(text, context)];
    const int found = Search(bucket, text, context);
    if (found >= 0)
    {
        bucket[found]->translation = translation;
        return;
    }
    // The entry exists before the list makes room for it: a failure leaves the bucket as it was.
    bucket.InsertAt(-found - 1, YMakeUnique<YTranslationEntry>(YTranslationEntry{text, context, translation}));
}

YString TranslateText(const YTranslationDictionary& dictionary, const YString& text, const YString& context)
{
    const YTranslationBucket& bucket = dictionary.buckets[YTranslationDictionary::BucketOf(text, context)];
    const int found = Search(bucket, text, context);
    return found >= 0 ? bucket[found]->translation : text;
}

std::unique_ptr<YTranslationDictionary>
InstallTranslationDictionary(std::unique_ptr<YTranslationDictionary> dictionary) noexcept
{
    // After the swap the parameter holds the previous dictionary, so returning it passes ownership
    // to the caller.
    installedDictionary.swap(dictionary);
    return dictionary;
}

const YTranslationDictionary* InstalledTranslationDictionary() noexcept
{
    return installedDictionary.get();
}

YString YTranslate(const YString& literal, const YString& context)
{
    if (const YTranslationDictionary* dictionary = installedDictionary.get())
        return TranslateText(*dictionary, literal, context);
    return literal;
}
