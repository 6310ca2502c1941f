#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "framework/core/YList.h"
#include "gui/graphs/YGraph.h"
#include "sdk/signal/SigVector.h"

// The data rectangle of an array graph: its X and Y bounds are the ranges
// the mapping takes, and values are clamped to minY..maxY when painted.
class YArrayGraphBase
{
public:
    const YGraphRanges& GetDataRanges() const noexcept { return data_; }
    void SetDataRanges(const YGraphRanges& data) noexcept { data_ = data; }

protected:
    YGraphRanges data_;
};

// The values of an array graph, oldest first, copied from one or two
// circular histories the owner keeps (a meter's level history): Values from
// Source, and in interval mode LowerValues (the band's lower edge) from
// LowerSource. The sources are borrowed; the owner copies under its own lock
// and calls CopyFromSources, then invalidates the editor. GUI thread only.
template <class T>
class YArrayGraphFromListBase : public YGraph, public YArrayGraphBase
{
    static_assert(std::is_arithmetic_v<T>, "an array graph shows numbers");

public:
    YArray<T>& Values() noexcept { return values_; }
    const YArray<T>& Values() const noexcept { return values_; }
    YArray<T>& LowerValues() noexcept { return lowerValues_; }
    const YArray<T>& LowerValues() const noexcept { return lowerValues_; }

    // A ring and the index of its oldest value (its write position); null: none.
    void SetSource(const YArray<T>* source, int32_t start = 0) noexcept
    {
        source_ = source;
        sourceStart_ = start;
    }
    void SetSourceStart(int32_t start) noexcept { sourceStart_ = start; }
    void SetLowerSource(const YArray<T>* source, int32_t start = 0) noexcept
    {
        lowerSource_ = source;
        lowerSourceStart_ = start;
    }
    void SetLowerSourceStart(int32_t start) noexcept { lowerSourceStart_ = start; }
    const YArray<T>* GetSource() const noexcept { return source_; }
    const YArray<T>* GetLowerSource() const noexcept { return lowerSource_; }
    int32_t GetSourceStart() const noexcept { return sourceStart_; }
    int32_t GetLowerSourceStart() const noexcept { return lowerSourceStart_; }

    // Values := Source oldest first; an empty Source gives one value 0. The
    // same for LowerValues when there is a LowerSource. Without a Source the
    // values stay as they are. Grows the arrays only.
    void CopyFromSources()
    {
        if (source_ != nullptr)
            CopyRing(*source_, sourceStart_, values_);
        if (lowerSource_ != nullptr)
            CopyRing(*lowerSource_, lowerSourceStart_, lowerValues_);
    }

private:
    static void CopyRing(const YArray<T>& ring, int32_t start, YArray<T>& into)
    {
        const int32_t n = ring.Count();
        if (n == 0)
        {
            into.SetCount(1);
            into[0] = T(0);
            return;
        }
        // A write position past the end has wrapped; a negative one is no position.
        start = start > 0 ? start % n : 0;
        into.SetCount(n);
        CopyBlock(ring.Items() + start, into.Items(), n - start);
        CopyBlock(ring.Items(), into.Items() + (n - start), start);
    }
    static void CopyBlock(const T* from, T* to, int32_t count) noexcept
    {
        if constexpr (std::is_same_v<T, float>)
            sig::Copy(from, to, count);
        else
            std::copy_n(from, std::max(count, 0), to);
    }

    YArray<T> values_;
    YArray<T> lowerValues_;
    const YArray<T>* source_ = nullptr;
    const YArray<T>* lowerSource_ = nullptr;
    int32_t sourceStart_ = 0;
    int32_t lowerSourceStart_ = 0;
};
