#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/platform/YMemoryStream.h"
#include "fuzz/FuzzExpectations.h"
#include "gui/drawing/YSystemFontCache.h"

// A font cache file of arbitrary bytes reads as a cache (empty when damaged),
// answers look-ups of every key it holds without failing, and a request
// remembered in it survives saving and reading again.
inline void FuzzFontCache(const uint8_t* data, size_t size)
{
    if (size > (size_t(1) << 20))
        return;
    YMemoryStream stream;
    stream.SetData(const_cast<uint8_t*>(data), int32_t(size)); // only read
    YSystemFontCache cache;
    cache.Load(stream);
    FuzzCheck(cache.Root().GetName() == "YSystemFontCache", "the cache root is renamed");
    const YAttributeList& attributes = cache.Root().Attributes();
    for (int32_t i = 0; i < attributes.Count(); ++i)
    {
        YString path;
        if (cache.Find(attributes[i]->name, path))
            FuzzCheck(!path.IsEmpty(), "a found font has no path");
    }
    const YString key = YSystemFontCache::MakeKey("Fuzz Sans", true, false);
    cache.Remember(key, "/fonts/Fuzz Sans & <Bold>.ttf");
    YMemoryStream saved;
    cache.Save(saved);
    saved.Seek(0, YStream::kSeekFromStart);
    YSystemFontCache again;
    again.Load(saved);
    YXMLItem& root = const_cast<YXMLItem&>(again.Root());
    FuzzCheck(root.HasAttribute(key) && root.GetAttribute() == "/fonts/Fuzz Sans & <Bold>.ttf",
              "a remembered font is lost by saving");
}
