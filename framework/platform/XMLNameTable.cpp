#include "framework/platform/XMLNameTable.h"

#include <cstdint>
#include <cstring>
#include <mutex>

namespace YLibraryInternals
{
namespace
{
// Room for some hundreds of names: every document format of the product
// together uses far fewer. Static storage, so nothing is allocated, and only
// the pages written take memory.
constexpr int kTableBytes = 16384;
constexpr int kSlotCount = 1024; // a power of two, at most half of it used
constexpr int kMaxNames = kSlotCount / 2;

struct NameTable
{
    // Each name: its length in one byte, its bytes, a NUL.
    char bytes[kTableBytes];
    int used;
    int names;
    // Where each name starts in bytes; 0 for an empty slot (no name starts
    // there, its length byte does).
    uint16_t slots[kSlotCount];
};
static_assert(kTableBytes < 65536 && kMaxKeptXMLNameLength < 128);

constinit NameTable table{};
constinit std::mutex tableLock;

uint32_t HashOf(const char* bytes, int count) noexcept
{
    uint32_t hash = 2166136261u;
    for (int i = 0; i < count; ++i)
        hash = (hash ^ uint8_t(bytes[i])) * 16777619u;
    return hash;
}
} // namespace

const char* KeptXMLName(const char* bytes, int count) noexcept
{
    if (count < 1 || count > kMaxKeptXMLNameLength)
        return nullptr;
    for (int i = 0; i < count; ++i)
        if (bytes[i] == 0 || uint8_t(bytes[i]) >= 0x80)
            return nullptr;
    const uint32_t hash = HashOf(bytes, count);
    std::lock_guard<std::mutex> guard(tableLock);
    for (uint32_t slot = hash;; ++slot)
    {
        uint16_t& start = table.slots[slot & (kSlotCount - 1)];
        if (start != 0)
        {
            const char* kept = table.bytes + start;
            if (uint8_t(kept[-1]) == count && std::memcmp(kept, bytes, size_t(count)) == 0)
                return kept;
            continue;
        }
        if (table.names >= kMaxNames || table.used + count + 2 > kTableBytes)
            return nullptr;
        char* kept = table.bytes + table.used + 1;
        kept[-1] = char(count);
        std::memcpy(kept, bytes, size_t(count));
        kept[count] = 0;
        start = uint16_t(kept - table.bytes);
        table.used += count + 2;
        ++table.names;
        return kept;
    }
}
} // namespace YLibraryInternals
