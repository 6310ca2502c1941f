#pragma once

#include <cstdint>
#include <memory>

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

// Installs a dictionary (null installs none) and hands back the one it
// replaces, which the caller then owns. Called before texts are first
// translated and at shutdown, never while another thread translates.
std::unique_ptr<YTranslationDictionary>
InstallTranslationDictionary(std::unique_ptr<YTranslationDictionary> dictionary) noexcept;
// The installed dictionary (owned by the installation), or null. Any thread.
const YTranslationDictionary* InstalledTranslationDictionary() noexcept;

// Translation of a text in a context, or the text itself.
YString TranslateText(const YTranslationDictionary& dictionary, const YString& text, const YString& context);

// The calling convention: the translation when a dictionary is installed,
// otherwise the literal unchanged.
YString YTranslate(const YString& literal, const YString& context = YString());
