#pragma once

#include <cstdint>

#include "framework/core/YList.h"
#include "framework/core/YString.h"

// The translation lookup every user-visible text passes through. The system
// installs no dictionary, so texts stay as written; the dictionary is
// read-only while installed, so the lookup takes no lock.

struct YTranslationEntry
{
    YString text;
    YString context;
    YString translation;
};

// One of 256 buckets: entries sorted by (text, context), case- and accent-blind.
using YTranslationBucket = YList<YTranslationEntry>;

class YTranslationDictionary
{
public:
    static constexpr int kBucketCount = 256;

    YTranslationDictionary() = default;
    YTranslationDictionary(const YTranslationDictionary&) = delete;
    YTranslationDictionary& operator=(const YTranslationDictionary&) = delete;

    static int BucketOf(const YString& text, const YString& context) noexcept;
    // Adds an entry in sorted place (replacing an equal one).
    void Add(const YString& text, const YString& context, const YString& translation);

    YTranslationBucket buckets[kBucketCount];
};

// The installed dictionary, or null.
extern YTranslationDictionary* g_TranslationDictionary;

// Translation of a text in a context, or the text itself.
YString TranslateText(const YTranslationDictionary& dictionary, const YString& text, const YString& context);

// The calling convention: the translation when a dictionary is installed,
// otherwise the literal unchanged.
YString YTranslate(const YString& literal, const YString& context = YString());
