#include <FLAC/stream_decoder.h>

#include <algorithm>
#include <memory>
#include <new>

#include <emmintrin.h>

#include "framework/core/YException.h"
#include "framework/dsp/AudioFileLimits.h"
#include "framework/dsp/DecodedChannels.h"
#include "framework/dsp/YAudioSample.h"
#include "framework/platform/YStream.h"
#include "sdk/signal/SigVector.h"

namespace
{
constexpr float kFullScale = 4.6566134e-10f; // about 2^-31
constexpr uint32_t kMinRate = 11000;
constexpr uint32_t kMaxRate = 9999999;

// How a decoded value v becomes a float: v times the multiplier that brings
// its depth to 32-bit full scale, clamped to the 32-bit range, converted to
// float and multiplied by kFullScale. Computed here as float(v) clamped to
// ±2^31 / multiplier, times kFullScale · multiplier: the multiplier is a power
// of two, so scaling by it commutes with every rounding and the bits are the
// same, four values to an SSE2 register.
struct FullScale
{
    float low = -2147483648.0f;
    float high = 2147483648.0f;
    float factor = kFullScale;

    explicit FullScale(uint32_t bitsPerSample = 32) noexcept
    {
        // Depths of 8 up to 32 bits are brought to 32-bit full scale.
        if (bitsPerSample < 8 || bitsPerSample >= 32)
            return;
        const float multiplier = float(int64_t(1) << (32 - bitsPerSample));
        low /= multiplier;
        high /= multiplier;
        factor *= multiplier;
    }

    float Convert(int32_t value) const noexcept { return std::min(std::max(float(value), low), high) * factor; }

    void Convert(const int32_t* source, float* target, uint32_t count) const noexcept
    {
        const __m128 lowBlock = _mm_set1_ps(low), highBlock = _mm_set1_ps(high), factorBlock = _mm_set1_ps(factor);
        uint32_t i = 0;
        for (; count - i >= 4; i += 4)
        {
            const __m128 value = _mm_cvtepi32_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i)));
            _mm_storeu_ps(target + i, _mm_mul_ps(_mm_min_ps(_mm_max_ps(value, lowBlock), highBlock), factorBlock));
        }
        for (; i < count; ++i)
            target[i] = Convert(source[i]);
    }
};

enum class FLACFailure
{
    None,
    OutOfMemory, // a block could not be allocated, or the stream passed the limit
};

// The client data of one decode.
struct FLACDecodeState
{
    explicit FLACDecodeState(YStream& source, int64_t maxSamples) noexcept : stream(&source), decoded(maxSamples) {}

    YStream* stream;
    DecodedChannels decoded;
    uint32_t totalSamples = 0; // low 32 bits of STREAMINFO's
    uint32_t sampleRate = 0;
    uint32_t channelCount = 0;
    uint32_t bitsPerSample = 0;
    FullScale fullScale;
    bool haveStreamInfo = false;
    FLACFailure failure = FLACFailure::None;
};

FLACDecodeState& StateOf(void* clientData)
{
    return *static_cast<FLACDecodeState*>(clientData);
}

// The callbacks run inside libFLAC: nothing may leave them by throwing.
FLAC__StreamDecoderReadStatus FLACReadCallback(const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes,
                                               void* clientData)
{
    if (*bytes == 0)
        return FLAC__STREAM_DECODER_READ_STATUS_ABORT;
    try
    {
        const int32_t got = StateOf(clientData).stream->Read(buffer, int32_t(std::min<size_t>(*bytes, INT32_MAX)));
        *bytes = got > 0 ? size_t(got) : 0;
        return *bytes == 0 ? FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM : FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
    }
    catch (const YException&)
    {
        return FLAC__STREAM_DECODER_READ_STATUS_ABORT;
    }
}

FLAC__StreamDecoderSeekStatus FLACSeekCallback(const FLAC__StreamDecoder*, FLAC__uint64 offset, void* clientData)
{
    try
    {
        YStream& stream = *StateOf(clientData).stream;
        if (offset > uint64_t(stream.GetSize()))
            return FLAC__STREAM_DECODER_SEEK_STATUS_ERROR;
        stream.Seek(int64_t(offset), YStream::kSeekFromStart);
        return FLAC__STREAM_DECODER_SEEK_STATUS_OK;
    }
    catch (const YException&)
    {
        return FLAC__STREAM_DECODER_SEEK_STATUS_ERROR;
    }
}

FLAC__StreamDecoderTellStatus FLACTellCallback(const FLAC__StreamDecoder*, FLAC__uint64* offset, void* clientData)
{
    try
    {
        *offset = FLAC__uint64(StateOf(clientData).stream->GetPosition());
        return FLAC__STREAM_DECODER_TELL_STATUS_OK;
    }
    catch (const YException&)
    {
        return FLAC__STREAM_DECODER_TELL_STATUS_UNSUPPORTED;
    }
}

FLAC__StreamDecoderLengthStatus FLACLengthCallback(const FLAC__StreamDecoder*, FLAC__uint64* length, void* clientData)
{
    try
    {
        *length = FLAC__uint64(StateOf(clientData).stream->GetSize());
        return FLAC__STREAM_DECODER_LENGTH_STATUS_OK;
    }
    catch (const YException&)
    {
        return FLAC__STREAM_DECODER_LENGTH_STATUS_UNSUPPORTED;
    }
}

