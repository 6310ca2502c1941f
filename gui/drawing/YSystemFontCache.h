#pragma once

#include "framework/core/YString.h"
#include "framework/platform/YStream.h"
#include "framework/platform/YXMLItem.h"

// The system font cache "SystemFonts.cache": which font file served which
// request, so that later processes need no scan of the font folders. An XML
// document whose root "YSystemFontCache" has one attribute per request: the
// request key names it, the file's full path is its value. GUI thread only.
class YSystemFontCache
{
public:
    static constexpr const char* kFileName = "SystemFonts.cache";

    YSystemFontCache() : root_("YSystemFontCache") {}

    // The family without characters up to code 32, only ASCII letters and
    // digits kept, then "B" or "0" for bold, "I" or "0" for italic:
    // "Open Sans" in bold is "OpenSansB0".
    static YString MakeKey(const YString& family, bool bold, bool italic);

    // Reads the cache; a file (or stream) that cannot be read or parsed
    // leaves it empty.
    void Load(const YString& path);
    void Load(YStream& stream);
    // The remembered file of a request, when that file still exists as a
    // regular file.
    bool Find(const YString& key, YString& path);
    void Remember(const YString& key, const YString& path);
    // Writes the cache indented in UTF-8; a file is replaced only by a
    // complete new one. Throws YException when it cannot be written.
    void Save(const YString& path) const;
    void Save(YStream& stream) const;

    const YXMLItem& Root() const noexcept { return root_; }

private:
    void KeepOnlyRequests();

    YXMLItem root_;
};
