/*
 * Runs one audio block from channel routing to metering. ProcessEventSplit first rearranges the
 * channels for the active channel mode, then calls Process either once or in pieces cut at event
 * offsets and parameter ramp steps, and last undoes the routing and feeds the meters. The pieces
 * share the pending event list, the transport position and the ramps, which must be prepared
 * before the first piece, advanced between pieces and finished after the last one.
 */
#include <algorithm>
#include <climits>
#include <cmath>

#include "framework/core/YException.h"
#include "plugin/core/YAudioPlugin.h"
#include "sdk/signal/SigVector.h"

namespace
{
// A ramp piece length that is not usable falls back to this.
constexpr int32_t kDefaultPiece = 256;

void Swap(float** channels) noexcept
{
    std::swap(channels[0], channels[1]);
}

// L' = (L + R) / 2, R' = (L − R) / 2, in place.
void EncodeMidSide(float* left, float* right, int32_t count) noexcept
{
    for (int32_t i = 0; i < count; ++i)
    {
        // Both samples are read before either is written, because the results replace them. With l
        // = 0.8 and r = 0.2 the pair becomes 0.5 and 0.3, and DecodeMidSide gives back 0.8 and
        // 0.2.
        const float l = left[i], r = right[i];
        left[i] = (l + r) * 0.5f;
        right[i] = (l - r) * 0.5f;
    }
}

// L = M + S, R = M − S, in place.
void DecodeMidSide(float* mid, float* side, int32_t count) noexcept
{
    for (int32_t i = 0; i < count; ++i)
    {
        const float m = mid[i], s = side[i];
        mid[i] = m + s;
        side[i] = m - s;
    }
}

void Negate(float* samples, int32_t count) noexcept
{
    sig::MultiplyConstantInPlace(-1.0f, samples, count);
}

// The channel pointers a block's pieces step through, with the slots that
// point somewhere listed once per block: a step moves only those (a piece's
// Process reads the array and never rewrites it).
class PiecePointers
{
public:
    // The array to fill; every slot is written before it is read.
    float** Slots() noexcept { return slots_; }

    // Lists the non-null slots of the first channels of busCount buses.
    void ListUsed(int32_t busCount, int32_t channels) noexcept
    {
        // The clamps keep every slot index below kMaxBuses * kSlotsPerBus, whatever counts the
        // caller passes.
        busCount = std::clamp(busCount, 0, YAudioPlugin::kMaxBuses);
        channels = std::clamp(channels, 0, YAudioPlugin::kSlotsPerBus);
        usedCount_ = 0;
        for (int32_t b = 0; b < busCount; ++b)
            for (int32_t slot = b * YAudioPlugin::kSlotsPerBus; slot < b * YAudioPlugin::kSlotsPerBus + channels;
                 ++slot)
                if (slots_[slot])
                    used_[usedCount_++] = slot;
    }

    // Moves the listed pointers by count samples. ListUsed must have run after the slots were
    // filled; before that the list is empty and nothing moves.
    void Advance(int32_t count) noexcept
    {
        for (int32_t i = 0; i < usedCount_; ++i)
            slots_[used_[i]] += count;
    }

private:
    float* slots_[YAudioPlugin::kChannelSlots];
    int32_t used_[YAudioPlugin::kChannelSlots];
    int32_t usedCount_ = 0;
};
} // namespace

