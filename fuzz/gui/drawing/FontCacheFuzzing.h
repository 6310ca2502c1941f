#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/platform/YMemoryStream.h"
#include "fuzz/FuzzExpectations.h"
#include "fuzz/FuzzTexts.h"
#include "gui/drawing/YSystemFontCache.h"

// Whether a key or file survives being saved and read again: UTF-8 gives it
// back whole and it holds no carriage return (written as it is, which the
// reader drops; a file can only bring one in through a damaged UTF-8 form).
inline bool FuzzSurvivesSaving(const YString& text)
{
    if (!FuzzSurvivesUTF8(text))
        return false;
    for (int i = 0; i < text.Length(); ++i)
        if (text.CharAt(i) == u'\r')
            return false;
    return true;
}

// The cache's requests as (key, file) pairs in one order, so that keys that
// differ only in letter case (which reading again may reorder) compare as a
// set; with survivorsOnly, only those whose key and file survive saving.
inline std::vector<std::pair<std::u16string, std::u16string>> FuzzCachedRequests(const YSystemFontCache& cache,
                                                                                 bool survivorsOnly)
{
    std::vector<std::pair<std::u16string, std::u16string>> requests;
    for (const YAttribute* attribute : cache.Root().Attributes())
    {
        std::u16string name, value;
        for (int i = 0; i < attribute->name.Length(); ++i)
            name.push_back(attribute->name.CharAt(i));
        for (int i = 0; i < attribute->value.Length(); ++i)
            value.push_back(attribute->value.CharAt(i));
        if (!survivorsOnly || (FuzzSurvivesSaving(attribute->name) && FuzzSurvivesSaving(attribute->value)))
            requests.emplace_back(std::move(name), std::move(value));
    }
    std::sort(requests.begin(), requests.end());
    return requests;
}

// A font cache file of arbitrary bytes reads as a cache (empty when damaged),
// answers look-ups of every key it holds without failing, and every request
// it holds, a newly remembered one included, survives saving and reading
// again.
inline void FuzzFontCache(const uint8_t* data, size_t size)
{
    if (size > (size_t(1) << 20))
        return;
    YMemoryStream stream;
    stream.SetData(const_cast<uint8_t*>(data), int32_t(size)); // only read
    YSystemFontCache cache;
    cache.Load(stream);
    FuzzCheck(cache.Root().GetName() == "YSystemFontCache", "the cache root is renamed");
    FuzzCheck(cache.Root().SubItems().IsEmpty() && cache.Root().GetText().IsEmpty(),
              "the cache keeps more than its requests");
    const YAttributeList& attributes = cache.Root().Attributes();
    for (int32_t i = 0; i < attributes.Count(); ++i)
    {
        YString path;
        if (cache.Find(attributes[i]->name, path))
            FuzzCheck(!path.IsEmpty(), "a found font has no path");
    }
    const YString key = YSystemFontCache::MakeKey("Fuzz Sans", true, false);
    cache.Remember(key, "/fonts/Fuzz Sans & <Bold>.ttf");
    YXMLItem& root = const_cast<YXMLItem&>(cache.Root());
    FuzzCheck(root.HasAttribute(key) && root.GetAttribute() == "/fonts/Fuzz Sans & <Bold>.ttf",
              "a remembered font is not found");
    YMemoryStream saved;
    cache.Save(saved);
    saved.Seek(0, YStream::kSeekFromStart);
    YSystemFontCache again;
    again.Load(saved);
    // A key that does not survive may come back as another key and take its
    // place; otherwise every request that survives comes back.
    const bool everyKeySurvives =
        std::all_of(root.Attributes().begin(), root.Attributes().end(),
                    [](const YAttribute* attribute) { return FuzzSurvivesSaving(attribute->name); });
    const auto reread = FuzzCachedRequests(again, false);
    for (const auto& request : FuzzCachedRequests(cache, true))
        FuzzCheck(!everyKeySurvives || std::binary_search(reread.begin(), reread.end(), request),
                  "saving and reading loses a request");
}
