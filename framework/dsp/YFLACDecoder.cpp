#include <FLAC/stream_decoder.h>

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "framework/core/YException.h"
#include "framework/dsp/YAudioSample.h"
#include "framework/platform/YStream.h"
#include "sdk/signal/SigVector.h"

namespace
{
constexpr float kFullScale = 4.6566134e-10f; // about 2^-31
constexpr uint32_t kMinRate = 11000;
constexpr uint32_t kMaxRate = 9999999;

// The client data of one decode.
struct FLACDecodeState
{
    YStream* stream = nullptr;
    std::vector<int32_t> channels[YAudioSample::kMaxChannels]; // at 32-bit full scale
    uint32_t totalSamples = 0;                                 // low 32 bits of STREAMINFO's
    uint32_t sampleRate = 0;
    uint32_t channelCount = 0;
    uint32_t bitsPerSample = 0;
    int64_t multiplier = 1;
    bool haveStreamInfo = false;
    int64_t maxSamples = 0;
    bool outOfMemory = false;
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

int32_t ToFullScale(FLAC__int32 value, int64_t multiplier) noexcept
{
    return int32_t(std::clamp<int64_t>(int64_t(value) * multiplier, INT32_MIN, INT32_MAX));
}

// Takes the frame's channels that the stream declared (at most 8); a channel
// the frame lacks gets silence, so the channels stay aligned.
FLAC__StreamDecoderWriteStatus FLACWriteCallback(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                                 const FLAC__int32* const buffer[], void* clientData)
{
    FLACDecodeState& state = StateOf(clientData);
    if (!state.haveStreamInfo)
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT; // frames before the stream information
    const uint32_t channels = std::min<uint32_t>(state.channelCount, YAudioSample::kMaxChannels);
    const uint32_t used = std::min(frame->header.channels, channels);
    const uint32_t count = frame->header.blocksize;
    const size_t position = state.channels[0].size();
    if ((int64_t(position) + count) * channels > state.maxSamples)
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    try
    {
        for (uint32_t c = 0; c < channels; ++c)
        {
            std::vector<int32_t>& target = state.channels[c];
            target.resize(position + count); // zeros for a channel the frame lacks
            if (c < used)
                for (uint32_t i = 0; i < count; ++i)
                    target[position + i] = ToFullScale(buffer[c][i], state.multiplier);
        }
    }
    catch (const std::bad_alloc&)
    {
        state.outOfMemory = true;
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    }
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
    // Depths of 8 up to 32 bits are brought to 32-bit full scale.
    state.multiplier =
        state.bitsPerSample >= 8 && state.bitsPerSample < 32 ? int64_t(1) << (32 - state.bitsPerSample) : 1;
    state.haveStreamInfo = true;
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
    FLACDecodeState state;
    state.stream = &stream;
    state.maxSamples = maxSamples;
    if (FLAC__stream_decoder_init_stream(decoder.get(), FLACReadCallback, FLACSeekCallback, FLACTellCallback,
                                         FLACLengthCallback, FLACEofCallback, FLACWriteCallback, FLACMetadataCallback,
                                         FLACErrorCallback, &state) != FLAC__STREAM_DECODER_INIT_STATUS_OK)
        YThrowUntranslated("Error initializing flac decoder.", YExceptionCode::StreamData);
    const bool processed = FLAC__stream_decoder_process_until_end_of_stream(decoder.get());
    decoder.reset();
    if (state.outOfMemory)
        YThrowOutOfMemory();
    if (!processed || !IsPlausible(state) || state.channels[0].size() > size_t(INT32_MAX))
        YThrowUntranslated("Could not load flac file.", YExceptionCode::StreamData);

    sourceBits = int32_t(state.bitsPerSample);
    sourceIsFloatingPoint = false;
    const auto length = int32_t(state.channels[0].size());
    Prepare(int32_t(state.channelCount), length, false, double(state.sampleRate));
    for (int32_t c = 0; c < channelCount_ && length > 0; ++c)
    {
        const auto have = int32_t(std::min<size_t>(state.channels[c].size(), size_t(length)));
        sig::Convert(state.channels[c].data(), data_[c], have);
        sig::MultiplyConstantInPlace(kFullScale, data_[c], have);
        sig::Zero(data_[c] + have, length - have);
    }
}