void YAudioPlugin::ProcessEventSplit(float** inputs, float** outputs, int32_t count)
{
    const int32_t bin = GetInputBusCount();
    const int32_t bout = GetOutputBusCount();
    const int32_t ci = std::min(GetInputChannelCount(), kSlotsPerBus);
    const int32_t co = std::min(GetOutputChannelCount(), kSlotsPerBus);
    PrepareForProcessingOnce(inputs, outputs, count);

    // Routing may swap pointers in the caller's arrays and rewrite input samples in place, so from
    // here until RouteAfterProcessing the arrays can be in a different order from the one the
    // caller passed.
    const Routing routing = RouteBeforeProcessing(inputs, outputs, count);
    float** routedInputs = bin > 0 ? routing.inputs : nullptr;
    float** routedOutputs = routing.outputs;

    int32_t longest = GetLongestPiece();
    const int32_t rampPiece = GetRampPieceLength();
    bool ramps = false;
    // Ramps matter only when their piece is shorter than the block. For a block of 512 with a
    // longest piece of 512 and a ramp piece of 64, an active ramp brings the longest piece down to
    // 64.
    if (rampPiece < count)
    {
        ramps = InterpolationPrepare(count) == 1;
        if (ramps)
            longest = std::min(longest, rampPiece);
    }
    // The loop below needs a positive length, since a piece of zero or fewer samples would never
    // bring remaining down to 0.
    if (longest <= 0)
        longest = kDefaultPiece;

    const bool sampleAccurate = IsSampleAccurateEvents();
    // A block that fits in one piece goes straight to Process, without pointer copies. Pending
    // events force the piecewise path only in sample-accurate mode.
    if (longest >= count && (!sampleAccurate || pendingEvents_.IsEmpty()))
    {
        Process(routedInputs, routedOutputs, count);
    }
    else
    {
        // DeliverDueEvents stops at the first event that still lies ahead, so the list has to be
        // in offset order.
        if (sampleAccurate)
            pendingEvents_.SortByOffset();
        double piecePosition = 0.0;
        double positionStep = 0.0;
        if (usesTransport_)
        {
            piecePosition = position;
            // The step is the position change for one sample. At tempo 120 and 48000 Hz it is 120
            // / 2880000 = 1/24000, so a piece of 480 samples moves the position by 0.02. A sample
            // rate of zero or less leaves the position standing instead of dividing by it.
            positionStep = sampleRate > 0.0 ? tempo / (sampleRate * 60.0) : 0.0;
        }
        // Local copies advance piece by piece; the arrays stay as they were.
        PiecePointers pieceInputs;
        PiecePointers pieceOutputs;
        if (routedInputs)
        {
            CopyBusPointers(routedInputs, pieceInputs.Slots(), bin, ci);
            pieceInputs.ListUsed(bin, ci);
        }
        CopyBusPointers(routedOutputs, pieceOutputs.Slots(), bout, co);
        pieceOutputs.ListUsed(bout, co);
        int32_t remaining = count;
        while (remaining > 0)
        {
            int32_t n = std::min(longest, remaining);
            position = piecePosition;
            // Events due now take effect before Process runs, and the piece is cut short so that
            // the next event falls on the start of a later piece.
            if (sampleAccurate && !pendingEvents_.IsEmpty())
                n = DeliverDueEvents(n);
            Process(routedInputs ? pieceInputs.Slots() : nullptr, pieceOutputs.Slots(), n);
            remaining -= n;
            // Leaving here skips the ramp step after the last piece; InterpolationFinish takes the
            // ramps to their end instead.
            if (remaining <= 0)
                break;
            if (ramps)
                InterpolationProcess(n);
            pieceInputs.Advance(n);
            pieceOutputs.Advance(n);
            piecePosition += n * positionStep;
        }
    }
    // Finish belongs to a block that ramped. Follow serves blocks no longer than a ramp piece, for
    // which InterpolationPrepare was not called. If it was called and reported no ramps, neither
    // runs.
    if (ramps)
        InterpolationFinish();
    else if (rampPiece >= count)
        InterpolationFollow();

    // This takes the original arrays, not the piece copies, because the undo and the delay cover
    // the whole block from its first sample.
    if (routing.postRoutingDue)
        RouteAfterProcessing(inputs, outputs, count);
    FeedMeters(routing.inputs, routing.outputs, count);
}

// Delivers the events at the start of the piece and returns how many samples may run before the
// next one. With a piece of 256 and offsets 0, 100 and 300, the first event is delivered, the
// piece shrinks to 100 and the remaining offsets become 0 and 200.
int32_t YAudioPlugin::DeliverDueEvents(int32_t pieceLength)
{
    int32_t delivered = 0;
    for (; delivered < pendingEvents_.Count(); ++delivered)
    {
        const YPendingEvent& event = pendingEvents_[delivered];
        if (event.offset > 0)
        {
            pieceLength = std::min(pieceLength, event.offset);
            break;
        }
        if (event.kind == YPendingEvent::Kind::MIDI)
            ProcessMIDIEvent(0, event.message);
        else
            SetParameterIfChanged(event.parameterIndex, false, event.value);
    }
    pendingEvents_.Remove(0, delivered - 1);
    // Offsets count from the start of the coming piece. The piece was cut to at most the nearest
    // remaining offset, so in a sorted list this subtraction never goes below 0.
    for (YPendingEvent& event : pendingEvents_)
        event.offset -= pieceLength;
    return pieceLength;
}

