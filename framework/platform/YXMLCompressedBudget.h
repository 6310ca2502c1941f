#pragma once

#include <algorithm>
#include <cstdint>

#include "framework/platform/YSizeLimitedStream.h"
#include "framework/platform/YXMLItem.h"

// What a compressed XML document may cost once read, in proportion to its
// compressed size: one element or attribute for every kBytesPerNode bytes and
// kMaxInflation bytes of text for every byte, beyond floors that ordinary
// documents stay under. A node costs a few hundred bytes in memory, so a small
// state, preset or server reply cannot take memory many times its size. The
// compressed writer keeps to the same budget (writing plain text otherwise),
// so whatever the program writes loads again. Plain text gets a node budget
// of its own (PlainNodes): without it, text of nothing but tiny elements costs
// some fifty times its size, up to the bound of every document.
struct YXMLCompressedBudget
{
    static constexpr int64_t kBytesPerNode = 4;
    // Real documents spend well over this on a node; the floor covers the rest.
    static constexpr int64_t kPlainBytesPerNode = 16;
    static constexpr int64_t kMaxInflation = 32;
    static constexpr int32_t kMinNodes = 1 << 18;
    static constexpr int64_t kMinInflatedSize = int64_t(32) << 20;

    int32_t nodes = kMaxXMLNodes;
    int64_t inflatedSize = YSizeLimitedStream::kMaxInflatedSize;

    static constexpr YXMLCompressedBudget For(int64_t compressedSize) noexcept
    {
        const int64_t size = std::max<int64_t>(compressedSize, 0);
        YXMLCompressedBudget budget;
        budget.nodes = int32_t(std::clamp<int64_t>(size / kBytesPerNode, kMinNodes, kMaxXMLNodes));
        budget.inflatedSize =
            std::clamp<int64_t>(size * kMaxInflation, kMinInflatedSize, YSizeLimitedStream::kMaxInflatedSize);
        return budget;
    }

    // The elements and attributes plain text of that size may hold: the
    // floor, which the writer's plain fallback relies on, and one more for
    // every kPlainBytesPerNode bytes.
    static constexpr int32_t PlainNodes(int64_t plainSize) noexcept
    {
        return int32_t(
            std::min<int64_t>(kMinNodes + std::max<int64_t>(plainSize, 0) / kPlainBytesPerNode, kMaxXMLNodes));
    }
};
