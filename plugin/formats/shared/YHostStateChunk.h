#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class YAudioPlugin;
class YCompressedXMLWriter;
class YXMLItem;

// The state every host format saves in its projects: a zlib stream (level 9)
// of the plug-in's settings as compact UTF-8 XML with the root "settings",
// and nothing around it; the format frames the bytes. Reading also takes the
// plain XML, and any root name. Host main thread, while processing may run
// (the plug-in's store routine takes the locks it needs).
namespace YHostStateChunk
{
// Above this a chunk is refused unread.
constexpr size_t kMaxSize = size_t(64) << 20;

// The chunk of the plug-in's current settings; throws when they cannot be
// written. The plug-in does not change.
std::vector<uint8_t> Produce(YAudioPlugin& plugin);
// The same bytes through an instance's writer, which compresses only a text
// it did not write last time.
std::vector<uint8_t> Produce(YAudioPlugin& plugin, YCompressedXMLWriter& writer);

// Parses a chunk into an item; false when it is empty, too large, or neither
// a zlib stream of XML nor plain XML with a root element. Framework failures
// give false; allocation failures and foreign exceptions pass.
bool Parse(const uint8_t* bytes, size_t size, YXMLItem& item);

// Parses, then loads every setting from the item; false (and the plug-in
// untouched) when the chunk does not parse.
bool Load(YAudioPlugin& plugin, const uint8_t* bytes, size_t size);
} // namespace YHostStateChunk