// --- Channel-mode routing -------------------------------------------------------------

YAudioPlugin::Routing YAudioPlugin::RouteBeforeProcessing(float** inputs, float** outputs, int32_t count)
{
    // The returned Routing holds the pointer arrays to process and tells whether
    // RouteAfterProcessing has to undo anything.
    const YChannelMode mode = activeChannelMode_;
    const int32_t ci = GetInputChannelCount();
    const int32_t co = GetOutputChannelCount();
    if (mode == YChannelMode::Surround)
    {
        // Packing is needed only if some channel is inactive. When the active count equals the
        // channel total, capped at kSlotsPerBus, the arrays pass through unchanged.
        if (activeSurroundCount_ != std::min(std::max(ci, co), int32_t(kSlotsPerBus)))
            return RouteSurround(inputs, outputs, count);
        return {inputs, outputs, false};
    }
    // The other modes need two separate buffers per pair. If both channels shared one, the
    // in-place steps would overwrite their own input, so such a block is passed through unrouted.
    if (mode == YChannelMode::LeftRight || ci != 2 || !inputs || inputs[0] == inputs[1] || outputs[0] == outputs[1])
        return {inputs, outputs, false};
    const int32_t bin = GetInputBusCount();
    const int32_t routedOutputs = std::min(bin, GetOutputBusCount());
    for (int32_t b = 0; b < bin; ++b)
    {
        float** in = inputs + b * kSlotsPerBus;
        float** out = outputs + b * kSlotsPerBus;
        // Inputs and outputs swap together so that a channel's result lands beside its source. An
        // input bus with no matching output bus swaps only its inputs.
        auto swap = [&]
        {
            Swap(in);
            if (b < routedOutputs)
                Swap(out);
        };
        switch (mode)
        {
        case YChannelMode::Right:
            swap();
            break;
        case YChannelMode::Mono:
        case YChannelMode::MonoStereo:
            EncodeMidSide(in[0], in[1], count);
            break;
        case YChannelMode::Stereo:
            // Encoding leaves (L - R) / 2 in channel 1, and the swap then moves it to channel 0.
            EncodeMidSide(in[0], in[1], count);
            swap();
            break;
        case YChannelMode::LeftRightNegated:
            Negate(in[1], count);
            break;
        case YChannelMode::LeftZeroRight:
            sig::Zero(in[1], count);
            break;
        case YChannelMode::RightZeroLeft:
            swap();
            sig::Zero(in[1], count);
            break;
        case YChannelMode::MonoZeroStereo:
            EncodeMidSide(in[0], in[1], count);
            sig::Zero(in[1], count);
            break;
        case YChannelMode::StereoZeroMono:
            EncodeMidSide(in[0], in[1], count);
            swap();
            sig::Zero(in[1], count);
            break;
        default:
            break;
        }
    }
    return {inputs, outputs, true};
}

// Packs the active channels to the front of each bus, so Process sees them without gaps. With
// channels 0 and 2 active out of three, packed slots 0 and 1 point to channels 0 and 2. Only
// pointers are packed; the samples stay where they are.
YAudioPlugin::Routing YAudioPlugin::RouteSurround(float** inputs, float** outputs, int32_t count)
{
    const int32_t channels = std::min(std::max(GetInputChannelCount(), GetOutputChannelCount()), kSlotsPerBus);
    // Without inputs the bus count becomes 0, which also sends every inactive output channel to
    // the zeroing branch below.
    const int32_t bin = inputs ? GetInputBusCount() : 0;
    const int32_t bout = GetOutputBusCount();
    for (int32_t b = 0; b < bin; ++b)
    {
        int32_t packed = 0;
        for (int32_t c = 0; c < channels; ++c)
            if (activeSurround_[c])
                packedInputs_[b * kSlotsPerBus + packed++] = inputs[b * kSlotsPerBus + c];
    }
    for (int32_t b = 0; b < bout; ++b)
    {
        int32_t packed = 0;
        for (int32_t c = 0; c < channels; ++c)
        {
            const int32_t slot = b * kSlotsPerBus + c;
            if (activeSurround_[c])
            {
                packedOutputs_[b * kSlotsPerBus + packed++] = outputs[slot];
                continue;
            }
            // An inactive channel keeps its signal, in time with the processed ones.
            if (b < bin)
            {
                if (outputs[slot] != inputs[slot])
                    DelayThroughQueue(Slot(slot).channelModeQueue, outputs[slot], inputs[slot], count);
            }
            else
            {
                sig::Zero(outputs[slot], count);
            }
        }
    }
    // No undo is due: the caller's arrays were not reordered, and Process writes through the
    // packed pointers into the caller's own buffers.
    return {inputs ? packedInputs_ : nullptr, packedOutputs_, false};
}

