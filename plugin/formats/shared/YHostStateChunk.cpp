#include "plugin/formats/shared/YHostStateChunk.h"

#include "framework/core/YException.h"
#include "framework/platform/YCompressedXMLWriter.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/core/YAudioPlugin.h"

namespace YHostStateChunk
{
namespace
{
template <class Save>
std::vector<uint8_t> ProduceThrough(YAudioPlugin& plugin, Save&& save)
{
    YXMLItem settings("settings");
    plugin.Store(YStoreContext{true, &settings});
    YMemoryStream stream;
    save(settings, stream);
    const int64_t size = stream.GetSize();
    stream.Seek(0, YStream::kSeekFromStart);
    const uint8_t* bytes = stream.GetCurrentData();
    return std::vector<uint8_t>(bytes, bytes + size);
}
} // namespace

std::vector<uint8_t> Produce(YAudioPlugin& plugin)
{
    return ProduceThrough(plugin,
                          [](const YXMLItem& settings, YStream& stream) { settings.SaveCompressed(stream, "utf-8"); });
}

std::vector<uint8_t> Produce(YAudioPlugin& plugin, YCompressedXMLWriter& writer)
{
    return ProduceThrough(plugin, [&writer](const YXMLItem& settings, YStream& stream)
                          { writer.Save(settings, stream, "utf-8"); });
}

namespace
{
// Parses into an item made for it, which the caller drops when this fails.
bool ParseIntoNew(const uint8_t* bytes, size_t size, YXMLItem& parsed)
{
    if (!bytes || size == 0 || size > kMaxSize)
        return false;
    YMemoryStream stream;
    // The stream only reads the caller's bytes.
    stream.SetData(const_cast<uint8_t*>(bytes), int32_t(size));
    try
    {
        parsed.LoadCompressedOrPlain(stream);
    }
    catch (const YOutOfMemory&)
    {
        throw;
    }
    catch (const YException&)
    {
        return false;
    }
    // A parse that found no element leaves the item without a name.
    return !parsed.GetName().IsEmpty();
}
} // namespace

bool Parse(const uint8_t* bytes, size_t size, YXMLItem& item)
{
    YXMLItem parsed;
    if (!ParseIntoNew(bytes, size, parsed))
        return false;
    item.Assign(parsed);
    return true;
}

bool Load(YAudioPlugin& plugin, const uint8_t* bytes, size_t size)
{
    // Loaded from the parsed tree itself: no copy of it.
    YXMLItem settings;
    if (!ParseIntoNew(bytes, size, settings))
        return false;
    plugin.Store(YStoreContext{false, &settings});
    return true;
}
} // namespace YHostStateChunk
