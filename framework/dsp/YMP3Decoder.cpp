#include <mad.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <new>

#include "framework/core/YException.h"
#include "framework/dsp/AudioFileLimits.h"
#include "framework/dsp/DecodedChannels.h"
#include "framework/dsp/YAudioSample.h"
#include "framework/platform/YStream.h"
#include "sdk/signal/SigVector.h"

namespace
{
// The decoder reads the stream through a window of this many bytes, far more
// than the longest frame, so memory stays the same whatever the file's size.
constexpr size_t kInputBytes = size_t(64) << 10;

// What libmad's callbacks share during one decode.
struct MP3DecodeState
{
    MP3DecodeState(YStream& source, int64_t maxSamples)
        : stream(&source), input(new unsigned char[kInputBytes + MAD_BUFFER_GUARD]), decoded(maxSamples)
    {
    }

    YStream* stream;
    std::unique_ptr<unsigned char[]> input;
    bool ended = false;          // the stream has given its last byte
    unsigned int sampleRate = 0; // of the last decoded frame
    unsigned int channels = 0;   // of the last decoded frame
    DecodedChannels decoded;
    bool outOfMemory = false;     // a block could not be allocated, or the stream passed the limit
    std::exception_ptr readError; // the stream's own failure, thrown again after decoding
};

// Moves the bytes of a frame that has begun but not ended to the front of the
// window and fills the rest from the stream. At the end of the stream, zeros
// after the last frame let libmad finish it.
mad_flow MP3InputCallback(void* data, mad_stream* stream)
{
    auto& state = *static_cast<MP3DecodeState*>(data);
    if (state.ended)
        return MAD_FLOW_STOP;
    unsigned char* input = state.input.get();
    const size_t kept = stream->next_frame ? size_t(stream->bufend - stream->next_frame) : 0;
    if (kept >= kInputBytes)
        return MAD_FLOW_STOP; // no room for progress: not MPEG audio as libmad reads it
    if (kept > 0)
        std::memmove(input, stream->next_frame, kept);
    int64_t read = 0;
    try
    {
        read = std::max<int64_t>(state.stream->Read(input + kept, int32_t(kInputBytes - kept)), 0);
    }
    catch (...)
    {
        state.readError = std::current_exception();
        return MAD_FLOW_BREAK;
    }
    size_t held = kept + size_t(read);
    if (read == 0)
    {
        state.ended = true;
        if (kept == 0)
            return MAD_FLOW_STOP;
        std::memset(input + held, 0, MAD_BUFFER_GUARD);
        held += MAD_BUFFER_GUARD;
    }
    mad_stream_buffer(stream, input, held);
    return MAD_FLOW_CONTINUE;
}

float FixedToFloat(mad_fixed_t value) noexcept
{
    return std::clamp(float(double(value) / double(MAD_F_ONE)), -1.0f, 1.0f);
}

// Appends the frame to every channel; a channel the frame lacks gets silence,
// and a channel that first appears holds silence up to there.
mad_flow MP3OutputCallback(void* data, const mad_header*, mad_pcm* pcm)
{
    auto& state = *static_cast<MP3DecodeState*>(data);
    DecodedChannels& decoded = state.decoded;
    const unsigned int channels = std::min<unsigned int>(pcm->channels, 2);
    try
    {
        decoded.Widen(int32_t(channels));
        if (!decoded.MakeRoom(pcm->length))
        {
            state.outOfMemory = true;
            return MAD_FLOW_BREAK;
        }
    }
    catch (const std::bad_alloc&)
    {
        state.outOfMemory = true;
        return MAD_FLOW_BREAK;
    }
    for (int32_t c = 0; c < decoded.GetChannelCount(); ++c)
    {
        float* target = decoded.GetEnd(c);
        if (c < int32_t(channels))
            for (unsigned int i = 0; i < pcm->length; ++i)
                target[i] = FixedToFloat(pcm->samples[c][i]);
        else
            sig::Zero(target, int32_t(pcm->length));
    }
    decoded.Advance(pcm->length);
    state.sampleRate = pcm->samplerate;
    state.channels = channels;
    return MAD_FLOW_CONTINUE;
}

// A damaged frame is skipped.
mad_flow MP3ErrorCallback(void*, mad_stream*, mad_frame*)
{
    return MAD_FLOW_CONTINUE;
}
} // namespace

void YAudioSample::DecodeMP3(YStream& stream, int64_t maxSamples)
{
    Clear();
    ReadWithinMemory(
        [&]
        {
            MP3DecodeState state(stream, maxSamples);
            mad_decoder decoder;
            mad_decoder_init(&decoder, &state, MP3InputCallback, nullptr, nullptr, MP3OutputCallback, MP3ErrorCallback,
                             nullptr);
            mad_decoder_run(&decoder, MAD_DECODER_MODE_SYNC);
            mad_decoder_finish(&decoder);
            if (state.readError)
                std::rethrow_exception(state.readError);
            if (state.outOfMemory)
                YThrowOutOfMemory();
            if (state.channels == 0 || state.decoded.GetLength() == 0)
                return;
            TakeDecoded(state.decoded, int32_t(state.channels), double(state.sampleRate));
        });
}
