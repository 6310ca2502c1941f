#pragma once

#include <cstdint>

#include "framework/platform/YDispatchStream.h"

// Reads through another stream (not owned) and fails with the markup error
// "Uncompressed data is too large." once more than a limit has passed, so that
// inflating stored data cannot exhaust memory. One thread at a time.
class YSizeLimitedStream : public YDispatchStream
{
public:
    // The most a compressed XML document or binary value may inflate to.
    static constexpr int64_t kMaxInflatedSize = int64_t(256) << 20;

    YSizeLimitedStream(YStream* underlying, int64_t limit) noexcept : YDispatchStream(underlying), limit_(limit) {}

    int32_t Read(void* bytes, int32_t count) override;
    int64_t GetPosition() override { return total_; }
    // Only a limit is known, not a size.
    int64_t GetKnownSize() override { return kUnknownSize; }
    bool IsEndOfStream() override { return underlying_->IsEndOfStream(); }
    bool IsOpen() override { return underlying_ != nullptr; }

    // The limit was passed (and reported).
    bool Exceeded() const noexcept { return exceeded_; }

private:
    int64_t limit_;
    int64_t total_ = 0;
    bool exceeded_ = false;
};