FLAC__bool FLACEofCallback(const FLAC__StreamDecoder*, void* clientData)
{
    try
    {
        return StateOf(clientData).stream->IsEndOfStream();
    }
    catch (const YException&)
    {
        return true;
    }
}

// Takes the frame's channels that the stream declared (at most 8); a channel
// the frame lacks gets silence, so the channels stay aligned.
FLAC__StreamDecoderWriteStatus FLACWriteCallback(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                                 const FLAC__int32* const buffer[], void* clientData)
{
    FLACDecodeState& state = StateOf(clientData);
    if (!state.haveStreamInfo || state.failure != FLACFailure::None)
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT; // frames before the stream information
    DecodedChannels& decoded = state.decoded;
    const uint32_t count = frame->header.blocksize;
    try
    {
        if (!decoded.MakeRoom(count))
        {
            state.failure = FLACFailure::OutOfMemory;
            return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
        }
    }
    catch (const std::bad_alloc&)
    {
        state.failure = FLACFailure::OutOfMemory;
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    }
    const auto used = int32_t(std::min<uint32_t>(frame->header.channels, uint32_t(decoded.GetChannelCount())));
    for (int32_t c = 0; c < decoded.GetChannelCount(); ++c)
    {
        if (c < used)
            state.fullScale.Convert(buffer[c], decoded.GetEnd(c), count);
        else
            sig::Zero(decoded.GetEnd(c), int32_t(count));
    }
    decoded.Advance(count);
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void FLACMetadataCallback(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* clientData)
{
    if (metadata->type != FLAC__METADATA_TYPE_STREAMINFO)
        return;
    FLACDecodeState& state = StateOf(clientData);
    const FLAC__StreamMetadata_StreamInfo& info = metadata->data.stream_info;
    state.totalSamples = uint32_t(info.total_samples);
    state.sampleRate = info.sample_rate;
    state.channelCount = info.channels;
    state.bitsPerSample = info.bits_per_sample;
    state.fullScale = FullScale(info.bits_per_sample);
    state.haveStreamInfo = true;
    // The announced length is allocated once, within the limit; a stream
    // that runs longer grows from there.
    try
    {
        state.decoded.Widen(int32_t(std::min<uint32_t>(info.channels, YAudioSample::kMaxChannels)));
        state.decoded.Reserve(int64_t(std::min<FLAC__uint64>(info.total_samples, INT64_MAX)));
    }
    catch (const std::bad_alloc&)
    {
        state.failure = FLACFailure::OutOfMemory;
    }
}

// A damaged frame is skipped; libFLAC goes on with the next one.
void FLACErrorCallback(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}

struct DecoderDeleter
{
    void operator()(FLAC__StreamDecoder* decoder) const noexcept { FLAC__stream_decoder_delete(decoder); }
};

bool IsPlausible(const FLACDecodeState& state) noexcept
{
    return state.haveStreamInfo && state.bitsPerSample >= 8 && state.bitsPerSample <= 64 && state.totalSamples >= 1 &&
           state.sampleRate >= kMinRate && state.sampleRate <= kMaxRate && state.channelCount >= 1 &&
           state.channelCount <= uint32_t(YAudioSample::kMaxChannels);
}
} // namespace

void YAudioSample::DecodeFLAC(YStream& stream, int64_t maxSamples)
{
    Clear();
    std::unique_ptr<FLAC__StreamDecoder, DecoderDeleter> decoder(FLAC__stream_decoder_new());
    if (!decoder)
        YThrowUntranslated("Error allocating flac decoder.", YExceptionCode::StreamData);
    FLAC__stream_decoder_set_md5_checking(decoder.get(), true);
    FLACDecodeState state(stream, maxSamples);
    if (FLAC__stream_decoder_init_stream(decoder.get(), FLACReadCallback, FLACSeekCallback, FLACTellCallback,
                                         FLACLengthCallback, FLACEofCallback, FLACWriteCallback, FLACMetadataCallback,
                                         FLACErrorCallback, &state) != FLAC__STREAM_DECODER_INIT_STATUS_OK)
        YThrowUntranslated("Error initializing flac decoder.", YExceptionCode::StreamData);
    const bool processed = FLAC__stream_decoder_process_until_end_of_stream(decoder.get());
    // False when the samples do not give the signature that the stream
    // information carries: a damaged file.
    const bool signatureMatches = FLAC__stream_decoder_finish(decoder.get());
    decoder.reset();
    if (state.failure == FLACFailure::OutOfMemory)
        YThrowOutOfMemory();
    if (!processed || !signatureMatches || !IsPlausible(state))
        YThrowUntranslated("Could not load flac file.", YExceptionCode::StreamData);

    sourceBits = int32_t(state.bitsPerSample);
    sourceIsFloatingPoint = false;
    ReadWithinMemory([&] { TakeDecoded(state.decoded, int32_t(state.channelCount), double(state.sampleRate)); });
}
