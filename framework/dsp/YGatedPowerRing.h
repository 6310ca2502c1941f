#pragma once

#include <array>
#include <cstdint>

// The last kCapacity block powers in arrival order, indexed so that the sum
// and count of those above any threshold take logarithmic time instead of a
// pass over all of them. The powers are grouped into buckets by their binary
// exponent and top mantissa bits (ordered as the powers are); a segment tree
// holds each bucket's count and sum, and only the bucket that holds the
// threshold is compared value by value. Each bucket lists its powers oldest
// first, so the power a full ring drops is always the head of its bucket.
// No allocation after construction; one thread at a time.
template <int32_t kCapacity>
class YGatedPowerRing
{
public:
    YGatedPowerRing() { Clear(); }

    void Clear() noexcept
    {
        writeIndex_ = 0;
        storedCount_ = 0;
        bucketHead_.fill(-1);
        bucketTail_.fill(-1);
        sums_.fill(0.0);
        counts_.fill(0);
    }

    int32_t GetStoredCount() const noexcept { return storedCount_; }

    // Stores a power ≥ 0, dropping the oldest when the ring is full.
    void Push(double power) noexcept
    {
        const int32_t slot = writeIndex_;
        if (storedCount_ == kCapacity)
            DropOldest(slot);
        else
            ++storedCount_;
        values_[size_t(slot)] = power;
        next_[size_t(slot)] = -1;
        const int32_t bucket = BucketOf(power);
        if (bucketTail_[size_t(bucket)] < 0)
            bucketHead_[size_t(bucket)] = slot;
        else
            next_[size_t(bucketTail_[size_t(bucket)])] = slot;
        bucketTail_[size_t(bucket)] = slot;
        UpdateBucket(bucket, power, +1);
        writeIndex_ = writeIndex_ + 1 < kCapacity ? writeIndex_ + 1 : 0;
    }

    // The sum and count of the stored powers greater than the threshold.
    void SumAbove(double threshold, double& sum, int32_t& count) const noexcept
    {
        const int32_t bucket = BucketOf(threshold);
        sum = 0.0;
        count = 0;
        // Buckets above the threshold's hold only greater powers.
        for (int32_t low = bucket + 1 + kBuckets, high = 2 * kBuckets; low < high; low >>= 1, high >>= 1)
        {
            if (low & 1)
            {
                sum += sums_[size_t(low)];
                count += counts_[size_t(low)];
                ++low;
            }
            if (high & 1)
            {
                --high;
                sum += sums_[size_t(high)];
                count += counts_[size_t(high)];
            }
        }
        for (int32_t slot = bucketHead_[size_t(bucket)]; slot >= 0; slot = next_[size_t(slot)])
            if (values_[size_t(slot)] > threshold)
            {
                sum += values_[size_t(slot)];
                ++count;
            }
    }

private:
    // 32 buckets per octave over 2^−96 … 2^32; smaller and larger powers
    // share the first and the last bucket.
    static constexpr int32_t kBucketsPerOctave = 32;
    static constexpr int32_t kLowestExponent = 1023 - 96;
    static constexpr int32_t kBuckets = 128 * kBucketsPerOctave;

    static int32_t BucketOf(double power) noexcept
    {
        if (!(power > 0.0))
            return 0;
        uint64_t bits;
        static_assert(sizeof bits == sizeof power);
        __builtin_memcpy(&bits, &power, sizeof bits);
        const int64_t key = int64_t(bits >> 47) - int64_t(kLowestExponent) * kBucketsPerOctave;
        return int32_t(key < 0 ? 0 : key >= kBuckets ? kBuckets - 1 : key);
    }

    void DropOldest(int32_t slot) noexcept
    {
        const double power = values_[size_t(slot)];
        const int32_t bucket = BucketOf(power);
        bucketHead_[size_t(bucket)] = next_[size_t(slot)];
        if (bucketHead_[size_t(bucket)] < 0)
            bucketTail_[size_t(bucket)] = -1;
        UpdateBucket(bucket, power, -1);
    }

    // A bucket's sum follows its powers by adding and subtracting; once few
    // remain it is summed anew from them, so rounding cannot pile up when a
    // large sum shrinks. The tree's inner sums are formed anew from their
    // children.
    void UpdateBucket(int32_t bucket, double power, int32_t direction) noexcept
    {
        size_t node = size_t(bucket + kBuckets);
        counts_[node] += direction;
        if (direction > 0)
            sums_[node] += power;
        else if (counts_[node] >= kResumBelow)
            sums_[node] -= power;
        else
        {
            double sum = 0.0;
            for (int32_t slot = bucketHead_[size_t(bucket)]; slot >= 0; slot = next_[size_t(slot)])
                sum += values_[size_t(slot)];
            sums_[node] = sum;
        }
        for (node >>= 1; node >= 1; node >>= 1)
        {
            counts_[node] = counts_[2 * node] + counts_[2 * node + 1];
            sums_[node] = sums_[2 * node] + sums_[2 * node + 1];
        }
    }

    static constexpr int32_t kResumBelow = 64;

    std::array<double, size_t(kCapacity)> values_;
    std::array<int32_t, size_t(kCapacity)> next_;
    std::array<int32_t, size_t(kBuckets)> bucketHead_;
    std::array<int32_t, size_t(kBuckets)> bucketTail_;
    std::array<double, size_t(2 * kBuckets)> sums_;
    std::array<int32_t, size_t(2 * kBuckets)> counts_;
    int32_t writeIndex_ = 0;
    int32_t storedCount_ = 0;
};
