#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class YEnvelope;

// An envelope compiled for fast evaluation in increasing X: a run of segment
// items (YEnvelopeItems.h) that covers the whole axis, with the corners'
// smoothing inserted, and a cached segment index so that a position moving
// forward costs one comparison. The items live in slots the computer keeps:
// a rebuild or a copy reuses them and allocates only when the envelope has
// more points than any before (or than Reserve made room for); evaluation and
// rendering allocate nothing. Evaluation moves the cache, so one thread at a
// time.
class YEnvelopeComputer
{
public:
    class Item;
    class ItemConstant;
    class ItemLinear;
    class ItemQuadratic;
    class ItemFourthOrder;
    class ItemExponencial;
    class ItemBezier;
    class ItemDouble;
    class ItemCubic;
    class ItemStairs;
    class ItemPulses;
    class ItemSaw;
    class ItemTriangles;
    class ItemSines;

    // The end of the last item: beyond every position.
    static constexpr double kEndOfAxis = 1.7e308;
    // The storage of one item: the largest item class, rounded up to the
    // slots' alignment.
    static constexpr size_t kItemSize = 112;

    // The most items an envelope of pointCount points compiles to: the two
    // outer constants, a segment between neighbours and a rounded corner at
    // each point.
    static constexpr int32_t ItemCountFor(int32_t pointCount) noexcept
    {
        return pointCount < 2 ? 1 : 2 * pointCount + 1;
    }

    YEnvelopeComputer();
    // Builds from the envelope; throws "Invalid control point type." for a
    // shape it does not know.
    explicit YEnvelopeComputer(const YEnvelope& envelope);
    ~YEnvelopeComputer();
    YEnvelopeComputer(const YEnvelopeComputer&) = delete;
    YEnvelopeComputer& operator=(const YEnvelopeComputer&) = delete;

    // Becomes a copy of the other (items cloned into this computer's slots,
    // cache copied); allocates only when the other has more items than this
    // one has room for.
    void CopyFrom(const YEnvelopeComputer& other);
    // Makes room for the items of an envelope of pointCount points, keeping
    // the current ones, so that building from such an envelope or copying
    // such a computer allocates nothing.
    void Reserve(int32_t pointCount);
    int32_t GetItemCapacity() const noexcept { return int32_t(slots_.size()); }

    // The value at x; the cache only moves forward here.
    double GetValue(double x) noexcept;
    // Moves the cache back when x lies before the last position; call before
    // GetValue when positions may decrease.
    void Seek(double x) noexcept;
    // The cache back on the first item, where a build leaves it.
    void Rewind() noexcept { index_ = 0; }
    // count values at x, x + step, ...; the cache moves forward only.
    void RenderBlock(double* out, int32_t count, double x, double step) noexcept;
    void RenderBlockFloats(float* out, int32_t count, double x, double step) noexcept;

    // The position from which the envelope stays at zero; kEndOfAxis when it never does.
    double GetZeroFrom() const noexcept { return zeroFrom_; }
    double GetMinX() const noexcept { return minX_; }
    double GetMaxX() const noexcept { return maxX_; }
    int32_t GetItemCount() const noexcept { return int32_t(items_.size()); }
    const Item& GetItem(int32_t index) const noexcept { return *items_[size_t(index)]; }

private:
    friend void BuildEnvelopeComputer(YEnvelopeComputer& computer, const YEnvelope& envelope);

    struct alignas(std::max_align_t) ItemSlot
    {
        unsigned char bytes[kItemSize];
    };

    void Build(const YEnvelope& envelope);
    // Grows the slots to count, moving the live items over.
    void ReserveItems(int32_t count);
    // The next free slot; ReserveItems made room for it.
    void* NextSlot() noexcept { return &slots_[size_t(slotsUsed_++)]; }
    void DestroyItems() noexcept;
    void ResetToConstant(double value) noexcept;
    void MoveForward(double x) noexcept;
    template <class Value>
    void Render(Value* out, int32_t count, double x, double step) noexcept;

    std::vector<Item*> items_; // in X order, each in one of the slots; null only while building
    std::vector<ItemSlot> slots_;
    int32_t slotsUsed_ = 0;
    double position_ = 0.0;
    int32_t index_ = 0;
    double minX_ = 0.0;
    double maxX_ = 1.0;
    double zeroFrom_ = kEndOfAxis;
};

// Rebuilds the computer from the envelope. On failure it evaluates as an
// envelope without points and the exception goes on.
void BuildEnvelopeComputer(YEnvelopeComputer& computer, const YEnvelope& envelope);
