/*
 * Maps a font request, folded into a text key, to the path of the file that served it, held as
 * attributes of one XML root. A caller loads the cache, looks a key up, remembers the new answer
 * after a miss and saves. Both loads end by trimming the root to its attributes.
 */
#include "gui/drawing/YSystemFontCache.h"

#include <sys/stat.h>

#include "framework/core/YCharFilter.h"
#include "framework/core/YException.h"
#include "framework/platform/YFileSystem.h"

namespace
{
constexpr const char* kRootName = "YSystemFontCache";

bool IsRegularFile(const YString& path)
{
    const std::string system = YFile::SystemPath(path);
    struct stat status
    {
    };
    return !system.empty() && stat(system.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}
} // namespace

YString YSystemFontCache::MakeKey(const YString& family, bool bold, bool italic)
{
    YString key = family;
    key.RemoveSpaces();
    key.Filter(YCharFilter::AlphaStrict());
    // Both style characters are appended in every case, so a family's four styles get four keys:
    // "DejaVu Sans" in italic is "DejaVuSans0I".
    key.AppendChar(bold ? u'B' : u'0');
    key.AppendChar(italic ? u'I' : u'0');
    return key;
}

void YSystemFontCache::Load(const YString& path)
{
    try
    {
        root_.LoadFromFile(path);
    }
    catch (const YException&)
    {
        root_.Clear();
    }
    KeepOnlyRequests();
}

void YSystemFontCache::Load(YStream& stream)
{
    try
    {
        root_.Load(stream);
    }
    catch (const YException&)
    {
        root_.Clear();
    }
    KeepOnlyRequests();
}

// The cache is the root's attributes; whatever else a damaged or foreign
// file held is not written back.
void YSystemFontCache::KeepOnlyRequests()
{
    root_.SetName(kRootName);
    root_.SetText(YString());
    root_.RemoveAllSubItems();
}

bool YSystemFontCache::Find(const YString& key, YString& path)
{
    if (!root_.HasAttribute(key))
        return false;
    // The call without a key reads the attribute that HasAttribute has just found, so the two
    // calls must stay together.
    const YString remembered = root_.GetAttribute();
    // A remembered file that has gone counts as a miss and leaves path untouched.
    if (remembered.IsEmpty() || !IsRegularFile(remembered))
        return false;
    path = remembered;
    return true;
}

void YSystemFontCache::Remember(const YString& key, const YString& path)
{
    root_.SetAttribute(key, path);
}

void YSystemFontCache::Save(const YString& path) const
{
    root_.SaveToFile(path, false, "utf-8");
}

void YSystemFontCache::Save(YStream& stream) const
{
    root_.Save(stream, false, "utf-8");
}