void YAudioPlugin::RouteAfterProcessing(float** inputs, float** outputs, int32_t count)
{
    const YChannelMode mode = activeChannelMode_;
    const int32_t bin = GetInputBusCount();
    const int32_t routed = std::min(bin, GetOutputBusCount());
    const bool delayed = IsSingleChannelMode(mode);
    // This list must name the same modes that call swap in RouteBeforeProcessing; a mode missing
    // from either place would leave the caller's pointers exchanged.
    const bool swapped = mode == YChannelMode::Right || mode == YChannelMode::RightZeroLeft ||
                         mode == YChannelMode::Stereo || mode == YChannelMode::StereoZeroMono;
    const bool decoded = IsMidSideMode(mode);
    for (int32_t b = 0; b < routed; ++b)
    {
        float** in = inputs + b * kSlotsPerBus;
        float** out = outputs + b * kSlotsPerBus;
        // The order of the three steps matters. The delay expects the unprocessed signal still in
        // channel 1, and decoding expects mid in channel 0 and side in channel 1, which for the
        // Stereo modes is true only after the swap back.
        if (delayed)
        {
            // Channel 1 was not processed: it waits for the effect's latency.
            DelayThroughQueue(Slot(b * kSlotsPerBus + 1).channelModeQueue, out[1], in[1], count);
            ProcessRoutedChannel(out[1], count, true);
        }
        if (swapped)
        {
            Swap(in);
            Swap(out);
        }
        if (decoded)
            DecodeMidSide(out[0], out[1], count);
    }
    // Input buses without an output bus were swapped alone.
    for (int32_t b = routed; b < bin && swapped; ++b)
        Swap(inputs + b * kSlotsPerBus);
}

// --- Parameter ramps --------------------------------------------------------------------

int32_t YAudioPlugin::InterpolationPrepare(int32_t count)
{
    return YGuarded("YAudioPlugin::InterpolationPrepare", 0,
                    [&]() -> int32_t
                    {
                        // A requested capture takes the present parameter values as the new
                        // starting point, so a change made just before is not ramped. The request
                        // is used up here, and this block runs without ramps.
                        if (captureStart_)
                        {
                            captureStart_ = false;
                            ramps_.Capture(adapters_);
                            return 0;
                        }
                        if (!ramps_.Prepare(adapters_, count))
                            return 0;
                        // The effect has to take up the ramp's first values before the first piece
                        // is processed.
                        UpdateEffect();
                        return 1;
                    });
}

void YAudioPlugin::InterpolationProcess(int32_t count)
{
    YGuardedVoid("YAudioPlugin::InterpolationProcess",
                 [&]
                 {
                     ramps_.Advance(adapters_, count);
                     UpdateEffect();
                 });
}

void YAudioPlugin::InterpolationFinish()
{
    YGuardedVoid("YAudioPlugin::InterpolationFinish",
                 [&]
                 {
                     ramps_.Finish(adapters_);
                     UpdateEffect();
                 });
}

void YAudioPlugin::InterpolationFollow()
{
    YGuardedVoid("YAudioPlugin::InterpolationFollow",
                 [&]
                 {
                     // While a capture is requested the ramps are left alone; the request waits
                     // for the next InterpolationPrepare.
                     if (!captureStart_)
                         ramps_.Follow(adapters_);
                 });
}
