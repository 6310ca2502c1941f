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
constexpr int kKeptNameBytes = 16384;
constexpr int kKeptNameSlots = 1024; // a power of two, at most half of it used
constexpr int kMaxKeptNames = kKeptNameSlots / 2;

struct KeptNames
{
    // Each name: its length in one byte, its bytes, a NUL.
    char bytes[kKeptNameBytes];
    int used;
    int names;
    // Where each name starts in bytes; 0 for an empty slot (no name starts
    // there, its length byte does).
    uint16_t slots[kKeptNameSlots];
};
static_assert(kKeptNameBytes < 65536 && kMaxKeptXMLNameLength < 128);

constinit KeptNames keptNames{};
constinit std::mutex keptNamesLock;

uint32_t KeptNameHash(const char* bytes, int count) noexcept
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
    const uint32_t hash = KeptNameHash(bytes, count);
    std::lock_guard<std::mutex> guard(keptNamesLock);
    for (uint32_t slot = hash;; ++slot)
    {
        uint16_t& start = keptNames.slots[slot & (kKeptNameSlots - 1)];
        if (start != 0)
        {
            const char* kept = keptNames.bytes + start;
            if (uint8_t(kept[-1]) == count && std::memcmp(kept, bytes, size_t(count)) == 0)
                return kept;
            continue;
        }
        if (keptNames.names >= kMaxKeptNames || keptNames.used + count + 2 > kKeptNameBytes)
            return nullptr;
        char* kept = keptNames.bytes + keptNames.used + 1;
        kept[-1] = char(count);
        std::memcpy(kept, bytes, size_t(count));
        kept[count] = 0;
        start = uint16_t(kept - keptNames.bytes);
        keptNames.used += count + 2;
        ++keptNames.names;
        return kept;
    }
}
} // namespace YLibraryInternals
