#include "framework/platform/XMLNameTable.h"

#include <atomic>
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

// A slot's start, read while another thread may fill an empty slot: a
// filled slot never changes, and its name was written before the slot.
std::atomic_ref<uint16_t> SlotStart(uint32_t slot) noexcept
{
    return std::atomic_ref<uint16_t>(keptNames.slots[slot & (kKeptNameSlots - 1)]);
}

bool IsKept(uint16_t start, const char* bytes, int count) noexcept
{
    const char* kept = keptNames.bytes + start;
    return uint8_t(kept[-1]) == count && std::memcmp(kept, bytes, size_t(count)) == 0;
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
    // A name kept before is found without the lock: only adding takes it.
    for (uint32_t slot = hash;; ++slot)
    {
        const uint16_t start = SlotStart(slot).load(std::memory_order_acquire);
        if (start == 0)
            break;
        if (IsKept(start, bytes, count))
            return keptNames.bytes + start;
    }
    std::lock_guard<std::mutex> guard(keptNamesLock);
    for (uint32_t slot = hash;; ++slot)
    {
        const uint16_t start = SlotStart(slot).load(std::memory_order_acquire);
        if (start != 0)
        {
            if (IsKept(start, bytes, count))
                return keptNames.bytes + start;
            continue;
        }
        if (keptNames.names >= kMaxKeptNames || keptNames.used + count + 2 > kKeptNameBytes)
            return nullptr;
        char* kept = keptNames.bytes + keptNames.used + 1;
        kept[-1] = char(count);
        std::memcpy(kept, bytes, size_t(count));
        kept[count] = 0;
        SlotStart(slot).store(uint16_t(kept - keptNames.bytes), std::memory_order_release);
        keptNames.used += count + 2;
        ++keptNames.names;
        return kept;
    }
}

#if defined(__SSE2__)
namespace
{
// The kept names this thread asked for lately, one per set of key hashes;
// a newer name replaces an older one of its set. Plain data: nothing to
// construct or destroy with the thread.
constexpr int kRecentKeyBits = 7;
struct RecentKeptName
{
    __m128i key;
    const char* kept;
    int32_t count;
};
constinit thread_local RecentKeptName recentKeptNames[1 << kRecentKeyBits] = {};

uint32_t RecentKeySet(__m128i key) noexcept
{
    const auto low = uint64_t(_mm_cvtsi128_si64(key));
    const auto high = uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(key, key)));
    const uint64_t hash = low * 0x9E3779B97F4A7C15u ^ high * 0xC2B2AE3D27D4EB4Fu;
    return uint32_t(hash >> (64 - kRecentKeyBits));
}

// Longer names likewise, found by their length and their first and last
// sixteen bytes, then checked whole.
struct RecentLongName
{
    const char* kept;
    int32_t count;
};
constinit thread_local RecentLongName recentLongNames[1 << kRecentKeyBits] = {};
} // namespace

const char* KeptXMLNameOfLongName(const char* bytes, int count) noexcept
{
    if (count <= 16)
        return KeptXMLName(bytes, count);
    const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + count - 16));
    const __m128i key = _mm_xor_si128(_mm_xor_si128(head, tail), _mm_cvtsi32_si128(count));
    RecentLongName& recent = recentLongNames[RecentKeySet(key)];
    if (recent.kept && recent.count == count && std::memcmp(recent.kept, bytes, size_t(count)) == 0)
        return recent.kept;
    const char* kept = KeptXMLName(bytes, count);
    if (kept)
        recent = RecentLongName{kept, count};
    return kept;
}

const char* KeptXMLNameOfKey(__m128i key, const char* bytes, int count) noexcept
{
    RecentKeptName& recent = recentKeptNames[RecentKeySet(key)];
    if (recent.kept && recent.count == count &&
        _mm_movemask_epi8(_mm_cmpeq_epi8(key, _mm_load_si128(&recent.key))) == 0xFFFF)
        return recent.kept;
    const char* kept = KeptXMLName(bytes, count);
    if (kept)
        recent = RecentKeptName{key, kept, count};
    return kept;
}
#endif
} // namespace YLibraryInternals
