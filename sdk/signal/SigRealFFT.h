#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Real FFT of 2^order float samples with the spectrum in packed ("Perm")
// order: [R0, R(N/2), Re1, Im1, ..., Re(N/2-1), Im(N/2-1)].
// Forward is unscaled; inverse divides by N when the set-up asks for it.
// Create allocates; the transforms allocate nothing. One thread at a time per
// object (the transforms use the object's scratch memory).
namespace sig
{
class RealFFT
{
public:
    static constexpr int kMaxOrder = 20;

    // null for an order outside 0..kMaxOrder. Throws std::bad_alloc.
    static std::unique_ptr<RealFFT> Create(int order, bool divideInverseBySize);

    ~RealFFT();
    RealFFT(const RealFFT&) = delete;
    RealFFT& operator=(const RealFFT&) = delete;

    int GetOrder() const noexcept { return order_; }
    int32_t GetSize() const noexcept { return size_; }
    bool DividesInverseBySize() const noexcept { return divideInverse_; }

    // size real samples in, size packed values out; input may equal output.
    void Forward(const float* input, float* packed) const noexcept;
    void ForwardInPlace(float* data) const noexcept { Forward(data, data); }
    // size packed values in, size real samples out; packed may equal output.
    void Inverse(const float* packed, float* output) const noexcept;
    void InverseInPlace(float* data) const noexcept { Inverse(data, data); }

private:
    struct Engine;

    RealFFT(int order, bool divideInverseBySize);

    int order_;
    int32_t size_;
    bool divideInverse_;
    std::unique_ptr<Engine> engine_;
};
} // namespace sig
