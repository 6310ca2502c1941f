#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class YEnvelope;

// An envelope compiled for fast evaluation in increasing X: a run of segment
// items (YEnvelopeItems.h) that covers the whole axis, with the corners'
// smoothing inserted, and a cached segment index so that a position moving
// forward costs one comparison. Built whenever the envelope changes (that
// allocates); evaluation and rendering allocate nothing. Evaluation moves the
// cache, so one thread at a time.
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

    YEnvelopeComputer();
    // Builds from the envelope; throws "Invalid control point type." for a
    // shape it does not know.
    explicit YEnvelopeComputer(const YEnvelope& envelope);
    ~YEnvelopeComputer();
    YEnvelopeComputer(const YEnvelopeComputer&) = delete;
    YEnvelopeComputer& operator=(const YEnvelopeComputer&) = delete;

    // Becomes a copy of the other (items cloned, cache copied).
    void CopyFrom(const YEnvelopeComputer& other);

    // The value at x; the cache only moves forward here.
    double GetValue(double x) noexcept;
    // Moves the cache back when x lies before the last position; call before
    // GetValue when positions may decrease.
    void Seek(double x) noexcept;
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

    void Build(const YEnvelope& envelope);
    void MoveForward(double x) noexcept;
    template <class Value>
    void Render(Value* out, int32_t count, double x, double step) noexcept;

    std::vector<std::unique_ptr<Item>> items_;
    double position_ = 0.0;
    int32_t index_ = 0;
    double minX_ = 0.0;
    double maxX_ = 1.0;
    double zeroFrom_ = kEndOfAxis;
};

// Rebuilds the computer from the envelope. On failure it evaluates as an
// envelope without points and the exception goes on.
void BuildEnvelopeComputer(YEnvelopeComputer& computer, const YEnvelope& envelope);
