#pragma once

#include <cstdint>
#include <cstring>

#include "framework/core/YString.h"

// The texts the XML byte path made lately from the costly kinds of source
// bytes (decoded or long), by the place of those bytes in the capture, so
// that a value or element text written again with the same bytes shares the
// text made the first time (texts are copy-on-write, so sharing is
// invisible) instead of being decoded and stored once more. One text per hash
// value; a new one replaces it. One thread at a time.
class XMLRepeatedTexts
{
public:
    // The text made earlier from bytes equal to count bytes at offset of the
    // capture whose bytes start at base, made the same way (kind), or null.
    // The eight bytes after the text may be read.
    const YString* Find(const char* base, int32_t offset, int32_t count, uint8_t kind) noexcept
    {
        Entry& entry = entries_[Slot(base + offset, count, kind)];
        if (entry.count != count || entry.kind != kind ||
            std::memcmp(base + entry.offset, base + offset, size_t(count)) != 0)
            return nullptr;
        return &entry.text;
    }
    // Keeps a text made from count bytes at offset (as Find takes them).
    void Keep(const char* base, int32_t offset, int32_t count, uint8_t kind, const YString& text) noexcept
    {
        Entry& entry = entries_[Slot(base + offset, count, kind)];
        entry.offset = offset;
        entry.count = count;
        entry.kind = kind;
        entry.text = text;
    }

private:
    static constexpr int kSlotBits = 5;

    struct Entry
    {
        int32_t offset = 0;
        int32_t count = -1; // no text yet
        uint8_t kind = 0;
        YString text;
    };

    // From the count, the kind and the first, middle and last eight bytes
    // (texts that differ mostly differ in one of them: a number in a name).
    static uint32_t Slot(const char* bytes, int32_t count, uint8_t kind) noexcept
    {
        uint64_t head;
        std::memcpy(&head, bytes, sizeof head);
        uint64_t middle = 0;
        uint64_t tail = 0;
        if (count >= 8)
        {
            std::memcpy(&middle, bytes + (count - 8) / 2, sizeof middle);
            std::memcpy(&tail, bytes + count - 8, sizeof tail);
        }
        else
            head &= (uint64_t(1) << (8 * count)) - 1;
        const uint64_t hash = head * 0x9E3779B97F4A7C15u ^ middle * 0xD6E8FEB86659FD93u ^ tail * 0xC2B2AE3D27D4EB4Fu ^
                              (uint64_t(count) << 8 | kind) * 0x165667B19E3779F9u;
        return uint32_t(hash >> (64 - kSlotBits));
    }

    Entry entries_[1 << kSlotBits];
};
